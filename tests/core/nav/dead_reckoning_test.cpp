/*
 * Checks two steps of the fix cycle against the shared Store. DeadReckon moves DrLat and DrLong
 * one fix interval on from the newest stored fix, or from the present position when none is
 * stored. GetFixTime fills hour, minute, second and millisecond and sets FixMinutes, FixTime and
 * FixTimeText. It takes the GPS time plus the zone while the interface is open or an AIS log plays
 * back, the position is valid, the UTC clock setting is on and dead reckoning is off; when any of
 * these fails it reads the computer clock.
 */
#include <gtest/gtest.h>

#include "nav/dead_reckoning.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class DeadReckoningTest : public StoreTest {
protected:
    // Makes this the only fix of a log indexed from 1; 600 is its time in minutes of the day,
    // 10:00.
    void StoreFix(double lat, double lon) {
        Store.FixCount = 1;
        Store.FixLog.Fix[1] = TFix{*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(600)};
    }
};

}  // namespace

// Source 0 takes BearingToWPTrue and HullSpeedKn, source 1 LoggedCog and LoggedSog. A knot moves
// 1/216000 degree of latitude a second, so 216 knots for 1 s gives 0.001. Longitude is divided by
// cos 60 = 0.5 and grows westward, so 090 lowers it and 270 raises it.
TEST_F(DeadReckoningTest, StepsOneFixIntervalFromTheNewestFix) {
    struct Case {
        int courseSource, speedSource;
        double bearing, loggedCog, hull, loggedSog;
        int intervalMs;
        double lat, dLat, dLong;
    };
    const Case cases[] = {
        // 6 knots east for 10 s at 60 degrees: the longitude falls by 6 / 216000 / 0.5 x 10.
        {0, 0, 90, 0, 6, 0, 10000, 60.0, 0.0, -0.000555556},
        // 216 knots north for 1 s: 0.001 degrees of latitude.
        {0, 0, 0, 0, 216, 0, 1000, 50.0, 0.001, 0.0},
        // The logged course and speed when the preferences ask for them.
        {1, 1, 90, 0, 6, 216, 1000, 50.0, 0.001, 0.0},
        {1, 0, 0, 270, 6, 0, 10000, 60.0, 0.0, 0.000555556},
    };
    for (const auto& c : cases) {
        ResetStore();
        Store.DRCourseSource = c.courseSource;
        Store.DRSpeedSource = c.speedSource;
        Store.BearingToWPTrue = c.bearing;
        Store.LoggedCog = c.loggedCog;
        Store.HullSpeedKn = c.hull;
        Store.LoggedSog = c.loggedSog;
        Store.FixIntervalMs = c.intervalMs;
        Store.PresentLat = c.lat;
        StoreFix(c.lat, 1.5);
        DeadReckon();
        EXPECT_NEAR(Store.DrLat - c.lat, c.dLat, 1e-9);
        EXPECT_NEAR(Store.DrLong - 1.5, c.dLong, 1e-9);
        EXPECT_EQ(Store.FixSource, "DR");
    }
}

// With no fix the start is the present position taken to the GPS datum, 50 - 0.001 and 1 + 0.002,
// and no step is added even with a speed and interval set.
TEST_F(DeadReckoningTest, EmptyLogStartsFromThePresentPositionInTheGpsDatum) {
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    Store.LatOffset = 0.001;
    Store.LongOffset = 0.002;
    Store.HullSpeedKn = 6;
    Store.FixIntervalMs = 10000;
    DeadReckon();
    EXPECT_DOUBLE_EQ(Store.DrLat, 49.999);
    EXPECT_DOUBLE_EQ(Store.DrLong, 1.002);
    EXPECT_EQ(Store.FixSource, "DR");
}

namespace {

// The outputs start at -1 so any that is left unwritten shows.
class FixTimeTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.NmeaOpen = true;
        Store.PositionValid = true;
    }
    bool Get() { return GetFixTime(h, m, s, ms); }
    std::int32_t h = -1, m = -1, s = -1, ms = -1;
};

}  // namespace

