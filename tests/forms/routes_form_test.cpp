/*
 * Tests the route and waypoint commands of the main window against a scripted dialog service,
 * which records each box and file request and answers them from a queue. Every test starts in a
 * fresh temporary folder as the current folder, with a fixed present position at 50.0 and 1.1.
 * Most tests first open the three-waypoint route in `kRoute` through `LoadRoute`, then drive one
 * menu or list command and check the store, the widgets and the files on disk.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "base/files.h"
#include "main_form.h"
#include "qt_text.h"
#include "waypoints/routes.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// The second line's coordinates do not parse, so opening this route shows one format error. That
// waypoint is kept with a 29-character name and zero coordinates, which is what a save writes back
// for it.
const char* kRoute =
    "Start                   19   N 50.00.00000  W001.00.00000\r\n"
    "Fairway buoy at the harbour entrance ...\r\n"  // cut at 29: the name field is the first 29 characters
    "C                       19   N 50.00.00000  W001.20.00000\r\n";

class RoutesFormTest : public StoreTest {
protected:
    TempFolder dir;
    TMainForm form;
    // Captured when the fixture is built, before `SetUp` moves into `dir`, so `TearDown` can go
    // back to it.
    std::string startFolder = CurrentFolder();
    void TearDown() override {
        SetCurrentFolder(startFolder);  // the file dialogs change it
        StoreTest::TearDown();
    }
    void SetUp() override {
        StoreTest::SetUp();
        SetCurrentFolder(dir.Path());
        // The expected bearings rest on these values: with waypoint 1 at W001.00 and waypoint 3 at
        // W001.20, they expect 90° to the first and 270° to the third.
        Store.CosLat = 0.5;
        Store.DistUnitFactor = 1.0;
        Store.PresentLat = 50.0;
        Store.PresentLong = 1.1;
    }
    // A new view puts its cursor, the present position, on the chart reference.
    void OpenView() {
        Store.ChartRefLat = Store.PresentLat;
        Store.ChartRefLong = Store.PresentLong;
        form.CreateChartView("harbour");
    }
    QStringList ListItems() const {
        QStringList items;
        for (int i = 0; i < form.WPName->count(); ++i) items << form.WPName->itemText(i);
        return items;
    }
    void LoadRoute() {
        // The path queued in `dialogs.Files` answers the next file dialog, so `Routes1Click` opens
        // this file with no user.
        WriteAll(dir / "harbour.rte", kRoute);
        dialogs.Files.push_back(dir / "harbour.rte");
        form.Routes1Click();
    }
};

}  // namespace

TEST_F(RoutesFormTest, OpeningARouteFillsTheListAndNamesTheRoute) {
    OpenView();
    LoadRoute();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const TFileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_EQ(r.Title, "Open a route file");
    EXPECT_EQ(r.Filter, "Route Files (*.rte)|*.rte|Twik DOS Route Files (*.prn)|*.prn");
    EXPECT_EQ(r.DefaultExt, "rte");
    EXPECT_EQ(r.InitialDir, dir.Path() + "/routes");

    // The list shows only the first 24 characters of each name field, with any padding kept.
    EXPECT_EQ(ListItems(), (QStringList{"Start                   ", "Fairway buoy at the harb", "C                       "}));
    EXPECT_EQ(form.WPName->currentIndex(), 0);
    // Waypoint numbers are one-based, while the list index is zero-based, so index 0 is waypoint
    // 1.
    EXPECT_EQ(Store.ActiveWP, 1);
    EXPECT_EQ(Store.RouteName, "harbour");
    EXPECT_EQ(form.SaveRouteDlg.FileName, "harbour");
    EXPECT_TRUE(form.SaveBtn->isEnabled());
    EXPECT_TRUE(form.SaveRouteAs1->isEnabled());
    // Waypoint 1 differs from the present position only in longitude, so the bearing comes out
    // exactly 90°.
    EXPECT_NEAR(Store.BearingToWPTrue, 90.0, 1e-6);  // waypoint 1 lies due east
    EXPECT_NEAR(Store.LegBearing, 90.0, 1e-6);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Route file format error !"});
}

// Opening a missing file first clears the route already loaded, then reports the error.
TEST_F(RoutesFormTest, OpeningAMissingRouteEmptiesItAndDisablesSaving) {
    LoadRoute();
    dialogs.Messages.clear();
    dialogs.Files.push_back(dir / "gone.rte");
    form.Routes1Click();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Route File does not exist !"});
    EXPECT_EQ(Store.RouteCount, 0);
    // Even with no waypoints left, the active waypoint is 1 rather than 0. Purging the route sets
    // it to 0.
    EXPECT_EQ(Store.ActiveWP, 1);
    EXPECT_EQ(form.WPName->count(), 0);
    EXPECT_FALSE(form.SaveBtn->isEnabled());
    EXPECT_FALSE(form.SaveRouteAs1->isEnabled());

    dialogs.Files.push_back(std::nullopt);  // cancel changes nothing
    Store.RouteName = "kept";
    form.Routes1Click();
    EXPECT_EQ(Store.RouteName, "kept");
}

// Saving writes whatever file name is chosen, here `.txt`, and takes the route name from the file
// name without its extension.
TEST_F(RoutesFormTest, SavingARoute) {
    LoadRoute();
    dialogs.Messages.clear();
    dialogs.Files.push_back(dir / "copy.txt");
    form.SaveRouteAs1Click();
    const TFileDialogRequest& r = dialogs.FileRequests.back();
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.Title, "Save route as...");
    EXPECT_EQ(r.Filter, "Route Files (*.rte)|*.rte");
    EXPECT_EQ(r.FileName, "harbour");
    EXPECT_EQ(Store.RouteName, "copy");
    EXPECT_EQ(ReadAll(dir / "copy.txt"),
              "Start                   19   N 50.00.00000  W001.00.00000\r\n"
              "Fairway buoy at the harbour eN 00.00.00000  W000.00.00000\r\n"
              "C                       19   N 50.00.00000  W001.20.00000\r\n");

    // The folder `missing` does not exist, so the write fails, yet the route name has already
    // changed to `route`.
    dialogs.Files.push_back(dir / "missing/route.rte");
    form.SaveRouteAs1Click();
    EXPECT_EQ(Store.RouteName, "route");
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error writing route file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
}

// A route is replaced whole or not at all: a full disk leaves the old file and says so, the
// save after it on a freed disk writes the route, and a disk full again leaves that file.
TEST_F(RoutesFormTest, AFailedSaveLeavesTheOldFileAndTheNextSaveWritesTheRoute) {
    LoadRoute();
    dialogs.Messages.clear();
    const std::string file = dir / "harbour.rte";
    DiskFaults faults;
    // Each line is 59 bytes with CR LF, so a 100-byte limit fails the write partway through the
    // second line.
    faults.Full(100);  // room for one line and a half
    dialogs.Files = {file, file, file};
    form.SaveRouteAs1Click();
    EXPECT_EQ(ReadAll(file), kRoute);
    faults.Full(1 << 20);
    form.SaveRouteAs1Click();
    const std::string saved = ReadAll(file);
    // Three lines of 59 bytes; the bad waypoint's name is written as its full 29-character field.
    EXPECT_EQ(saved.size(), 3u * 59);
    EXPECT_EQ(saved.substr(59, 29), "Fairway buoy at the harbour e");
    // Saving a one-waypoint route would change the file, so an unchanged file shows the failed
    // save left the old one.
    Store.RouteCount = 1;
    faults.Full(0);
    form.SaveRouteAs1Click();
    EXPECT_EQ(ReadAll(file), saved);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Error writing route file!", "Error writing route file!"}));
}

TEST_F(RoutesFormTest, PurgingTheRouteAsksFirst) {
    LoadRoute();
    QAction* drMode1 = form.Item("DRMode1");
    ASSERT_NE(drMode1, nullptr);
    drMode1->setChecked(true);
    Store.DRMode = true;
    form.StatusLine->setText("Select Next Waypoint!");

    // A No answer keeps all three waypoints.
    dialogs.Answers.push_back(false);
    form.Route1Click();
    EXPECT_EQ(Store.RouteCount, 3);

    dialogs.Answers.push_back(true);
    form.Route1Click();
    EXPECT_EQ(dialogs.Texts().back(), "This will remove the current route! - Are you sure?");
    EXPECT_EQ(Store.RouteCount, 0);
    EXPECT_EQ(Store.ActiveWP, 0);
    EXPECT_EQ(form.WPName->count(), 0);
    EXPECT_EQ(form.WPName->currentText(), "");
    EXPECT_EQ(Store.RouteName, "");
    EXPECT_FALSE(form.SaveBtn->isEnabled());
    EXPECT_FALSE(Store.DRMode);
    EXPECT_FALSE(drMode1->isChecked());
    EXPECT_FALSE(drMode1->isEnabled());
    EXPECT_EQ(form.StatusLine->text(), "");
}

TEST_F(RoutesFormTest, NextWaypointWrapsAround) {
    LoadRoute();
    Store.LegBearing = 12;
    form.SelectWaypoint1Click();
    form.SelectWaypoint1Click();
    EXPECT_EQ(Store.ActiveWP, 3);
    EXPECT_EQ(form.WPName->currentIndex(), 2);
    form.SelectWaypoint1Click();
    EXPECT_EQ(Store.ActiveWP, 1);
    EXPECT_EQ(form.WPName->currentIndex(), 0);
    EXPECT_EQ(Store.LegBearing, 12);
    // Any active number past the route count wraps back to waypoint 1.
    Store.ActiveWP = 7;  // past the end after deletions
    form.SelectWaypoint1Click();
    EXPECT_EQ(Store.ActiveWP, 1);
}

TEST_F(RoutesFormTest, ChoosingAWaypointMakesItActive) {
    LoadRoute();
    QLabel* rng = form.RngToWp;
    rng->setText("1.23 Nm");
    form.WPName->setCurrentIndex(2);
    form.WPNameChange();
    EXPECT_EQ(Store.ActiveWP, 3);
    // With no chart view open, choosing a waypoint only sets the active number; no bearing is
    // computed and the range label keeps its text.
    EXPECT_EQ(Store.LegBearing, 0);  // without a view nothing is computed
    EXPECT_EQ(rng->text(), "1.23 Nm");
    EXPECT_EQ(form.WPName->toolTip(), "Selected Waypoint");

    OpenView();
    form.WPNameChange();
    EXPECT_NEAR(Store.LegBearing, 270.0, 1e-6);
    EXPECT_EQ(rng->text(), "");

    // Index 2 ("C") gives the generic hint, while this 24-character name is long enough to be
    // shown as the hint itself.
    form.WPName->setCurrentIndex(1);  // a long name shows as the hint
    form.WPNameChange();
    EXPECT_EQ(form.WPName->toolTip(), "Fairway buoy at the harb");
    double bearing = Store.BearingToWPTrue;

    // Index -1 (no selection) gives active waypoint 0.
    form.WPName->setCurrentIndex(-1);
    form.WPNameChange();
    EXPECT_EQ(Store.ActiveWP, 0);
    EXPECT_EQ(Store.LegBearing, bearing);  // no waypoint: the last bearing stands
}

TEST_F(RoutesFormTest, ResetXteStartsTheLegHere) {
    LoadRoute();
    Store.LegBearing = 10;
    Store.ActiveWP = 3;
    // No answer is queued, and the dialog service takes that as No, so the leg is kept.
    form.XTerrorDblClick();  // No
    EXPECT_EQ(Store.LegBearing, 10);
    dialogs.Answers.push_back(true);
    form.XTerrorDblClick();
    EXPECT_EQ(dialogs.Texts().back(), "Reset XTE - Are you sure?");
    // The leg restarts from the present position to waypoint 3, which lies due west.
    EXPECT_NEAR(Store.LegBearing, 270.0, 1e-6);
    EXPECT_FALSE(form.ResetXTEBtn->isEnabled());
}

TEST_F(RoutesFormTest, WaypointDatabaseIsSavedBesideTheChartAndInDosFormatWhenChecked) {
    Store.WPDBCount = 1;
    Store.WPDBName[1] = "Buoy                    19   ";
    Store.WPDB[1] = {50.5, 1.5};
    // The database file takes the chart's name and folder: solent.cht gives solent.wpt, and
    // solent.wps for the DOS format.
    form.SaveDialog1.ChartNamed(dir / "solent.cht");
    form.SaveWaypointDatabase();
    // 50.5 and 1.5 degrees are written as 30 minutes, with five decimal places of minutes.
    EXPECT_EQ(ReadAll(dir / "solent.wpt"), "Buoy                    19   N 50.30.00000  W001.30.00000\r\n");
    EXPECT_FALSE(FileExists(dir / "solent.wps"));

    // The menu item is disabled, yet calling its handler still turns the setting on.
    EXPECT_FALSE(form.DOSWPTformat->isEnabled());
    form.DOSWPTformatClick();
    EXPECT_TRUE(Settings.DOSWPTformat);
    form.SaveDialog1.ChartNamed(dir / "missing/solent.cht");
    form.SaveWaypointDatabase();  // the DOS file is tried even when the standard one fails
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Error writing WP database file!", "Error writing WP database file!"}));
    form.SaveDialog1.ChartNamed(dir / "solent.cht");
    form.SaveWaypointDatabase();
    // The DOS format keeps only two decimal places of minutes.
    EXPECT_EQ(ReadAll(dir / "solent.wps"), "Buoy                    19   N 50.30.00  W001.30.00\r\n");
    form.DOSWPTformatClick();
    EXPECT_FALSE(Settings.DOSWPTformat);
}
