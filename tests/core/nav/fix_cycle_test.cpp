/*
 * Drives RunFixCycle through a host that records what the main window is asked to do. Each cycle
 * takes the present position from the Store, stores a fix in the GPS datum and rewrites the day's
 * fix log. From those fixes it writes a text log line every RepRate fixes, adds the trip and turns
 * the views head-up. It also locates the antenna, measures from the tow and sends an NMEA sentence
 * when the host's buffer has room. A cycle started inside another returns false. An error is
 * reported once until a cycle completes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "state/config_file.h"
#include "base/files.h"
#include "nav/fix_cycle.h"
#include "base/real48.h"
#include "waypoints/routes.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// The main window's side, recorded.
class RecordingHost : public IFixCycleHost {
public:
    std::vector<int> FollowedAt;  // FixCount at each views-follow step
    std::vector<std::string> Trips, Writes;
    std::vector<TNavPanel> Panels;
    int Free = 4096;
    std::function<void()> OnAutoChart, OnMenus;

    void ShowDeadReckoning() override {}
    bool NavigationDataShown() override { return true; }
    void FollowFix() override { FollowedAt.push_back(Store.FixCount); }
    void AutoChartClick() override {
        if (OnAutoChart) OnAutoChart();
    }
    void UpdateMenuItems() override {
        if (OnMenus) OnMenus();
    }
    void ShowTrip(const std::string& text) override { Trips.push_back(text); }
    void ShowNavPanel(const TNavPanel& panel) override { Panels.push_back(panel); }
    int OutBuffFree() override { return Free; }
    void PutString(const std::string& text) override { Writes.push_back(text); }
};

// Each case that calls ResetStore calls SetUp again, since the settings here are what every cycle
// leans on; 10 s fix interval, no averaging over fixes beyond one.
class FixCycleTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        Store.HomeDir = home.Path();
        Store.LogDir = home.Path() + "/";
        Store.CosLat = 1.0;
        Store.FixAverageN = 1;
        Store.FixIntervalMs = 10000;
    }
    // A position as the parser leaves it: the present position in the GPS datum.
    bool GpsFix(double lat, double lon) {
        Store.FixSource = "GGA";
        Store.PresentLat = lat;
        Store.PresentLong = lon;
        return RunFixCycle(host);
    }
    // The flag is cleared afterwards so the cycles that follow are GPS fixes again.
    bool ManualFixAt(double lat, double lon) {
        Store.FixSource = "MAN";
        Store.ManualFixFlag = true;
        Store.PresentLat = lat;
        Store.PresentLong = lon;
        bool ok = RunFixCycle(host);
        Store.ManualFixFlag = false;
        return ok;
    }
    // Waypoints are numbered from 1, with RouteCount raised before each store; the names keep the
    // padded layout the route code reads.
    void RouteOf(std::initializer_list<TLatLong> wps) {
        Store.RouteCount = 0;
        for (const TLatLong& p : wps) {
            ++Store.RouteCount;
            Store.RouteWP[Store.RouteCount] = p;
            Store.RouteWPName[Store.RouteCount] = "WP" + std::to_string(Store.RouteCount) + "                    19   ";
        }
    }
    static TLatLong StoredFix(int i) { return FixPosition(i); }

    TempFolder home;
    RecordingHost host;
};

}  // namespace

// Traced: with DrawEveryN 1 the first fix is not followed, then every one is; with 3 the counter
// passes 3 at fixes 4, 7 and 10 and starts again after each.
TEST_F(FixCycleTest, ViewsFollowOnceTheCounterExceedsDrawEveryN) {
    struct Case {
        int drawEveryN, fixes;
        std::vector<int> followed;
    } cases[] = {{1, 5, {2, 3, 4, 5}}, {3, 10, {4, 7, 10}}};
    for (const Case& c : cases) {
        ResetStore();
        SetUp();
        Store.DrawEveryN = c.drawEveryN;
        for (int i = 1; i <= c.fixes; ++i) ASSERT_TRUE(GpsFix(50.0 + i * 0.001, 1.0));
        EXPECT_EQ(host.FollowedAt, c.followed) << c.drawEveryN;
        host.FollowedAt.clear();
    }
}

// Fixes 3, 6 and 9 come from the count and 4 from the manual fix, which leaves the count alone.
// The file holds the date line, the template, fix 3, then "*1" before fix 4.
TEST_F(FixCycleTest, TextLogEveryRepRateFixesAndAlwaysForAManualFix) {
    Store.TextLogOn = true;
    Store.SessionLogName = "trip";
    Store.LogFormat = "@f";
    UseTextLog(true);
    Settings.RepRate = 3;
    std::vector<int> logged;
    for (int fix = 1; fix <= 9; ++fix) {
        const int before = Store.FixNumber;
        if (fix == 4)
            ASSERT_TRUE(ManualFixAt(50.0, 1.0));
        else
            ASSERT_TRUE(GpsFix(50.0 + fix * 0.001, 1.0));
        if (Store.FixNumber != before) logged.push_back(fix);
    }
    EXPECT_EQ(logged, (std::vector<int>{3, 4, 6, 9}));
    const auto lines = SplitLines(ReadAll(home / "trip.txt"));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[3], "*1");  // the manual fix's event line before its data line
    EXPECT_EQ(SummariseTextLog(ReadAll(home / "trip.txt")).DataLines, 4);
}

// Traced with offsets 0.001 and 0.002: a GPS position is stored as given and the present position
// becomes 50.001, 0.998. A manual or DR position is already in the chart datum, so it is stored as
// 49.999, 1.002 and stays put; the second cycle would show any drift.
TEST_F(FixCycleTest, TheFixIsStoredInTheGpsDatumAndThePresentPositionInTheChartDatum) {
    struct Case {
        const char* what;
        const char* source;
        bool drMode;
        TLatLong present, stored, after;
    } cases[] = {
        {"GPS fix", "GGA", false, {50.0, 1.0}, {50.0, 1.0}, {50.001, 0.998}},
        {"manual fix at the cursor", "MAN", false, {50.0, 1.0}, {49.999, 1.002}, {50.0, 1.0}},
        {"dead reckoning with no waypoint", "DR", true, {50.0, 1.0}, {49.999, 1.002}, {50.0, 1.0}},
    };
    for (const Case& c : cases) {
        ResetStore();
        SetUp();
        RouteOf({{50.1, 1.0}, {50.2, 1.0}});
        Store.ActiveWP = 0;
        Store.DRMode = c.drMode;
        Store.LatOffset = 0.001;
        Store.LongOffset = 0.002;
        for (int cycle = 1; cycle <= 2; ++cycle) {
            // The parser gives every GPS fix afresh; the cursor and an idle reckoning stay put.
            if (cycle == 1 || std::string(c.source) == "GGA") {
                Store.FixSource = c.source;
                Store.PresentLat = c.present.Lat;
                Store.PresentLong = c.present.Long;
            }
            ASSERT_TRUE(RunFixCycle(host)) << c.what;
        }
        ASSERT_EQ(Store.FixCount, 2);
        for (int i : {1, 2}) {
            EXPECT_NEAR(StoredFix(i).Lat, c.stored.Lat, 1e-9) << c.what;
            EXPECT_NEAR(StoredFix(i).Long, c.stored.Long, 1e-9) << c.what;
        }
        EXPECT_NEAR(Store.PresentLat, c.after.Lat, 1e-9) << c.what;
        EXPECT_NEAR(Store.PresentLong, c.after.Long, 1e-9) << c.what;
    }
}

// FixCount is zeroed first so the count of 2 can only come from the file.
TEST_F(FixCycleTest, TheDailyFixLogHoldsTheTrackAfterEveryFix) {
    ASSERT_TRUE(GpsFix(50.5, 1.25));
    ASSERT_TRUE(GpsFix(50.6, 1.25));
    EXPECT_EQ(Store.LogDate, "15-12-26");
    const std::string file = home / "15-12-26.log";
    ASSERT_TRUE(FileExists(file));
    Store.FixCount = 0;
    ASSERT_TRUE(LoadFixLog(file));
    EXPECT_EQ(Store.FixCount, 2);
    EXPECT_NEAR(StoredFix(2).Lat, 50.6, 1e-9);
    EXPECT_NEAR(Real48ToDouble(Store.FixLog.Fix[2].Time), 630.0, 1e-9);  // 10:30 by the clock
}

// The rotation is 360 less the course, 90 giving 270. At 95 the course is within the 10-degree
// band of 90 and nothing turns; at 101 it is outside and the rotation becomes 259.
TEST_F(FixCycleTest, HeadUpTurnsTheViewsOnlyOutsideTheDeadBand) {
    Settings.HeadUp = true;
    Settings.HUPdeadB = 10;
    auto courseOf = [](double degrees) {
        Store.FixCount = 2;
        Store.FixLog.Fix[1] = {*DoubleToReal48(50.0), *DoubleToReal48(1.0), *DoubleToReal48(600)};
        Store.FixLog.Fix[2] = {*DoubleToReal48(50.0 + 0.01 * std::cos(degrees * kRad)),
                               *DoubleToReal48(1.0 - 0.01 * std::sin(degrees * kRad)), *DoubleToReal48(601)};
        HeadUpRotation();
        return Store.ViewRotation / kRad;
    };
    EXPECT_NEAR(courseOf(90), 270, 1e-9);
    EXPECT_NEAR(courseOf(95), 270, 1e-9);
    EXPECT_NEAR(courseOf(101), 259, 1e-9);
    EXPECT_NEAR(Store.ViewRotCos, std::cos(259 * kRad), 1e-12);
    EXPECT_NEAR(Store.ViewRotSin, std::sin(259 * kRad), 1e-12);

    // In the cycle, at the end of it.
    Store.FixCount = 0;
    Store.ViewRotation = 0;
    ASSERT_TRUE(GpsFix(50.0, 1.0));
    ASSERT_TRUE(GpsFix(50.0, 0.99));  // due east
    EXPECT_NEAR(Store.ViewRotation / kRad, 270, 1e-9);
}

// The leftover 5 is not added, and 0.1 degree of latitude is 6 miles, shown in Nm whatever
// DistUnitFactor says.
TEST_F(FixCycleTest, TheTripAddsTheNewestLegInNauticalMiles) {
    Store.DistUnitFactor = 1.852;  // kilometres on the panels
    Store.TripLastLeg = 5;         // left over from an earlier track
    ASSERT_TRUE(GpsFix(50.0, 1.0));
    EXPECT_DOUBLE_EQ(Store.TripDistance, 0);
    ASSERT_TRUE(GpsFix(50.1, 1.0));
    EXPECT_NEAR(Store.TripDistance, 6.0, 1e-6);
    EXPECT_EQ(host.Trips, (std::vector<std::string>{"0.00 Nm", "6.00 Nm"}));
}

// Traced: from 50.0, 1.0 to 50.0001, 1.0002 the antenna lies -0.0001 along and -0.0002 x
// cos(50.0001) across. The tow lies a further TowDistC x 0.000008999 along.
TEST_F(FixCycleTest, TheAntennaIsLocatedAgainstTheFixBeforeTheNewest) {
    Store.FindAntennaPending = true;
    Store.TowDistC = 10;
    ASSERT_TRUE(GpsFix(50.0, 1.0));  // no reference fix yet: still pending
    EXPECT_TRUE(Store.FindAntennaPending);
    EXPECT_DOUBLE_EQ(Store.AntennaAlongDeg, 0);

    ASSERT_TRUE(GpsFix(50.0001, 1.0002));
    EXPECT_FALSE(Store.FindAntennaPending);
    EXPECT_TRUE(Store.ShowVesselOutline);
    EXPECT_NEAR(Store.AntennaAlongDeg, -0.0001, 1e-9);
    EXPECT_NEAR(Store.AntennaAcrossDeg, -0.0002 * std::cos(50.0001 * kRad), 1e-9);
    EXPECT_DOUBLE_EQ(Store.TowAcrossDeg, Store.AntennaAcrossDeg);
    EXPECT_NEAR(Store.TowAlongDeg, -0.0001 - 10 * 0.000008999, 1e-12);
}

// On the leg line the cross-track is 0.00. A sentence goes out only when OutBuffFree is at least
// its length; one byte short it is dropped, not held for the next fix.
TEST_F(FixCycleTest, OutputGoesOutWholeWhileALegIsNavigatedAndOnlyWhenItFits) {
    Store.NmeaOpen = true;
    Store.NmeaOutputEnabled = true;
    RouteOf({{50.2, 1.0}, {50.3, 1.0}});
    Store.ActiveWP = 1;
    Store.LegBearing = 0;
    ASSERT_TRUE(GpsFix(50.0, 1.0));
    EXPECT_FALSE(Store.NmeaOutSentence.empty());
    EXPECT_TRUE(host.Writes.empty());  // one fix: no leg yet

    ASSERT_TRUE(GpsFix(50.01, 1.0));
    ASSERT_EQ(host.Writes.size(), 1u);
    EXPECT_EQ(host.Writes[0], Store.NmeaOutSentence);
    EXPECT_EQ(Store.NmeaOutSentence.rfind("$ECXTE,A,A,0.00,", 0), 0u);

    host.Free = static_cast<int>(Store.NmeaOutSentence.size()) - 1;
    ASSERT_TRUE(GpsFix(50.02, 1.0));
    EXPECT_EQ(host.Writes.size(), 1u);  // skipped, not queued
    host.Free = static_cast<int>(Store.NmeaOutSentence.size());
    ASSERT_TRUE(GpsFix(50.02, 1.0));
    EXPECT_EQ(host.Writes.size(), 2u);
}

// Traced for fix 1: the vessel at 50.01 puts the tow at 49.96, so the range is (50.3 - 49.96) x 60
// = 20.4 miles, not 17.4 from the vessel.
TEST_F(FixCycleTest, TowNavigationMeasuresFromTheTowPositionOfThisFix) {
    // The tow three miles astern of a vessel heading north for a waypoint ahead.
    RouteOf({{50.3, 1.0}, {50.4, 1.0}});
    Store.ActiveWP = 1;
    Store.LegBearing = 0;
    Store.TowNavigate = true;
    Store.TowAlongDeg = -0.05;
    for (int fix = 1; fix <= 3; ++fix) {
        const double lat = 50.0 + 0.01 * fix;
        ASSERT_TRUE(GpsFix(lat, 1.0));
        EXPECT_NEAR(Store.TowPoints[5].Lat, lat - 0.05, 1e-9) << fix;
        EXPECT_NEAR(Store.RangeToWPNm, (50.3 - lat + 0.05) * 60, 1e-6) << fix;
        EXPECT_NEAR(Store.BearingToWPTrue, 0, 1e-6) << fix;
    }
}

// The inner call returns false without storing a fix, and the running flag is clear once the outer
// cycle ends.
TEST_F(FixCycleTest, ACycleIsNeverReentered) {
    int inner = 0;
    host.OnAutoChart = [&] {
        // A message box inside the cycle runs the event loop, where the next tick comes.
        if (!RunFixCycle(host)) ++inner;
    };
    Store.AutoLoadChart = true;
    ASSERT_TRUE(GpsFix(50.0, 1.0));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_FALSE(Store.FixCycleRunning);
}

TEST_F(FixCycleTest, AnErrorIsReportedOnceUntilACycleCompletes) {
    bool fail = true;
    host.OnMenus = [&] {
        if (fail) throw std::runtime_error("Access violation");
    };
    ASSERT_TRUE(GpsFix(50.0, 1.0));  // the menus are recomputed from the second fix on
    EXPECT_FALSE(GpsFix(50.1, 1.0));
    EXPECT_FALSE(GpsFix(50.2, 1.0));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Access violation"});
    EXPECT_FALSE(Store.FixCycleRunning);
    fail = false;
    EXPECT_TRUE(GpsFix(50.3, 1.0));
    fail = true;
    EXPECT_FALSE(GpsFix(50.4, 1.0));
    EXPECT_EQ(dialogs.Messages.size(), 2u);
}

// Minute 60 stops the cycle before any fix or fix log file exists; one box is shown.
TEST_F(FixCycleTest, AnInvalidGpsTimeAbandonsTheCycleBeforeTheFixIsStored) {
    Store.NmeaOpen = true;
    Store.PositionValid = true;
    Store.GpsTimeText = "106000";
    EXPECT_FALSE(GpsFix(50.0, 1.0));
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_FALSE(FileExists(home / "15-12-26.log"));
    EXPECT_EQ(dialogs.Messages.size(), 1u);
    Store.GpsTimeText = "101500";
    EXPECT_TRUE(GpsFix(50.0, 1.0));
    EXPECT_EQ(Store.ClockHour, 10);
    EXPECT_EQ(Store.ClockMin, 15);
    EXPECT_EQ(Store.TideHour, -2);  // high water at 12
}

// At 6 knots a minute is 0.1 mile, 0.1/60 degree. Fix 1 is the present position and fixes 2 to 5
// each add a step north toward waypoint 2, so 0.4 mile in all.
TEST_F(FixCycleTest, DeadReckoningFollowsTheRouteFromFixToFix) {
    RouteOf({{50.0, 1.0}, {50.1, 1.0}});
    Store.DRMode = true;
    Store.ActiveWP = 2;
    Store.HullSpeedKn = 6;
    Store.FixIntervalMs = 60000;  // a tenth of a mile each
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    Store.BearingToWPTrue = 0;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(RunFixCycle(host));
    EXPECT_EQ(Store.FixSource, "DR");
    ASSERT_EQ(Store.FixCount, 5);
    // The first fix is the present position; each next one a step on from the fix before.
    EXPECT_NEAR(StoredFix(1).Lat, 50.0, 1e-9);
    EXPECT_NEAR(StoredFix(5).Lat, 50.0 + 0.4 / 60, 1e-9);
    EXPECT_NEAR(StoredFix(5).Long, 1.0, 1e-9);
    EXPECT_NEAR(Store.TripDistance, 0.4, 1e-6);
    EXPECT_EQ(Store.NavStatus, ",A");
}

// Each sound clip must begin with the RIFF tag. The route file must give five waypoints, and the
// config must name the chart and route, turn dead reckoning on and raise no box.
TEST_F(FixCycleTest, TheSampleStartFolderHasTheCueClipsARouteAndAVoyage) {
    const std::string sample = std::string(WICK_SOURCE_DIR) + "/examples/home";
    for (const char* clip : {kLeftClip, kRightClip, kOnTrackClip, kApproachClip, kSelectClip})
        EXPECT_EQ(ReadAll(sample + "/" + clip).substr(0, 4), "RIFF") << clip;
    ReadRouteFile(sample + "/routes/spithead.rte");
    EXPECT_EQ(Store.RouteCount, 5);
    EXPECT_NEAR(Store.RouteWP[1].Lat, 50.79, 1e-9);
    EXPECT_NEAR(Store.RouteWP[1].Long, 1.1065, 1e-9);
    Store.HomeDir = sample;
    ReadConfig(sample + "/spithead.cfg");
    EXPECT_EQ(Store.ChartName, "portsmouth");
    EXPECT_EQ(Store.RouteName, "spithead");
    EXPECT_TRUE(Store.DRMode);
    EXPECT_TRUE(FileExists(sample + "/charts/portsmouth.cht"));
    EXPECT_TRUE(dialogs.Messages.empty());
}
