#include <gtest/gtest.h>

#include "state/store.h"
#include "test_support.h"
#include "waypoints/waypoint_db.h"

namespace {

class WaypointDBTest : public StoreTest {
protected:
    TempFolder dir;
    void SetUp() override {
        StoreTest::SetUp();
        Store.ChartDir = dir.Path() + "/";
        Store.CosLat = 0.6;
    }
    void Add(const char* name, double lat, double lon) {
        ++Store.WPDBCount;
        Store.WPDBName[Store.WPDBCount] = name;
        Store.WPDB[Store.WPDBCount] = {lat, lon};
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (const auto& m : dialogs.Messages) w.push_back(m.Text);
        return w;
    }
};

const char* kLine1 = "Harbour entrance        0501 N 50.30.00000  E001.30.00000\r\n";
const char* kLine2 = "Buoy                    19   S 05.07.50000  W000.12.34500\r\n";

}  // namespace

TEST_F(WaypointDBTest, FileNamesFollowTheChartSaveName) {
    EXPECT_EQ(WaypointDatabaseFileName("/home/boat/charts/solent.cht", TWaypointLayout::Standard),
              "/home/boat/charts/solent.wpt");
    EXPECT_EQ(WaypointDatabaseFileName("/home/boat/charts/solent.v2.cht", TWaypointLayout::DOS),
              "/home/boat/charts/solent.wps");
    EXPECT_EQ(WaypointDatabaseFileName("solent.cht", TWaypointLayout::Standard), "solent.wpt");
}

TEST_F(WaypointDBTest, SavesAndLoadsBothLayouts) {
    Add("Harbour entrance        0501 ", 50.5, -1.5);
    Add("Buoy                    19   ", -(5 + 7.5 / 60), 12.345 / 60);
    std::string chart = dir / "solent.cht";
    ASSERT_TRUE(SaveWaypointDatabaseFile(WaypointDatabaseFileName(chart, TWaypointLayout::Standard), TWaypointLayout::Standard));
    ASSERT_TRUE(SaveWaypointDatabaseFile(WaypointDatabaseFileName(chart, TWaypointLayout::DOS), TWaypointLayout::DOS));
    EXPECT_EQ(ReadAll(dir / "solent.wpt"), std::string(kLine1) + kLine2);
    EXPECT_EQ(ReadAll(dir / "solent.wps"),
              "Harbour entrance        0501 N 50.30.00  E001.30.00\r\n"
              "Buoy                    19   S 05.07.50  W000.12.35\r\n");

    // Loading appends after what the database holds.
    Store.WPDBCount = 1;
    LoadWaypointDatabase("solent");
    ASSERT_EQ(Store.WPDBCount, 3);
    EXPECT_EQ(Store.WPDBName[3], "Buoy                    19   ");
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Lat, -5.125);
    EXPECT_NEAR(Store.WPDB[3].Long, 12.345 / 60, 1e-12);

    // Without the .wpt file the DOS file the writer left beside the chart is read.
    std::filesystem::remove(dir / "solent.wpt");
    Store.WPDBCount = 0;
    LoadWaypointDatabase("solent");
    ASSERT_EQ(Store.WPDBCount, 2);
    EXPECT_DOUBLE_EQ(Store.WPDB[1].Long, -1.5);
    EXPECT_NEAR(Store.WPDB[2].Long, 12.35 / 60, 1e-12);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, DosFileIsFoundInAnyLetterCaseAndOnlyWhenTheStandardOneIsMissing) {
    WriteAll(dir / "WORLD.wps", "Cape                    00   N 10.30.00  W020.00.00\r\n");
    LoadWaypointDatabase("world");
    EXPECT_EQ(Store.WPDBCount, 1);
    // An empty .wpt opens: nothing is added and the DOS file is not read.
    WriteAll(dir / "world.wpt", "");
    Store.WPDBCount = 0;
    LoadWaypointDatabase("world");
    EXPECT_EQ(Store.WPDBCount, 0);
    // Neither file: nothing happens, silently.
    LoadWaypointDatabase("absent");
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, AnUnreadableFileIsReportedAndTheDosFileStillTried) {
    WriteAll(dir / "world.wpt", kLine1);
    WriteAll(dir / "world.WPS", "Cape                    00   N 10.30.00  W020.00.00\r\n");
    {
        DiskFaults faults;
        faults.Unreadable(dir / "world.wpt");
        LoadWaypointDatabase("world");
        EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "world.wpt", TWaypointLayout::Standard));
    }
    EXPECT_EQ(Store.WPDBCount, 1);  // the DOS file's
    EXPECT_EQ(ReadAll(dir / "world.wpt"), kLine1);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    // The DOS copy may still be written: the database holds what it held.
    EXPECT_TRUE(SaveWaypointDatabaseFile(dir / "world.wps", TWaypointLayout::DOS));
}

