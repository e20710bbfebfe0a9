/*
 * These tests check the values the waypoint editor starts from. A new waypoint starts at the
 * present position, shifted by the stored offsets only when all three switches in the first case
 * hold. A chart waypoint's stored name splits into description, shape and radius, and
 * WaypointNameOf rebuilds the name from those fields. Each test sets the shared Store fields the
 * function reads before calling it.
 */
#include <gtest/gtest.h>

#include "state/store.h"
#include "test_support.h"
#include "waypoints/waypoint_edit_values.h"

namespace {

class WaypointEditValuesTest : public StoreTest {};

// Only an event mark taken from timed fixes of the open interface is in the receiver's datum.
TEST_F(WaypointEditValuesTest, ANewWaypointStartsAtTheCursorInTheChartDatum) {
    // Only the first row has the event sentence, the open interface and a nonzero interval
    // together, so only it adds LatOffset and subtracts LongOffset: 50.5 + 0.25 and 1.5 - 0.125.
    struct Case {
        bool Event, Open;
        std::int32_t Interval;
        TLatLong Shown;
    } const cases[] = {
        {true, true, 1000, {50.5 + 0.25, 1.5 - 0.125}},
        {false, true, 1000, {50.5, 1.5}},
        {true, false, 1000, {50.5, 1.5}},
        {true, true, 0, {50.5, 1.5}},
    };
    Store.PresentLat = 50.5;
    Store.PresentLong = 1.5;
    Store.LatOffset = 0.25;
    Store.LongOffset = 0.125;
    Store.WPDBCount = 7;
    for (const Case& c : cases) {
        Store.EventSentence = c.Event;
        Store.NmeaOpen = c.Open;
        Store.FixIntervalMs = c.Interval;
        const TWaypointEditValues v = NewWaypointValues();
        EXPECT_EQ(WaypointPositionOf(v), c.Shown) << c.Event << c.Open << c.Interval;
        EXPECT_EQ(v.Description, "");
        EXPECT_FALSE(v.Shape || v.Radius);  // the editor keeps the shape it shows
        EXPECT_EQ(v.WaypointCount, 7);
    }
}

TEST_F(WaypointEditValuesTest, AChartWaypointsNameSplitsIntoItsFields) {
    Store.WPDBCount = 2;
    Store.WPDB[1] = {50.125, -1.25};
    // The description fills 24 columns (12 letters, 12 blanks), and the digits that follow split
    // into shape "20" and radius "07", with one trailing blank.
    Store.WPDBName[1] = "Fairway buoy" + std::string(12, ' ') + "2007 ";
    Store.WPDBName[2] = "Short";
    TWaypointEditValues v = ChartWaypointValues(1);
    // 0.125 degree is 7.5 minutes, and a negative longitude is shown east: -1.25 gives 001 degrees
    // 15 minutes E.
    EXPECT_EQ(v.Position.Lat, "50\xB0" "07.50000N");
    EXPECT_EQ(v.Position.Long, "001\xB0" "15.00000E");
    EXPECT_EQ(v.Description, "Fairway buoy");
    EXPECT_EQ(v.Shape, "20");
    EXPECT_EQ(v.Radius, "07");
    v.RadiusApplies = true;
    // With RadiusApplies set, the split fields rebuild the stored name column for column, trailing
    // blank included.
    EXPECT_EQ(WaypointNameOf(v), Store.WPDBName[1]);
    v.RadiusApplies = false;  // a shape without a radius writes blanks
    EXPECT_EQ(WaypointNameOf(v).str(), "Fairway buoy" + std::string(12, ' ') + "20   ");
    // With nothing after the description, the shape and radius come out empty.
    const TWaypointEditValues s = ChartWaypointValues(2);
    EXPECT_EQ(s.Description, "Short");
    EXPECT_EQ(s.Shape, "");
    EXPECT_EQ(s.Radius, "");
}

}  // namespace
