/*
 * Tests NavigationPanelStep, which reads the shared Store and Settings and returns a TNavPanel of
 * display texts and gauge values, playing voice clips through the test player as a side effect.
 * SetUp fills Store with a two-waypoint route and preformatted readout texts, so each test changes
 * a few fields, calls Step and checks panel fields, Store side effects and clip names. State
 * carries over between Step calls within one test: the gauge colour, the arrival flag, the
 * end-of-route announcement and the active waypoint all feed the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/colours.h"
#include "nav/nav_panel.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class NavPanelTest : public StoreTest {
protected:
    // FixCount 2 makes each step an ordinary fix; with 1 it is the first fix after a purge and the
    // panel clears. ActiveWP 2 is the last of the two waypoints, so WPNameIndex reads 1.
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = "/nav";
        Store.CosLat = 1.0;
        Store.SoundFree = true;
        Store.AutoTide = true;
        // Errors up to this size count as on track: in the gauge cases both 0.05 and -0.05 turn
        // the gauge white.
        Store.XTEDeadband = 0.05;
        Store.FixCount = 2;
        Store.PresentLat = 50.0;
        Store.PresentLong = 1.0;
        Store.SogText = "5.20";
        Store.SpeedUnitLabel = " Kn";
        Store.CogText = "045";
        Store.VmgText = "5.10 Kn";
        Store.RangeText = "1.50 Nm ";
        Store.TtgText = " 0 Hr 17.6 Min";
        Store.BearingText = "045";
        Store.HtsText = "043";
        Store.XteScaleText = "x 0.1 NM";
        RouteOf(2);
        Store.ActiveWP = 2;
        Settings.Voice = true;
        Settings.WPVoice = true;
    }
    // n waypoints a tenth of a degree apart, due north from the present position.
    void RouteOf(int n) {
        Store.RouteCount = n;
        for (int i = 1; i <= n; ++i) Store.RouteWP[i] = {50.0 + i * 0.1, 1.0};
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        // Drops HomeDir and one separator character, so "/nav/left.wav" compares as "left.wav"; a
        // played path no longer than HomeDir would make substr throw std::out_of_range.
        for (const std::string& f : player.Played) names.push_back(f.substr(Store.HomeDir.size() + 1));
        return names;
    }
    // Passing false hides the navigation data, and then no end-of-route prompt is shown.
    TNavPanel Step() { return NavigationPanelStep(true); }
};

// Appended after bearing digits and before the T suffix, matching how the panel joins CogText and
// BearingText.
const std::string kDeg = "\xB0";

}  // namespace

TEST_F(NavPanelTest, GaugeAndSteeringCues) {
    // Each case sets XTE, the gauge colour before the step and Settings.Vfreq, then expects the
    // needle, the colour after, at most one clip and the hint with the error's magnitude to two
    // places.
    struct Case {
        double xte;
        TColor before;
        bool onlyOnChange;
        int needle;
        TColor after;
        const char* clip;  // nullptr: no clip
        const char* hint;
    } cases[] = {
        {0.12, clWhite, false, -12, clRed, "left.wav", "XTE = 0.12|"},
        {-2.5, clWhite, false, 25, clLime, "right.wav", "XTE = 2.50|"},
        {0.05, clRed, false, -5, clWhite, "OnTrack.wav", "XTE = 0.05|"},  // the band itself is on track
        {-0.05, clLime, true, 5, clWhite, "OnTrack.wav", "XTE = 0.05|"},
        {1.5, clRed, false, -15, clRed, "left.wav", "XTE = 1.50|"},  // ten miles full scale from 1 up
        {9.99, clRed, true, -100, clRed, nullptr, "XTE = 9.99|"},       // no change: silent
        {-0.3, clLime, true, 30, clLime, nullptr, "XTE = 0.30|"},
    };
    // Positive errors turn the gauge red with left.wav, negative ones lime with right.wav. The
    // needle is -100 times the error below one mile and -10 times above it: 0.12 gives -12, 1.5
    // gives -15, 9.99 gives -100. A clip plays on every step while Vfreq is false, but with it
    // true only when the colour changes.
    for (const Case& c : cases) {
        // Cleared per case so each case sees only its own clips.
        player.Played.clear();
        Store.XTE = c.xte;
        Store.XteGaugeColor = c.before;
        Settings.Vfreq = c.onlyOnChange;
        TNavPanel p = Step();
        EXPECT_EQ(p.GaugePosition, c.needle) << c.xte;
        EXPECT_EQ(Store.XteGaugeColor, c.after) << c.xte;
        EXPECT_EQ(p.GaugeHint, c.hint) << c.xte;
        EXPECT_EQ(p.XTEScale, "x 0.1 NM");
        EXPECT_EQ(Clips(), c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{}) << c.xte;
    }
}

TEST_F(NavPanelTest, TheLegReadouts) {
    Store.XTE = 0.0;
    TNavPanel p = Step();
    EXPECT_FALSE(p.ClearAll);
    // SpeedOG joins SogText and SpeedUnitLabel; SpeedMG and RngToWp are copied as they stand.
    EXPECT_EQ(p.SpeedOG, "5.20 Kn");
    EXPECT_EQ(p.SpeedMG, "5.10 Kn");
    EXPECT_EQ(p.CourseOG, "045" + kDeg + "T");
    EXPECT_EQ(p.RngToWp, "1.50 Nm ");
    EXPECT_EQ(p.TimeToWP, " 0 Hr 17.6 Min");
    EXPECT_EQ(p.BearingToWP, "045" + kDeg + "T");
    EXPECT_EQ(p.WPNameIndex, 1);
    EXPECT_FALSE(p.StatusLine);  // automatic tide without an atlas: no course to steer

    // Towing adds "(Tow)" to the bearing; with three diamonds loaded the course to steer comes
    // from HtsText.
    Store.TowNavigate = true;
    Store.TideCount = 3;
    p = Step();
    EXPECT_EQ(p.BearingToWP, "045" + kDeg + "T (Tow)");
    EXPECT_EQ(p.StatusLine, "Course to steer 043" + kDeg + "T");
    Store.MarkOn = true;  // the status line belongs to the measurement
    EXPECT_FALSE(Step().StatusLine);
}

TEST_F(NavPanelTest, OnlyOnChangeSpeaksOnceAndAnArrivalFollowsInTheSameFix) {
    // With Vfreq on, three fixes at one unchanged error speak once.
    Settings.Vfreq = true;
    Store.XTE = 0.2;
    for (int fix = 0; fix < 3; ++fix) Step();
    EXPECT_EQ(Clips(), std::vector<std::string>{"left.wav"});

    Settings.Vfreq = false;
    // The arrival clip plays after the steering cue in the same step, and the flag is cleared once
    // it has played.
    Store.WPArrived = true;
    Step();
    EXPECT_EQ(Clips(), (std::vector<std::string>{"left.wav", "left.wav", "approach.wav"}));
    EXPECT_FALSE(Store.WPArrived);

    // A clip of the image viewer holds every cue back; a waiting arrival plays afterwards.
    player.Played.clear();
    Store.SoundFree = false;
    Store.WPArrived = true;
    Step();
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Store.WPArrived);
    Store.SoundFree = true;
    Step();
    EXPECT_EQ(Clips(), (std::vector<std::string>{"left.wav", "approach.wav"}));
}

// ActiveWP 3 is one past RouteCount 2, so each fix prompts again while WPVoice is on and
// EndOfRouteAnnounced stays false.
TEST_F(NavPanelTest, NormalModePromptsAtEveryFixUntilAWaypointIsChosen) {
    Store.ActiveWP = 3;  // past the end
    for (int fix = 0; fix < 2; ++fix) {
        TNavPanel p = Step();
        EXPECT_EQ(p.StatusLine, "Select Next Waypoint!");
        EXPECT_EQ(p.WPNameHint, "End of route !|");
        EXPECT_EQ(p.WPNameIndex, -1);
        EXPECT_EQ(p.GaugePosition, 0);
        EXPECT_EQ(p.RngToWp, "");
        EXPECT_EQ(p.SpeedOG, "5.20 Kn");
        EXPECT_EQ(p.SpeedMG, "");
        EXPECT_EQ(p.CourseOG, "045" + kDeg + "T");
    }
    EXPECT_EQ(Clips(), (std::vector<std::string>{"select.wav", "select.wav"}));
    EXPECT_FALSE(Store.EndOfRouteAnnounced);

    // With the cue off the prompt stays announced; hidden navigation data does not prompt.
    Settings.WPVoice = false;
    Step();
    EXPECT_TRUE(Store.EndOfRouteAnnounced);
    Store.EndOfRouteAnnounced = false;
    EXPECT_FALSE(NavigationPanelStep(false).StatusLine);
    // An event sentence on screen also suppresses the prompt.
    Store.EventSentence = true;
    EXPECT_FALSE(Step().StatusLine);
}

// With Reverse, running past waypoint 5 flips the route and heads for waypoint 4, zero-based index
// 3; waypoint 4 lies 0.4 degrees north of the present position, so the leg bears 0.
TEST_F(NavPanelTest, ReverseAndRepeatAtTheEndOfTheRoute) {
    Settings.RouteCompletion = TRouteCompletion::Reverse;
    RouteOf(5);
    Store.ActiveWP = 6;
    TNavPanel p = Step();
    EXPECT_TRUE(Store.RouteReversed);
    EXPECT_TRUE(Settings.RevRoute);
    EXPECT_EQ(Store.ActiveWP, 4);
    EXPECT_EQ(p.WPNameIndex, 3);
    EXPECT_NEAR(Store.LegBearing, 0.0, 1e-6);  // the next leg starts here, due north
    EXPECT_FALSE(p.StatusLine);

    // Reaching 0 on the reversed route flips it back to forward and heads for waypoint 2; from
    // latitude 51.0, waypoint 2 at 50.2 lies due south, hence 180.
    Store.ActiveWP = 0;  // the reversed route has ended
    Store.PresentLat = 51.0;
    p = Step();
    EXPECT_FALSE(Store.RouteReversed);
    EXPECT_EQ(Store.ActiveWP, 2);
    EXPECT_NEAR(Store.LegBearing, 180.0, 1e-6);

    // Repeat restarts at waypoint 1, zero-based index 0.
    Settings.RouteCompletion = TRouteCompletion::Repeat;
    Store.ActiveWP = 6;
    p = Step();
    EXPECT_EQ(Store.ActiveWP, 1);
    EXPECT_EQ(p.WPNameIndex, 0);
}

TEST_F(NavPanelTest, ARouteRepeatedWhereItBeganGoesOnToItsSecondWaypoint) {
    // A round trip: the last waypoint is the first, and the vessel has come back to it.
    Settings.RouteCompletion = TRouteCompletion::Repeat;
    Store.WPAutoAdvance = true;
    RouteOf(4);
    Store.RouteWP[4] = Store.RouteWP[1];
    Store.PresentLat = Store.RouteWP[1].Lat;
    Store.PresentLong = Store.RouteWP[1].Long;
    // ActiveWP 5 is one past the end; since the vessel already sits on waypoint 1, the route
    // continues to waypoint 2.
    Store.ActiveWP = 5;
    const TNavPanel p = Step();
    EXPECT_EQ(Store.ActiveWP, 2);
    EXPECT_EQ(p.WPNameIndex, 1);
    EXPECT_NEAR(Store.LegBearing, 0.0, 1e-6);  // on to the second, due north; not a leg of no length
}

TEST_F(NavPanelTest, TheFirstFixAfterAPurgeKeepsTheActiveWaypoint) {
    Settings.RouteCompletion = TRouteCompletion::Reverse;
    RouteOf(5);
    Store.ActiveWP = 3;
    // FixCount 1 marks the first fix after a purge: the panel clears, KeepActiveWP is set and
    // waypoint 3 stays active even under Reverse completion, with the gauge at zero.
    Store.FixCount = 1;
    TNavPanel p = Step();
    EXPECT_TRUE(p.ClearAll);
    EXPECT_TRUE(Store.KeepActiveWP);
    EXPECT_EQ(Store.ActiveWP, 3);
    EXPECT_FALSE(Store.RouteReversed);
    EXPECT_EQ(p.WPNameIndex, 2);
    EXPECT_FALSE(p.GaugePosition);
}
