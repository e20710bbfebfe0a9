/*
 * Tests that drawing a chart view leaves the expected pixels in its canvas, covering chart layers,
 * tide arrows, the track, the graticule and world grid, waypoints and routes, symbol masks and the
 * chart portfolio. The helpers build the store's chart, names and colour lookups, and ForEach and
 * Count read the result back pixel by pixel. DrawingTest::Blank opens a view and clears its
 * bitmap. Tests that run several cases on one view call NewViewBitmap before each case because
 * drawing adds to whatever the canvas already holds, and Count checks exact totals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "qt_text.h"
#include "symbols.h"
#include "view_test_support.h"

namespace {

// Navy is what the tests expect wherever nothing was drawn, and 0xFFFFFF ^ kNavy is what the
// cursor cross leaves on that background.
constexpr TColor kNavy = 0x800000, kLime = 0x00FF00, kAqua = 0xFFFF00, kSilver = 0xC0C0C0, kGray = 0x808080,
                 kWhite = 0xFFFFFF, kRed = 0x0000FF;

// Calls f(x, y) for every pixel of the colour.
template <typename F>
void ForEach(const TCanvas& c, TColor colour, F f) {
    // The colour is converted once, so the inner loop compares raw QRgb values straight from the
    // scan lines.
    const QRgb want = ToQRgb(colour);
    for (int y = 0; y < c.Height(); ++y) {
        // Each scan line is read as 32-bit pixels, so this relies on the canvas image holding one
        // QRgb per pixel.
        const QRgb* row = reinterpret_cast<const QRgb*>(c.Image().constScanLine(y));
        for (int x = 0; x < c.Width(); ++x)
            if (row[x] == want) f(x, y);
    }
}

// Exact counts are used throughout, so one stray or missing pixel of the colour anywhere on the
// bitmap fails a test.
int Count(const TCanvas& c, TColor colour) {
    int n = 0;
    ForEach(c, colour, [&](int, int) { ++n; });
    return n;
}

// The first value is the latitude as stored in the chart store, which also carries the layer, as
// in the layer test's 250.5 and 1150.
TChartPoint Stored(double storedLat, double lon) { return TChartPoint{*DoubleToReal48(storedLat), *DoubleToReal48(lon)}; }

// Points are written from index 1 and the count is set to the number given, so an EmptyChartPoint
// in the list is stored and counted like any other point.
void SetChart(std::initializer_list<TChartPoint> points) {
    AllocateChartStore();
    int i = 0;
    for (const auto& p : points) (*Store.ChartStore)[++i] = p;
    Store.ChartPointCount = i;
}

// The name is padded with blanks to 24 characters, or cut to 24, then followed by the two symbol
// characters, the two radius characters and a blank. For example, Name("Label", "23", "30") gives
// "Label", 19 blanks and "2330 ", which is 29 characters.
TWaypointName Name(const std::string& name, const std::string& code, const std::string& radius) {
    std::string f = name;
    f.resize(24, ' ');
    return f + code + radius + " ";
}

}  // namespace

class DrawingTest : public ViewTest {
protected:
    // A view drawn at 50 N 1 W, its bitmap cleared again for the case.
    TChartPicture& Blank(double lat = 50.0, double lon = 1.0, double zoom = 1.0) {
        // Opening draws the whole view, and the clear below keeps that drawing out of the case's
        // own pixels.
        TChartPicture& v = Open(lat, lon, zoom);
        v.NewViewBitmap();
        return v;
    }
};

// ---- chart layers ----

TEST_F(DrawingTest, LayersAreDecodedFromTheStoredLatitude) {
    // 250.5 is layer 1 at 50.5: dotted lime; 1150 is layer 6 at -50: solid aqua.
    SetChart({Stored(250.5, 1.0), Stored(250.5, 0.9), EmptyChartPoint, Stored(1150.0, 1.0), Stored(1150.0, 0.9)});
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // The view centre, 50 N, lies on row 720, so the chart line at 50.5 lies half a degree of
    // pixels above it. Column 961 is just east of centre, because longitudes here count west and
    // 0.9 lies east of 1.0.
    const int row = 720 - RoundInt(0.5 * v.View.PixPerDegLat);
    EXPECT_EQ(*v.Canvas.Pixel(961, row), kLime);
    EXPECT_EQ(*v.Canvas.Pixel(963, row), kNavy);  // the dots' gap
    EXPECT_EQ(Count(v.Canvas, kAqua), 0);         // -50 is far outside

    // Hiding a layer takes effect only after the bitmap is cleared and the view is redrawn.
    v.LayerOn[1] = false;
    v.NewViewBitmap();
    v.RedrawView();
    EXPECT_EQ(Count(v.Canvas, kLime), 0);

    // Moving the cursor to -50 puts the layer-6 line on the centre row, and that line is solid, so
    // two neighbouring pixels are both aqua.
    v.CursorLat = -50.0;
    v.NewViewBitmap();
    v.RedrawView();
    EXPECT_EQ(*v.Canvas.Pixel(961, 720), kAqua);
    EXPECT_EQ(*v.Canvas.Pixel(962, 720), kAqua);
}

// The first and last points are on layer 0 at 50 N, so any gap on row 720 between them would mean
// the hidden point lifted the pen.
TEST_F(DrawingTest, AHiddenLayerDoesNotLiftThePen) {
    SetChart({Stored(50.0, 1.0), Stored(250.2, 0.95), Stored(50.0, 0.9)});
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    v.LayerOn[1] = false;
    v.NewViewBitmap();
    // Only the layers are drawn here, with no full redraw, so the white pixels come from the chart
    // line alone.
    v.DrawChartLayers();
    // The two layer-0 points are joined straight across the hidden point.
    for (int x = 961; x < 976; ++x) EXPECT_EQ(*v.Canvas.Pixel(x, 720), kWhite) << x;
}

// ---- tides ----

TEST(TideLabel, RateWithOneDecimalAndTheSetAtHigherZoom) {
    // The rate is in tenths of a knot, so 15 reads 1.5 and 123 reads 12.3. With the set shown,
    // "k", the set in degrees and the Latin-1 degree sign \xB0 follow.
    EXPECT_EQ(TideLabel(45, 15, false), "1.5");
    EXPECT_EQ(TideLabel(45, 15, true), "1.5k45\xB0T");
    EXPECT_EQ(TideLabel(270, 0, false), "0.0");
    EXPECT_EQ(TideLabel(5, 123, true), "12.3k5\xB0T");
}

TEST_F(DrawingTest, TideStationAndArrowPointWhereTheStreamSets) {
    TChartPicture& v = Blank();
    // The two stations, of sizes 3 and 2, together leave exactly 16 aqua pixels.
    v.DrawTideStation(100, 100, 3);
    v.DrawTideStation(200, 100, 2);
    EXPECT_EQ(Count(v.Canvas, kAqua), 16);
    for (auto [dx, dy] : {std::pair{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-1, -2}, {2, 1}})
        EXPECT_EQ(*v.Canvas.Pixel(100 + dx, 100 + dy), kAqua);
    EXPECT_EQ(*v.Canvas.Pixel(201, 100), kAqua);

    struct Case {
        int set, rate, endX, endY;
    };
    // Each arrow is 2 * rate pixels long along its set. For example, set 90 with rate 10 runs 20
    // pixels east to x 520, and set 270 with rate 15 runs 30 pixels west to x 470.
    const Case cases[] = {{90, 10, 520, 500}, {0, 10, 500, 480}, {180, 5, 500, 510}, {270, 15, 470, 500}};
    for (const auto& k : cases) {
        v.NewViewBitmap();
        v.DrawTideArrow(500, 500, k.set, k.rate);
        const int len = 2 * k.rate;
        EXPECT_EQ(Count(v.Canvas, kAqua), len) << k.set;
        EXPECT_EQ(*v.Canvas.Pixel(500, 500), kAqua);
        EXPECT_EQ(*v.Canvas.Pixel(k.endX, k.endY), kNavy);  // the end pixel is left out
        // This is the pixel one short of the end, found by scaling. For set 90 with rate 10 it is
        // 500 + 20 * 19 / 20 = 519 on row 500.
        EXPECT_EQ(*v.Canvas.Pixel(500 + (k.endX - 500) * (len - 1) / len, 500 + (k.endY - 500) * (len - 1) / len), kAqua);
        // The pen is left back at the arrow's start.
        EXPECT_EQ(v.Canvas.PenX(), 500);
    }
    // With this setting the arrow is drawn in white instead of aqua.
    Settings.TideColourFG = true;
    v.NewViewBitmap();
    v.DrawTideArrow(500, 500, 90, 3);
    EXPECT_EQ(*v.Canvas.Pixel(501, 500), kWhite);
}

TEST_F(DrawingTest, TidesDrawAtTheDiamondsForTheTidalHour) {
    Store.TideCount = 1;
    Store.TideDiamond[1] = TDiamondPos{*DoubleToReal48(50.0), *DoubleToReal48(1.0)};
    Store.FlowRate[1].Set[8] = 90;  // two hours after high water
    Store.FlowRate[1].Rate[8] = 20;
    Store.TideHour = 2;
    TChartPicture& v = Blank();
    v.DrawTides();
    // A rate of 20 gives 40 pixels east of the diamond at the centre column 960. The end pixel,
    // 1000, is left out, so 999 is the last aqua pixel.
    EXPECT_EQ(*v.Canvas.Pixel(999, 720), kAqua);  // 40 pixels east
    EXPECT_EQ(*v.Canvas.Pixel(1000, 720), kNavy);
    // With tides off, DrawTides draws nothing, even though the diamond and flow data are
    // unchanged.
    v.TidesOn = false;
    v.NewViewBitmap();
    v.DrawTides();
    EXPECT_EQ(Count(v.Canvas, kAqua), 0);
}

// ---- track ----

TEST_F(DrawingTest, TrackIsADottedYellowLineInTheChartDatumWithTheOwnMarkWhileFollowing) {
    Store.FixCount = 2;
    // Minus the offsets set below, both fixes fall on 50 N. The first lands on 1 W, which is the
    // centre, and the second lies 0.1 degree east of it.
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(49.999), *DoubleToReal48(1.001), {}};
    Store.FixLog.Fix[2] = TFix{*DoubleToReal48(49.999), *DoubleToReal48(0.901), {}};
    Store.LatOffset = 0.001;  // the chart datum lies 0.001 north and east of the receiver's
    Store.LongOffset = 0.001;
    TChartPicture& v = Blank(50.0, 1.0, 20);
    v.DrawTrack();
    // The line starts on row 720 just east of centre, and 964 falls in a gap between the dots.
    EXPECT_EQ(*v.Canvas.Pixel(961, 720), clYellow);
    EXPECT_EQ(*v.Canvas.Pixel(964, 720), kNavy);
    EXPECT_EQ(*v.Canvas.Pixel(962, 721), kNavy);  // no fix marks at zoom 20
    // No pixel has the cursor colour, so no own-position mark was drawn.
    EXPECT_EQ(Count(v.Canvas, 0xFFFFFF ^ kNavy), 0);

    // Following the selected AIS target adds the small cross on the last fix.
    v.Options.ShowAIS = true;
    v.Options.AISFollowSelectedTarget1 = true;
    v.NewViewBitmap();
    v.DrawTrack();
    EXPECT_GT(Count(v.Canvas, 0xFFFFFF ^ kNavy), 0);  // the small cross on the last fix
    // Moving the last fix to 60 N puts it outside the view, and the cross goes with it.
    Store.FixLog.Fix[2] = TFix{*DoubleToReal48(60.0), *DoubleToReal48(0.901), {}};
    v.NewViewBitmap();
    v.DrawTrack();
    EXPECT_EQ(Count(v.Canvas, 0xFFFFFF ^ kNavy), 0);  // none when the fix lies outside
}

// ---- graticule and world grid ----

TEST_F(DrawingTest, GraticuleCellsAndHintOnA1024By768Bitmap) {
    // A 1024 x 768 plot is used here instead of the usual size, so the expected grid lines are
    // measured from the bitmap's edges, not from the centre.
    Store.PlotWidth = 1024;
    Store.PlotHeight = 768;
    Store.PixPerDegLongBase = 88;
    Store.DistUnitFactor = 1.0;
    Settings.ShowScale = true;
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    EXPECT_EQ(v.PanelHint, "Grat. 100Nm |");
    // Parallels every 100 nm from the top edge, meridians every 100 nm from the left edge.
    const double cell = 100.0 / 60 * v.View.PixPerDegLat;
    EXPECT_EQ(*v.Canvas.Pixel(100, 0), kSilver);
    EXPECT_EQ(*v.Canvas.Pixel(100, RoundInt(cell)), kSilver);
    EXPECT_EQ(*v.Canvas.Pixel(100, 100), kNavy);
    EXPECT_EQ(*v.Canvas.Pixel(0, 100), kSilver);
    // Meridians are spaced by 100/60 degrees divided by the cosine at the view's centre, since a
    // degree of longitude is shorter there.
    EXPECT_EQ(*v.Canvas.Pixel(RoundInt(100.0 / 60 / v.CentreCos * v.View.PixPerDegLong), 100), kSilver);
    EXPECT_EQ(v.View.ClipMargin, 600);  // given back after the grid

    // At zoom 0.3 the cells widen to 1000 units.
    v.Zoom = 0.3;
    v.RedrawView();
    EXPECT_EQ(v.PanelHint, "Grat. 1000Nm |");
    // The unit factor selects the hint's unit: 1.852 gives Km and 1.15081 gives Mls.
    Store.DistUnitFactor = 1.852;
    v.Zoom = 1;
    v.RedrawView();
    EXPECT_EQ(v.PanelHint, "Grat. 100Km |");
    Store.DistUnitFactor = 1.15081;
    v.RedrawView();
    EXPECT_EQ(v.PanelHint, "Grat. 100Mls |");

    // Below 0.2 there is no graticule: only the world grid, and the hint is cleared.
    v.Zoom = 0.19;
    v.NewViewBitmap();
    v.RedrawView();
    EXPECT_EQ(Count(v.Canvas, kSilver), 0);
    EXPECT_GT(Count(v.Canvas, kGray), 0);
    EXPECT_EQ(v.PanelHint, "");
}

TEST_F(DrawingTest, WorldGridHasAParallelAt84AndNoneAt80WithADashDotPrimeMeridian) {
    // Zoom 0.03125 gives 16 pixels per degree of latitude and 5 per degree of longitude, which the
    // asserts below check before any pixel is read.
    TChartPicture& v = Open(70.0, 0.0, 0.03125);
    ASSERT_EQ(v.View.PixPerDegLat, 16);
    ASSERT_EQ(v.View.PixPerDegLong, 5);
    // For example, row(84) is 720 - 14 * 16 = 496, and row(80) is 560.
    auto row = [&](int lat) { return 720 - (lat - 70) * 16; };
    // Column 975 is 15 pixels east of centre, which is 3 degrees at 5 pixels per degree, so it
    // crosses the parallels without touching a meridian.
    EXPECT_EQ(*v.Canvas.Pixel(975, row(84)), kGray);
    EXPECT_EQ(*v.Canvas.Pixel(975, row(80)), kNavy);
    EXPECT_EQ(*v.Canvas.Pixel(975, row(72)), kGray);
    EXPECT_EQ(*v.Canvas.Pixel(975, row(64)), kGray);
    EXPECT_EQ(*v.Canvas.Pixel(990, 600), kGray);  // the meridian of 6 E
    int white = 0, other = 0;
    // Down the prime meridian at column 960 between 84 and 72, white pixels alternate with others,
    // which is the dash-dot pattern.
    for (int y = row(84) + 1; y < row(72); ++y) (*v.Canvas.Pixel(960, y) == kWhite ? white : other)++;
    EXPECT_GT(white, 0);
    EXPECT_GT(other, 0);
}

// ---- waypoints and route ----

TEST_F(DrawingTest, BlankWaypointLabelShowsFromItsOwnZoom) {
    Store.ShowNames = true;
    Store.WPDBCount = 1;
    Store.WPDB[1] = TLatLong{50.0, 1.0};
    // The view is centred slightly north of the waypoint, so its pixel is found by plotting it.
    // Any non-navy pixel in the box below and to the right of the symbol counts as label ink.
    auto labelled = [&](const std::string& radius, double zoom) {
        Store.WPDBName[1] = Name("Label", "23", radius);
        TChartPicture& v = Blank(50.01, 1.0, zoom);
        v.PenUp = true;
        v.PlotLatLong(50.0, 1.0, 500);
        const int x = v.PlotX, y = v.PlotY;
        v.DrawWaypointsAndRoute();
        int ink = 0;
        for (int yy = y + 4; yy < y + 16; ++yy)
            for (int xx = x + 5; xx < x + 30; ++xx) ink += *v.Canvas.Pixel(xx, yy) != kNavy;
        // Dropping the views makes the next Blank open a fresh view at the new zoom.
        pictures.clear();
        return ink > 0;
    };
    // A radius of "30" shows the label from zoom 30 but not at 29.
    EXPECT_TRUE(labelled("30", 30));
    EXPECT_FALSE(labelled("30", 29));
    EXPECT_FALSE(labelled("  ", 30));  // two blanks: only from the text threshold
    EXPECT_TRUE(labelled("  ", 100));
}

TEST_F(DrawingTest, ActiveRouteWaypointGetsTheWhiteDiscAndRouteOffDrawsNoLine) {
    Store.RouteCount = 2;
    Store.RouteWP[1] = TLatLong{50.0, 1.0};
    Store.RouteWP[2] = TLatLong{50.0, 0.9};
    Store.RouteWPName[1] = Name("A", "19", "  ");
    Store.RouteWPName[2] = Name("B", "19", "  ");
    Store.ActiveWP = 2;
    TChartPicture& v = Blank(50.0, 1.0, 20);
    v.PenUp = true;
    v.PlotLatLong(50.0, 1.0, 500);
    const int ax = v.PlotX, ay = v.PlotY;
    v.PenUp = true;
    v.PlotLatLong(50.0, 0.9, 500);
    const int bx = v.PlotX, by = v.PlotY;
    v.DrawWaypointsAndRoute();
    // Symbol 19 is hollow, so the pixel just below the centre stays background.
    EXPECT_EQ(*v.Canvas.Pixel(ax, ay + 1), kNavy);  // symbol 19: a ring
    EXPECT_EQ(*v.Canvas.Pixel(bx, by + 1), kWhite); // the active one: a filled white disc
    // The midpoint of the two waypoints on their shared row lies on the red route line.
    EXPECT_EQ(*v.Canvas.Pixel((ax + bx) / 2, ay), kRed);

    // With the route off, the red line goes, but both waypoint symbols are still drawn.
    v.RouteOn = false;
    v.NewViewBitmap();
    v.DrawWaypointsAndRoute();
    EXPECT_EQ(Count(v.Canvas, kRed), 0);
    EXPECT_EQ(*v.Canvas.Pixel(bx, by + 1), kWhite);
    EXPECT_EQ(*v.Canvas.Pixel(ax - 3, ay), kWhite);
}

// ---- symbols ----

TEST(SymbolMasks, PixelCountsAndSpotPixels) {
    // Counts the mask's pixels drawn with the given ink character.
    auto count = [](int code, char ink) {
        int n = 0;
        for (const auto& p : *WaypointMask(code)) n += p.Ink == ink;
        return n;
    };
    EXPECT_EQ(count(0, '#'), 25);
    EXPECT_EQ(count(7, 'G'), 49);
    EXPECT_EQ(count(8, 'R'), 49);
    EXPECT_EQ(count(18, 'M'), 41);
    EXPECT_EQ(count(36, '#'), 37);
    EXPECT_EQ(WaypointMask(2)->size(), 1u);
    // Codes with no mask, including the out-of-range -1 and 101, give a null pointer and not an
    // empty list.
    for (int code : {20, 21, 23, 30, 31, 37, -1, 101}) EXPECT_EQ(WaypointMask(code), nullptr) << code;
    // Rows and columns count from the picture's corner.
    bool found = false;
    // Mask 15 has a pixel at Dx 6, Dy -6.
    for (const auto& p : *WaypointMask(15)) found = found || (p.Dx == 6 && p.Dy == -6);
    EXPECT_TRUE(found);
    // No pixel of mask 33 lies more than 13 columns to the right.
    for (const auto& p : *WaypointMask(33)) EXPECT_LE(p.Dx, 13);
}

TEST_F(DrawingTest, ThresholdShrinksEverySymbolButTheBlankToAPlus) {
    // At zoom 14 the zoom is below the shape threshold, which the assert below checks first.
    TChartPicture& v = Blank(50.0, 1.0, 14);
    ASSERT_LT(v.IntZoom, v.ShapeThreshold);
    for (int code : {0, 18, 21, 103}) {
        v.NewViewBitmap();
        v.DrawSymbol(500, 500, code, 0, 50.0, 1.0);
        // Each of these codes shrinks to the same 5-pixel plus, and 499 is its top arm.
        EXPECT_EQ(Count(v.Canvas, kWhite), 5) << code;
        EXPECT_EQ(*v.Canvas.Pixel(500, 499), kWhite);
    }
    v.NewViewBitmap();
    // Code 23 draws nothing at all below the threshold.
    v.DrawSymbol(500, 500, 23, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kWhite), 0);
}

TEST_F(DrawingTest, MasksInTheirColoursWithContrastAgainstTheBackground) {
    TChartPicture& v = Blank(50.0, 1.0, 20);
    v.DrawSymbol(500, 500, 7, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kLime), 49);
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 0, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kWhite), 25);
    // On a white background the white symbol 0 turns black, with all 25 pixels kept. The pixels 6
    // left of and 6 below the centre are its edges.
    Store.ChartBackColor = 0xFFFFFF;
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 0, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, 0x000000), 25);
    EXPECT_EQ(*v.Canvas.Pixel(494, 500), 0x000000u);
    EXPECT_EQ(*v.Canvas.Pixel(500, 506), 0x000000u);
}

TEST_F(DrawingTest, FilledDiscsHoldInsideTheirRings) {
    TChartPicture& v = Blank(50.0, 1.0, 20);
    // Fill colour and the pixels of the whole disc, ring and inside.
    struct Case {
        int code;
        TColor fill;
        int pixels;
    };
    // Each case lists the code, its fill colour and the pixel count of ring and inside together.
    // Code 26 is the larger disc, with 69 pixels.
    const Case cases[] = {{25, 0x00FFFF, 39}, {26, 0x00FFFF, 69}, {27, kLime, 39}, {28, kRed, 39}, {34, kWhite, 39}};
    for (const auto& k : cases) {
        v.NewViewBitmap();
        v.DrawSymbol(500, 500, k.code, 0, 50.0, 1.0);
        EXPECT_EQ(Count(v.Canvas, k.fill), k.pixels) << k.code;
        EXPECT_EQ(*v.Canvas.Pixel(500, 500), k.fill);
        // The brush is set back to navy after each filled symbol.
        EXPECT_EQ(v.Canvas.BrushColor(), kNavy);
    }
    // The visitors' disc: fuchsia all round its contrast mark.
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 24, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kWhite), 22);
    EXPECT_EQ(Count(v.Canvas, 0xFF00FF), 48 + 89 - 22);  // ring and inside, less the mark
    // A disc whose centre lies off the bitmap fills nothing; one on its edge stays inside.
    v.NewViewBitmap();
    // With the centre 2 pixels left of the bitmap only 6 red pixels remain, and with the centre on
    // the left edge there are 23.
    v.DrawSymbol(-2, 500, 28, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kRed), 6);
    v.NewViewBitmap();
    v.DrawSymbol(0, 500, 28, 0, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, kRed), 23);
}

TEST_F(DrawingTest, CirclesOnTheEarthHaveTheirRadius) {
    struct Case {
        int code, param;
        const char* radiusChars;
        double zoom, radiusDeg;
    };
    // The radius comes from the characters and, for code 21 with " 5", from the parameter. For
    // example, " 5" gives 5/60 degree and ".5" gives 50 m, which is 50/111112 degree.
    const Case cases[] = {
        {21, 5, " 5", 20, 5.0 / 60},        {21, 0, "00", 15, 10.0 / 60},      {20, 0, "00", 20, 1.0 / 60},
        {30, 50, "50", 1000, 50.0 / 111112}, {31, 0, ".5", 1000, 50.0 / 111112}, {31, 0, "x5", 100, 1000.0 / 111112},
    };
    for (const auto& k : cases) {
        TChartPicture& v = Blank(50.0, 1.0, k.zoom);
        v.DrawSymbol(960, 720, k.code, k.param, 50.0, 1.0, k.radiusChars);
        int top = 0;
        // The largest vertical distance of a lime pixel from the centre row is taken as the drawn
        // radius.
        ForEach(v.Canvas, kLime, [&](int, int y) { top = std::max(top, std::abs(720 - y)); });
        EXPECT_NEAR(top, k.radiusDeg * v.View.PixPerDegLat, 1.5) << k.code << " " << k.radiusChars;
        EXPECT_EQ(*v.Canvas.Pixel(960, 720), kWhite);
        pictures.clear();
    }
}

TEST_F(DrawingTest, ChartletPointerPointsAtItsBearing) {
    TChartPicture& v = Blank(50.0, 1.0, 20);  // the pointer is 0.5 / zoom degrees long: 134 pixels
    struct Case {
        int param, x, y;
        bool drawn;
    };
    // In these cases the parameter counts tens of degrees: 9 points east, 18 south and 36 north,
    // while 0 and 37 draw nothing. Each test pixel lies 50 pixels from the centre.
    const Case cases[] = {{9, 1010, 720, true}, {36, 960, 670, true}, {18, 960, 770, true}, {0, 1010, 720, false}, {37, 960, 670, false}};
    for (const auto& k : cases) {
        v.NewViewBitmap();
        v.DrawSymbol(960, 720, 32, k.param, 50.0, 1.0);
        EXPECT_EQ(*v.Canvas.Pixel(k.x, k.y) == kAqua, k.drawn) << k.param;
    }
}

TEST_F(DrawingTest, AisMarksAndTheirSticks) {
    TChartPicture& v = Blank(50.0, 1.0, 20);
    Store.AISTargetCount = 2;
    Store.AISLollipopRadius = 2;
    Store.AISStickWidth = 1;
    Store.SelectedAISTarget = 1;
    // SOG is in tenths of a knot and COG in tenths of a degree. The stick ends at x 523, and 524
    // stays background.
    Store.AISTarget[2].SOG = 120;  // 12 knots
    Store.AISTarget[2].COG = 900;  // east
    v.DrawSymbol(500, 500, 103, 2, 50.0, 1.0);
    EXPECT_EQ(*v.Canvas.Pixel(500, 500), kRed);
    EXPECT_EQ(*v.Canvas.Pixel(523, 500), kRed);
    EXPECT_EQ(*v.Canvas.Pixel(524, 500), kNavy);
    EXPECT_EQ(Count(v.Canvas, kRed), 21 + 21);  // disc of radius 2 and the stick beyond it
    // The pen width is back at the stick width, 1, after drawing.
    EXPECT_EQ(v.Canvas.PenWidth(), 1);

    // "Not available" speed or course: the disc alone.
    for (auto [sog, cog] : {std::pair{1023, 900}, {120, 3600}}) {
        Store.AISTarget[2].SOG = std::uint16_t(sog);
        Store.AISTarget[2].COG = std::uint16_t(cog);
        v.NewViewBitmap();
        v.DrawSymbol(500, 500, 103, 2, 50.0, 1.0);
        EXPECT_EQ(Count(v.Canvas, kRed), 21);
    }

    // The selected target is yellow; the conventional shape has no marks at 0.4 knot.
    Store.AISTarget[1].SOG = 4;
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 105, 1, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, 0x00FFFF), 37);
    Store.AISTarget[1].SOG = 50;
    Store.AISTarget[1].COG = 0;
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 105, 1, 50.0, 1.0);
    EXPECT_EQ(*v.Canvas.Pixel(500, 491), 0x00FFFFu);
    EXPECT_EQ(*v.Canvas.Pixel(500, 490), kNavy);
    EXPECT_EQ(*v.Canvas.Pixel(502, 496), 0x00FFFFu);  // the wide part of the mark

    // A base station is fuchsia with no stick.
    v.NewViewBitmap();
    v.DrawSymbol(500, 500, 107, 2, 50.0, 1.0);
    EXPECT_EQ(Count(v.Canvas, 0xFF00FF), 21);
}

TEST_F(DrawingTest, HeadingLineRunsFromTheLastFixAlongCourseAndRotation) {
    Store.FixCount = 1;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.0), *DoubleToReal48(1.0), {}};
    TChartPicture& v = Blank(50.0, 1.0, 20);
    Store.ViewRotation = 3.14159265358979 / 2;  // 90 degrees: the line points east
    // The given pixel, (0, 0), is ignored: the line starts at the last fix, which is the view
    // centre, and with the rotation it runs east past x 1100.
    v.DrawSymbol(0, 0, 106, 0, 50.1, 1.0);
    EXPECT_EQ(*v.Canvas.Pixel(1100, 720), kLime);
    EXPECT_EQ(*v.Canvas.Pixel(960, 600), kNavy);

    // With the AIS monitor setting on, or the last fix outside the view, no heading line is drawn.
    Settings.AISMonitor = true;
    v.NewViewBitmap();
    v.DrawSymbol(0, 0, 106, 0, 50.1, 1.0);
    EXPECT_EQ(Count(v.Canvas, kLime), 0);
    Settings.AISMonitor = false;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(60.0), *DoubleToReal48(1.0), {}};  // outside the window
    v.NewViewBitmap();
    v.DrawSymbol(0, 0, 106, 0, 50.1, 1.0);
    EXPECT_EQ(Count(v.Canvas, kLime), 0);
}

TEST_F(DrawingTest, SymbolParksThePenOnItsPosition) {
    TChartPicture& v = Blank(50.0, 1.0, 20);
    // Whatever the code, even 23, which draws nothing here, the pen ends down at the position's
    // own pixel (960, 720), not at the given (10, 10).
    for (int code : {0, 23, 60, 21}) {
        v.PlotX = v.PlotY = 0;
        v.DrawSymbol(10, 10, code, 0, 50.0, 1.0);
        EXPECT_FALSE(v.PenUp);
        EXPECT_EQ(v.PlotX, 960);
        EXPECT_EQ(v.PlotY, 720);
    }
}

TEST_F(DrawingTest, EditorPreviewDrawsShapesAndTheRingForCircles) {
    TCanvas c;
    c.NewImage(37, 37, kNavy, kWhite);
    // The preview draws circle code 21 as a 40-pixel ring with a white centre.
    DrawWPSymbol(c, 18, 18, 21);
    EXPECT_EQ(Count(c, kLime), 40);
    EXPECT_EQ(*c.Pixel(18, 18), kWhite);
    EXPECT_EQ(*c.Pixel(11, 18), kLime);
    c.NewImage(37, 37, kNavy, kWhite);
    DrawWPSymbol(c, 18, 18, 27);
    EXPECT_EQ(Count(c, kLime), 39);
    c.NewImage(37, 37, kNavy, kWhite);
    DrawWPSymbol(c, 18, 18, 33);
    EXPECT_EQ(*c.Pixel(18 + 13, 18 - 12), kAqua);
    c.NewImage(37, 37, kNavy, kWhite);
    // Code 37 leaves the whole 37 x 37 canvas navy.
    DrawWPSymbol(c, 18, 18, 37);
    EXPECT_EQ(Count(c, kNavy), 37 * 37);
}

// ---- chart portfolio ----

TEST_F(DrawingTest, PortfolioOutlinesTheChartsWithTheirNames) {
    TempFolder charts;
    Store.ChartDir = charts.Path() + "/";
    // Reference latitude, longitude and zoom on the first three lines.
    WriteAll(charts / "harbour.cfg", "50.0\r\n1.0\r\n4\r\n");
    WriteAll(charts / "nozoom.cfg", "50.0\r\n1.0\r\n0\r\n");
    TChartPicture& v = Blank();
    const int cursorX = v.PlotX, cursorY = v.PlotY;
    // The cursor cross is drawn first, so the check further down shows that showing the portfolio
    // puts it back.
    v.DrawCursorCross(cursorX, cursorY, 10);  // as a redraw leaves it
    v.ShowChtsClick();
    // A zoom-4 chart covers a quarter of the bitmap's spans around its reference.
    const int top = 720 - RoundInt(v.SpanLat / 8 * v.View.PixPerDegLat), left = 960 - RoundInt(v.SpanLong / 8 * v.View.PixPerDegLong);
    EXPECT_EQ(*v.Canvas.Pixel(1000, top), kWhite);
    EXPECT_EQ(*v.Canvas.Pixel(left, 700), kWhite);
    EXPECT_EQ(*v.Canvas.Pixel(1000, top + 2), kNavy);
    int silver = 0;  // the name beside the north-west corner
    for (int y = top + 4; y < top + 16; ++y)
        for (int x = left + 5; x < left + 40; ++x) silver += *v.Canvas.Pixel(x, y) == kSilver;
    EXPECT_GT(silver, 0);
    // With two charts in the folder, the chart reference scale stays at 1.
    EXPECT_EQ(Store.ChartRefScale, 1);  // two charts: the reference stays
    EXPECT_EQ(Store.PortfolioName[1], "harbour.cfg");
    EXPECT_EQ(*v.Canvas.Pixel(cursorX - 20, cursorY), 0xFFFFFF ^ kNavy);  // the cursor is back

    // A single chart in the folder becomes the chart reference.
    std::filesystem::remove(charts / "nozoom.cfg");
    // With a single chart left, that chart becomes the reference, with scale 4 at 50 N, and the
    // clip margin is back at 600.
    v.ShowChtsClick();
    EXPECT_EQ(Store.ChartRefScale, 4);
    EXPECT_EQ(Store.ChartRefLat, 50.0);
    EXPECT_EQ(v.View.ClipMargin, 600);
}

TEST_F(DrawingTest, PortfolioChartRedrawAsksForTheOutlinesInEveryView) {
    Store.ChartName = "Solent-portFolio";
    // Opening the portfolio-named chart asks the host for outlines once. Opening the plain name
    // leaves the count at 1, so it asks nothing.
    Open();
    EXPECT_EQ(host.AvailableCharts, 1);
    Store.ChartName = "solent";
    Open();
    EXPECT_EQ(host.AvailableCharts, 1);
}
