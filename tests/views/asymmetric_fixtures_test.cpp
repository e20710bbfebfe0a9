// Outlines, offsets and searches on fixtures that tell their sides apart: a hull whose
// antenna is not amidships, chart offsets that are not zero,
// several targets, a zoomed picture. A swapped side, a shortened hull or an offset applied
// where it does not belong moves a point these tests read.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ais_target_window.h"
#include "raster_viewer.h"
#include "base/real48.h"
#include "chartlet_ref_dialog.h"
#include "qt_text.h"
#include "view_test_support.h"

namespace {

constexpr double kMetresPerDegree = 111120;
constexpr double kDegreesPerAISMetre = 8.999e-06;

class AsymmetricViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Store.CosLat = 1;
        Store.PresentLat = 50;
        Store.PresentLong = 1;
    }
    TAISTarget& AddTarget(double lat, double lon) {
        TAISTarget& t = Store.AISTarget[++Store.AISTargetCount];
        t = AISBlankRecord;
        t.MsgType = 1;
        t.MMSI = 200000000u + static_cast<std::uint32_t>(Store.AISTargetCount);
        t.PosLatitude = static_cast<std::int32_t>(std::lround(lat * 600000));
        t.PosLongitude = static_cast<std::int32_t>(std::lround(-lon * 600000));
        t.SOG = 1023;
        t.COG = 0;
        t.TrueHeading = 511;
        return t;
    }
    static double K(double lat) { return std::cos(lat * std::numbers::pi / 180); }
};

}  // namespace

// A target 80 m long whose antenna stands 3 m from its port side and 9 m from its starboard
// side, 20 m ahead of the stern, heading north, on a chart with offsets in both axes: the
// stern centre lies 3 m to starboard of the antenna, the bow 80 m ahead of the stern, and the
// parallel sides run 60 m on both sides 6 m out.
TEST_F(AsymmetricViewTest, TheSelectedTargetsOutlineKeepsItsSidesApart) {
    Store.LatOffset = 0.0004;
    Store.LongOffset = -0.0007;
    TChartPicture& v = Open(50.0, 1.0, 1000.0);
    TAISTarget& t = AddTarget(50.0, 1.0);
    t.ToBow = 60, t.ToStern = 20, t.ToPort = 3, t.ToStarboard = 9;
    Store.SelectedAISTarget = 1;
    const std::optional<THullOutline> hull = v.DrawSelectedAISOutline();
    ASSERT_TRUE(hull);

    const double k = K(50.0), m = kMetresPerDegree;
    const double antennaLat = 50.0 + Store.LatOffset, antennaLong = 1.0 - Store.LongOffset;
    const double sternLat = antennaLat - 20 * kDegreesPerAISMetre;
    const double sternLong = antennaLong - 3 * kDegreesPerAISMetre / k;  // to starboard: east
    EXPECT_NEAR(hull->Stern.Lat, sternLat, 1e-12);
    EXPECT_NEAR(hull->Stern.Long, sternLong, 1e-12);
    EXPECT_NEAR(hull->Bow.Lat, sternLat + 80 / m, 1e-12);
    EXPECT_NEAR(hull->Bow.Long, sternLong, 1e-12);
    // Both sides at half a beam, lime from the stern to three quarters of the length, and
    // nothing beyond that on the port side's line.
    for (double side : {6.0, -6.0}) {
        for (double ahead : {10.0, 55.0}) {
            const TPixel p = v.PixelOf(sternLat + ahead / m, sternLong + side / (m * k));
            EXPECT_EQ(v.Canvas.Pixel(p.X, p.Y), clLime) << side << " m to port, " << ahead << " m ahead";
        }
    }
    const TPixel pastTheSide = v.PixelOf(sternLat + 75 / m, sternLong + 6 / (m * k));
    EXPECT_EQ(v.Canvas.Pixel(pastTheSide.X, pastTheSide.Y), Store.ChartBackColor);
}

// The own hull's antenna sits ahead of the stern and to port of the centre line by different
// amounts: each offset moves the hull its own way.
TEST_F(AsymmetricViewTest, TheOwnOutlineTakesEachAntennaOffsetOnItsOwnAxis) {
    TChartPicture& v = Open(50.0, 1.0, 1000.0);
    Store.VesselLength = 40;
    Store.VesselBeam = 10;
    Store.AntennaAlongDeg = 0.00003;
    Store.AntennaAcrossDeg = 0.00001;
    v.PenUp = true;
    v.PlotLatLong(50.0, 1.0, 500);
    const THullOutline hull = v.DrawVesselOutline();

    const double k = K(50.0), m = kMetresPerDegree;
    const double sternLat = 50.0 + 0.00003, sternLong = 1.0 + 0.00001 / k;
    EXPECT_NEAR(hull.Stern.Lat, sternLat, 1e-12);
    EXPECT_NEAR(hull.Stern.Long, sternLong, 1e-12);
    EXPECT_NEAR(hull.Bow.Lat, sternLat + 40 / m, 1e-12);
    EXPECT_NEAR(hull.Bow.Long, sternLong, 1e-12);
    for (double side : {5.0, -5.0}) {
        const TPixel p = v.PixelOf(sternLat + 25 / m, sternLong + side / (m * k));
        EXPECT_EQ(v.Canvas.Pixel(p.X, p.Y), clLime) << side;
    }
}

