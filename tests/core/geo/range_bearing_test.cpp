/*
 * Tests flat-earth range and bearing. FlatRangeBearing and FlatDistanceNm scale longitude
 * differences by the given cosine of latitude. RangeBearingToWP reads the route and active
 * waypoint from Store and writes back range in nautical miles and display units, the true bearing
 * and the waypoint name. SetUp places the present position at 50N 1W with a cosine of 0.5 and a
 * unit factor of 1.852.
 */
#include <gtest/gtest.h>

#include "geo/range_bearing.h"
#include "state/store.h"
#include "test_support.h"

class RangeBearingTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.CosLat = 0.5;
        Store.DistUnitFactor = 1.852;
        Store.PresentLat = 50.0;
        Store.PresentLong = 1.0;
    }
    // Route slots are filled from 1 up to RouteCount, and slot 0 is left unused.
    void RouteOf(std::initializer_list<TLatLong> wps) {
        Store.RouteCount = 0;
        for (const TLatLong& p : wps) {
            ++Store.RouteCount;
            Store.RouteWP[Store.RouteCount] = p;
            Store.RouteWPName[Store.RouteCount] = "Jetty head              19   ";
        }
    }
};

TEST_F(RangeBearingTest, BearingsOfTheFourQuartersAndBetween) {
    struct Case {
        TLatLong wp;
        double bearing;
    } cases[] = {
        {{50.1, 1.0}, 0.0},  {{49.9, 1.0}, 180.0}, {{50.0, 0.8}, 90.0},  // longitude west positive: 0.8 is east
        {{50.0, 1.2}, 270.0}, {{50.1, 0.8}, 45.0},  {{49.9, 1.2}, 225.0},
        // A hair west of due north or south (a dead-reckoned track) keeps its bearing.
        {{50.1, 1.0 + 1e-12}, 0.0}, {{49.9, 1.0 + 1e-12}, 180.0},
    };
    for (const Case& c : cases) {
        TRangeBearing rb = FlatRangeBearing({50.0, 1.0}, c.wp, 0.5);
        EXPECT_NEAR(rb.BearingTrue, c.bearing, 1e-6) << c.wp.Lat << " " << c.wp.Long;
    }
    // 0.2 degrees of longitude × 60 × 0.5 = 6 nautical miles.
    EXPECT_NEAR(FlatDistanceNm({50.0, 1.0}, {50.0, 1.2}, 0.5), 6.0, 1e-9);
}

TEST_F(RangeBearingTest, ToTheActiveWaypoint) {
    RouteOf({{50.1, 1.0}, {50.0, 1.2}});
    Store.ActiveWP = 2;
    ASSERT_TRUE(RangeBearingToWP());
    EXPECT_NEAR(Store.RangeToWPNm, 6.0, 1e-9);
    // 6 nautical miles × 1.852 = 11.112 display units.
    EXPECT_NEAR(Store.RangeToWP, 6.0 * 1.852, 1e-9);
    EXPECT_NEAR(Store.BearingToWPTrue, 270.0, 1e-6);
    EXPECT_EQ(Store.ToWPName, "Jetty head          ");  // characters 1-20, blanks kept

    // The tow position is the origin in tow navigation.
    Store.TowNavigate = true;
    Store.TowPoints[5].Lat = 50.0;
    Store.TowPoints[5].Long = 1.4;
    Store.ActiveWP = 2;
    RangeBearingToWP();
    EXPECT_NEAR(Store.BearingToWPTrue, 90.0, 1e-6);
}

TEST_F(RangeBearingTest, NoActiveWaypointLeavesTheResults) {
    RouteOf({{50.1, 1.0}});
    Store.RangeToWP = 7;
    Store.RangeToWPNm = 8;
    Store.BearingToWPTrue = 9;
    Store.ToWPName = "old";
    Store.RouteWP[2] = {10, 10};  // a stale slot past the route
    // Active waypoint 0, 2 (past the one-waypoint route) and 41 all return false. The earlier
    // results are left untouched, even though slot 2 still holds a position.
    for (int active : {0, 2, 41}) {
        Store.ActiveWP = active;
        EXPECT_FALSE(RangeBearingToWP());
        EXPECT_EQ(Store.RangeToWP, 7);
        EXPECT_EQ(Store.RangeToWPNm, 8);
        EXPECT_EQ(Store.BearingToWPTrue, 9);
        EXPECT_EQ(Store.ToWPName, "old");
    }
}
