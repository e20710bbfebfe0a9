#include <gtest/gtest.h>
#include <cmath>

#include "nav/navigation.h"
#include "waypoints/routes.h"
#include "test_support.h"

namespace {

TFix FixAt(double lat, double lon, double minutes) {
    return {*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(minutes)};
}

class Navigation : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.CosLat = 1.0;
        Store.DistUnitFactor = 1.0;
        Store.FixAverageN = 1;
        Store.WPChangeRange = 0.2;
        Store.WPAutoAdvance = true;
        Store.AutoTide = true;
        Store.HullSpeedKn = 5;
        // Heading north at 10 knots: 0.5 nm in 3 minutes.
        Track(0.5);
        // Three waypoints due north, 3 nm apart.
        Store.RouteCount = 3;
        for (int i = 1; i <= 3; ++i) {
            Store.RouteWP[i] = {Store.PresentLat + 3.0 * i / 60, 0};
            Store.RouteWPName[i] = std::string(1, static_cast<char>('A' + i - 1)) + "                       19 ";
        }
        Store.ActiveWP = 1;
    }
    // Two fixes `nm` apart northwards, 3 minutes apart; the present position at the newer.
    void Track(double nm) {
        Store.FixCount = 2;
        Store.FixLog.Fix[1] = FixAt(0, 0, 600);
        Store.FixLog.Fix[2] = FixAt(nm / 60, 0, 603);
        Store.PresentLat = Real48ToDouble(Store.FixLog.Fix[2].Lat);
        Store.PresentLong = 0;
    }
    void Diamond(int set, int rateTenths) {
        Store.TideCount = 1;
        Store.TideDiamond[1] = {*DoubleToReal48(Store.PresentLat), *DoubleToReal48(0)};
        Store.FlowRate[1].Set.fill(static_cast<std::int16_t>(set));
        Store.FlowRate[1].Rate.fill(static_cast<std::int16_t>(rateTenths));
    }
};

TEST_F(Navigation, TextsOfALeg) {
    NavUpdate();
    EXPECT_EQ(Store.NavStatus, ",A");
    EXPECT_EQ(Store.BearingText, "000");
    EXPECT_EQ(Store.HtsText, "000");
    EXPECT_EQ(Store.CogText, "000");
    EXPECT_EQ(Store.RangeText, "3.00 Nm ");
    EXPECT_EQ(Store.SogText, "10.00");
    EXPECT_EQ(Store.VmgText, "10.00 Kn");
    EXPECT_EQ(Store.TtgText, " 0 Hr 18.0 Min");
    EXPECT_EQ(Store.DistUnitLabel, "Nm ");
    EXPECT_EQ(Store.SpeedUnitLabel, " Kn");
    EXPECT_EQ(Store.ToWPName, "A                   ");

    // Kilometres: ranges and speeds in the display unit unless speeds stay in knots.
    Store.DistUnitFactor = 1.852;
    Store.RouteWP[1].Lat = Store.PresentLat + 0.5 / 60;
    Store.WPChangeRange = 0.1;
    NavUpdate();
    EXPECT_EQ(Store.RangeText, "0.9260 Km ");
    EXPECT_EQ(Store.VmgText, "18.52 Kph");
    Store.KnotsAlways = true;
    NavUpdate();
    EXPECT_EQ(Store.VmgText, "10.00 Kn");
    Store.KnotsAlways = false;
    Store.DistUnitFactor = 1.15081;
    NavUpdate();
    EXPECT_EQ(Store.DistUnitLabel, "Mls");
    EXPECT_EQ(Store.SpeedUnitLabel, " Mph");
}