TEST_F(WaypointDBTest, FormatErrorsKeepTheLinesAndWarnOnce) {
    WriteAll(dir / "bad.wpt", std::string(kLine1) + "\r\n" + "Rock                    00   N 5x.00.00000  W001.00.00000\n" + kLine2);
    LoadWaypointDatabase("bad");
    ASSERT_EQ(Store.WPDBCount, 4);
    EXPECT_EQ(Store.WPDBName[2], "");
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Lat, 0.0);
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Long, 1.0);
    EXPECT_DOUBLE_EQ(Store.WPDB[4].Lat, -5.125);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Format errors detected in Waypoint database file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
}

TEST_F(WaypointDBTest, StopsAt600Entries) {
    Store.WPDBCount = 598;
    WriteAll(dir / "full.wpt", std::string(kLine1) + kLine2 + kLine1 + "\r\n");
    LoadWaypointDatabase("full");
    EXPECT_EQ(Store.WPDBCount, 600);
    EXPECT_EQ(Store.WPDBName[600], "Buoy                    19   ");
    EXPECT_TRUE(dialogs.Messages.empty());  // the blank line after the 600th is never read
}

TEST_F(WaypointDBTest, AFileFarLargerThanTheDatabaseFillsItAndIsReadNoFurther) {
    // A long line keeps its columns; after the 600th entry comes a flood of unreadable lines.
    std::string text = std::string(kLine1).substr(0, 57) + std::string(100000, '#') + "\r\n";
    for (int i = 2; i <= 600; ++i) text += kLine2;
    text += std::string(200000, 'Q') + "\r\n";
    for (int i = 0; i < 20000; ++i) text += "not a waypoint\r\n";
    WriteAll(dir / "huge.wpt", text);
    LoadWaypointDatabase("huge");
    EXPECT_EQ(Store.WPDBCount, 600);
    WriteAll(dir / "one.wpt", kLine1);
    Store.WPDBCount = 599;
    LoadWaypointDatabase("one");
    EXPECT_EQ(Store.WPDBName[1], Store.WPDBName[600]);
    EXPECT_EQ(Store.WPDB[1].Lat, Store.WPDB[600].Lat);
    EXPECT_EQ(Store.WPDB[1].Long, Store.WPDB[600].Long);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, WriteFailureIsReported) {
    Add("Buoy", 1, 1);
    EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "missing/solent.wpt", TWaypointLayout::Standard));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Error writing WP database file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);

    // A waypoint off the globe has no line: the file is not written and the old one stays.
    WriteAll(dir / "solent.wpt", kLine1);
    Add("Beyond the pole", 1000.5, 1);
    dialogs.Messages.clear();
    EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "solent.wpt", TWaypointLayout::Standard));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Error writing WP database file!"});
    EXPECT_EQ(ReadAll(dir / "solent.wpt"), kLine1);
}

TEST_F(WaypointDBTest, NearestTakesTheFirstOfEqualDistances) {
    EXPECT_EQ(NearestChartWaypoint({50, 1}), 0);
    Add("far", 51, 1);
    Add("east", 50, 0.9);
    Add("west", 50, 1.1);
    EXPECT_EQ(NearestChartWaypoint({50, 1}), 2);
    EXPECT_EQ(NearestChartWaypoint({50, 1.11}), 3);
}
