/*
 * Checks the chart-waypoint shape list, how the chosen shape sets up the radius field, and how the
 * 29-character name field is built from the dialog texts. It also checks how the fixed-size
 * waypoint database grows, shrinks and overflows. The database tests work on the shared Store,
 * filled through AppendChartWaypoint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "waypoints/chart_waypoints.h"
#include "state/store.h"
#include "test_support.h"
#include "waypoints/waypoint_db.h"

TEST(ChartWaypoints, ShapeListHoldsTheThirtySevenShapesInCodeOrder) {
    std::set<std::string> distinct;
    for (std::size_t code = 0; code < kWaypointShapeNames.size(); ++code) {
        const std::string name = kWaypointShapeNames[code];
        EXPECT_EQ(WaypointShapeCode(name), static_cast<int>(code)) << name;
        // Each name holds a two-digit code followed by three blanks, so sorting the names keeps
        // code order, and WaypointShapeCode reads the leading digits; "x5" has none and gives 0.
        EXPECT_EQ(name.substr(2, 3), "   ") << name;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 37u);
    EXPECT_TRUE(std::is_sorted(kWaypointShapeNames.begin(), kWaypointShapeNames.end(),
                               [](const char* a, const char* b) { return std::string(a) < b; }));
    EXPECT_EQ(WaypointShapeCode(kInitialShapeText), 0);
    EXPECT_EQ(WaypointShapeCode("5"), 5);
    EXPECT_EQ(WaypointShapeCode("x5"), 0);
}

TEST(ChartWaypoints, TheShapeDecidesTheRadiusField) {
    struct Case { const char* shape; bool enabled; const char* label; };
    // In these cases codes 20, 21, 23 and 30 to 33 enable the field, 23 relabels it Zoom, and 32
    // and 33 relabel it Pointer. Codes 19, 00, 2 and an empty shape leave it disabled as Radius.
    const Case cases[] = {
        {"19   Small Circle (route waypoint)", false, "Radius"},
        {"23   Blank (no shape)", true, "Zoom"},
        {"32   Chartlet / Information", true, "Pointer"},
        {"33", true, "Pointer"},
        {"20", true, "Radius"},
        {"21   Circle Radius R# x 1.0 Nm", true, "Radius"},
        {"30", true, "Radius"},
        {"31   Circle Radius R# x 0.1 Km", true, "Radius"},
        {"00   Medium Cross +", false, "Radius"},
        {"2", false, "Radius"},
        {"", false, "Radius"},
    };
    for (const auto& c : cases) {
        TRadiusField r = RadiusFieldFor(c.shape);
        EXPECT_EQ(r.Enabled, c.enabled) << c.shape;
        EXPECT_STREQ(r.Label, c.label) << c.shape;
    }
}

TEST(ChartWaypoints, NameFieldFromTheDialogTexts) {
    struct Case { const char* desc; const char* shape; const char* radius; bool enabled; const char* field; };
    // The field is the description padded or cut to 24 characters, then the two-digit shape code,
    // then the radius zero-padded to two digits only when enabled and non-empty, then one blank:
    // 24+2+2+1 = 29.
    const Case cases[] = {
        {"Buoy", "05   Light or Lighthouse", "01", false, "Buoy                    05   "},
        {"Buoy", "21   Circle Radius R# x 1.0 Nm", "3", true, "Buoy                    2103 "},
        {"Buoy", "21   Circle Radius R# x 1.0 Nm", "", true, "Buoy                    21   "},
        {"Buoy", "21", "12", true, "Buoy                    2112 "},
        {"A description of thirty chars", "5", "", false, "A description of thirty 05   "},
        {"", "", "", false, "                        00   "},
    };
    for (const auto& c : cases) {
        TWaypointName f = WaypointNameField(c.desc, c.shape, c.radius, c.enabled);
        EXPECT_EQ(f.str(), c.field) << c.desc << "/" << c.shape;
        EXPECT_EQ(f.size(), 29u);
    }
}

namespace {
class ChartWaypointDb : public StoreTest {
protected:
    // Waypoint k sits at latitude 50+k, longitude 1, described as WPk.
    void Fill(int count) {
        for (int k = 1; k <= count; ++k)
            AppendChartWaypoint({50.0 + k, 1.0}, WaypointNameField("WP" + std::to_string(k), "19", "", false));
    }
    std::string Desc(int n) const { return Store.WPDBName[n].str().substr(0, 3); }
};
}  // namespace

TEST_F(ChartWaypointDb, AddingToAFullDatabaseReplacesTheLastWaypoint) {
    Fill(kMaxWPDB - 1);
    // WP599 in slot kMaxWPDB-1 implies a limit of 600. The 600th append still fits without a
    // message; the next one overwrites that slot and warns.
    EXPECT_EQ(AppendChartWaypoint({1, 2}, "six hundred"), kMaxWPDB);
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(AppendChartWaypoint({3, 4}, "replaces it"), kMaxWPDB);
    EXPECT_EQ(Store.WPDBCount, kMaxWPDB);
    EXPECT_EQ(Store.WPDB[kMaxWPDB], (TLatLong{3, 4}));
    EXPECT_EQ(Store.WPDBName[kMaxWPDB], "replaces it");
    EXPECT_EQ(Store.WPDBName[kMaxWPDB - 1].str().substr(0, 5), "WP599");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Waypoint Database Full Overwriting last WP!");
}

TEST_F(ChartWaypointDb, RemovingMovesTheLaterWaypointsDownInOrder) {
    Fill(4);
    // Removing slot 2 of four shifts WP3 and WP4 down one, so slot 2 now holds WP3 at latitude 53.
    RemoveChartWaypoint(2);
    EXPECT_EQ(Store.WPDBCount, 3);
    EXPECT_EQ(Desc(1), "WP1");
    EXPECT_EQ(Desc(2), "WP3");
    EXPECT_EQ(Desc(3), "WP4");
    EXPECT_EQ(Store.WPDB[2], (TLatLong{53, 1}));
    RemoveChartWaypoint(3);
    RemoveChartWaypoint(1);
    EXPECT_EQ(Store.WPDBCount, 1);
    EXPECT_EQ(Desc(1), "WP3");
}

TEST_F(ChartWaypointDb, ReplacingChangesOnlyThatWaypoint) {
    Fill(3);
    SetChartWaypoint(2, {7, 8}, "changed");
    EXPECT_EQ(Store.WPDBCount, 3);
    EXPECT_EQ(Store.WPDB[2], (TLatLong{7, 8}));
    EXPECT_EQ(Store.WPDBName[2], "changed");
    EXPECT_EQ(Desc(3), "WP3");
}