TEST_F(Navigation, StationaryAndNoActiveWaypoint) {
    Track(0);
    NavUpdate();
    EXPECT_EQ(Store.TimeToGoH, -1);
    EXPECT_EQ(Store.TtgText, "********");
    EXPECT_EQ(Store.VmgText, "********");
    EXPECT_EQ(Store.SogText, "0.00");

    Track(0.5);
    Store.ActiveWP = 0;
    Store.FromWPName = "A";
    NavUpdate();
    EXPECT_EQ(Store.HeadingToSteerDeg, -1);
    EXPECT_EQ(Store.HtsText, "");
    EXPECT_EQ(Store.ToWPName, "");
    EXPECT_EQ(Store.FromWPName, "");
    EXPECT_EQ(Store.TtgText, " 0 Hr 0.0 Min");
    EXPECT_EQ(Store.VmgText, "10.00 Kn");  // the speed over ground
}

TEST_F(Navigation, ArrivalAndAdvance) {
    struct Case { int active; bool reversed, advance; int after; const char* status; };
    const Case cases[] = {
        {1, false, true, 2, ",A"}, {3, false, true, 4, ",A"}, {3, true, true, 2, ",A"},
        {1, true, true, 0, ",A"},  {2, false, false, 0, ",V"},
    };
    for (const auto& c : cases) {
        Store.ActiveWP = c.active;
        Store.RouteReversed = c.reversed;
        Store.WPAutoAdvance = c.advance;
        Store.WPArrived = false;
        Store.PresentLat = Store.RouteWP[c.active].Lat - 0.1 / 60;  // 0.1 nm short of it
        Store.LegBearing = 123;
        Store.NmeaOpen = Store.NmeaOutputEnabled = Store.SendXTEOn = true;
        NavUpdate();
        EXPECT_EQ(Store.ActiveWP, c.after) << c.active;
        EXPECT_EQ(Store.NavStatus, c.status) << c.active;
        EXPECT_EQ(Store.WPArrived, c.advance) << c.active;
        const bool next = c.after >= 1 && c.after <= 3;
        EXPECT_EQ(Store.NmeaOutSentence.empty(), !next) << c.active;
        if (c.advance) {
            EXPECT_EQ(Store.FromWPName.At(1), 'A' + c.active - 1) << c.active;
        }
        if (next) {
            // The new leg starts at the present position.
            EXPECT_NEAR(Store.LegBearing, Store.BearingToWPTrue, 1e-9);
            EXPECT_NEAR(Store.RangeToWP, 60 * std::fabs(Store.RouteWP[c.after].Lat - Store.PresentLat), 1e-6);
        } else {
            EXPECT_EQ(Store.LegBearing, 123) << c.active;
        }
    }
}

// A vessel on its waypoint has no leg to it and no bearing: the leg starts as the one from
// that waypoint to the next, so the cross-track error measures from a real line.
TEST_F(Navigation, ALegStartedOnItsWaypointIsTheLegToTheNextOne) {
    struct Case { const char* what; int active; bool reversed, advance, twoInOnePlace; int after; };
    const Case cases[] = {
        {"forward", 1, false, true, false, 2},      {"reversed", 2, true, true, false, 1},
        {"two in one place", 1, false, true, true, 3}, {"no advance", 1, false, false, false, 1},
        {"the last waypoint", 3, false, true, false, 3},
    };
    for (const auto& c : cases) {
        SetUp();
        // A to C run north-east from A, 2 nm apart in each direction (longitude west positive).
        for (int i = 1; i <= 3; ++i) Store.RouteWP[i] = {50 + 2.0 * (i - 1) / 60, -2.0 * (i - 1) / 60};
        if (c.twoInOnePlace) Store.RouteWP[2] = Store.RouteWP[1];
        Store.ActiveWP = c.active;
        Store.RouteReversed = c.reversed;
        Store.WPAutoAdvance = c.advance;
        Store.PresentLat = Store.RouteWP[c.active].Lat;
        Store.PresentLong = Store.RouteWP[c.active].Long;
        StartLegHere();
        EXPECT_EQ(Store.ActiveWP, c.after) << c.what;
        if (c.after == c.active) continue;  // the next fix's arrival decides, as ever
        EXPECT_EQ(Store.FromWPName.At(1), 'A' + c.after - (c.reversed ? -1 : 1) - 1) << c.what;
        EXPECT_NEAR(Store.LegBearing, c.reversed ? 225 : 45, 1e-6) << c.what;
        // 1 nm along the leg the vessel is on track.
        const double step = (c.reversed ? -1.0 : 1.0) / std::sqrt(2.0) / 60;
        Store.PresentLat += step;
        Store.PresentLong -= step;
        NavUpdate();
        EXPECT_NEAR(Store.XTE, 0.0, 1e-6) << c.what;
    }
}