// The nearest target is sought from the stored positions: offsets that would bring the first
// target nearer if they were applied leave the second the nearest.
TEST_F(AsymmetricViewTest, TheNearestTargetIsSoughtWithoutTheChartOffsets) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    Store.LatOffset = 0.03;
    Store.LongOffset = 0.01;
    AddTarget(49.95, 1.0);   // 3 miles south; 1.2 with the offsets
    AddTarget(50.04, 1.0);   // 2.4 miles north; 4.2 with the offsets
    AddTarget(50.0, 1.09);   // 5.4 miles west
    v.Options.AISZoom = true;
    EXPECT_EQ(v.NearestAISTarget(), 2);
    EXPECT_NEAR(Store.NearestAISRangeNm, 2.4, 1e-6);
}

namespace {

class HarbourRasterTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.MinutesDecimal = true;
        QImage white(600, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(ToQt(dir / "harbour.bmp"), "BMP"));
        // 400 high, 600 wide, from 51 N 1 W to 50 N 0 W.
        WriteAll(dir / "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n1\r\n0\r\n0\r\n0\r\n");
        ref = std::make_unique<TCTRef>();
        viewer = std::make_unique<TCviewer>(&host, ref.get());
        ASSERT_TRUE(viewer->OpenImage(dir / "harbour.bmp"));
    }
    void TearDown() override {
        viewer.reset();
        ref.reset();
        StoreTest::TearDown();
    }
    TempFolder dir;
    StubHost host;
    std::unique_ptr<TCTRef> ref;
    std::unique_ptr<TCviewer> viewer;
};

}  // namespace

// At 1.5 times the image is 900 x 600 on the screen: a click is read against the shown size,
// and the cross-hair moves to the image pixel under it.
TEST_F(HarbourRasterTest, AClickAtAZoomReadsTheShownSize) {
    viewer->ZoomInClick();
    ASSERT_EQ(viewer->ShownWidth, 900);
    ASSERT_EQ(viewer->ShownHeight, 600);
    viewer->Image1MouseDown(225, 150);
    EXPECT_DOUBLE_EQ(viewer->ClickLat, 50.75);
    EXPECT_DOUBLE_EQ(viewer->ClickLong, 0.75);
    EXPECT_EQ(viewer->CursorX, 150);
    EXPECT_EQ(viewer->CursorY, 100);
    viewer->Image1MouseMove(450, 120);
    EXPECT_DOUBLE_EQ(viewer->ClickLat, 50.8);
    EXPECT_DOUBLE_EQ(viewer->ClickLong, 0.5);
    EXPECT_EQ(viewer->CursorX, 300);
    EXPECT_EQ(viewer->CursorY, 80);
    viewer->Image1MouseUp(450, 120);
}

// Each tick of the track timer joins the newest fix to the one before; the first starts the
// line at its own fix rather than wherever the pen stood.
TEST_F(HarbourRasterTest, TrackTicksJoinEachFixToTheOneBefore) {
    const auto addFix = [](double lat, double lon) {
        ++Store.FixCount;
        Store.FixLog.Fix[Store.FixCount] = TFix{*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(0)};
    };
    const auto drawn = [this](int x, int y) { return viewer->Picture.Pixel(x, y).value_or(clWhite) != clWhite; };
    viewer->ChartletPenUp = true;
    addFix(50.5, 0.5);  // pixel (300, 200)
    viewer->CTPlot();
    addFix(50.6, 0.6);  // (240, 160)
    viewer->CTPlot();
    addFix(50.6, 0.3);  // (420, 160)
    viewer->CTPlot();
    EXPECT_TRUE(drawn(270, 180));
    EXPECT_TRUE(drawn(330, 160));
    EXPECT_FALSE(drawn(150, 100));  // no line from the pen's start
}

// The target data window's arrows step through the table and stop at both ends.
TEST_F(AsymmetricViewTest, TheTargetArrowsStopAtBothEndsOfTheTable) {
    AISInfo = nullptr;
    TAISInfo window;
    int refreshes = 0;
    window.RefreshViews = [&] { ++refreshes; };
    for (int i = 0; i < 3; ++i) AddTarget(50.0 + i * 0.01, 1.0);
    Store.SelectedAISTarget = 2;
    const struct {
        bool up;
        int selected;
    } steps[] = {{true, 3}, {true, 3}, {false, 2}, {false, 1}, {false, 1}, {true, 2}};
    for (const auto& s : steps) {
        (s.up ? [](TAISInfo& w) { w.TgtNumUpClick(); } : [](TAISInfo& w) { w.TgtNumDownClick(); })(window);
        EXPECT_EQ(Store.SelectedAISTarget, s.selected) << "step " << refreshes + 1;
    }
    EXPECT_EQ(refreshes, 6);
}
