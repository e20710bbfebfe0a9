/*
 * Drives the main form's chart commands end to end against real files in a temporary home folder:
 * opening charts, layers and portfolios, saving, purging, automatic chart choice and the start-up
 * load. Each test starts from the fixture, which points the shared Store at an empty charts
 * folder, allocates the chart store and only then builds one TMainForm. File choices and yes/no
 * answers are queued beforehand in dialogs.Files and dialogs.Answers and taken in order as the
 * form asks. Every request and message is recorded in dialogs.FileRequests and dialogs.Messages
 * for the checks. A DiskFaults object makes files unreadable, the disk full or a folder read-only
 * while it is in scope.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "chart_fixtures.h"
#include "chart_view.h"
#include "base/files.h"
#include "main_form.h"
#include "base/numbers.h"
#include "charts/portfolio.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Two fixed-column waypoint records, each ending in CRLF. The first record with its CRLF is
// exactly 59 characters, so substr(59) leaves the "Outer spit" record alone, and WPDBName[2]
// starts with "Outer spit".
const char* kWaypoints =
    "Harbour entrance        0501 N 50.47.40000  W001.06.40000\r\n"
    "Outer spit              07   N 50.46.00000  W001.05.50000\r\n";

// Builds a chart configuration exactly as the form writes one: latitude, longitude and zoom
// through FormatReal23, a literal 0 line, then two formatted zeros, every line ending in CRLF.
// Saved .cfg files are compared byte for byte with this, so the line order must match. For
// example, Cfg(50.5, 1.25, 64) is what a save with ViewLat 50.5, ViewLong 1.25 and ViewScale 64
// writes.
std::string Cfg(double lat, double lon, double zoom) {
    return FormatReal23(lat) + "\r\n" + FormatReal23(lon) + "\r\n" + FormatReal23(zoom) + "\r\n0\r\n" +
           FormatReal23(0) + "\r\n" + FormatReal23(0) + "\r\n";
}

class ChartsFormTest : public StoreTest {
protected:
    // home / "name" gives a std::string path. charts ends in a slash, so charts + "file" names a
    // file inside it.
    TempFolder home;
    std::string charts = home / "charts/";
    // Captured when the fixture is built, before SetUp moves the current folder, so TearDown can
    // put it back.
    std::string startFolder = CurrentFolder();
    // Held by pointer so a test can replace the form with a fresh one, and so TearDown can destroy
    // it before the store goes.
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directory(charts);
        // Tests expect the current folder to be the one above the chart folder after an open, so
        // it starts there.
        SetCurrentFolder(home.Path());
        Store.HomeDir = home.Path();
        Store.ChartDir = charts;
        // This name shows in every view caption, as in "solent (trip)", and All1Click clears it.
        Store.ConfigName = "trip";
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        // The store is allocated before the form is made, so the form is built over a store that
        // already exists.
        AllocateChartStore();
        form = std::make_unique<TMainForm>();
        // The open dialog starts in the charts folder, so Open can pass full paths there.
        form->OpenChtDialog.SetFolder(charts);
    }
    void TearDown() override {
        // The form goes first, while the current folder and the store it uses are still in place.
        form.reset();
        SetCurrentFolder(startFolder);  // the file dialogs change it
        StoreTest::TearDown();
    }
    // solent: 3 chart points, layers 000 (2 points) and 002 (1 point), its configuration and
    // two waypoints.
    void MakeSolent() {
        // Points per file: chart 3, layer 000 gives 2, layer 002 gives 1, so a full open holds 3 +
        // 2 + 1 = 6. Each file's points sit at its own latitude (50, 51, 52), so a slot shows
        // which file filled it.
        WriteAll(charts + "solent.cht", ChartFileOf(3, 50.0));
        WriteAll(charts + "solent.000", ChartFileOf(2, 51.0));
        WriteAll(charts + "solent.002", ChartFileOf(1, 52.0));
        WriteAll(charts + "solent.cfg", Cfg(50.79, 1.11, 40));
        WriteAll(charts + "solent.wpt", kWaypoints);
    }
    // Queues the file name first; FileOpenItemClick takes it as the dialog's answer. Passing
    // std::nullopt instead acts as a cancelled dialog.
    void Open(const std::string& file) {
        dialogs.Files.push_back(file);
        form->FileOpenItemClick();
    }
    // The chart store is indexed from 1: slot 1 holds the first point loaded.
    TChartPoint Slot(int i) const { return (*Store.ChartStore)[i]; }
    // What the user reads on each view's frame, and the view's own title under it.
    std::vector<std::string> Captions() const {
        std::vector<std::string> c;
        for (TMDIChild* v : form->Views()) {
            // Each view sits in an MDI frame, and the frame's title must match the view's.
            EXPECT_EQ(v->parentWidget()->windowTitle(), v->windowTitle());
            c.push_back(FromQt(v->windowTitle()));
        }
        return c;
    }
};

}  // namespace

TEST_F(ChartsFormTest, OpenChartLoadsTheChartItsLayersItsConfigurationAndItsWaypoints) {
    MakeSolent();
    // A view on the world chart already exists, so the single caption checked later shows that the
    // open retitles this view and does not add one.
    form->CreateChartView("world");
    // A stale count, so that the later 2 shows the chart's waypoints replace the old ones instead
    // of being added to them.
    Store.WPDBCount = 5;
    Open(charts + "solent.cht");

    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const TFileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_EQ(r.Title, "Open a chart file");
    EXPECT_EQ(r.Filter, "TW Chart files (*.cht)|*.cht|TW Layer Files (*.00?)|*.00?");
    EXPECT_EQ(r.DefaultExt, "cht");
    EXPECT_FALSE(r.Save);

    // The chart fills slots 1 to 3, layer 000 fills slots 4 and 5, and layer 002 fills slot 6,
    // with a pen-up marker in slot 7 after the last point.
    EXPECT_EQ(Store.ChartPointCount, 6);
    EXPECT_EQ(Store.ChartLoadedCount, 6);
    EXPECT_EQ(Slot(1), Pt(50.0, 1.0));
    EXPECT_EQ(Slot(4), Pt(51.0, 1.0));
    EXPECT_EQ(Slot(6), Pt(52.0, 1.0));
    EXPECT_TRUE(IsPenUp(Slot(7)));
    // One character per layer 000 to 009; '*' marks the layers found and loaded, here 000 and 002.
    EXPECT_EQ(Store.LayerFlags, "*-*-------");
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(Store.ChartTitle, "solent");
    EXPECT_EQ(Store.WPDBCount, 2);
    EXPECT_EQ(Store.WPDBName[2].str().substr(0, 10), "Outer spit");
    // 40 is the zoom, the third line of solent.cfg.
    EXPECT_DOUBLE_EQ(Store.ChartRefScale, 40);
    EXPECT_EQ(Store.ChartDir, charts);
    EXPECT_EQ(form->OpenChtDialog.Folder(), charts);
    // solent.cfg is the only configuration in the folder.
    EXPECT_EQ(Store.PortfolioCount, 1);
    EXPECT_EQ(form->SaveDialog1.FileName(), "solent");
    // WithSlash evens out a trailing separator so the two paths compare.
    EXPECT_EQ(WithSlash(CurrentFolder()), WithSlash(home.Path()));  // the folder above the chart's
    EXPECT_EQ(Captions(), std::vector<std::string>{"solent (trip)"});
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Total chart points = 6"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
}

TEST_F(ChartsFormTest, ALayerFileOpenedDirectlyIsTheChartAndBringsNoLayers) {
    MakeSolent();
    // A layer file with no .cfg of its own. The test expects the .wpt under the same base name to
    // be read all the same.
    WriteAll(charts + "solent.003", ChartFileOf(4, 53.0));
    fs::remove(charts + "solent.cfg");
    Open(charts + "solent.003");
    EXPECT_EQ(Store.ChartPointCount, 4);
    EXPECT_EQ(Slot(1), Pt(53.0, 1.0));
    // Opened directly, the layer is the whole chart: 4 points, and every flag comes back '*'.
    EXPECT_EQ(Store.LayerFlags, "**********");
    EXPECT_EQ(Store.WPDBCount, 2);
    // The missing configuration is warned of first, then the total is reported.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Chart Config File Missing!", "Total chart points = 4"}));
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
}

TEST_F(ChartsFormTest, AppendModeAddsTheChartToTheOneLoaded) {
    MakeSolent();
    Open(charts + "solent.cht");
    WriteAll(charts + "hamble.cht", ChartFileOf(2, 55.0));
    WriteAll(charts + "hamble.wpt", kWaypoints);
    // Triggering the action checks it and sets the persistent setting, and both are asserted
    // before relying on the mode.
    form->ChartAppendMode->trigger();
    ASSERT_TRUE(Settings.ChartAppendMode);
    ASSERT_TRUE(form->ChartAppendMode->isChecked());
    Open(charts + "hamble.cht");
    // 6 solent points plus 2 hamble points. Slot 7, the pen-up marker after solent, is overwritten
    // by hamble's first point.
    EXPECT_EQ(Store.ChartPointCount, 8);
    EXPECT_EQ(Slot(6), Pt(52.0, 1.0));
    EXPECT_EQ(Slot(7), Pt(55.0, 1.0));
    // Waypoints are appended too: 2 + 2. The chart name becomes the appended chart's.
    EXPECT_EQ(Store.WPDBCount, 4);
    EXPECT_EQ(Store.ChartName, "hamble");
    // An empty chart appended adds nothing.
    WriteAll(charts + "empty.cht", "");
    // A file with no points leaves the count at 8.
    Open(charts + "empty.cht");
    EXPECT_EQ(Store.ChartPointCount, 8);
}

TEST_F(ChartsFormTest, ACancelledOrMissingChartChangesNothing) {
    MakeSolent();
    Open(charts + "solent.cht");
    dialogs.Messages.clear();
    // A nullopt answer is a cancelled dialog: no message, and the dialog keeps the name of the
    // chart that is loaded.
    dialogs.Files.push_back(std::nullopt);
    form->FileOpenItemClick();
    EXPECT_EQ(form->OpenChtDialog.FileName(), charts + "solent.cht");  // the loaded chart's name stays
    EXPECT_TRUE(dialogs.Messages.empty());

    // A name that does not exist is warned of and leaves the store, the chart name, the waypoints
    // and the dialog's file name as the earlier open left them.
    Open(charts + "gone.cht");
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Non existant File"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(Store.ChartPointCount, 6);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(Store.WPDBCount, 2);
    EXPECT_EQ(form->OpenChtDialog.FileName(), charts + "solent.cht");

    // A portfolio that is not there: the loaded chart keeps its name, the save dialog its
    // folder, and the next open offers the chart again under its own title.
    fs::create_directory(home / "pf");
    const std::string saveFolder = form->SaveDialog1.Folder();
    // Only the folder exists, so this portfolio chart is missing.
    dialogs.Files.push_back(home / "pf/Portfolio.cht");
    form->OpenPortfolio1Click();
    EXPECT_EQ(form->OpenChtDialog.FileName(), charts + "solent.cht");
    EXPECT_EQ(form->SaveDialog1.Folder(), saveFolder);
    EXPECT_EQ(Store.ChartName, "solent");
    dialogs.Files.push_back(std::nullopt);
    form->FileOpenItemClick();
    ASSERT_FALSE(dialogs.FileRequests.empty());
    // After the portfolio attempt, the next open shows the loaded chart's name again under the
    // chart dialog's own title, not the portfolio's.
    EXPECT_EQ(dialogs.FileRequests.back().FileName, charts + "solent.cht");
    EXPECT_EQ(dialogs.FileRequests.back().Title, "Open a chart file");
}

TEST_F(ChartsFormTest, AfterACancelledOpenTheChartWaypointsAreStillSavedBesideTheChart) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    // The menu item, the toolbar button and the portfolio command, each cancelled; and the
    // nearest chart that is not there.
    for (QAction* command : {form->FileOpenItem, form->OpenBtn, form->OpenPF}) {
        dialogs.Files.push_back(std::nullopt);
        command->trigger();
    }
    // A configuration with no chart beside it, so the chart the automatic choice picks at 50.79,
    // 1.11 cannot be loaded.
    WriteAll(charts + "ghost.cfg", Cfg(50.79, 1.11, 40));
    ScanPortfolio();
    Store.PresentLat = 50.79;
    Store.PresentLong = 1.11;
    form->AutoChartClick(true);
    // One request from the first open and one from each of the three cancelled commands; the
    // automatic choice asks for no file.
    ASSERT_EQ(dialogs.FileRequests.size(), 4u);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(form->OpenChtDialog.FileName(), charts + "solent.cht");

    SetCurrentFolder(home.Path());
    Store.PresentLat = 50.79;
    // The confirmation is answered yes. With PresentLat at 50.79, the waypoint removed is the
    // first record, since only the second is left in the file.
    dialogs.Answers.push_back(true);
    form->DeleteChartWaypoint1Click();
    EXPECT_EQ(ReadAll(charts + "solent.wpt"), std::string(kWaypoints).substr(59));
    // The waypoints must go beside the loaded chart, never to a file named only by the extension
    // in the home or chart folder.
    EXPECT_FALSE(fs::exists(home / ".wpt"));
    EXPECT_FALSE(fs::exists(charts + ".wpt"));
}

TEST_F(ChartsFormTest, ADOSChartFileIsAnnouncedOnThePositionPanel) {
    QLabel* panel = form->PosnPanel;
    // Three bytes after the last whole point make this a file in the DOS layout, which the
    // position panel announces.
    WriteAll(charts + "old.cht", ChartFileOf(2) + "xyz");
    Open(charts + "old.cht");
    EXPECT_EQ(Store.ChartPointCount, 3);
    EXPECT_EQ(FromQt(panel->text()), "TW DOS Chart file read.");
    WriteAll(charts + "old.001", ChartFileOf(2) + "xyz");
    // Only layer 001 is flagged, so only old.001 is read, and it adds as many points as the chart
    // did: 3 then 6.
    Store.LayerFlags = "-*--------";
    form->LoadChartLayers();
    EXPECT_EQ(FromQt(panel->text()), "TW DOS Layer file read.");
    EXPECT_EQ(Store.ChartPointCount, 6);
}

TEST_F(ChartsFormTest, SavingWritesTheChartItsConfigurationAndItsWaypoints) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    dialogs.Messages.clear();
    // P1, marker, marker, P2, marker: two of the markers are redundant.
    const TChartPoint Up = EmptyChartPoint;
    // Only the first five slots count, since ChartPointCount is set to 5. Saving keeps P1, marker,
    // P2 and drops the second of two markers in a row and the trailing marker, so 2 are removed.
    // The end marker is then written after the last point.
    std::vector<TChartPoint> points = {Pt(50.1, 1.1), Up, Up, Pt(50.2, 1.2, 2), Up, Up};
    for (std::size_t i = 0; i < points.size(); ++i) (*Store.ChartStore)[static_cast<long>(i) + 1] = points[i];
    Store.ChartPointCount = 5;
    Store.ViewLat = 50.5;
    Store.ViewLong = 1.25;
    Store.ViewScale = 64;
    dialogs.Files.push_back(charts + "new.cht");
    form->SaveBtnClick();

    // The first request was the open; the second is the save.
    ASSERT_EQ(dialogs.FileRequests.size(), 2u);
    const TFileDialogRequest& r = dialogs.FileRequests[1];
    EXPECT_EQ(r.Title, "Save current chart as...");
    EXPECT_TRUE(r.Save);
    // The save dialog proposes the chart name with no extension.
    EXPECT_EQ(r.FileName, "solent");
    EXPECT_EQ(r.Filter,
              "Chart Files (*.cht)|*.cht|Layer Files 000|*.000|Layer Files 001|*.001|Layer Files 002|*.002|"
              "Layer Files 003|*.003|Layer Files 004|*.004|Layer Files 005|*.005|Layer Files 006|*.006|"
              "Layer Files 007|*.007|Layer Files 008|*.008|Layer Files 009|*.009");
    EXPECT_EQ(ReadAll(charts + "new.cht"), ChartBytes({Pt(50.1, 1.1), Up, Pt(50.2, 1.2, 2), Up}));
    EXPECT_EQ(FromQt(form->StatusLine->text()), "Removed 2 empty points");
    // The configuration is taken from the current view, not from the chart's old reference, and
    // ChartRefLat follows it.
    EXPECT_EQ(ReadAll(charts + "new.cfg"), Cfg(50.5, 1.25, 64));
    EXPECT_DOUBLE_EQ(Store.ChartRefLat, 50.5);
    EXPECT_EQ(ReadAll(charts + "new.wpt"), kWaypoints);
    EXPECT_EQ(Store.ChartName, "new");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"new (trip)"}));
    // new.cfg joins solent.cfg in the portfolio.
    EXPECT_EQ(Store.PortfolioCount, 2);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Have you entered the correct chart offsets, zoom and centre?"});
}

TEST_F(ChartsFormTest, ALayerSavedAfterPurgingTheLayersHoldsOnlyTheNewPoints) {
    MakeSolent();
    // Set by hand with no open: the first 2 slots count as loaded and the store holds 4 points,
    // Pt(51,1) to Pt(54,1), with no layers flagged.
    Store.ChartLoadedCount = 2;
    Store.ChartPointCount = 4;
    for (int i = 1; i <= 4; ++i) (*Store.ChartStore)[i] = Pt(50 + i, 1);
    Store.LayerFlags = "----------";
    Store.ChartName = "solent";
    dialogs.Files.push_back(charts + "solent.004");
    form->SaveBtnClick();
    // The layer file is expected to hold the points from slot 2 on, Pt(52,1) to Pt(54,1), followed
    // by the end marker.
    EXPECT_EQ(ReadAll(charts + "solent.004"), ChartBytes({Pt(52, 1), Pt(53, 1), Pt(54, 1), EmptyChartPoint}));
    EXPECT_EQ(ReadAll(charts + "solent.cfg"), Cfg(50.79, 1.11, 40));  // a layer leaves the configuration
}

TEST_F(ChartsFormTest, AChartThatCannotBeWrittenStillRenamesAndSavesTheWaypoints) {
    MakeSolent();
    Open(charts + "solent.cht");
    dialogs.Messages.clear();
    fs::create_directory(charts + "full.cht");  // a folder where the file should go
    dialogs.Files.push_back(charts + "full.cht");
    // The offsets question comes first, then the write error.
    form->SaveBtnClick();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Have you entered the correct chart offsets, zoom and centre?",
                                                         "Error writing chart file!"}));
    EXPECT_EQ(dialogs.Messages[1].Kind, TMsgKind::Error);
    // The rename and the waypoint file still happen after the chart write fails; only the
    // configuration is not written.
    EXPECT_EQ(Store.ChartName, "full");
    EXPECT_FALSE(FileExists(charts + "full.cfg"));
    EXPECT_EQ(ReadAll(charts + "full.wpt"), kWaypoints);
}

TEST_F(ChartsFormTest, PurgeChartEmptiesTheStoreOnlyWhenConfirmed) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    Store.SnapIndex = 3;
    // No answer is queued, so the confirmation is taken as no and all 6 points stay.
    form->Chart1Click();
    EXPECT_EQ(Store.ChartPointCount, 6);
    dialogs.Answers.push_back(true);
    form->Chart1Click();
    EXPECT_EQ(dialogs.Messages.back().Text, "This will remove the chart! - Are you sure?");
    EXPECT_EQ(Store.ChartPointCount, 0);
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_EQ(Store.ChartName, "");
    // Purging also resets the snap index, the layer flags and the save name, and marks slot 1 as
    // pen-up so the empty store draws nothing.
    EXPECT_EQ(Store.SnapIndex, 0);
    EXPECT_EQ(Store.LayerFlags, "**********");
    EXPECT_TRUE(IsPenUp(Slot(1)));
    EXPECT_EQ(form->SaveDialog1.FileName(), "");
    // With no chart name the caption is empty, not " (trip)".
    EXPECT_EQ(Captions(), std::vector<std::string>{""});
}

TEST_F(ChartsFormTest, PurgeLayersReloadsTheChartAloneInANewViewAndClosesTheLeastRecentlyActivatedView) {
    MakeSolent();
    Open(charts + "solent.cht");
    TMDIChild* first = form->CreateChartView("solent");
    form->CreateChartView("solent.2");
    QList<QMdiSubWindow*> frames = form->MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Activating the second frame, then the first, leaves the second as the least recently
    // activated view.
    form->MdiArea->setActiveSubWindow(frames[1]);
    form->MdiArea->setActiveSubWindow(frames[0]);
    dialogs.Messages.clear();
    dialogs.Answers.push_back(true);
    // Only the base chart is reloaded: 3 points, no layers, waypoints kept. The second view is
    // closed and a new one opens at the chart's reference 50.79.
    form->Layers1Click();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"This will remove all layers from the current chart! - Are you sure?",
                                                         "Total chart points = 3"}));
    EXPECT_EQ(Store.ChartPointCount, 3);
    EXPECT_EQ(Store.LayerFlags, "----------");
    EXPECT_EQ(Store.WPDBCount, 2);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"solent (trip)", "solent (trip)"}));
    ASSERT_EQ(form->Views().size(), 2);
    EXPECT_EQ(form->Views()[1]->Picture.CursorLat, 50.79);
    EXPECT_EQ(form->Views()[0], first);  // the view activated since stays

    // The AIS view refuses to go: a third view stays.
    form->MdiArea->setActiveSubWindow(form->MdiArea->subWindowList(QMdiArea::CreationOrder)[1]);
    dialogs.Answers.push_back(true);
    // That view refuses with the AIS message, so the new view is added beside it and three remain.
    form->Layers1Click();
    EXPECT_EQ(dialogs.Texts().back(), "Cannot close the AIS window as all AIS data will be lost !");
    EXPECT_EQ(form->Views().size(), 3);
}

TEST_F(ChartsFormTest, PurgeLayersOfAChartThatHasGoneKeepsEverything) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    // The chart file is gone, so reloading it alone cannot work.
    fs::remove(charts + "solent.cht");
    // Purging layers must not touch the start-up configuration the way a failed start-up load
    // does.
    WriteAll(home / "redur.cfg", "kept");
    dialogs.Messages.clear();
    dialogs.Answers.push_back(true);
    form->Layers1Click();
    EXPECT_EQ(dialogs.Texts().back(), "Non existant File");
    EXPECT_EQ(Store.ChartPointCount, 6);
    EXPECT_EQ(Store.LayerFlags, "*-*-------");
    EXPECT_EQ(Store.WPDBCount, 2);
    EXPECT_FALSE(form->ProgramHalted);
    EXPECT_EQ(ReadAll(home / "redur.cfg"), "kept");
    EXPECT_EQ(form->Views().size(), 1);
}

TEST_F(ChartsFormTest, PurgeAllClearsChartTrackTripTidesRouteAndConfigurationName) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    // Every piece of state below is set to a non-empty value so each reset can be seen.
    Store.FixCount = 5;
    Store.TrackThinIndex = 7;
    Store.TrackThinCounter = 3;
    Store.TripDistance = 12;
    Store.TripLastLeg = 1;
    Store.TideCount = 4;
    Store.RouteCount = 3;
    Store.ActiveWP = 2;
    Store.RouteName = "home";
    Store.DRMode = true;
    form->DRMode1->setChecked(true);
    form->WPName->addItem("A");
    form->StatusLine->setText("busy");
    dialogs.Answers.push_back(true);
    // Answered yes, this clears chart, waypoints, fixes, trip, tides and route, the waypoint list,
    // the DR mode controls and the status line.
    form->All1Click();
    EXPECT_EQ(dialogs.Messages.back().Text, "This will remove all data! - Are you sure?");
    EXPECT_EQ(Store.ChartPointCount, 0);
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_EQ(Store.FixCount, 0);
    // The thinning index resets to 2, not 0.
    EXPECT_EQ(Store.TrackThinIndex, 2);
    EXPECT_EQ(Store.TrackThinCounter, 0);
    EXPECT_EQ(Store.TripDistance, 0);
    EXPECT_EQ(Store.TripLastLeg, 0);
    EXPECT_EQ(Store.TideCount, 0);
    EXPECT_EQ(Store.RouteCount, 0);
    EXPECT_EQ(Store.ActiveWP, 0);
    EXPECT_EQ(Store.RouteName, "");
    EXPECT_EQ(form->WPName->count(), 0);
    // With no configuration name, the caption becomes fully empty.
    EXPECT_EQ(Store.ConfigName, "");
    EXPECT_FALSE(Store.DRMode);
    EXPECT_FALSE(form->DRMode1->isChecked());
    EXPECT_FALSE(form->DRMode1->isEnabled());
    EXPECT_EQ(FromQt(form->Trip->text()), "0.00 Nm");
    EXPECT_EQ(form->StatusLine->text(), "");
    EXPECT_EQ(Captions(), std::vector<std::string>{""});
}

TEST_F(ChartsFormTest, LoadChartFileOpensAViewOnTheChartsReference) {
    MakeSolent();
    form->OpenChtDialog.ChartNamed(charts + "SOLENT.CHT");  // found whatever the case
    // Layer loading is on with every layer flagged, so both solent layers load: 6 points.
    Store.LoadLayers = true;
    Store.LayerFlags = "**********";
    EXPECT_TRUE(form->LoadChartFile());
    EXPECT_EQ(Store.ChartPointCount, 6);
    EXPECT_EQ(Store.WPDBCount, 2);
    ASSERT_EQ(form->Views().size(), 1);
    TMDIChild* view = form->Views()[0];
    EXPECT_EQ(FromQt(view->windowTitle()), "solent (trip)");
    EXPECT_EQ(FromQt(form->MdiArea->subWindowList()[0]->windowTitle()), "solent (trip)");
    // A caption without system menu, minimise, maximise or close buttons.
    const Qt::WindowFlags frame = view->parentWidget()->windowFlags();
    EXPECT_TRUE(frame.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType icon : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint, Qt::WindowContextHelpButtonHint, Qt::WindowShadeButtonHint})
        EXPECT_FALSE(frame.testFlag(icon)) << icon;
    EXPECT_EQ(view->Picture.CursorLat, 50.79);
    EXPECT_EQ(view->Picture.CursorLong, 1.11);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Total chart points = 6"});

    // With the NMEA interface opening on its own the start-up stays quiet; no layers asked.
    ClearChartStore();
    // With the NMEA interface starting on its own and layers off, the load is silent, takes only
    // the 3 chart points and opens a second view.
    Store.NmeaAutoStart = "Auto";
    Store.LoadLayers = false;
    dialogs.Messages.clear();
    EXPECT_TRUE(form->LoadChartFile());
    EXPECT_EQ(Store.ChartPointCount, 3);
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(form->Views().size(), 2);
}

TEST_F(ChartsFormTest, TheMainWindowAnswersItsViews) {
    // These colours are the chart background and foreground; the plot checks below compare pixels
    // with them.
    Store.ChartBackColor = 0x800000;
    Store.ChartForeColor = 0x00FFFF;
    form->CreateChartView("solent");
    IViewHost& host = *form;
    EXPECT_EQ(host.OpenViewCount(), 1);

    // Each new view gives the data plot a fresh picture: the chart colours and a centre line.
    const TCanvas& plot = form->DataTrend->DataPlot;
    // The plot is 117 by 86 pixels, so row 86 / 2 = 43 is the centre line. The foreground colour
    // is expected along row 43 at x 0, 58 and 116, and the background on rows 42 and 44 and in the
    // corners.
    ASSERT_EQ(plot.Width(), 117);
    ASSERT_EQ(plot.Height(), 86);
    for (int x : {0, 58, 116}) EXPECT_EQ(*plot.Pixel(x, 43), 0x00FFFFu) << x;
    for (auto [x, y] : {std::pair{0, 42}, {58, 44}, {116, 0}, {0, 85}}) EXPECT_EQ(*plot.Pixel(x, y), 0x800000u);
    // A stray pixel that the next view's fresh picture must paint over.
    form->DataTrend->DataPlot.SetPixel(10, 10, 0x0000FF);
    form->CreateChartView("solent");
    EXPECT_EQ(*form->DataTrend->DataPlot.Pixel(10, 10), 0x800000u);
    EXPECT_EQ(host.OpenViewCount(), 2);

    // The hook records the topics it is asked for, so the request passed through the host can be
    // checked.
    form->HelpSystemHook = std::make_unique<THelpSystemHook>("VIRAD6.chm");
    host.ShowHelpTopic(22);
    EXPECT_EQ(form->HelpSystemHook->Requests, std::vector<int>{22});
}

TEST_F(ChartsFormTest, AStartUpChartThatCannotBeReadEndsTheProgramAndKeepsTheConfigurationAside) {
    struct Case {
        const char* Name;
        // Each case builds its own fixture through the DiskFaults it is given and returns the
        // chart path to load.
        std::function<std::string(DiskFaults&)> Chart;  // makes the fixture, gives the chart's name
    };
    const Case cases[] = {
        {"missing", [&](DiskFaults&) { return charts + "solent.cht"; }},
        {"a folder of that name",
         [&](DiskFaults&) {
             fs::create_directory(charts + "solent.cht");
             return charts + "solent.cht";
         }},
        {"in a chart folder not mounted", [&](DiskFaults&) { return home / "unmounted/charts/solent.cht"; }},
        {"unreadable",
         [&](DiskFaults& faults) {
             WriteAll(charts + "solent.cht", ChartFileOf(3, 50.0));
             faults.Unreadable(charts + "solent.cht");
             return charts + "solent.cht";
         }},
    };
    const std::string config = "solent\r\nall 47 settings\r\n";
    // Each case starts from the same state: no solent.cht, a configuration, an older backup, no
    // messages and a fresh form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(charts + "solent.cht");
        WriteAll(home / "redur.cfg", config);
        WriteAll(home / "redur.cfg.bak", "an older configuration\r\n");
        dialogs.Messages.clear();
        form = std::make_unique<TMainForm>();
        // The faults last until the end of this round, through the load.
        DiskFaults faults;
        form->OpenChtDialog.ChartNamed(c.Chart(faults));
        EXPECT_FALSE(form->LoadChartFile());
        EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                       "Chart File solent not found in local chart directory. Quit and restart TW Zizuru",
                                       "Quitting TW Zizuru Now... When you restart you will see the World chart. "
                                       "The configuration was moved to " + home / "redur.cfg.bak."}));
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
        // Nothing lost: the settings wait beside it, and the next start takes the defaults.
        EXPECT_FALSE(PathExists(home / "redur.cfg"));
        // The configuration replaces the older backup, so the settings wait in the .bak file and
        // the next start finds none.
        EXPECT_EQ(ReadAll(home / "redur.cfg.bak"), config);
        EXPECT_EQ(Store.ChartName, "world");
        EXPECT_TRUE(form->ProgramHalted);
        EXPECT_TRUE(form->Views().empty());
    }

    // A start folder where it cannot be moved: it is left as it is, and the message says so.
    fs::remove_all(charts + "solent.cht");
    WriteAll(home / "redur.cfg", config);
    dialogs.Messages.clear();
    form = std::make_unique<TMainForm>();
    form->OpenChtDialog.ChartNamed(charts + "solent.cht");
    {
        DiskFaults faults;
        // The home folder is made read-only only for this load, so the configuration cannot be
        // moved and stays where it was.
        faults.ReadOnlyFolder(home.Path());
        EXPECT_FALSE(form->LoadChartFile());
    }
    EXPECT_EQ(dialogs.Texts().back(), "Quitting TW Zizuru Now... When you restart you will see the World chart. "
                                      "The configuration " + home / "redur.cfg" + " could not be moved aside and is left as it is.");
    EXPECT_EQ(ReadAll(home / "redur.cfg"), config);
    EXPECT_TRUE(form->ProgramHalted);
}

TEST_F(ChartsFormTest, AMissingWorldChartIsReportedAndTheProgramRunsOn) {
    // The configuration names the world chart itself.
    WriteAll(home / "redur.cfg", "world\r\n");
    form->OpenChtDialog.ChartNamed(charts + "world.cht");
    EXPECT_FALSE(form->LoadChartFile());
    // For the world chart, only the not-found line is shown, with no quitting: the configuration
    // stays and the program goes on.
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart File world not found in local chart directory."});
    EXPECT_TRUE(FileExists(home / "redur.cfg"));
    EXPECT_FALSE(form->ProgramHalted);
}

TEST_F(ChartsFormTest, OpenPortfolioLooksForPortfolioChartsAndScansTheirFolder) {
    fs::create_directory(home / "pf");
    WriteAll(home / "pf/Portfolio.cht", ChartFileOf(1));
    // The portfolio's own configuration, in capitals; a.cfg and b.cfg are the charts beside it.
    WriteAll(home / "pf/PORTFOLIO.CFG", Cfg(50, 1, 1));
    WriteAll(home / "pf/a.cfg", Cfg(50, 1, 1));
    WriteAll(home / "pf/b.cfg", Cfg(51, 1, 1));
    dialogs.Files.push_back(home / "pf/Portfolio.cht");
    form->OpenPortfolio1Click();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    // The portfolio request offers only names ending in Portfolio.cht. Afterwards the dialog
    // returns to its chart title.
    EXPECT_EQ(dialogs.FileRequests[0].FileName, "*Portfolio.cht");
    EXPECT_EQ(dialogs.FileRequests[0].Title, "Open a chart portfolio");
    EXPECT_EQ(form->OpenChtDialog.Title(), "Open a chart file");
    EXPECT_EQ(Store.ChartDir, home / "pf/");
    EXPECT_EQ(form->SaveDialog1.Folder(), home / "pf/");
    // Three configurations in the folder but a count of 2: the portfolio's own is left out.
    EXPECT_EQ(Store.PortfolioCount, 2);
    EXPECT_EQ(Store.ChartName, "Portfolio");
    // From the portfolio chart every chart is nearer, however near its own reference lies.
    Store.PresentLat = 51;
    // b.cfg sits at latitude 51, exactly at the vessel, so b is named on the status line.
    form->NearestChart1Click();
    EXPECT_EQ(FromQt(form->StatusLine->text()), "b");
}

TEST_F(ChartsFormTest, TheSampleHarbourAndSolentChartsLoadEachOtherAsTheVesselMoves) {
    // WICK_SOURCE_DIR points at the source tree, whose sample charts this test loads as they are.
    const std::string sample = std::string(WICK_SOURCE_DIR) + "/examples/home/charts/";
    Store.ChartDir = sample;
    form->OpenChtDialog.SetFolder(sample);
    ScanPortfolio();
    ASSERT_GE(Store.PortfolioCount, 2);
    form->OpenChtDialog.ChartNamed(sample + "portsmouth.cht");
    Store.LoadLayers = true;
    Store.LayerFlags = "**********";
    ASSERT_TRUE(form->LoadChartFile());
    // Of all ten flags, only layers 000 and 001 exist for the harbour chart, so only they stay
    // flagged.
    EXPECT_EQ(Store.LayerFlags, "**--------");
    EXPECT_EQ(Store.WPDBCount, 12);
    int harbourPoints = Store.ChartPointCount;
    EXPECT_GT(harbourPoints, 50);
    EXPECT_EQ(NearestChart(), "portsmouth");

    // Off Cowes the Solent chart is nearer.
    Store.PresentLat = 50.76;
    Store.PresentLong = 1.32;
    form->AutoChartClick(true);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(FromQt(form->StatusLine->text()), "solent");
    EXPECT_EQ(Captions(), std::vector<std::string>{"solent. (trip)"});
    EXPECT_EQ(Store.WPDBCount, 4);
    EXPECT_EQ(Store.LayerFlags, "----------");
    // With no fixes, the present position moves to the Solent chart's reference latitude, and its
    // scale becomes the chart scale.
    EXPECT_DOUBLE_EQ(Store.PresentLat, 50.77);  // no fixes: the view goes to the chart's reference
    EXPECT_DOUBLE_EQ(Store.ChartScale, 12);
    EXPECT_EQ(form->SaveDialog1.FileName(), sample + "solent.cht");

    // Chart editing holds the chart; back in the harbour the harbour chart returns.
    Store.PresentLat = 50.79;
    Store.PresentLong = 1.105;
    // In chart edit mode the automatic choice keeps the loaded chart, even where another is
    // nearer.
    Store.ChartEditMode = true;
    form->AutoChartClick(true);
    EXPECT_EQ(Store.ChartName, "solent");
    Store.ChartEditMode = false;
    form->AutoChartClick(true);
    EXPECT_EQ(Store.ChartName, "portsmouth");
    // Coming back reloads the harbour chart with its layers, to the same point count. Its total is
    // the only message of the whole test.
    EXPECT_EQ(Store.ChartPointCount, harbourPoints);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Total chart points = " + std::to_string(harbourPoints)});
}

TEST_F(ChartsFormTest, AutomaticLoadingTakesTheLastFixWhileFixesArriveAndReportsAMissingChartOncePerName) {
    MakeSolent();
    // No view yet: nothing re-centres on the chart's reference afterwards.
    Store.ChartName = "solent";
    Store.ChartRefLat = 50.79;
    Store.ChartRefLong = 1.11;
    Store.CosLat = 0.63;
    // ghost has a configuration but no chart. far has both and no waypoint file, so loading it
    // leaves 0 waypoints.
    WriteAll(charts + "ghost.cfg", Cfg(51.5, 1.11, 10));
    WriteAll(charts + "far.cfg", Cfg(52.5, 1.11, 10));
    WriteAll(charts + "far.cht", ChartFileOf(2, 52.5));
    ScanPortfolio();
    dialogs.Messages.clear();
    Store.PresentLat = 51.5;
    // Three fix-driven calls near ghost report the missing chart once, and the loaded chart stays.
    for (int fix = 0; fix < 3; ++fix) form->AutoChartClick(true);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Non existant File"});
    EXPECT_EQ(Store.ChartName, "solent");
    form->AutoChartClick();  // the command itself always says so
    EXPECT_EQ(dialogs.Texts().size(), 2u);

    Store.PresentLat = 52.4;
    Store.FixCount = 1;
    // A fix at 52.45, 1.2, stored in the six-byte real format. The automatic choice uses it
    // instead of PresentLat 52.4 because fixes are arriving.
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(52.45), *DoubleToReal48(1.2), *DoubleToReal48(600)};
    Store.DRMode = true;
    form->AutoChartClick(true);
    EXPECT_EQ(Store.ChartName, "far");
    EXPECT_NEAR(Store.PresentLat, 52.45, 1e-9);  // as the six-byte real holds it
    EXPECT_NEAR(Store.PresentLong, 1.2, 1e-9);
    EXPECT_EQ(Store.ChartPointCount, 2);
    EXPECT_EQ(Store.WPDBCount, 0);
}

TEST_F(ChartsFormTest, ADamagedConfigurationEndsTheLoadBeforeAnyPointIsTaken) {
    MakeSolent();
    Open(charts + "solent.cht");
    WriteAll(charts + "hamble.cht", ChartFileOf(2, 55.0));
    // The third line, the zoom, holds no number.
    WriteAll(charts + "hamble.cfg", "50.8\r\n1.3\r\nforty\r\n");
    dialogs.Messages.clear();
    Open(charts + "hamble.cht");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    // The load stops with one error and no total. It leaves the store empty with pen-up in slot 1,
    // not holding solent.
    EXPECT_EQ(Store.ChartPointCount, 0);
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_TRUE(IsPenUp(Slot(1)));
}

TEST_F(ChartsFormTest, AChartLargerThanTheStoreSaysSoAndIsNotSavedOverWithoutAsking) {
    const std::string big = charts + "big.cht";
    // 20000 points, more than the store holds.
    WriteAll(big, ChartFileOf(20000));
    WriteAll(charts + "big.cfg", Cfg(50, 1, 1));
    const std::string original = ReadAll(big);
    Open(big);
    form->CreateChartView("big");
    // Only 10800 points fit, so the total is 10800 after the store-full warning.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Chart Store full...", "Total chart points = 10800"}));
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);

    const std::string question =
        "big.cht holds more points than the Chart Store: saving over it loses the points that were not loaded! - "
        "Are you sure?";
    // No: nothing is written, not even the waypoints, and the chart keeps its name.
    dialogs.Messages.clear();
    dialogs.Files.push_back(big);
    // Answered no: the file, the name and even the waypoint file are left alone.
    dialogs.Answers.push_back(false);
    form->SaveBtnClick();
    EXPECT_EQ(dialogs.Texts().back(), question);
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Confirmation);
    EXPECT_EQ(ReadAll(big), original);
    EXPECT_FALSE(fs::exists(charts + "big.wpt"));

    // Under another name nothing is lost and nothing is asked.
    dialogs.Messages.clear();
    dialogs.Files.push_back(charts + "part.cht");
    form->SaveBtnClick();
    EXPECT_EQ(dialogs.Texts().size(), 1u);
    // 10800 points plus the end marker at 12 bytes each: 10801 × 12 = 129612 bytes.
    EXPECT_EQ(fs::file_size(charts + "part.cht"), 10801u * 12);

    // Yes: the file holds the store's points, and saving it again asks no more.
    dialogs.Files.push_back(big);
    // Answered yes, the big file now holds just the store's points, so a later save over it loses
    // nothing and does not ask.
    dialogs.Answers.push_back(true);
    form->SaveBtnClick();
    EXPECT_EQ(fs::file_size(big), 10801u * 12);
    dialogs.Messages.clear();
    dialogs.Files.push_back(big);
    // Only the offsets question is shown.
    form->SaveBtnClick();
    EXPECT_EQ(dialogs.Texts().size(), 1u);
}

TEST_F(ChartsFormTest, SavingAChartOverItselfWithItsLayersLoadedKeepsTheLayersOut) {
    MakeSolent();
    const std::string chart = ReadAll(charts + "solent.cht");
    // Each round opens with layers (6 points) and saves over solent.cht. The file must come back
    // with only its own 3 points each time.
    for (int round = 0; round < 2; ++round) {  // every save and reopening alike
        Open(charts + "solent.cht");
        ASSERT_EQ(Store.ChartPointCount, 6) << round;
        dialogs.Files.push_back(charts + "solent.cht");
        form->SaveBtnClick();
        EXPECT_EQ(ReadAll(charts + "solent.cht"), chart) << round;
    }
    // A point added by editing is the chart's.
    ++Store.ChartPointCount;
    (*Store.ChartStore)[7] = Pt(53.0, 1.0);
    dialogs.Files.push_back(charts + "solent.cht");
    form->SaveBtnClick();
    std::vector<TChartPoint> edited = ChartOf(3, 50.0);
    edited.push_back(Pt(53.0, 1.0));
    edited.push_back(EmptyChartPoint);
    // The edited point in slot 7 is saved after the chart's 3 points, while the layer points in
    // slots 4 to 6 are not; the end marker follows.
    EXPECT_EQ(ReadAll(charts + "solent.cht"), ChartBytes(edited));
    // Layer files are never rewritten by a chart save.
    EXPECT_EQ(ReadAll(charts + "solent.000"), ChartFileOf(2, 51.0));
}

// A chart save that a full disk stops leaves the chart's files as the last whole save left
// them, with no temporary file beside them; the next save, once there is room, writes them
// whole, also when the disk fills up a second time.
TEST_F(ChartsFormTest, AfterASaveAFullDiskStoppedTheNextSaveIsWhole) {
    MakeSolent();
    Open(charts + "solent.cht");
    form->CreateChartView("solent");
    const TChartPoint Up = EmptyChartPoint;
    struct Round {
        bool full;
        // points fill the store; saved is the expected file for a round that completes, and stays
        // empty for a full-disk round.
        std::vector<TChartPoint> points;  // the store's, then what the file holds
        std::vector<TChartPoint> saved;
        double scale;
    };
    const Round rounds[] = {
        {true, {Pt(50.1, 1.1), Up, Up, Pt(50.2, 1.2, 2), Up}, {}, 64},
        {false, {Pt(50.1, 1.1), Up, Up, Pt(50.2, 1.2, 2), Up}, {Pt(50.1, 1.1), Up, Pt(50.2, 1.2, 2), Up}, 64},
        {true, {Pt(50.3, 1.3)}, {}, 32},
        {false, {Pt(50.3, 1.3)}, {Pt(50.3, 1.3), Up}, 32},
    };
    std::string chart, config, waypoints;  // the last whole save's files; none before it
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.scale);
        // Every slot is reset first, so points from an earlier round cannot reach this save.
        for (int i = 1; i <= kChartStoreSize; ++i) (*Store.ChartStore)[i] = Up;
        for (std::size_t i = 0; i < round.points.size(); ++i) (*Store.ChartStore)[static_cast<long>(i) + 1] = round.points[i];
        Store.ChartPointCount = static_cast<std::int32_t>(round.points.size());
        Store.ViewLat = 50.5;
        Store.ViewLong = 1.25;
        Store.ViewScale = round.scale;
        dialogs.Messages.clear();
        dialogs.Files.push_back(charts + "new.cht");
        {
            DiskFaults faults;
            // The disk is made full only while this save runs.
            if (round.full) faults.Full(20);
            form->SaveBtnClick();
        }
        if (round.full) {
            EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Have you entered the correct chart offsets, zoom and centre?",
                                                                 "Error writing chart file!",
                                                                 "Error writing WP database file!"}));
        } else {
            chart = ChartBytes(round.saved);
            config = Cfg(50.5, 1.25, round.scale);
            waypoints = kWaypoints;
            EXPECT_EQ(dialogs.Texts().size(), 1u);
        }
        // After a full-disk round, all three files must still equal the last save that completed,
        // or be absent if none has.
        EXPECT_EQ(ReadAll(charts + "new.cht"), chart);
        EXPECT_EQ(ReadAll(charts + "new.cfg"), config);
        EXPECT_EQ(ReadAll(charts + "new.wpt"), waypoints);
        // solent's five files, and new's three once a save of them went through.
        EXPECT_EQ(std::distance(fs::directory_iterator(charts), {}), chart.empty() ? 5 : 8);
    }
}

// A save over a chart larger than the store that the disk stopped leaves the file whole, so
// the next save over it asks again.
TEST_F(ChartsFormTest, AFailedSaveOverAChartLargerThanTheStoreStillAsksTheNextTime) {
    const std::string big = charts + "big.cht";
    WriteAll(big, ChartFileOf(20000));
    WriteAll(charts + "big.cfg", Cfg(50, 1, 1));
    const std::string original = ReadAll(big);
    Open(big);
    const std::string question =
        "big.cht holds more points than the Chart Store: saving over it loses the points that were not loaded! - "
        "Are you sure?";
    // The same save is made with the disk full, then with room. The question must be asked both
    // times, because a failed write leaves the big file as it was.
    for (bool full : {true, false}) {
        SCOPED_TRACE(full);
        dialogs.Messages.clear();
        dialogs.Files.push_back(big);
        dialogs.Answers.push_back(true);
        {
            DiskFaults faults;
            if (full) faults.Full(20);
            form->SaveBtnClick();
        }
        ASSERT_GE(dialogs.Texts().size(), 2u);
        // Index 0 is the offsets question; the big-file question follows it.
        EXPECT_EQ(dialogs.Texts()[1], question);
        EXPECT_EQ(fs::file_size(big), full ? original.size() : 10801u * 12);
    }
}

// A chart whose configuration is 2 GB (a hole that costs no disk) is refused at once, as a
// configuration that holds no number is, and the portfolio scan of its folder still takes
// every other chart; the next open loads its chart whole.
TEST_F(ChartsFormTest, AChartWithAHugeConfigurationIsRefusedAtOnceAndTheNextOpenLoads) {
    MakeSolent();
    WriteAll(charts + "hamble.cht", ChartFileOf(2, 55.0));
    // A sparse configuration of kSparseFileBytes that takes no disk space.
    MakeSparseFile(charts + "hamble.cfg", kSparseFileBytes);
    const std::uint64_t read = BytesReadBy([&] { Open(charts + "hamble.cht"); });
    // The open must read at most 1 MiB, 1 << 20 = 1048576 bytes, of everything it touches.
    EXPECT_LE(read, 1u << 20);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(dialogs.Messages[0].Text, "Invalid numeric input in " + charts + "hamble.cfg");
    EXPECT_EQ(Store.ChartPointCount, 0);
    // The portfolio scan skips hamble.cfg and keeps solent.cfg alone.
    ASSERT_EQ(Store.PortfolioCount, 1);
    EXPECT_EQ(Store.PortfolioName[1], "solent.cfg");

    dialogs.Messages.clear();
    Open(charts + "solent.cht");
    EXPECT_EQ(Store.ChartPointCount, 6);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_DOUBLE_EQ(Store.ChartRefScale, 40);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Total chart points = 6"});
}

// Every load of a chart reads its waypoint file; one of gigabytes (its two waypoints, then a
// hole of NUL bytes that costs no disk) costs no more than a small one but for the reader's
// one block of read-ahead: the chart loads with the two waypoints and the format error, and
// the chart waypoint commands never save over the file the loading could not read whole.
TEST_F(ChartsFormTest, AChartsWaypointFileOfGigabytesLoadsItsWaypointsAndIsNeverSavedOver) {
    struct Loader {
        const char* name;
        std::function<void()> load;
    };
    const Loader loaders[] = {
        {"Open Chart", [&] { Open(charts + "solent.cht"); }},
        {"the start-up's load",
         [&] {
             ClearChartStore();  // the start begins with no chart and no waypoints
             Store.WPDBCount = 0;
             form->OpenChtDialog.ChartNamed(charts + "solent.cht");
             form->LoadChartFile();
         }},
        {"automatic loading",
         [&] {
             // A different chart is loaded and the vessel is at solent's reference, so the
             // automatic choice loads solent.
             Store.ChartName = "world";
             Store.PresentLat = 50.79;
             Store.PresentLong = 1.11;
             form->AutoChartClick(true);
         }},
    };
    const std::string wpt = charts + "solent.wpt";
    const std::string format = "Format errors detected in Waypoint database file!";
    for (const Loader& l : loaders) {
        SCOPED_TRACE(l.name);
        MakeSolent();
        ScanPortfolio();
        // The bytes read for a waypoint file of normal size form the baseline for the huge one.
        const std::uint64_t small = BytesReadBy(l.load);
        ASSERT_EQ(Store.ChartName, "solent");
        ASSERT_EQ(Store.WPDBCount, 2);
        const std::vector<std::string> before = dialogs.Texts();
        EXPECT_EQ(std::count(before.begin(), before.end(), format), 0);

        // The first bytes keep the two records; the rest becomes a hole of NUL bytes.
        fs::resize_file(wpt, kSparseFileBytes);
        dialogs.Messages.clear();
        const std::uint64_t huge = BytesReadBy(l.load);
        EXPECT_EQ(Store.ChartName, "solent");
        EXPECT_EQ(Store.ChartPointCount, 6);
        EXPECT_EQ(Store.WPDBCount, 2);
        EXPECT_EQ(Store.WPDBName[2].str().substr(0, 10), "Outer spit");
        const std::vector<std::string> texts = dialogs.Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), format), 1);
        // The huge file may cost at most 64 KiB more reading than the small one.
        EXPECT_LE(huge, small + 64 * 1024);

        // Deleting one of them saves the rest beside the chart, which would drop what the
        // loading did not read: the file stays, and saying so is the command's last word.
        dialogs.Messages.clear();
        dialogs.Answers.push_back(true);
        Store.PresentLat = 50.79;
        form->DeleteChartWaypoint1Click();
        EXPECT_EQ(Store.WPDBCount, 1);
        // The deletion happens in the store, but the file keeps its full size, and the last
        // message is the write error.
        EXPECT_EQ(fs::file_size(wpt), kSparseFileBytes);
        ASSERT_FALSE(dialogs.Messages.empty());
        EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Error);
        EXPECT_EQ(dialogs.Texts().back().substr(0, 31), "Error writing WP database file!");
        // Removed so the next loader starts from the files MakeSolent writes.
        fs::remove(wpt);
    }
}