TEST_F(Navigation, CrossTrackTextsAndClamp) {
    // Waypoint 1 nm east and 0.12 nm north: on an eastward leg the boat is south of it.
    Store.RouteWP[1] = {Store.PresentLat + 0.002, Store.PresentLong - 1.0 / 60};
    struct Case { double leg; const char* text; double xte; const char* scale; };
    const double b = 83.15722699404255;  // the bearing to the waypoint
    const Case cases[] = {
        {90, "0.12,L,", 0.1209, "x 0.1 NM"},
        {76.3, "0.12,R,", -0.1211, "x 0.1 NM"},
        {b + 50, "1.20,L,", 1.2003, "x 1.0 NM"},
        {b + 89, "9.99,L,", 9.99, "x 1.0 NM"},
        {b - 89, "9.99,R,", -9.99, "x 1.0 NM"},
        {b + 100, "9.99,L,", 9.99, "x 1.0 NM"},  // more than 90 degrees off: far off track
        {b - 100, "9.99,L,", 9.99, "x 1.0 NM"},
    };
    for (const auto& c : cases) {
        Store.LegBearing = c.leg;
        NavUpdate();
        EXPECT_EQ(Store.XteText, c.text) << c.leg;
        EXPECT_NEAR(Store.XTE, c.xte, 5e-4) << c.leg;
        EXPECT_EQ(Store.XteScaleText, c.scale) << c.leg;
    }
    // Without an active waypoint the error keeps its last value.
    Store.ActiveWP = 0;
    Store.LegBearing = 90;
    NavUpdate();
    EXPECT_NEAR(Store.XTE, 9.99, 1e-9);
}

TEST_F(Navigation, HeadingToSteerAgainstTheStream) {
    struct Case { int set, rateTenths; double hull; const char* hts; const char* vmg; double timeToGo; };
    const Case cases[] = {
        {90, 30, 5, "323", "7.99 Kn", -3},        // stream to the right: steer to the left of the bearing
        {270, 30, 5, "037", "7.99 Kn", -3},       // and the other way
        {0, 0, 5, "000", "10.00 Kn", -3},         // no atlas stream
        {90, 120, 10, " 90", "Speed<Tide! ", -2},  // stronger than the boat, from either side
        {270, 120, 10, "270", "Speed<Tide! ", -2},
        {0, 0, 0, "000", "10.00 Kn", -3},         // no hull speed, no stream: the bearing
        {90, 1, 0, " 90", "Speed<Tide! ", -2},    // no hull speed, any cross stream
    };
    for (const auto& c : cases) {
        Diamond(c.set, c.rateTenths);
        Store.HullSpeedKn = c.hull;
        Store.HeadingToSteer = 77;
        NavUpdate();
        EXPECT_EQ(Store.HtsText, c.hts) << c.set << " " << c.rateTenths;
        EXPECT_EQ(Store.VmgText, c.vmg) << c.set << " " << c.rateTenths;
        if (c.timeToGo == -2) {
            EXPECT_EQ(Store.TimeToGoH, -2);
            EXPECT_EQ(Store.TtgText, "********");
            EXPECT_EQ(Store.HeadingToSteer, 77);  // the last heading stands
        } else {
            EXPECT_GT(Store.TimeToGoH, 0);
            EXPECT_TRUE(std::isfinite(Store.HeadingToSteer));
        }
    }
}

}  // namespace