// Traced: 23:59:30 plus one hour wraps to 00:59:30, 59.5 minutes; 00:30 less two is 22:30, 1350
// minutes; "12" with zone 12 reaches 24 and wraps to 0. Fractions of a second are dropped, and a
// pair that is not digits reads as 0.
TEST_F(FixTimeTest, GpsTimePlusTheZone) {
    struct Case {
        const char* text;
        int zone, hour, minute, second;
        double minutes;
    };
    const Case cases[] = {
        {"235930", 1, 0, 59, 30, 59.5},
        {"003000", -2, 22, 30, 0, 1350.0},
        {"123456.78", 0, 12, 34, 56, 754.0 + 56.0 / 60},
        {"12", 12, 0, 0, 0, 0.0},         // missing parts are 0
        {"12ab56", 0, 12, 0, 56, 720.0 + 56.0 / 60},
        {"", 0, 0, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        Store.GpsTimeText = c.text;
        Store.TimeZoneHours = c.zone;
        ASSERT_TRUE(Get()) << c.text;
        EXPECT_EQ(h, c.hour) << c.text;
        EXPECT_EQ(m, c.minute) << c.text;
        EXPECT_EQ(s, c.second) << c.text;
        EXPECT_EQ(ms, 0);
        EXPECT_NEAR(Store.FixMinutes, c.minutes, 1e-9) << c.text;
        EXPECT_EQ(Store.FixTimeText, c.text);  // as received, without the zone
        EXPECT_NEAR(Store.FixTime, (c.hour * 3600.0 + c.minute * 60 + c.second) / 86400, 1e-12);
    }
    // An AIS log played back gives the GPS time too.
    Store.NmeaOpen = false;
    Store.AISPlayback = true;
    Store.GpsTimeText = "101010";
    Store.TimeZoneHours = 0;
    ASSERT_TRUE(Get());
    EXPECT_EQ(Store.FixTimeText, "101010");
    EXPECT_TRUE(dialogs.Messages.empty());
}

// Minute 60, second 60, hour 48 and hour 25 each give one error box and leave the last good
// FixMinutes and FixTimeText.
TEST_F(FixTimeTest, ATimeThatIsNoTimeOfDayStopsTheCycle) {
    Store.FixMinutes = 123;
    Store.FixTimeText = "before";
    for (const char* text : {"996000", "126000", "123460", "48xxxx", "250000"}) {
        dialogs.Messages.clear();
        Store.GpsTimeText = text;
        EXPECT_FALSE(Get()) << text;
        ASSERT_EQ(dialogs.Messages.size(), 1u) << text;
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(Store.FixMinutes, 123);
        EXPECT_EQ(Store.FixTimeText, "before");
    }
    // 23 plus a zone of 1 wraps once and is a time of day; 47 is not.
    Store.TimeZoneHours = 1;
    Store.GpsTimeText = "230000";
    EXPECT_TRUE(Get());
    EXPECT_EQ(h, 0);
    Store.GpsTimeText = "470000";
    EXPECT_FALSE(Get());
}

// FixMinutes keeps the milliseconds, 425 + 9.25/60, while FixTime counts whole seconds. Each case
// turns one condition off and must fall back to the clock.
TEST_F(FixTimeTest, ComputerClockWhenTheGpsTimeIsNotUsed) {
    clock.Time = TDateTime{2026, 12, 15, 7, 5, 9, 250};
    Store.GpsTimeText = "120000";
    Store.TimeZoneHours = 3;
    auto expectClock = [&](const char* why) {
        ASSERT_TRUE(Get()) << why;
        EXPECT_EQ(h, 7) << why;
        EXPECT_EQ(m, 5);
        EXPECT_EQ(s, 9);
        EXPECT_EQ(ms, 250);
        EXPECT_EQ(Store.FixTimeText, "070509") << why;  // no zone on the computer's clock
        EXPECT_NEAR(Store.FixMinutes, 425.0 + 9.25 / 60, 1e-9);
        EXPECT_NEAR(Store.FixTime, (7 * 3600.0 + 5 * 60 + 9) / 86400, 1e-12);
    };
    Settings.UTCClock = false;
    expectClock("UTC clock off");
    Settings.UTCClock = true;
    Store.DRMode = true;
    expectClock("dead reckoning");
    Store.DRMode = false;
    Store.PositionValid = false;
    expectClock("no valid position");
    Store.PositionValid = true;
    Store.NmeaOpen = false;
    expectClock("interface closed");
}
