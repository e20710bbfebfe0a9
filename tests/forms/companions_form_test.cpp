/*
 * Tests the main window's companion features: starting the Tools programs, help topics, the
 * remarks document, the data trend plot and its range marking, and copying from the raster viewer
 * into remarks. Each test gets a fresh TMainForm from a fixture that sets the home folder, log
 * folder, clock and the day's log name, so command lines and save paths can be compared as exact
 * strings. The launcher and document doubles log each call in order, so the tests compare call
 * sequences. Their Results, Failing and StartFails fields make chosen calls fail. The fixture's
 * dialogs record every message text, and its Answers supply replies to questions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <filesystem>

#include "charts/chart_files.h"
#include "dialogs/data_plot.h"
#include "document_double.h"
#include "base/files.h"
#include "base/real48.h"
#include "launcher_double.h"
#include "main_form.h"
#include "qt_text.h"
#include "raster_viewer.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class CompanionsFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Saved so TearDown can restore the process's current folder, because one test moves it
        // with SetCurrentFolder.
        before = CurrentFolder();
        // A fixed clock; when no fix log date is set, the remarks heading takes its day, 14-12-26,
        // from this time.
        clock.Time = {2026, 12, 14, 9, 30, 0, 0};
        Store.HomeDir = home.Path();
        Store.LogDir = home.Path() + "/logs/";
        Store.SessionLogName = "14-12-26";
        Store.LogDate = "14-12-26";  // the day's fix log is open
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        Store.TextLogOn = true;
        AllocateChartStore();
        form = std::make_unique<TMainForm>();
        // The help file is written, empty, before the hook is built on its path; the tests check
        // only the hook's recorded topics and the viewer command line.
        WriteAll(home / "VIRAD6.chm", "");
        form->HelpSystemHook = std::make_unique<THelpSystemHook>(home / "VIRAD6.chm");
    }
    void TearDown() override {
        // The form is destroyed first, while the store and folders it uses are still set, and only
        // then is the current folder put back.
        form.reset();
        SetCurrentFolder(before);
        StoreTest::TearDown();
    }
    TempFolder home;
    std::string before;
    RecordingLauncher launcher;
    RecordingDocuments documents;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(CompanionsFormTest, TheToolsMenuStartsItsPrograms) {
    Store.BrowserProgram = "less";
    form->TidalAtlasEditor1Click();
    form->Mapsourcefileconvertor1Click();
    // The text log viewer starts in the current folder, so the folder is moved to / to tell that
    // start apart from trackmill's home folder.
    SetCurrentFolder("/");
    form->ViewTextLog1Click();
    form->AISDatabaseViewer1Click();
    // One start for each of the four commands, in the order they were clicked.
    ASSERT_EQ(launcher.Starts.size(), 4u);
    EXPECT_EQ(launcher.Starts[0].CommandLine, "ebbform4");
    EXPECT_EQ(launcher.Starts[1].CommandLine, "trackmill");
    EXPECT_EQ(launcher.Starts[1].Folder, home.Path());
    EXPECT_EQ(launcher.Starts[2].CommandLine, "less \"" + home.Path() + "/logs/14-12-26.txt\"");
    EXPECT_EQ(launcher.Starts[2].Folder, "/");  // the viewers start where the program is
    EXPECT_EQ(launcher.Starts[3].CommandLine, "Targetbook.exe \"" + home.Path() + "/\"");
    EXPECT_TRUE(dialogs.Messages.empty());

    // The next two starts report the program as missing, and each command gives its own message
    // text.
    launcher.Results = {kProgramNotFound, kProgramNotFound};
    form->WaypointEditor1Click();
    form->ViewAISLog1Click();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Application Not Available !", "Application Not Available"}));

    // Without its start folder nothing is started.
    dialogs.Messages.clear();
    // A home folder that does not exist: the count stays at six, four from above plus the two
    // failed starts, so the editor is not launched.
    Store.HomeDir = home / "gone";
    form->TidalAtlasEditor1Click();
    EXPECT_EQ(launcher.Starts.size(), 6u);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Cannot change to folder " + home / "gone"});
}

TEST_F(CompanionsFormTest, HelpTopicsOfTheCommandsAndOfWhatIsHighlighted) {
    form->findChild<QAction*>("Contents1")->trigger();
    form->TWHelp1Click();
    form->HelpIndexBtnClick();
    // Contents, the help item and the index button ask for topics 29, 1 and 2050 in that order;
    // the contents command line carries the same 29.
    EXPECT_EQ(form->HelpSystemHook->Requests, (std::vector<int>{29, 1, 2050}));
    EXPECT_EQ(launcher.Starts.front().CommandLine, "xchm -c 29 \"" + home / "VIRAD6.chm\"");

    // F1 on an open menu gives the highlighted item's topic; with nothing highlighted it is
    // no context help, and the F1 shortcut gives the contents.
    form->HelpSystemHook->Requests.clear();
    auto* options = form->findChild<QMenu*>("Options1");
    ASSERT_NE(options, nullptr);
    options->popup(QPoint(0, 0));
    options->setActiveAction(form->findChild<QAction*>("DRMode1"));
    // DRMode1 has a topic, so ContextHelp reports it handled; SaveRemark1 has none, and
    // ContextHelp returns false.
    EXPECT_TRUE(form->ContextHelp());
    options->setActiveAction(form->findChild<QAction*>("SaveRemark1"));
    EXPECT_FALSE(form->ContextHelp());
    options->hide();
    // A chart view's pop-up menu has its own topic for every item.
    TMDIChild* view = form->CreateChartView("world");
    view->PopupMenu1->popup(QPoint(0, 0));
    view->PopupMenu1->setActiveAction(view->CopyView1);
    EXPECT_TRUE(form->ContextHelp());
    view->PopupMenu1->hide();
    // The pop-up's copy item asked for topic 20; it is popped so the check below holds only the
    // menu's and the control's requests.
    EXPECT_EQ(form->HelpSystemHook->Requests.back(), 20);
    form->HelpSystemHook->Requests.pop_back();

    // A focused control with a topic gives it too.
    form->DataPlot1Click();
    // The first command only clears the start-up check mark while the panel is hidden, and the
    // second shows the panel so Data_Gain can take focus.
    form->DataPlot1Click();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->DataTrend->Data_Gain->setFocus();
    EXPECT_TRUE(form->ContextHelp());
    // 34 is DRMode1's request left from the menu check above, and 8 is the focused gain control's
    // topic.
    EXPECT_EQ(form->HelpSystemHook->Requests, (std::vector<int>{34, 8}));
    // The key itself: on a highlighted item its topic, not the contents as well.
    form->HelpSystemHook->Requests.clear();
    options->popup(QPoint(0, 0));
    options->setActiveAction(form->findChild<QAction*>("Nserver"));
    // A real F1 key on the open menu: only the highlighted item's topic 33 is asked for, with no
    // contents after it.
    QTest::keyClick(options, Qt::Key_F1);
    options->hide();
    EXPECT_EQ(form->HelpSystemHook->Requests, std::vector<int>{33});
    // With no topic at hand F1 is Contents.
    form->DataTrend->Data_Gain->clearFocus();
    form->MdiArea->setFocus();
    QTest::keyClick(form->MdiArea, Qt::Key_F1);
    // With focus on the MDI area there is no topic, so the contents topic 29 follows the 33 from
    // the menu.
    EXPECT_EQ(form->HelpSystemHook->Requests, (std::vector<int>{33, 29}));

    // The focus leaves before the window goes: the main window follows every change of focus.
    form->DataTrend->Data_Gain->clearFocus();
    form->hide();
}

TEST_F(CompanionsFormTest, RemarksModeTypesTheHeadingAndSavesTheDocumentWhenItEnds) {
    form->Remarks->RemarksMode->trigger();
    EXPECT_TRUE(Settings.RemarksMode);
    EXPECT_TRUE(form->Remarks->RemarksMode->isChecked());
    EXPECT_TRUE(form->Remarks->ShowHideDocument1->isEnabled());
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isChecked());

    // Each trigger of the show/hide item flips its check mark and sends a Visible call to the
    // document.
    form->Remarks->ShowHideDocument1->trigger();
    EXPECT_TRUE(form->Remarks->ShowHideDocument1->isChecked());
    form->Remarks->ShowHideDocument1->trigger();
    form->Remarks->RemarksMode->trigger();
    EXPECT_FALSE(form->Remarks->RemarksMode->isChecked());
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isEnabled());
    // Starting types the heading for the log date, underlined with tildes. Showing and hiding send
    // Visible 1 and 0. Ending saves under the log folder with the session name and a .doc
    // extension, then quits.
    EXPECT_EQ(documents.Log.Calls, (std::vector<std::string>{
                                       "TypeText EVENT LOG 14-12-26\r\n~~~~~~~~~~~~~~~~~~\r\n",
                                       "Visible 1",
                                       "Visible 0",
                                       "SaveAs " + home.Path() + "/logs/14-12-26.doc",
                                       "Quit",
                                   }));
    EXPECT_FALSE(form->Remarks->WordApp);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(CompanionsFormTest, RemarksBeforeTheDaysFirstFixAreHeadedWithTheDayFromTheClock) {
    Store.LogDate.clear();  // no fix log yet today
    form->Remarks->RemarksMode->trigger();
    ASSERT_FALSE(documents.Log.Calls.empty());
    // With no log date, the heading takes 14-12-26 from the fixture's clock.
    EXPECT_EQ(documents.Log.Calls[0], "TypeText EVENT LOG 14-12-26\r\n~~~~~~~~~~~~~~~~~~\r\n");
}

TEST_F(CompanionsFormTest, AManualFixInRemarksModeAsksForARemark) {
    form->Remarks->RemarksMode->trigger();
    documents.Log.Calls.clear();
    // The position panel's text becomes the remark's Ant. Position line.
    form->PosnPanel->setText("50 00.000N");
    form->ManualFix();
    EXPECT_TRUE(form->Remarks->RemarkEditor->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Remarks->SaveRemark->isVisible());
    const QString text = form->Remarks->RemarkEditor->toPlainText();
    EXPECT_TRUE(text.startsWith("Event Number: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ant. Position: 50 00.000N\n"));
    EXPECT_TRUE(text.endsWith("Remarks: "));

    form->Remarks->RemarkEditor->moveCursor(QTextCursor::End);
    form->Remarks->RemarkEditor->insertPlainText("buoy lit");
    form->Remarks->SaveRemark->trigger();
    EXPECT_FALSE(form->Remarks->RemarkEditor->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Remarks->SaveRemark->isVisible());
    // Saving types the remark, then a blank-line separator: two calls.
    ASSERT_EQ(documents.Log.Calls.size(), 2u);
    EXPECT_NE(documents.Log.Calls[0].find("\r\nRemarks: buoy lit"), std::string::npos);
    EXPECT_EQ(documents.Log.Calls[1], "TypeText \r\n\r\n");

    // Discarded, nothing is typed; with text logging off no remark is asked for.
    form->ManualFix();
    form->DiscardRemarkClick();
    EXPECT_FALSE(form->Remarks->RemarkEditor->isVisibleTo(form.get()));
    Store.TextLogOn = false;
    form->ManualFix();
    // With text logging off, ManualFix opens no editor; the count of two calls shows the discarded
    // remark typed nothing either.
    EXPECT_FALSE(form->Remarks->RemarkEditor->isVisibleTo(form.get()));
    EXPECT_EQ(documents.Log.Calls.size(), 2u);
}

TEST_F(CompanionsFormTest, CopiesGoToTheClipboardAndInRemarksModeToTheDocument) {
    form->CopyViewClick();  // no view: nothing
    form->CreateChartView("world");
    form->PosnPanel->setText("50 00.000N");
    QApplication::clipboard()->clear();
    form->CopyViewClick();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    form->CopyPlottoClipboard1Click();
    // The plot copy is an image the size of the data plot constants.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(kDataPlotWidth, kDataPlotHeight));
    // Outside remarks mode, copies reach only the clipboard.
    EXPECT_TRUE(documents.Log.Calls.empty());

    form->RemarksModeClick();
    // Cleared after the mode starts, so the heading typed at start is not compared.
    documents.Log.Calls.clear();
    QApplication::clipboard()->clear();
    form->CopyViewClick();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    form->ShowDataLabel("Depth");
    form->CopyPlottoClipboard1Click();
    // Each copy pastes the clipboard into the document, then types a caption: the position panel
    // text for the view, and the label set by ShowDataLabel for the plot, after a line break.
    EXPECT_EQ(documents.Log.Calls,
              (std::vector<std::string>{"Paste", "TypeText 50 00.000N\r\n\r\n", "Paste", "TypeText \r\nDepth\r\n\r\n"}));
}

TEST_F(CompanionsFormTest, WhenTheDocumentFails) {
    // Save Remark with remarks mode off.
    form->SaveRemarkClick();
    EXPECT_FALSE(form->Remarks->RemarkEditor->isVisibleTo(form.get()));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Word is not running! - Remarks mode stopped."});

    // A document that cannot be started.
    dialogs.Messages.clear();
    documents.Log.StartFails = true;
    // The start fails, so the check mark and the show/hide item are put back off.
    form->Remarks->RemarksMode->trigger();
    EXPECT_FALSE(form->Remarks->RemarksMode->isChecked());
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isEnabled());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Cannot Start Word !"});

    // A failed call stops remarks mode.
    dialogs.Messages.clear();
    documents.Log.StartFails = false;
    form->Remarks->RemarksMode->trigger();
    // The next Visible call fails, and the failure stops remarks mode with the same message as
    // saving a remark with the mode off.
    documents.Log.Failing = {"Visible"};
    form->ShowHideDocument1Click();
    EXPECT_FALSE(form->Remarks->RemarksMode->isChecked());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Word is not running! - Remarks mode stopped."});

    // A save that fails keeps remarks mode on with its document; at exit the exit goes on.
    dialogs.Messages.clear();
    documents.Log.Failing = {"SaveAs"};
    form->Remarks->RemarksMode->trigger();
    ASSERT_TRUE(form->Remarks->RemarksMode->isChecked());
    // This trigger tries to end the mode; the failed save leaves the mode on, with its document
    // and show/hide item kept.
    form->Remarks->RemarksMode->trigger();
    EXPECT_TRUE(form->Remarks->RemarksMode->isChecked());
    EXPECT_TRUE(form->Remarks->WordApp);
    EXPECT_TRUE(form->Remarks->ShowHideDocument1->isEnabled());
    // At exit the mode and document are dropped whatever the save did; the three texts are the
    // failure, the retry question and the loss notice.
    form->EndRemarksAtExit();
    EXPECT_FALSE(Settings.RemarksMode);
    EXPECT_FALSE(form->Remarks->WordApp);
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{"Error sutting down word",
                                        "Error shutting down word - the remarks could not be saved in " + home.Path() +
                                            "/logs/14-12-26.doc. Try again?",
                                        "Error shutting down word - the remarks could not be saved anywhere and are lost."}));
}

TEST_F(CompanionsFormTest, RemarksThatCannotBeSavedAtExitAreKeptWhereTheMessageSays) {
    InstallDocumentStarter({});  // the program's own document window, writing real files
    // The log folder must exist so that it can be made read-only below.
    std::filesystem::create_directory(Store.LogDir);
    form->RemarksModeClick();
    ASSERT_TRUE(form->Remarks->WordApp);
    ASSERT_TRUE(form->Remarks->WordApp->TypeText("Anchored off the spit\r\n"));
    const std::string wanted = Store.LogDir + "14-12-26.doc";
    const std::string kept = home / "14-12-26-remarks-rescued.doc";
    {
        // Scoped to this block, so the read-only fault covers only the exit.
        DiskFaults faults;
        faults.ReadOnlyFolder(Store.LogDir);
        dialogs.Answers = {true, false};  // once more, then no
        form->EndRemarksAtExit();
    }
    const std::string retry = "Error shutting down word - the remarks could not be saved in " + wanted + ". Try again?";
    // Two retry questions, one for each answer, then a notice naming the rescued file in the home
    // folder.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{retry, retry,
                                                         "The remarks could not be saved in " + wanted +
                                                             ". They are kept in " + kept + "."}));
    EXPECT_FALSE(PathExists(wanted));
    // Nothing reached the log folder; the typed text is in the rescued file instead.
    EXPECT_NE(ReadAll(kept).find("Anchored off the spit"), std::string::npos);
    EXPECT_FALSE(Settings.RemarksMode);
    EXPECT_FALSE(form->Remarks->WordApp);
}

TEST_F(CompanionsFormTest, QuittingInRemarksModeSavesTheDocument) {
    form->RemarksModeClick();
    dialogs.Answers = {true};
    // Closing in remarks mode saves and then quits the document before allowing the close, so
    // SaveAs is second to last and Quit is last.
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_EQ(documents.Log.Calls.back(), "Quit");
    EXPECT_EQ(documents.Log.Calls[documents.Log.Calls.size() - 2], "SaveAs " + home.Path() + "/logs/14-12-26.doc");
    EXPECT_FALSE(Settings.RemarksMode);
}

TEST_F(CompanionsFormTest, TheDataTrendPanel) {
    // Checked at start while hidden: the first command only clears the mark.
    auto* item = form->findChild<QAction*>("DataPlot1");
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(form->DataTrend->Data_Panel->isHidden());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(form->DataTrend->Data_Panel->isHidden());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    for (const char* name : {"Data_Panel", "Data_Plot", "Data_Label", "Gain_Label", "Data_Gain", "Data_Rev", "PlotAll"})
        EXPECT_FALSE(form->findChild<QWidget*>(name)->isHidden()) << name;
    EXPECT_EQ(form->DataTrend->Data_Label->text(), "Data Trend");
    // The Full Scale tooltip follows the gain: 22.5 at the start value and 45.45 after the change
    // to 99 below.
    EXPECT_EQ(form->DataTrend->Data_Gain->toolTip(), "Full Scale= 22.5");

    // A fresh picture: the chart's background with a centre line in its foreground colour.
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(5, 10), Store.ChartBackColor);
    // Row 43 is the centre line; columns 0 and 116 are its two ends, and 116 is the plot's last
    // column.
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(0, 43), Store.ChartForeColor);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(116, 43), Store.ChartForeColor);

    form->DataTrend->Data_Gain->setValue(99);
    // Below 100 the gain steps by one; at 100 the step becomes 100.
    EXPECT_EQ(form->DataTrend->Data_Gain->singleStep(), 1);
    EXPECT_EQ(form->DataTrend->Data_Gain->toolTip(), "Full Scale=45.45");
    form->DataTrend->Data_Gain->setValue(100);
    EXPECT_EQ(form->DataTrend->Data_Gain->singleStep(), 100);
}

TEST_F(CompanionsFormTest, MarkingARangeOfTheLog) {
    Store.ChartBackColor = clWhite;  // a marker shows against the background
    Store.ChartForeColor = clNavy;
    TMDIChild* view = form->CreateChartView("world");
    form->InitDataPlot();
    Store.FixNumber = 1000;
    // With 1000 fixes, a press at column 58 starts the selection at record 495, so the view's
    // last-N count is 1000 - 495 = 505. The end is held at 65530 until the release.
    form->Data_PlotMouseDown(58);
    EXPECT_EQ(Store.PlotSelStart, 495);
    EXPECT_EQ(view->Picture.LastNCount, 505);
    EXPECT_EQ(Store.PlotSelEnd, 65530);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(58, 0), Store.ChartForeColor);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(58, 85), Store.ChartForeColor);
    // A release dragged past either edge of the plot marks that edge's column.
    struct Edge {
        QPoint At;
        int Column, Record;
    };
    // Releasing left of the plot clamps to column 0 and record 0, and releasing right of it to
    // column 116 and record 991.
    for (const Edge& edge : {Edge{QPoint(-20, 5), 0, 0}, Edge{QPoint(140, 5), 116, 991}}) {
        QTest::mouseRelease(form->DataTrend->Data_Plot, Qt::LeftButton, {}, edge.At);
        EXPECT_EQ(Store.PlotSelEnd, edge.Record) << edge.At.x();
        EXPECT_EQ(Store.PlotSelEndX, edge.Column) << edge.At.x();
        EXPECT_EQ(form->StatusLine->text(), QString::number(edge.Record)) << edge.At.x();
        EXPECT_EQ(form->DataTrend->DataPlot.Pixel(edge.Column, 20), Store.ChartForeColor) << edge.At.x();
    }

    // A right-button click leaves the start where the left press set it.
    QTest::mouseClick(form->DataTrend->Data_Plot, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(Store.PlotSelStart, 495);

    // All, then selected again: the markers come back in red.
    form->PlotAllClick();
    EXPECT_TRUE(view->Picture.LastNOn);
    form->Data_PlotMouseDown(10);  // showing all: the mouse does nothing
    EXPECT_EQ(Store.PlotSelStart, 495);
    form->PlotAllClick();
    EXPECT_FALSE(view->Picture.LastNOn);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(58, 20), clRed);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(116, 20), clRed);
    // The red markers are drawn without leaving the pen red.
    EXPECT_EQ(form->DataTrend->DataPlot.PenColor(), Store.ChartForeColor);

    Store.FixNumber = 0;
    // With no fixes, the selection stays at zero whatever columns are pressed and released.
    form->Data_PlotMouseDown(58);
    form->Data_PlotMouseUp(100);
    EXPECT_EQ(Store.PlotSelStart, 0);
    EXPECT_EQ(Store.PlotSelEnd, 0);

    // With two views nothing is drawn or changed.
    form->CreateChartView("world.2");
    form->InitDataPlot();
    Store.FixNumber = 1000;
    form->Data_PlotMouseDown(58);
    form->PlotAllClick();
    // The start keeps the 0 from the fix-less case, and LastNOn stays off with two views open.
    EXPECT_EQ(Store.PlotSelStart, 0);
    EXPECT_FALSE(view->Picture.LastNOn);
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(58, 0), Store.ChartBackColor);
}

// Either way the switch goes, the view is drawn afresh at once, centred on the present
// position: it shows the fix log as it is now.
TEST_F(CompanionsFormTest, TheAllSelectedSwitchRedrawsTheView) {
    Store.ViewRotCos = 1;
    Store.PixPerDegLongBase = 92;
    TMDIChild* view = form->CreateChartView("world");
    view->Picture.Zoom = 200;
    Store.PresentLat = 50.79;
    Store.PresentLong = 1.1;
    form->RefreshViews();
    // Seven fixes near the present position, each 0.002 degrees further up in latitude and down in
    // longitude.
    const auto fixAt = [](int i) { return TPosition{50.78 + i * 0.002, 1.1 - i * 0.002}; };
    for (int i = 1; i <= 7; ++i) {
        const TPosition at = fixAt(i);
        // Stored as Real48 values; the third field takes 601 to 607.
        Store.FixLog.Fix[i] = TFix{*DoubleToReal48(at.Lat), *DoubleToReal48(at.Long), *DoubleToReal48(600 + i)};
    }
    // Fix 5's mark is on the picture with seven fixes logged and gone with three.
    for (const int fixes : {7, 3}) {
        Store.FixCount = fixes;
        view->Picture.CursorLat = 10;  // only a redraw puts the view back on the present position
        form->DataTrend->PlotAll->click();
        EXPECT_EQ(view->Picture.CursorLat, Store.PresentLat) << fixes;
        const TPixel fifth = view->Picture.PixelOf(fixAt(5).Lat, fixAt(5).Long);
        ASSERT_TRUE(fifth.Inside) << fixes;
        // Fix 5's yellow mark is drawn only when at least five fixes are logged.
        EXPECT_EQ(view->Picture.Canvas.Pixel(fifth.X, fifth.Y) == clYellow, fixes >= 5) << fixes;
    }
}

TEST_F(CompanionsFormTest, TheRasterViewerOpensFromToolsAndCopiesIntoTheRemarks) {
    // The global Cviewer is set before the menu command, which then shows it; the test deletes it
    // at the end.
    Cviewer = new TCviewer(form.get(), nullptr);
    form->findChild<QAction*>("ChartletViewer1")->trigger();
    EXPECT_TRUE(Cviewer->isVisible());
    // An open viewer behind the main window comes to the front.
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), form.get());
    form->findChild<QAction*>("ChartletViewer1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Cviewer);

    // CopyToRemarks is reached through the IViewHost interface, the way the viewer calls it.
    IViewHost& host = *form;
    form->RemarksModeClick();
    documents.Log.Calls.clear();
    host.CopyToRemarks("Raster Image Viewer (harbour)\r\n\r\n");
    // Unlike the view and plot copies, this copy is followed by a SaveAs.
    EXPECT_EQ(documents.Log.Calls,
              (std::vector<std::string>{"Paste", "TypeText Raster Image Viewer (harbour)\r\n\r\n",
                                        "SaveAs " + home.Path() + "/logs/14-12-26.doc"}));
    // A failing Paste ends remarks mode.
    documents.Log.Failing = {"Paste"};
    host.CopyToRemarks("x");
    EXPECT_FALSE(Settings.RemarksMode);
    EXPECT_EQ(dialogs.Texts().back(), "Word is not running! - Remarks mode stopped.");
    delete Cviewer;
}

// Ending remarks mode while the document is shown takes the document's mark off with it.
TEST_F(CompanionsFormTest, EndingRemarksModeClearsTheShownDocumentsMark) {
    form->Remarks->RemarksMode->trigger();
    form->Remarks->ShowHideDocument1->trigger();
    ASSERT_TRUE(form->Remarks->ShowHideDocument1->isChecked());
    form->Remarks->RemarksMode->trigger();
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isChecked());
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isEnabled());
    // The next remarks mode starts with its document hidden.
    form->Remarks->RemarksMode->trigger();
    EXPECT_FALSE(form->Remarks->ShowHideDocument1->isChecked());
    documents.Log.Calls.clear();
    form->Remarks->ShowHideDocument1->trigger();
    // Showing after the restart sends Visible 1, so the item's state was reset to hidden.
    EXPECT_EQ(documents.Log.Calls, std::vector<std::string>{"Visible 1"});
}

// The remark the user types goes after "Remarks: ", where the editor puts the cursor.
TEST_F(CompanionsFormTest, ARemarkIsTypedAfterItsHeading) {
    form->show();
    QApplication::setActiveWindow(form.get());
    form->Remarks->RemarksMode->trigger();
    form->ManualFix();
    // Real key clicks land where the editor's cursor sits, after the heading.
    QTest::keyClicks(form->Remarks->RemarkEditor, "buoy lit");
    const QString text = form->Remarks->RemarkEditor->toPlainText();
    EXPECT_TRUE(text.endsWith("\nRemarks: buoy lit")) << FromQt(text);
    EXPECT_TRUE(form->Remarks->RemarkEditor->hasFocus());
    form->hide();
}

// Each showing of the data plot, and each new chart view, gives it a fresh picture.
TEST_F(CompanionsFormTest, TheDataPlotPictureIsRenewedWhenShownAndWhenAViewOpens) {
    Store.ChartBackColor = clWhite;
    Store.ChartForeColor = clNavy;
    form->CreateChartView("world");
    form->DataPlot1Click();
    form->DataPlot1Click();
    Store.FixNumber = 1000;
    // Column 58, row 10 lies on the marker, away from the centre line at row 43.
    const auto marked = [&] { return form->DataTrend->DataPlot.Pixel(58, 10) == Store.ChartForeColor; };
    form->Data_PlotMouseDown(58);
    ASSERT_TRUE(marked());
    form->DataPlot1Click();  // hidden: the picture stays as it was
    EXPECT_TRUE(marked());
    // Shown again: a fresh picture, with the marker gone and the centre line back.
    form->DataPlot1Click();
    EXPECT_FALSE(marked());
    EXPECT_EQ(form->DataTrend->DataPlot.Pixel(58, 43), Store.ChartForeColor);

    form->Data_PlotMouseDown(58);
    ASSERT_TRUE(marked());
    // Opening a new chart view also renews the picture.
    form->CreateChartView("world.2");
    EXPECT_FALSE(marked());
}
