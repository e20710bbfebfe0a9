// The quick-log playback in one view: the start, one fix per tick, the re-centring at the
// speed's pace and the end on the last fix with the view options' track and vessel boxes.
#include <gtest/gtest.h>

#include "base/real48.h"
#include "view_test_support.h"

class PlaybackTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Store.LatOffset = 0.001;
        Store.LongOffset = 0.002;
        Store.AISPlaybackSpeed = 10;
    }
    // n fixes going north-east from 50 N 1 W, 0.002 degrees apart, in the receiver datum.
    static void Fixes(int n) {
        for (int i = 1; i <= n; ++i)
            Store.FixLog.Fix[i] = TFix{*DoubleToReal48(50.0 + 0.002 * i), *DoubleToReal48(1.0 - 0.002 * i),
                                       *DoubleToReal48(i)};
        Store.FixCount = n;
    }
    static double ChartLat(int i) { return FixChartPosition(i).Lat; }
    static TPixel PixelOfFix(const TChartPicture& p, int i) {
        const TPosition f = FixChartPosition(i);
        return p.PixelOf(f.Lat, f.Long);
    }
};

TEST_F(PlaybackTest, TwoFixesPlayInTwoTicksAndEndOnTheLastWithTheDialogsBoxes) {
    Settings.ShowTrack = false;
    Settings.ShowV = true;
    TMDIChild& w = OpenWindow(50.0, 1.0, 100);
    TChartPicture& p = w.Picture;
    Fixes(2);
    w.PlaybackLog1->trigger();
    EXPECT_EQ(p.View.CentreLat, ChartLat(1));
    EXPECT_FALSE(p.TrackOn);
    EXPECT_FALSE(p.VesselOn);
    EXPECT_TRUE(p.PenUp);  // the track starts at fix 1, not where the redraw left the pen
    EXPECT_TRUE(w.Delay->Enabled());
    EXPECT_EQ(w.Delay->Interval(), 100);
    EXPECT_EQ(host.Status.back(), "Log Playback in Progress ...");

    w.DelayTimer();
    EXPECT_EQ(w.PlaybackIndex, 1);
    EXPECT_FALSE(p.PenUp);
    EXPECT_EQ(p.PlotX, PixelOfFix(p, 1).X);
    EXPECT_EQ(p.PlotY, PixelOfFix(p, 1).Y);
    EXPECT_TRUE(w.Delay->Enabled());

    w.DelayTimer();
    EXPECT_EQ(w.PlaybackIndex, 2);
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_EQ(p.View.CentreLat, ChartLat(2));
    EXPECT_EQ(host.Status.back(), "");
    // The boxes, not what the view showed before.
    EXPECT_FALSE(p.TrackOn);
    EXPECT_TRUE(p.VesselOn);
}

TEST_F(PlaybackTest, ReCentresEveryRTicksAtTheSpeedsPace) {
    struct Case {
        double speed;
        int interval, every;
    };
    for (const Case& c : {Case{10, 100, 10}, Case{3, 333, 5}, Case{16, 62, 16}, Case{1, 1000, 5}, Case{50, 20, 50}}) {
        Store.AISPlaybackSpeed = c.speed;
        windows.clear();
        TMDIChild& w = OpenWindow();
        Fixes(60);
        w.StartLogPlayback();
        EXPECT_EQ(w.Delay->Interval(), c.interval) << c.speed;
        for (int t = 1; t < c.every; ++t) w.DelayTimer();
        EXPECT_EQ(w.Picture.View.CentreLat, ChartLat(1)) << c.speed;
        w.DelayTimer();
        // On the last fix plotted, then the next one plotted on the fresh picture.
        EXPECT_EQ(w.Picture.View.CentreLat, ChartLat(c.every - 1)) << c.speed;
        EXPECT_EQ(w.PlaybackTick, 0);
        EXPECT_EQ(w.Picture.PlotX, PixelOfFix(w.Picture, c.every).X) << c.speed;
        EXPECT_TRUE(w.Delay->Enabled());
    }
}

TEST_F(PlaybackTest, RefusedDuringAnAisLogPlaybackAndIdleWithOneFix) {
    TMDIChild& w = OpenWindow();
    Fixes(5);
    Store.AISPlayback = true;
    w.PlaybackLog1Click();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Not allowed while playing an AIS log!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_TRUE(w.Picture.TrackOn);

    Store.AISPlayback = false;
    Fixes(1);
    w.PlaybackLog1Click();
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_TRUE(w.Picture.TrackOn);
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST_F(PlaybackTest, APurgeDuringThePlaybackEndsIt) {
    TMDIChild& w = OpenWindow();
    Fixes(20);
    w.StartLogPlayback();
    for (int t = 1; t < 10; ++t) w.DelayTimer();
    ASSERT_EQ(w.PlaybackIndex, 9);
    // The log purged and three new fixes taken: the re-centre's fix 9 is gone.
    Fixes(3);
    w.DelayTimer();
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_EQ(w.PlaybackIndex, 9);
    EXPECT_EQ(w.Picture.View.CentreLat, ChartLat(3));

    // A log emptied between two ticks ends it too, where the view was.
    w.StartLogPlayback();
    w.DelayTimer();
    Store.FixCount = 0;
    const double centre = w.Picture.CursorLat;
    w.DelayTimer();
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_EQ(w.Picture.View.CentreLat, centre);
}

// A log cut back between two ticks to exactly the fixes already played ends the playback on
// the next tick, with nothing more plotted, on the last fix that is left.
TEST_F(PlaybackTest, ALogShrunkToThePlaybackIndexEndsIt) {
    TMDIChild& w = OpenWindow();
    Fixes(20);
    w.StartLogPlayback();
    for (int t = 1; t <= 4; ++t) w.DelayTimer();
    ASSERT_EQ(w.PlaybackIndex, 4);
    Store.FixCount = 4;
    w.DelayTimer();
    EXPECT_FALSE(w.Delay->Enabled());
    EXPECT_EQ(w.PlaybackIndex, 4);
    EXPECT_EQ(w.Picture.View.CentreLat, ChartLat(4));
}

// Each re-centre draws a fresh picture and then the track played so far: after the second
// one the first segments are on it again, and the ticks go on from the fix after it.
TEST_F(PlaybackTest, EveryReCentreRedrawsThePlayedTrack) {
    TMDIChild& w = OpenWindow(50.0, 1.0, 20);
    TChartPicture& p = w.Picture;
    Fixes(40);
    w.StartLogPlayback();
    const auto trackNear = [&](int from) {
        const TPixel a = PixelOfFix(p, from), b = PixelOfFix(p, from + 1);
        int marked = 0;
        for (int x = std::min(a.X, b.X); x <= std::max(a.X, b.X); ++x)
            for (int y = std::min(a.Y, b.Y); y <= std::max(a.Y, b.Y); ++y)
                marked += p.Canvas.Pixel(x, y) != Store.ChartBackColor;
        return marked;
    };
    for (int recentre = 1; recentre <= 2; ++recentre) {
        for (int t = 1; t <= 10; ++t) w.DelayTimer();
        EXPECT_EQ(p.View.CentreLat, ChartLat(10 * recentre - 1)) << recentre;
        EXPECT_EQ(w.PlaybackIndex, 10 * recentre) << recentre;
        EXPECT_EQ(w.PlaybackTick, 0) << recentre;
        EXPECT_GT(trackNear(2), 0) << "the track before re-centre " << recentre;
        EXPECT_GT(trackNear(10 * recentre - 2), 0) << "the track before re-centre " << recentre;
    }
    EXPECT_TRUE(w.Delay->Enabled());
}
