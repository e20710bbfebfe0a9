/*
 * Tests the main window's command surface through a fresh TMainForm per test. This covers
 * captions, shortcuts and hints, the toolbar's order, and the enabling pass UpdateMenuItems that
 * sets each item from the open views and the store. It also covers view creation, closing and
 * tiling, printing, and lookups of controls by name. A recording print service is installed before
 * the form is built and removed after it is destroyed. Views are opened with CreateChartView, and
 * the store is set before the enabling pass is run or an activation triggers it.
 */
#include <gtest/gtest.h>

#include <QDockWidget>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSet>
#include <QToolBar>

#include "main_form.h"
#include "printing.h"
#include "state/settings.h"
#include "qt_text.h"
#include "test_support.h"

namespace {

// Counts print dialogs and printed pages; Accept decides what the dialog returns.
class RecordingPrinter : public IPrintService {
public:
    bool Accept = false;
    int Dialogs = 0, Pages = 0;
    bool ShowPrintDialog() override { ++Dialogs; return Accept; }
    void ShowPrinterSetup() override {}
    void PrintImage(const QImage&) override { ++Pages; }
};

class MenuBarTest : public StoreTest {
protected:
    // The print service is installed before the form exists, and TearDown destroys the form before
    // uninstalling it, so the form never holds a removed service.
    void SetUp() override {
        StoreTest::SetUp();
        InstallPrintService(&printer);
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        form.reset();
        InstallPrintService(nullptr);
        StoreTest::TearDown();
    }
    // Names views "world.1", "world.2" and so on, one per requested view.
    void OpenViews(int n) {
        for (int i = 0; i < n; ++i) form->CreateChartView("world." + std::to_string(i + 1));
    }
    // A name can resolve to an action or to a widget. A missing name logs a non-fatal failure with
    // the name, and an unknown kind counts as disabled.
    bool Enabled(const char* name) {
        QObject* c = form->Control(name);
        EXPECT_NE(c, nullptr) << name;
        if (auto* a = qobject_cast<QAction*>(c)) return a->isEnabled();
        if (auto* w = qobject_cast<QWidget*>(c)) return w->isEnabled();
        return false;
    }
    RecordingPrinter printer;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(MenuBarTest, ItemsCarryTheirCaptionsShortcutsAndHints) {
    struct Case { const char* name; const char* text; const char* key; const char* hint; };
    const Case cases[] = {
        {"FileOpenItem", "&Charts", "F3", "Chart and layer files"},
        {"CopyView", "Copy View", "Ctrl+C", "Copy selected view to clipboard"},
        {"FileExitItem", "E&xit", "", "Exit Tarnwick"},
        {"DeleteChartWaypoint1", "&Delete Chart Waypoint", "", "Delete Chart  WP nearest to the cursor"},
        {"LineT2", "Line Type 2", "Ctrl+K", "Dashed blue, (channels, sectors, leading lines)"},
        {"DeletePoint1", "Delete Chart &Point", "Ctrl+Z", "Delete last snapped point"},
        {"Nserver", "NMEA &Interface", "", "Enable / Disable NMEA server link "},
        {"ResetXTE1", "Reset  XTE", "Ctrl+X", ""},
        {"DiscardRemark", "Discard Remark", "Ctrl+Del", ""},
        {"WindowTileItem", "Tile &Vert.", "", "Arrange windows without overlap"},
        {"ViewTextLog1", "Text &Log Viewer", "F10", "Launch Survey Log Viewer"},
        {"Measure1", "Measure +", "", ""},  // Ctrl+Z runs Delete Chart Point: shown only there
        {"Contents1", "&Zizuru", "F1", "Help Index"},
    };
    // Each case checks the caption, the shortcut as text and the status hint. An empty string
    // means the item has none.
    for (const auto& c : cases) {
        QAction* a = form->Item(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(FromQt(a->text()), c.text) << c.name;
        EXPECT_EQ(a->shortcut().toString().toStdString(), c.key) << c.name;
        EXPECT_EQ(FromQt(a->statusTip()), c.hint) << c.name;
    }
    QStringList menus;
    // Top-level menus are compared by caption in menu-bar order.
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Options", "&Purge", "&Window", "&Tools", "&Help"}));
    EXPECT_EQ(form->windowTitle(), "Tarnwick AIS - Zizuru Version");
}

TEST_F(MenuBarTest, NoTwoCommandsShareAKeyAndStartStatesHold) {
    QSet<QString> keys;
    // Scans every action in the window, so a shortcut bound twice anywhere fails, not only within
    // one menu.
    for (QAction* a : form->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty()) continue;
        QString k = a->shortcut().toString();
        EXPECT_FALSE(keys.contains(k)) << k.toStdString() << " is bound twice";
        keys.insert(k);
    }
    for (const char* on : {"PenUp1", "ShowToolbar1", "ProcAis", "UpdateAISDatabase", "SearchAISDatabase",
                           "NavigationData1", "DataPlot1"})
        EXPECT_TRUE(form->Item(on)->isChecked()) << on;
    for (const char* off : {"DOSWPTformat", "UndoAutoGrid1", "LocateAntenna", "SendWaypoints1", "SendChartWaypoints1",
                            "ShowHideDocument1", "SaveBtn"})
        EXPECT_FALSE(form->Item(off)->isEnabled()) << off;
    // The toolbar in its order, hints as tooltips only.
    QStringList names;
    // An action that carries a widget is named by that widget when the action itself has no name.
    // This lets buttons and controls on the toolbar be counted alike.
    for (QAction* a : form->SpeedPanel->actions()) {
        QObject* o = a;
        if (auto* w = form->SpeedPanel->widgetForAction(a); w && w->objectName() != "") o = w;
        names << (a->objectName().isEmpty() ? o->objectName() : a->objectName());
    }
    EXPECT_EQ(names.first(), "OpenBtn");
    EXPECT_EQ(names.last(), "HelpIndexBtn");
    // Eighteen entries, from the open button to the help index button.
    EXPECT_EQ(names.size(), 18);
    EXPECT_EQ(form->Item("OpenPF")->toolTip(), "Open a chart portfolio");
    // On the toolbar the hint is a tooltip only, with no status-bar text.
    EXPECT_EQ(form->Item("OpenPF")->statusTip(), "");
}

TEST_F(MenuBarTest, EnablingFollowsTheViewsAndTheStore) {
    struct Case {
        int views;
        int fixes, routeWPs, chartPoints, wpts, tides;
        bool edit, nmeaOpen;
        double viewScale;
        const char* layers;
        std::vector<std::pair<const char*, bool>> expect;
    };
    // The first case has no view: view-bound items are off, but sending chart waypoints and the
    // old waypoint format stay on. The third case's half scale and all-off layers disable
    // chart-point editing and layers while Save As stays on. The fourth case's two views and four
    // fixes enable the inset view and the log items, and turn off chart-point editing.
    const Case cases[] = {
        {0, 0, 3, 100, 5, 2, true, true, 1.0, "**********",
         {{"FileNewItem", false}, {"Route1", false}, {"SendChartWaypoints1", true}, {"StartNew", false},
          {"DOSWPTformat", true}, {"IncTide", false}, {"InsetView", false}, {"LocateAntenna", false}}},
        {1, 0, 3, 100, 5, 2, true, false, 1.0, "**********",
         {{"FileNewItem", true}, {"Route1", true}, {"SendWPS", false}, {"AddChartPoint1", true}, {"SnaptoChart1", true},
          {"ChartSaveAsItem", true}, {"LocateAntenna", true}, {"InsetView", false}, {"Layers1", true}, {"IncTide", true}}},
        {1, 0, 3, 100, 5, 0, true, false, 0.5, "----------",
         {{"AddChartPoint1", false}, {"SetLineType1", false}, {"SnaptoChart1", false}, {"EditPoint1", false},
          {"DeletePoint1", false}, {"ChartSaveAsItem", true}, {"Layers1", false}, {"Tides2", false}}},
        {2, 4, 3, 100, 0, 0, true, true, 1.0, "**********",
         {{"InsetView", true}, {"AddChartPoint1", false}, {"SnaptoChart1", false}, {"SendWPS", true},
          {"SendWaypoints1", true}, {"Log1", true}, {"SaveLogAs1", true}, {"EditChartWaypoint1", false},
          {"LocateAntenna", false}, {"DRMode1", true}}},
    };
    for (const auto& c : cases) {
        // A new form per case, so views opened for an earlier case do not carry over.
        form = std::make_unique<TMainForm>();
        OpenViews(c.views);
        Store.FixCount = c.fixes;
        Store.RouteCount = c.routeWPs;
        Store.ChartPointCount = c.chartPoints;
        Store.WPDBCount = c.wpts;
        Store.TideCount = c.tides;
        Store.ChartEditMode = c.edit;
        Store.NmeaOpen = c.nmeaOpen;
        Store.ViewScale = c.viewScale;
        Store.LayerFlags = c.layers;
        form->UpdateMenuItems();
        for (const auto& [name, on] : c.expect) EXPECT_EQ(Enabled(name), on) << c.views << " views: " << name;
        // The Edit menu as a whole is enabled exactly when at least one view is open.
        EXPECT_EQ(form->Edit1->menuAction()->isEnabled(), c.views > 0);
        // An enabling pass without a view changes no data.
        EXPECT_EQ(Store.ChartPointCount, c.chartPoints);
    }
}

// The enabling follows view activation from the window's creation on, without the start-up
// hooks, and stops with the shutdown's unhooking: a view activated while the program ends
// must not start the fix timer again.
TEST_F(MenuBarTest, ViewActivationRunsTheEnablingUntilShutdownUnhooksIt) {
    OpenViews(2);
    const auto windows = form->MdiArea->subWindowList(QMdiArea::CreationOrder);
    form->MdiArea->setActiveSubWindow(windows[0]);
    Store.RouteCount = 3;
    // The route count changed after the last activation, so the earlier pass still shows Route
    // off. Activating the other view runs the pass again, and the route is enabled.
    EXPECT_FALSE(form->Route1->isEnabled());
    form->MdiArea->setActiveSubWindow(windows[1]);
    EXPECT_TRUE(form->Route1->isEnabled());

    // After the shutdown unhooking, the route count of zero and the open NMEA link must have no
    // effect. Route stays on and the timer stays off when a view is activated again.
    form->FormDestroy();
    Store.RouteCount = 0;
    Store.NmeaOpen = true;
    form->FixTimer->SetEnabled(false);
    form->MdiArea->setActiveSubWindow(windows[0]);
    EXPECT_TRUE(form->Route1->isEnabled());
    EXPECT_FALSE(form->FixTimer->Enabled());
}

TEST_F(MenuBarTest, TheLastViewClosingClearsTheChartOnce) {
    OpenViews(1);
    Store.ChartName = "world";
    Store.ChartPointCount = 500;
    Store.WPDBCount = 7;
    Store.LayerFlags = "*-*-------";
    form->Views().first()->Picture.IsAISView = false;  // the AIS view itself never closes
    form->Views().first()->parentWidget()->close();
    // Deleted subwindows are only removed once deferred deletes are delivered, so the view count
    // is read after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(form->ViewCount(), 0);
    EXPECT_EQ(Store.ChartName, "");
    EXPECT_EQ(Store.ChartPointCount, 0);
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_EQ(Store.LayerFlags, "**********");
    // Later, with still no view (a chart being loaded), the names it sets stay.
    Store.ChartName = "solent";
    // The clearing belongs to the closing of the last view; an enabling pass with no view must not
    // repeat it.
    form->UpdateMenuItems();
    EXPECT_EQ(Store.ChartName, "solent");
}

TEST_F(MenuBarTest, NewViewNamesItsViewAndRefusesPastTwo) {
    Store.ChartName = "world";
    Store.ConfigName = "trip";
    OpenViews(1);
    form->FileNewItemClick();
    ASSERT_EQ(form->ViewCount(), 2);
    // A new view is titled with the chart name, its view number and the configuration name in
    // parentheses.
    EXPECT_EQ(form->Views()[1]->parentWidget()->windowTitle(), "world.2 (trip)");
    form->FileNewItemClick();
    EXPECT_EQ(form->ViewCount(), 2);
    // A third view is refused with one message, and the view count stays at two.
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Two views maximum - close one first..."});
}

TEST_F(MenuBarTest, RefreshCentresEveryViewAndResetsTheZoomOnce) {
    OpenViews(2);
    Store.PresentLat = 50.8;
    Store.PresentLong = 1.1;
    Store.ZoomResetPending = true;
    Store.ChartRefLat = 51.0;
    Store.ChartRefLong = 2.0;
    // The pending zoom reset applies to the first view only and is then cleared, so a second
    // refresh would re-centre without resetting.
    form->RefreshViews();
    // The first view goes to the full chart, the other is centred on the present position.
    EXPECT_EQ(form->Views()[0]->Picture.View.CentreLat, 51.0);
    EXPECT_EQ(form->Views()[0]->Picture.View.CentreLong, 2.0);
    EXPECT_EQ(form->Views()[1]->Picture.View.CentreLat, 50.8);
    EXPECT_EQ(form->Views()[1]->Picture.View.CentreLong, 1.1);
    EXPECT_FALSE(Store.ZoomResetPending);
}

TEST_F(MenuBarTest, PositionPanelShowsDecimalDegreesSouthAndWestNegative) {
    Store.PresentLat = 50.5;
    Store.PresentLong = 1.25;
    form->PosnPanelClick();
    // Five decimals each. The stored longitude of 1.25 is shown as -1.25000, in line with the
    // south/west-negative note in the text.
    EXPECT_EQ(FromQt(form->StatusLine->text()), "50.50000\xB0 -1.25000\xB0 (S/W -ve)");
    // With grid readout on, a click writes nothing to the status line.
    Store.GridReadout = true;
    form->StatusLine->clear();
    form->PosnPanelClick();
    EXPECT_EQ(form->StatusLine->text(), "");
    bool before = Store.MinutesDecimal;
    // A double click toggles the minutes display setting whichever way it was.
    form->PosnPanelDblClick();
    EXPECT_NE(Store.MinutesDecimal, before);
}

TEST_F(MenuBarTest, PrintsOnlyWhenThePrintDialogIsAccepted) {
    OpenViews(1);
    form->MdiArea->setActiveSubWindow(form->MdiArea->subWindowList().first());
    // The first attempt is declined, so the dialog appears but no page is printed.
    form->Print1Click();
    EXPECT_EQ(printer.Dialogs, 1);
    EXPECT_EQ(printer.Pages, 0);
    printer.Accept = true;
    form->Print1Click();
    EXPECT_EQ(printer.Pages, 1);
}

TEST_F(MenuBarTest, InsetViewShrinksTheFirstViewAndTogglesWork) {
    OpenViews(2);
    form->MdiArea->setActiveSubWindow(form->MdiArea->subWindowList().last());
    form->InsetViewClick();
    // The inset always shrinks the first view in creation order to 300 by 225, even though the
    // last view was active.
    EXPECT_EQ(form->MdiArea->subWindowList(QMdiArea::CreationOrder).first()->size(), QSize(300, 225));
    // Called directly, the handler flips the setting and hides the toolbar itself.
    form->ShowToolbar1Click();
    EXPECT_FALSE(Settings.ShowToolbar1);
    EXPECT_TRUE(form->SpeedPanel->isHidden());
    form->Item("ShowToolbar1")->trigger();  // from the menu: one inversion, not two
    EXPECT_TRUE(form->Item("ShowToolbar1")->isChecked());
    form->NavigationData1Click();
    EXPECT_TRUE(form->NavPanel->isHidden());
    // Triggered from the menu, NMEA display turns on; the direct call that follows turns it off
    // and clears the status line.
    form->Item("ShowNMEA")->trigger();
    EXPECT_TRUE(form->ShowNMEA->isChecked());
    form->StatusLine->setText("!AIVDM,1,1,,A,...");
    form->ShowNMEAClick();
    EXPECT_FALSE(Settings.ShowNMEA);
    EXPECT_EQ(form->StatusLine->text(), "");
}

TEST_F(MenuBarTest, ViewsReachTheMainWindowThroughItsHostCalls) {
    OpenViews(2);
    for (TMDIChild* v : form->Views()) v->Picture.SurveyLogOn = true;
    // Survey track logging is switched off in every open view, not just the active one.
    form->SurveyTrack1Click();
    for (TMDIChild* v : form->Views()) EXPECT_FALSE(v->Picture.SurveyLogOn);

    // Views reach the window only through this interface; each call shows its text in its own
    // label.
    IViewHost& host = *form;
    host.ShowStatusText("Select Next Waypoint!");
    EXPECT_EQ(form->StatusLine->text(), "Select Next Waypoint!");
    host.ShowPosnText("50\xB0" "30.0000N");
    EXPECT_EQ(FromQt(form->PosnPanel->text()), "50\xB0" "30.0000N");
    EXPECT_FALSE(host.ProgramClosing());

    // Available Charts draws the portfolio the chart folder holds, in every view.
    TempFolder charts;
    // Each .cfg file in the chart folder adds one portfolio entry, so two files give a count of
    // two.
    WriteAll(charts / "a.cfg", " 5.08000000000000E+0001\r\n 1.10000000000000E+0000\r\n 1.20000000000000E+0001\r\n");
    WriteAll(charts / "b.cfg", " 5.07000000000000E+0001\r\n 1.30000000000000E+0000\r\n 1.20000000000000E+0001\r\n");
    // The folder path is given with a trailing separator, as chart file names are appended to it.
    Store.ChartDir = charts.Path() + "/";
    form->AvailableChartsClick();
    EXPECT_EQ(Store.PortfolioCount, 2);
}

// Each check mark shows one state and holds none of its own: changing the state elsewhere
// moves the mark at the next enabling pass, and no check item is left without its state.
TEST_F(MenuBarTest, EveryCheckMarkShowsItsOneState) {
    // Pairs each checkable item with the one boolean it mirrors, so each mark is tested against
    // its own state.
    const std::pair<const char*, bool*> marks[] = {
        {"PenUp1", &Settings.PenUp1},
        {"ShowToolbar1", &Settings.ShowToolbar1},
        {"Nserver", &Store.NmeaOpen},
        {"ShowNMEA", &Settings.ShowNMEA},
        {"ProcAis", &Settings.ProcAis},
        {"UpdateAISDatabase", &Settings.UpdateAISDatabase},
        {"SearchAISDatabase", &Settings.SearchAISDatabase},
        {"SaveCombinedData1", &Settings.SaveCombinedData1},
        {"AISMonitor", &Settings.AISMonitor},
        {"AdditionalTargetData1", &Settings.AdditionalTargetData1},
        {"DRMode1", &Store.DRMode},
        {"TowNavigation", &Store.TowNavigate},
        {"ChartAppendMode", &Settings.ChartAppendMode},
        {"ChartEdit1", &Store.ChartEditMode},
        {"DOSWPTformat", &Settings.DOSWPTformat},
        {"RemarksMode", &Settings.RemarksMode},
        {"NavigationData1", &Settings.NavigationData1},
        {"DataPlot1", &Settings.DataPlot1},
        {"MeasureMode", &Store.MarkOn},
        {"ShowHideDocument1", &form->Remarks->DocumentShown},
    };
    QSet<QString> covered;
    for (const auto& [name, state] : marks) {
        covered.insert(name);
        QAction* item = form->Item(name);
        EXPECT_EQ(item->isChecked(), *state) << name;
        *state = !*state;
        form->UpdateMenuItems();
        EXPECT_EQ(item->isChecked(), *state) << name;
    }
    // The text log button is down while logging is off.
    Store.TextLogOn = false;
    form->UpdateMenuItems();
    EXPECT_TRUE(form->TxtLogOnOff->isChecked());
    covered.insert("TxtLogOnOff");
    // A line type is checked while the pen is down and draws that type.
    Settings.PenUp1 = false;
    Store.LineType = 3;
    form->UpdateMenuItems();
    // Items LineT0 to LineT6: only the store's line type of 3 is checked while the pen is down.
    for (int type = 0; type <= 6; ++type) {
        const QString name = QString("LineT%1").arg(type);
        covered.insert(name);
        EXPECT_EQ(form->Item(name)->isChecked(), type == 3) << type;
    }
    // The dock and toolbar toggles are created by Qt, not by the form, so they are left out of the
    // coverage check.
    QSet<QAction*> panes{form->SpeedPanel->toggleViewAction()};  // the window system's own
    for (QDockWidget* d : form->findChildren<QDockWidget*>()) panes.insert(d->toggleViewAction());
    // Any checkable action not mapped above fails, so a new check item must be given a state here.
    for (QAction* a : form->findChildren<QAction*>()) {
        if (!a->isCheckable() || panes.contains(a)) continue;
        EXPECT_TRUE(covered.contains(a->objectName())) << a->objectName().toStdString();
    }
}

TEST_F(MenuBarTest, ALookupByAMissingNameStopsTheProgramWithTheName) {
    // Lookup by name reaches timers as well as actions and widgets.
    EXPECT_EQ(form->Control("SecsTimer"), form->SecsTimer);  // timers are found by name too
#ifdef NDEBUG
    GTEST_SKIP() << "only a Debug build stops at a missing name; a Release build warns and goes on";
#else
    // The threadsafe style re-runs the test binary for each death check instead of forking the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message of the aborted lookup must contain the missing name.
    EXPECT_DEATH(form->Control("Data_Plots"), "Data_Plots");
    EXPECT_DEATH(form->Item("AISplayTimer"), "AISplayTimer");
#endif
}

// The views' area takes all the room between the bars that the toolbar and the navigation
// panel leave, and tiling after Navigation Data spreads the views over all of it.
TEST_F(MenuBarTest, TheViewAreaFillsTheWindowWhateverPanelsAreShown) {
    // The window is shown at a fixed size so that layout geometry is real when it is measured.
    form->resize(1000, 700);
    form->show();
    OpenViews(2);
    QApplication::processEvents();
    // The area must run from the bottom of the toolbar (or of the menu bar when the toolbar is
    // hidden) to just above the status bar. It must reach right to the navigation panel's left
    // edge, or to the window's edge when the panel is hidden. After tiling, the rightmost
    // subwindow must end at the viewport's right edge.
    const auto check = [&](const char* what) {
        const QRect area(form->MdiArea->mapTo(form.get(), QPoint(0, 0)), form->MdiArea->size());
        const int top = Settings.ShowToolbar1 ? form->SpeedPanel->geometry().bottom() + 1
                                              : form->menuBar()->geometry().bottom() + 1;
        const int right = Settings.NavigationData1 ? form->NavPanel->mapTo(form.get(), QPoint(0, 0)).x() : form->width();
        EXPECT_EQ(area, QRect(QPoint(0, top), QPoint(right - 1, form->statusBar()->y() - 1))) << what;
        int rightmost = 0;
        for (QMdiSubWindow* w : form->MdiArea->subWindowList()) rightmost = std::max(rightmost, w->geometry().right());
        EXPECT_EQ(rightmost + 1, form->MdiArea->viewport()->width()) << what;
    };
    form->WindowTileItemClick();
    check("both panels");
    form->NavigationData1Click();
    check("no navigation data");
    form->ShowToolbar1Click();
    // Events are processed so the hidden toolbar's space is given back before the views are tiled.
    QApplication::processEvents();
    form->WindowTileItemClick();
    check("no panels");
    form->NavigationData1Click();
    check("navigation data alone");
}

// The toolbar and the navigation panel are shown exactly while their items are checked,
// each way round and from the menu as from the handler.
TEST_F(MenuBarTest, TheToolbarAndTheNavigationPanelFollowTheirMarks) {
    OpenViews(1);
    const struct { const char* item; QWidget* shown; } rows[] = {
        {"ShowToolbar1", form->SpeedPanel}, {"NavigationData1", form->NavPanel},
    };
    for (const auto& r : rows) {
        QAction* item = form->Item(r.item);
        // Four triggers per item: on even steps the mark is set and the widget shown, on odd steps
        // neither.
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(item->isChecked(), step % 2 == 0) << r.item << step;
            EXPECT_EQ(r.shown->isHidden(), step % 2 == 1) << r.item << step;
            item->trigger();
        }
    }
}
