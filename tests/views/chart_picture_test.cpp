/*
 * Exercises TChartPicture, the drawing side of a chart view, through the ViewTest fixture: Open
 * makes a picture centred on a latitude and longitude at a zoom, on a 1920 by 1440 bitmap whose
 * centre pixel is 960, 720. The tests run from projection and clipping, through zoom limits and
 * the pen of each line type, to cursor and fix marks and the order of a full redraw. The pictures
 * share state through the global Store and Settings. The fixture's dialogs and host record sounds,
 * messages and position text, so a test checks those after calling the view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "view_test_support.h"

namespace {

// Wraps MakeChartPoint so a test can plot a latitude and longitude directly; the third argument is
// 0 for every point here.
TChartPoint At(double lat, double lon) { return *MakeChartPoint(lat, lon, 0); }

// Pixels whose colour differs between two images.
int Differences(const QImage& a, const QImage& b) {
    // Walks a's size only, so both images must be the same size; a count of 0 means the drawing
    // left the canvas as it was.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

// ---- projection ----

TEST_F(ViewTest, ProjectsBothWaysAroundTheCentre) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    EXPECT_EQ(v.UnitPixPerDegLat, 268);  // Round(1440 / 200 x 38 x 0.63 / cos 50)
    EXPECT_EQ(v.View.PixPerDegLong, 165);
    // With the pen up this plot only places the pen; a point inside the window then puts the pen
    // down.
    v.PenUp = true;
    // 49.625 N is 0.375 degree south of the centre, and 0.375 x 268 = 100.5 pixels down.
    v.PlotPoint(At(49.625, 1.0), 500);
    EXPECT_EQ(v.PlotX, 960);
    EXPECT_EQ(v.PlotY, 820);  // 720 + 100.5, the half going to the even pixel
    EXPECT_FALSE(v.PenUp);

    // West is left: longitude is west-positive.
    v.PlotPoint(At(50.0, 2.0), 500);
    // One degree west of the centre is one PixPerDegLong step to the left, 165 pixels.
    EXPECT_EQ(v.PlotX, 960 - 165);
    EXPECT_EQ(v.PlotY, 720);

    // The centre pixel maps back exactly, also under a rotation.
    v.PixelToLatLong(960, 720);
    EXPECT_EQ(v.CursorLat, 50.0);
    EXPECT_EQ(v.CursorLong, 1.0);
    // The rotation turns points about the centre pixel, so the centre still maps to the centre's
    // position.
    Store.ViewRotCos = std::cos(0.3);
    Store.ViewRotSin = std::sin(0.3);
    v.PixelToLatLong(960, 720);
    EXPECT_EQ(v.CursorLat, 50.0);
    EXPECT_EQ(v.CursorLong, 1.0);
    // A rotated point maps back to where it came from (within a pixel).
    v.PenUp = true;
    v.PlotPoint(At(49.8, 1.3), 500);
    v.PixelToLatLong(v.PlotX, v.PlotY);
    // Each tolerance is one pixel's worth of degree, 1/268 of latitude and 1/165 of longitude,
    // because PlotPoint rounds to whole pixels.
    EXPECT_NEAR(v.CursorLat, 49.8, 1.0 / 268);
    EXPECT_NEAR(v.CursorLong, 1.3, 1.0 / 165);
}

// PositionOf and PixelOf convert without moving the cursor or writing Store's present position,
// unlike PixelToLatLong.
TEST_F(ViewTest, ConversionsBothWaysMoveNothing) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    Store.ViewRotCos = std::cos(0.3);
    Store.ViewRotSin = std::sin(0.3);
    // A marker value, so the test can see that PositionOf leaves the present position alone.
    Store.PresentLat = 10;
    const TPosition p = v.PositionOf(700, 500);
    const TPixel px = v.PixelOf(p.Lat, p.Long);
    EXPECT_TRUE(px.Inside);
    EXPECT_EQ(px.X, 700);
    EXPECT_EQ(px.Y, 500);
    EXPECT_EQ(v.CursorLat, 50.0);
    EXPECT_EQ(Store.PresentLat, 10);
    // The same projection as the drawing's.
    v.PenUp = true;
    v.PlotPoint(At(p.Lat, p.Long), 500);
    EXPECT_EQ(v.PlotX, 700);
    EXPECT_EQ(v.PlotY, 500);
    // 60 N is 10 degrees, or 2680 pixels, above the centre, far past the 600 pixel margin.
    EXPECT_FALSE(v.PixelOf(60.0, 1.0).Inside);
    // 40 degrees north of 50 would be 90 N, and PositionOf clamps latitude at 84 as PixelToLatLong
    // does.
    EXPECT_EQ(v.PositionOf(960, 720 - 40 * v.View.PixPerDegLat).Lat, 84.0);
}

// Each picture keeps its own pen, last pixel and clip margin, so work on one view must not break a
// line that the other is drawing.
TEST_F(ViewTest, TwoViewsKeepTheirOwnPens) {
    TChartPicture& a = Open(50.0, 1.0, 1.0);
    TChartPicture& b = Open(50.0, 1.0, 1.0);
    a.NewViewBitmap();
    a.PenUp = true;
    // With the pen up, type 2 only places a's pen at the centre pixel.
    a.PlotLatLong(50.0, 1.0, 2);
    // The other view's redraw lifts its own pen and sets its own line types.
    b.RedrawView();
    b.PlotPoint(EmptyChartPoint, 500);
    // Longitude 0.9 is east of 1.0 because west is positive, so this segment runs right from 960
    // and covers pixel 961.
    a.PlotLatLong(50.0, 0.9, 2);
    EXPECT_FALSE(a.PenUp);
    EXPECT_EQ(*a.Canvas.Pixel(961, 720), 0x00FF00u);  // the dotted lime line goes on
    EXPECT_EQ(a.Canvas.PenColor(), 0x00FF00u);
    // A clip margin set for one view's zoom leaves the other's window as it was.
    b.Zoom = 100;
    b.SetClipMargin();
    EXPECT_EQ(a.View.ClipMargin, 600);
}

TEST_F(ViewTest, ClipWindowIsTheBitmapWidenedByTheMarginWithOpenBorders) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // At 256 pixels per degree each test offset is a whole number of pixels, so rounding cannot
    // move a case across the edge.
    v.View.PixPerDegLat = 256;  // exact offsets
    v.View.PixPerDegLong = 256;
    v.View.ClipMargin = 600;
    struct Case {
        double lat, lon;
        bool inside;
    };
    // Row offset a + 720 and column offset b + 960 must lie strictly within -600 .. size + 600.
    const Case cases[] = {
        {50.0 + 1320.0 / 256, 1.0, false},        // row exactly -600
        {50.0 + 1319.0 / 256, 1.0, true},
        {50.0 - 1320.0 / 256, 1.0, false},        // row exactly 1440 + 600
        {50.0 - 1319.0 / 256, 1.0, true},
        {50.0, 1.0 + 1560.0 / 256, false},        // column exactly -600
        {50.0, 1.0 + 1559.0 / 256, true},
        {50.0, 1.0 - 1560.0 / 256, false},
        {50.0, 1.0 - 1559.0 / 256, true},
    };
    // Each case starts with the pen up and a sentinel pixel. A point outside leaves both as they
    // are, and a point inside sets both.
    for (const auto& k : cases) {
        v.PenUp = true;
        v.PlotX = v.PlotY = -12345;
        v.PlotPoint(At(k.lat, k.lon), 500);
        EXPECT_EQ(!v.PenUp, k.inside) << k.lat << " " << k.lon;
        EXPECT_EQ(v.PlotX != -12345, k.inside);
    }
}

TEST_F(ViewTest, LinesBreakWhereTheyLeaveTheWindowAndThePenUpMarkerDrawsNothing) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    const QImage blank = v.Canvas.Image().copy();
    v.PenUp = true;
    v.PlotPoint(At(54.0, 1.0), 500);    // inside the margin, off the bitmap
    v.PlotPoint(At(60.0, 1.0), 500);    // outside: lifts the pen
    EXPECT_TRUE(v.PenUp);
    v.PlotPoint(At(50.0, 1.0), 500);    // only moves the pen
    // The first point only placed the pen and the second lifted it, so no segment was drawn before
    // the pen moved back to the centre.
    EXPECT_EQ(Differences(blank, v.Canvas.Image()), 0);

    // The marker leaves the pen as it was: no style or colour change.
    v.PlotPoint(At(50.0, 1.0), 2);
    const TColor color = v.Canvas.PenColor();
    // EmptyChartPoint is the pen-up marker: it lifts the pen and changes nothing else.
    v.PlotPoint(EmptyChartPoint, 500);
    EXPECT_TRUE(v.PenUp);
    EXPECT_EQ(v.Canvas.PenColor(), color);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);

    // A line near the bitmap's top-left corner is drawn.
    v.PenUp = true;
    // Two points near the top-left corner, rows 10 and 200 of column 10, so the vertical type-500
    // line between them must cover (10, 100).
    v.PixelToLatLong(10, 10);
    const double lat1 = v.CursorLat, lon1 = v.CursorLong;
    v.PixelToLatLong(10, 200);
    v.PlotLatLong(lat1, lon1, 500);
    v.PlotLatLong(v.CursorLat, v.CursorLong, 500);
    EXPECT_EQ(*v.Canvas.Pixel(10, 100), 0xFFFFFFu);
}

TEST_F(ViewTest, PixelToLatLongClampsWrapsAndWritesThePresentPosition) {
    // Opened at 83 N, 179.5 W, so three degrees north passes the 84 N clamp and one degree west
    // crosses the 180 line.
    TChartPicture& v = Open(83.0, 179.5, 1.0);
    v.PixelToLatLong(960, 720 - 3 * v.View.PixPerDegLat);
    EXPECT_EQ(v.CursorLat, 84.0);
    // With the centre at 79 S, three degrees south reaches 82 S, which clamps to 80 S.
    v.View.CentreLat = -79.0;
    v.PixelToLatLong(960, 720 + 3 * v.View.PixPerDegLat);
    EXPECT_EQ(v.CursorLat, -80.0);
    // 179.5 W plus one degree is 180.5 W, which wraps to -179.5; with west positive, the text
    // shows that as 179 degrees 30 minutes E.
    v.PixelToLatLong(960 - v.View.PixPerDegLong, 720);  // a degree further west of 179.5 W
    EXPECT_NEAR(v.CursorLong, -179.5, 1e-12);
    EXPECT_EQ(Store.PresentLong, v.CursorLong);
    // PixelToLatLong returns the same text that it stores in Store.PosnText.
    EXPECT_EQ(Store.PosnText, v.PixelToLatLong(960 - v.View.PixPerDegLong, 720));
    EXPECT_EQ(Store.PosnText, "79\xB0" "00.0000S 179\xB0" "30.0000E");
}

TEST_F(ViewTest, ASecondViewZoomedFarOutMovesOnlyItsOwnCursor) {
    // The first view opened is the AIS view, and its cursor moves the present position even at
    // zoom 0.25. A second view's cursor moves it at zoom 1 but not at 0.5.
    TChartPicture& ais = Open(50.0, 1.0, 0.25);
    Store.PresentLat = Store.PresentLong = 0;
    ais.PixelToLatLong(100, 100);  // alone: the present position follows even at 0.25
    EXPECT_EQ(Store.PresentLat, ais.CursorLat);

    TChartPicture& second = Open(50.0, 1.0, 0.5);
    const double lat = Store.PresentLat, lon = Store.PresentLong;
    second.PixelToLatLong(300, 300);
    EXPECT_EQ(Store.PresentLat, lat);
    EXPECT_EQ(Store.PresentLong, lon);
    EXPECT_NE(second.CursorLat, lat);
    second.Zoom = 1;
    second.PixelToLatLong(300, 300);
    EXPECT_EQ(Store.PresentLat, second.CursorLat);
    EXPECT_EQ(Store.PresentLong, second.CursorLong);
}

// ---- zoom ----

TEST(ZoomRange, FirstRowBeyondTheRangeAndHalfPastTheTable) {
    // Pairs of range in nautical miles and expected zoom: below 0.02 gives 6000, and 200 or more
    // gives 0.5.
    const std::pair<double, double> cases[] = {
        {0.01, 6000}, {0.019, 6000}, {0.02, 2400}, {5, 12}, {150, 0.5}, {199.9, 0.5}, {200, 0.5}, {5000, 0.5},
    };
    for (auto [range, zoom] : cases) EXPECT_EQ(ZoomForRangeNm(range), zoom) << range;
}

TEST_F(ViewTest, ZoomCommandsStopAtTheirLimitsAndBeepThere) {
    // Doubling 6000 reaches the 12000 ceiling without a sound, and a further ZoomBy there keeps
    // the zoom and plays the default sound once.
    TChartPicture& v = Open(50.0, 1.0, 6000);
    v.ZoomBy(2);
    EXPECT_EQ(v.Zoom, 12000);
    EXPECT_TRUE(dialogs.Sounds.empty());
    v.ZoomBy(2);
    EXPECT_EQ(v.Zoom, 12000);
    EXPECT_EQ(v.IntZoom, 12000);
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Default});
    // The margin follows the zoom: 30000 at 12000 here, and 600 at the floor below.
    EXPECT_EQ(v.View.ClipMargin, 30000);

    // Halving 0.0625 reaches the 0.03125 floor with no new sound, and the next halving beeps,
    // giving two sounds in all.
    v.Zoom = 0.0625;
    v.ZoomBy(0.5);
    EXPECT_EQ(v.Zoom, 0.03125);
    EXPECT_EQ(dialogs.Sounds.size(), 1u);
    v.ZoomBy(0.5);
    EXPECT_EQ(v.Zoom, 0.03125);
    // IntZoom is the whole-number zoom, 0 at 0.03125.
    EXPECT_EQ(v.IntZoom, 0);
    EXPECT_EQ(dialogs.Sounds.size(), 2u);
    EXPECT_EQ(v.View.ClipMargin, 600);
    // A zoom change stores the scale and the cursor latitude in Store's view settings.
    EXPECT_EQ(Store.ViewScale, 0.03125);
    EXPECT_EQ(Store.ViewLat, v.CursorLat);
}

TEST_F(ViewTest, FullChartTakesTheReferenceWithinTheZoomLimits) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    Store.ChartRefLat = 51.0;
    Store.ChartRefLong = -2.0;
    // Reference scales at or below the floor, including 0 and negatives, give 0.03125, and a huge
    // one gives 12000; FullChart clamps without beeping.
    const std::pair<double, double> cases[] = {{20, 20}, {0, 0.03125}, {-3, 0.03125}, {1e9, 12000}};
    for (auto [scale, zoom] : cases) {
        Store.ChartRefScale = scale;
        v.FullChart();
        EXPECT_EQ(v.Zoom, zoom) << scale;
        // Pixels per degree stay at least 1 even at the lowest zoom.
        EXPECT_GE(v.View.PixPerDegLat, 1);
        EXPECT_GE(v.View.PixPerDegLong, 1);
    }
    EXPECT_TRUE(dialogs.Sounds.empty());
    EXPECT_EQ(v.View.CentreLat, 51.0);
    EXPECT_EQ(v.View.CentreLong, -2.0);
    // The last case's zoom is the one left in Store.ViewScale and in the margin.
    EXPECT_EQ(Store.ViewScale, 12000);
    EXPECT_EQ(v.View.ClipMargin, 30000);
}

TEST_F(ViewTest, ReCentreZoomsToTheActiveWaypointsRangeWhenAutoZoomIsOn) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    v.AutoZoomOn = true;
    // Waypoint 2 of a two-waypoint route is within the route, so its 4 Nm range picks zoom 25 from
    // the range table.
    Store.RouteCount = 2;
    Store.ActiveWP = 2;
    Store.RangeToWPNm = 4.0;
    v.ReCentre();
    EXPECT_EQ(v.Zoom, 25);
    EXPECT_EQ(v.View.ClipMargin, 1500);
    Store.ActiveWP = 3;  // past the route's end: no change
    Store.RangeToWPNm = 0.01;
    v.ReCentre();
    EXPECT_EQ(v.Zoom, 25);
}

// ---- line types ----

TEST(LineTypes, PenOfEachLineType) {
    // LineTypePen reads Store.ChartForeColor and Settings.TrackColourFG, so both globals start
    // from their reset values.
    ResetStore();
    ResetSettings();
    Store.ChartForeColor = 0x123456;
    struct Case {
        int type;
        TPenStyle style;
        TColor color;
    };
    // Type 500 takes Store.ChartForeColor, while types outside the table, 13 and 65535 here, get a
    // solid 0xFFFFFF pen.
    const Case cases[] = {
        {0, TPenStyle::Solid, 0x000000},   {1, TPenStyle::Dot, 0xFFFFFF},    {2, TPenStyle::Dot, 0x00FF00},
        {3, TPenStyle::Dot, 0x00FFFF},     {4, TPenStyle::Dot, 0xFF0000},    {5, TPenStyle::Dash, 0xFFFFFF},
        {6, TPenStyle::Dot, 0xFFFF00},     {7, TPenStyle::DashDot, 0xFFFFFF}, {8, TPenStyle::Solid, 0x00FF00},
        {9, TPenStyle::Solid, 0xFFFFFF},   {10, TPenStyle::Solid, 0xFF0000}, {11, TPenStyle::Solid, 0xFFFFFF},
        {12, TPenStyle::Solid, 0xFFFF00},  {500, TPenStyle::Solid, 0x123456}, {600, TPenStyle::Solid, 0x0000FF},
        {700, TPenStyle::Solid, 0x808080}, {800, TPenStyle::Solid, 0xC0C0C0}, {900, TPenStyle::Solid, 0x00FF00},
        {910, TPenStyle::Solid, 0xFF00FF}, {13, TPenStyle::Solid, 0xFFFFFF},  {65535, TPenStyle::Solid, 0xFFFFFF},
    };
    for (const auto& k : cases) {
        const TLinePen p = LineTypePen(k.type);
        EXPECT_EQ(p.Style, k.style) << k.type;
        EXPECT_EQ(p.Color, k.color) << k.type;
    }
    // With TrackColourFG set, the track type 3 takes the foreground colour in place of its own.
    Settings.TrackColourFG = true;
    EXPECT_EQ(LineTypePen(3).Color, 0x123456u);
}

TEST_F(ViewTest, PenIsAppliedWhenTheLineTypeChangesAndAlwaysForTheTrack) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // Draws a short line of the given type from 1.0 to 0.9 along 50 N, starting with the pen up.
    auto line = [&](int type) {
        v.PenUp = true;
        v.PlotLatLong(50.0, 1.0, type);
        v.PlotLatLong(50.0, 0.9, type);
    };
    line(2);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);
    EXPECT_EQ(v.Canvas.PenColor(), 0x00FF00u);
    line(500);  // after a type-2 line, type 500 is solid in the foreground colour
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Solid);
    EXPECT_EQ(v.Canvas.PenColor(), 0xFFFFFFu);
    EXPECT_EQ(v.LastLineType, 500);

    // A pen change made outside the rule stays for the next point of the same type.
    v.Canvas.SetPenStyle(TPenStyle::Dot);
    line(500);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);

    // Type 3 takes the colour setting at every point, also around a fix mark.
    v.PenUp = true;
    // Above zoom 50, PlotFix also draws a fix mark. The second fix checks that the track's colour
    // is taken again although the type is still 3.
    v.Zoom = 60;
    v.PlotFix(50.0, 1.0);
    Settings.TrackColourFG = true;
    Store.ChartForeColor = 0x0000FF;
    v.PlotFix(50.0, 0.99);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);
    EXPECT_EQ(v.Canvas.PenColor(), 0x0000FFu);

    // A new bitmap's pen is solid foreground; the shared record of the last type does not
    // keep its first lines from getting their own pen.
    line(2);
    // NewViewBitmap resets the canvas pen to solid foreground, so the next type-2 line must set
    // the dotted pen again even though 2 was the last type drawn.
    v.NewViewBitmap();
    line(2);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);
    EXPECT_EQ(v.Canvas.PenColor(), 0x00FF00u);
}

TEST_F(ViewTest, DashDotLineOfTheWorldGridIsWhiteWithItsPattern) {
    TChartPicture& v = Open(0.0, 0.0, 1.0);
    v.PenUp = true;
    v.PixelToLatLong(100, 50);
    const double lat = v.CursorLat;
    v.PlotLatLong(lat, 0.0 + 860.0 / 165, 7);   // from x = 100
    v.PlotLatLong(lat, 0.0 - 860.0 / 165, 7);   // to x = 1820
    std::string row;
    // Samples the first 24 pixels of the line's row: 9 on, 6 off, 3 on, 6 off, starting at its
    // first pixel.
    for (int x = 100; x < 124; ++x) row += *v.Canvas.Pixel(x, v.PlotY) == 0xFFFFFFu ? '#' : '.';
    EXPECT_EQ(row, "#########......###......");
}

// ---- cursor and fix marks ----

TEST_F(ViewTest, CursorCrossDrawnTwiceLeavesTheImageAsItWas) {
    // The cross is drawn by XOR, so drawing it again at the same place erases it; DrawCursorCross
    // leaves the pen mode at Copy.
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    const QImage before = v.Canvas.Image().copy();
    v.Canvas.SetPenStyle(TPenStyle::Dot);
    v.DrawCursorCross(500, 400, 10);
    EXPECT_EQ(v.Canvas.PenMode(), TPenMode::Copy);
    const QImage crossed = v.Canvas.Image().copy();
    v.DrawCursorCross(500, 400, 10);
    EXPECT_EQ(v.Canvas.Image(), before);

    // Each arm is a line from its first point up to, not including, its second: the
    // centre and the pixels next to it stay.
    v.Canvas.SetPenStyle(TPenStyle::Solid);
    const QImage base = v.Canvas.Image().copy();
    v.DrawCursorCross(500, 400, 10);
    // With size 10, each arm covers 27 pixels, for example 470 to 496 on the left and 503 to 529
    // on the right, leaving 497 to 502 around the centre unchanged.
    EXPECT_EQ(Differences(base, v.Canvas.Image()), 4 * 27);
    auto changed = [&](int x, int y) { return v.Canvas.Image().pixel(x, y) != base.pixel(x, y); };
    EXPECT_FALSE(changed(500, 400));
    EXPECT_TRUE(changed(470, 400));
    EXPECT_FALSE(changed(497, 400));
    EXPECT_FALSE(changed(502, 400));
    EXPECT_TRUE(changed(503, 400));
    EXPECT_TRUE(changed(529, 400));
    EXPECT_FALSE(changed(530, 400));
    EXPECT_TRUE(changed(500, 370));
    EXPECT_FALSE(changed(500, 397));
    EXPECT_TRUE(changed(500, 429));
    EXPECT_NE(crossed, before);
}

TEST_F(ViewTest, FixMarkIsTwoDiagonalsOfFivePixels) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // The new view already shows its cross at PlotX, PlotY, and drawing it again erases it, so
    // only the fix mark differs below.
    v.DrawCursorCross(v.PlotX, v.PlotY, 10);  // away with the cursor
    const QImage before = v.Canvas.Image().copy();
    v.Canvas.SetPenColor(0x00FFFF);
    v.Canvas.SetPenStyle(TPenStyle::Dot);
    v.DrawFixMark(100, 100);
    // Two five-pixel diagonals share their centre pixel, so 9 pixels change.
    EXPECT_EQ(Differences(before, v.Canvas.Image()), 9);
    for (int d = -2; d <= 2; ++d) {
        EXPECT_EQ(*v.Canvas.Pixel(100 + d, 100 + d), 0x00FFFFu);
        EXPECT_EQ(*v.Canvas.Pixel(100 - d, 100 + d), 0x00FFFFu);
    }
    // The mark leaves the pen at its centre and keeps the style set before it.
    EXPECT_EQ(v.Canvas.PenX(), 100);
    EXPECT_EQ(v.Canvas.PenY(), 100);
    EXPECT_EQ(v.Canvas.PenStyle(), TPenStyle::Dot);
}

TEST_F(ViewTest, FixMarksOnlyAboveZoomFiftyOnTheRealZoom) {
    TChartPicture& v = Open(50.0, 1.0, 50.0);
    // Only Zoom is set here, so the fractional 50.5 must draw a mark while 50 must not.
    auto marked = [&](double zoom) {
        v.Zoom = zoom;
        const QImage before = v.Canvas.Image().copy();
        v.PenUp = true;
        v.PlotFix(50.001, 1.0);
        return Differences(before, v.Canvas.Image()) > 0;
    };
    EXPECT_FALSE(marked(50));
    EXPECT_TRUE(marked(50.5));
}

TEST_F(ViewTest, NewAisViewPutsItsCursorInTheCentreAndShowsItsPosition) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    EXPECT_TRUE(v.IsAISView);
    EXPECT_EQ(v.PlotX, 960);
    EXPECT_EQ(v.PlotY, 720);
    ASSERT_FALSE(host.Posn.empty());
    EXPECT_EQ(host.Posn.back(), "50\xB0" "00.0000N 001\xB0" "00.0000W");
    EXPECT_EQ(Store.PresentLat, 50.0);
    // The cross is drawn around the centre.
    EXPECT_EQ(*v.Canvas.Pixel(940, 720), 0xFFFFFF ^ 0x800000);
}

TEST_F(ViewTest, TrackMovesTheCursorToTheLastFixInTheChartDatum) {
    // Fix[2] is the latest fix. The datum offsets move it to 50.1 + 0.001 = 50.101 N and 0.9 -
    // 0.002 = 0.898 W.
    Store.FixCount = 2;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(49.9), *DoubleToReal48(1.1), {}};
    Store.FixLog.Fix[2] = TFix{*DoubleToReal48(50.1), *DoubleToReal48(0.9), {}};
    Store.LatOffset = 0.001;
    Store.LongOffset = 0.002;
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // The check allows one pixel because the cursor snaps to a pixel.
    EXPECT_NEAR(v.CursorLat, 50.101, 1.0 / 268);
    EXPECT_NEAR(v.CursorLong, 0.898, 1.0 / 165);
    EXPECT_EQ(v.View.CentreLat, 50.0);
    // Opening places only the cursor, and ReCentre then moves the centre to it.
    v.ReCentre();
    EXPECT_NEAR(v.View.CentreLat, 50.101, 1.0 / 268);
}

TEST_F(ViewTest, CursorOutsideTheClipWindowDrawsNoCrossAndKeepsThePosition) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    const std::string text = Store.PosnText;
    const std::size_t shown = host.Posn.size();
    const QImage before = v.Canvas.Image().copy();
    v.CursorLat = 70.0;  // far outside the window around 50 N
    v.DrawCursor();
    // Outside the clip window nothing is drawn, and neither the cursor nor Store's position or
    // text changes.
    EXPECT_EQ(v.Canvas.Image(), before);
    EXPECT_EQ(v.CursorLat, 70.0);
    EXPECT_EQ(Store.PresentLat, 50.0);
    EXPECT_EQ(Store.PosnText, text);
    EXPECT_EQ(host.Posn.size(), shown);

    // Inside the margin but off the bitmap: the cursor still snaps to its pixel.
    v.CursorLat = 53.0;
    v.DrawCursor();
    EXPECT_LT(v.PlotY, 0);
    EXPECT_EQ(Store.PresentLat, v.CursorLat);
    EXPECT_EQ(host.Posn.size(), shown + 1);
}

TEST_F(ViewTest, SpinnersMoveTheCursorOnePixel) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    const QImage drawn = v.Canvas.Image().copy();
    // One pixel up adds 1/268 degree of latitude, and one pixel right takes 1/165 degree off the
    // west-positive longitude.
    v.MoveCursorBy(0, -1);
    EXPECT_EQ(v.PlotY, 719);
    EXPECT_NEAR(v.CursorLat, 50.0 + 1.0 / 268, 1e-12);
    v.MoveCursorBy(1, 0);
    EXPECT_EQ(v.PlotX, 961);
    EXPECT_NEAR(Store.PresentLong, 1.0 - 1.0 / 165, 1e-12);
    // A cursor move clears the status text.
    EXPECT_EQ(host.Status.back(), "");
    v.MoveCursorBy(-1, 0);
    v.MoveCursorBy(0, 1);
    EXPECT_EQ(v.Canvas.Image(), drawn);  // each move erased the cross it left
    EXPECT_EQ(host.Posn.back(), "50\xB0" "00.0000N 001\xB0" "00.0000W");
}

TEST_F(ViewTest, MarkPendingPutsAFixMarkOnTheCursor) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // ReCentre draws the pending mark at the cursor and clears the flag; the pixels checked are
    // the ends of a diagonal, 2 pixels from 960, 720.
    Store.MarkPending = true;
    v.ReCentre();
    EXPECT_FALSE(Store.MarkPending);
    EXPECT_EQ(*v.Canvas.Pixel(958, 718), 0xFFFFFFu);
    EXPECT_EQ(*v.Canvas.Pixel(962, 722), 0xFFFFFFu);
}

// ---- redraw ----

TEST_F(ViewTest, RedrawRunsItsStepsInOrder) {
    // A logged fix, ShowEPE, a rotation, ring setting 2 and two targets switch on optional steps,
    // which RecordingPicture records by name.
    Store.FixCount = 1;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.0), *DoubleToReal48(1.0), {}};
    Settings.ShowEPE = true;
    Store.ViewRotation = 0.1;
    auto& v = Open<RecordingPicture>(50.0, 1.0, 1.0);
    v.RingSetting = 2;
    v.Options.ShowAIS = true;
    Store.AISTargetCount = 2;
    Store.ChartName = "Solent-Portfolio";
    v.Steps.clear();
    v.RedrawView();
    // Each target is drawn with its own track, in order, before the refresh; the symbols and rings
    // come after the refresh.
    const std::vector<std::string> expected = {
        "layers", "tides", "track", "graticule", "waypoints", "nearest", "target 1", "target track 1",
        "target 2", "target track 2", "refresh", "symbol 101", "symbol 102", "symbol 106", "rings",
        "symbol 20", "symbol 21", "symbol 21", "symbol 21", "symbol 21",
    };
    EXPECT_EQ(v.Steps, expected);
    // The redraw leaves target 2 selected.
    EXPECT_EQ(Store.SelectedAISTarget, 2);
    EXPECT_EQ(host.AvailableCharts, 1);

    // Without the track the track step and the own heading line are left out; following a
    // target gives its outline and no rings.
    v.TrackOn = false;
    v.Options.AISFollowSelectedTarget1 = true;
    // AIS positions are scaled by 600000 per degree, so this puts target 2 at 50 and -1.
    Store.AISTarget[2].PosLatitude = 50 * 600000;
    Store.AISTarget[2].PosLongitude = -1 * 600000;
    Store.ChartName = "solent";
    v.Steps.clear();
    v.RedrawView();
    const std::vector<std::string> following = {
        "layers", "tides", "graticule", "waypoints", "nearest", "target 1", "target track 1", "target 2", "target track 2",
        "refresh", "symbol 104",
    };
    EXPECT_EQ(v.Steps, following);
    EXPECT_EQ(v.View.CentreLat, 50.0);
    EXPECT_EQ(v.View.CentreLong, 1.0);
    EXPECT_EQ(host.AvailableCharts, 1);
}

TEST_F(ViewTest, GraticuleIsForcedBelowHalfZoomAndOtherwiseFollowsTheDialog) {
    // Opened below zoom 0.5, the graticule is forced on. From 0.5 the redraw follows
    // Settings.ShowScale, which is off at first here.
    TChartPicture& v = Open(50.0, 1.0, 0.4);
    EXPECT_TRUE(v.GraticuleOn);
    v.Zoom = 0.5;
    v.RedrawView();
    EXPECT_FALSE(v.GraticuleOn);
    Settings.ShowScale = true;
    v.RedrawView();
    EXPECT_TRUE(v.GraticuleOn);
}
