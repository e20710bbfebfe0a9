/*
 * Checks the tow rows, hull outline, position read-outs and distance-measuring legs that the nav
 * code works out from the shared Store. TowTest's SetUp puts the vessel at 50.5, 1.25, with
 * longitude west-positive and CosLat to match. Each test then changes a few Store fields and calls
 * UpdateVesselGeometry, TowPositionText, StartAntennaLocation, the measuring calls or
 * HullOutlineOf. The results are compared with positions built from kMetre and k.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geo/grid_conversions.h"
#include "geo/measuring.h"
#include "state/store.h"
#include "test_support.h"
#include "nav/tow.h"

namespace {

// One metre as degrees of latitude, at 111120 m (60 × 1852) to the degree, so 10 m is about 9.0e-5
// degrees.
constexpr double kMetre = 1.0 / 111120.0;  // degrees of latitude

class TowTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.PresentLat = 50.5;
        Store.PresentLong = 1.25;
        // Longitude distances are latitude-degree distances divided by this cosine, which is why
        // the expectations below write an east-west metre as kMetre / k.
        Store.CosLat = std::cos(50.5 * std::numbers::pi / 180);
        Store.FixAverageN = 6;
    }
    // Two fixes that make the course over ground east (090).
    void SteerEast() {
        Store.FixCount = 2;
        // Longitude falls from 1.26 to 1.25 between fixes one minute apart, and with west-positive
        // longitude that is movement east.
        Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.26), *DoubleToReal48(600)};
        Store.FixLog.Fix[2] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.25), *DoubleToReal48(601)};
    }
    // The same cosine as Store.CosLat, kept here so the expected positions can be written out.
    double k = std::cos(50.5 * std::numbers::pi / 180);
};

void ExpectRow(int row, double lat, double lon) {
    EXPECT_NEAR(Store.TowPoints[row].Lat, lat, 1e-12) << "row " << row;
    EXPECT_NEAR(Store.TowPoints[row].Long, lon, 1e-12) << "row " << row;
}

}  // namespace

TEST_F(TowTest, TowRowsAcrossTheHeading) {
    Store.TowDistA = 1;
    Store.TowDistB = 1;
    // With TowDistA and TowDistB both 1 m, rows 2 and 3 sit 1 m to port (west, so longitude grows)
    // and 1 m to starboard, and the other rows stay on the antenna.
    UpdateVesselGeometry();  // no track: heading north, port is west
    EXPECT_EQ(Store.VesselHeading, 0);
    ExpectRow(1, 50.5, 1.25);
    ExpectRow(2, 50.5, 1.25 + kMetre / k);
    ExpectRow(3, 50.5, 1.25 - kMetre / k);
    ExpectRow(4, 50.5, 1.25);
    ExpectRow(5, 50.5, 1.25);
    EXPECT_EQ(Store.TowText[1].LatText, "50.500000");
    // The decimal text flips the west-positive 1.25 into an east-positive -1.25.
    EXPECT_EQ(Store.TowText[1].LongText, "-1.250000");
    // The reference point follows row 1; on this first pass that is the antenna itself.
    EXPECT_EQ(Store.RefPointLat, 50.5);

    // Heading east with the tow 10 m astern and 2 m to starboard, spread 3 m to starboard
    // and 1 m to port: port is north.
    SteerEast();
    Store.TowAlongDeg = -10 * kMetre;
    Store.TowAcrossDeg = -2 * kMetre;
    Store.TowDistA = 3;
    UpdateVesselGeometry();
    EXPECT_EQ(Store.VesselHeading, 90);
    // Heading east, 10 m astern is west, so longitude grows by 10 m / k. The -2 m across goes to
    // starboard, which is south, so latitude falls by 2 m.
    double lat1 = 50.5 - 2 * kMetre, long1 = 1.25 + 10 * kMetre / k;
    ExpectRow(1, lat1, long1);
    // TowDistB stays at 1 m to port (north), and TowDistA, now 3 m, goes to starboard (south).
    ExpectRow(2, lat1 + kMetre, long1);
    ExpectRow(3, lat1 - 3 * kMetre, long1);
    ExpectRow(4, lat1, long1);
    ExpectRow(5, lat1 - kMetre, long1);
    EXPECT_NEAR(Store.RefPointLong, long1, 1e-12);
}

TEST_F(TowTest, TowTextsInTheGridReadOut) {
    Store.GridReadout = true;
    std::string e, n, ref;
    // The expected grid text is made from the east-positive longitude -1.25, while the Store holds
    // west-positive 1.25.
    LatLongToOSGrid(50.5, -1.25, false, e, n, ref);
    UpdateVesselGeometry();
    // In the grid read-out, row 5's LatText carries the easting and LongText the northing.
    EXPECT_EQ(Store.TowText[5].LatText.str(), e);
    EXPECT_EQ(Store.TowText[5].LongText.str(), n);
    // Mode 8 switches the read-out to UTM, matched here by LatLongToUTM given the same 8.
    Store.PosnDisplayMode = 8;
    LatLongToUTM(50.5, -1.25, 8, e, n);
    UpdateVesselGeometry();
    EXPECT_EQ(Store.TowText[5].LatText.str(), e);
    EXPECT_EQ(Store.TowText[5].LongText.str(), n);
}

TEST_F(TowTest, TowPositionTextInBothHemispheres) {
    struct Case {
        double lat, lon;
        const char* text;
    };
    // Each case gives degrees and four-decimal minutes. Negative latitude reads S and negative
    // longitude reads E, while zero reads N and W.
    const Case cases[] = {
        {50 + 30.1234 / 60, 1 + 5.5 / 60, "50\xB0" "30.1234N 001\xB0" "05.5000W"},
        {-(33 + 52.25 / 60), -(151 + 12.5 / 60), "33\xB0" "52.2500S 151\xB0" "12.5000E"},
        {0, 0, "00\xB0" "00.0000N 000\xB0" "00.0000W"},
    };
    for (const auto& c : cases) {
        Store.TowPoints[5].Lat = c.lat;
        Store.TowPoints[5].Long = c.lon;
        EXPECT_EQ(TowPositionText(), c.text);
        // Besides the text, the row 5 position is left in WorkLat and WorkLong.
        EXPECT_EQ(Store.WorkLat, c.lat);
        EXPECT_EQ(Store.WorkLong, c.lon);
    }
}

TEST_F(TowTest, AntennaLocationStartsFromTheCursorAsFixOne) {
    // 09:15:30 is 9 × 60 + 15 + 0.5 = 555.5 minutes, the time expected in fix 1.
    clock.Time = TDateTime{2026, 12, 15, 9, 15, 30, 0};
    Store.LatOffset = 0.001;
    Store.LongOffset = 0.002;
    Store.AntennaAlongDeg = 0.5;
    Store.VesselShapeOn = true;
    Store.HeadingToSteer = 123;
    ASSERT_TRUE(StartAntennaLocation());
    EXPECT_EQ(Store.FixCount, 1);
    // Fix 1 is the present position with LatOffset subtracted and LongOffset added: 50.5 − 0.001 =
    // 50.499 and 1.25 + 0.002 = 1.252.
    EXPECT_NEAR(Real48ToDouble(Store.FixLog.Fix[1].Lat), 50.499, 1e-9);
    EXPECT_NEAR(Real48ToDouble(Store.FixLog.Fix[1].Long), 1.252, 1e-9);
    EXPECT_NEAR(Real48ToDouble(Store.FixLog.Fix[1].Time), 555.5, 1e-9);
    // Starting the antenna search clears the antenna offset, the vessel shape and the heading to
    // steer, and leaves FindAntennaPending set.
    EXPECT_EQ(Store.AntennaAlongDeg, 0);
    EXPECT_FALSE(Store.VesselShapeOn);
    EXPECT_EQ(Store.HeadingToSteer, 0);
    EXPECT_TRUE(Store.FindAntennaPending);
}

TEST_F(TowTest, MeasuredLegsAddUp) {
    // With CosLat 1 a degree of longitude measures like a degree of latitude. DistUnitFactor
    // 1.15081 turns nautical miles into the Mls the text shows.
    Store.CosLat = 1;
    Store.DistUnitFactor = 1.15081;
    SetMeasuring(true);
    EXPECT_TRUE(Store.MarkPending);
    EXPECT_EQ(MarkText(), "0.0000 Mls Bearing 270\xB0T To  90\xB0T From");
    // 1.5 / 60 / 1.15081 degrees north is 1.5 / 1.15081 nm, which is 1.5 Mls.
    Store.PresentLat += 1.5 / 60 / 1.15081;
    MarkText();
    Store.RangeToWP = 99;  // a route command between the legs changes nothing
    // Totalising adds the current leg to MarkTotalDist and moves the mark to the present position,
    // so the next leg starts from zero.
    TotaliseMeasure();
    EXPECT_EQ(Store.MarkLat, Store.PresentLat);
    Store.PresentLong -= 2.0 / 60 / 1.15081;
    // The 2 Mls west leg reads bearing 270 To and 90 From, and the total so far is the first leg's
    // 1.50.
    EXPECT_EQ(MarkText(), "2.0000 Mls Bearing 270\xB0T To  90\xB0T From. Total Distance 1.50Mls ");
    TotaliseMeasure();
    EXPECT_NEAR(Store.MarkTotalDist, 3.5, 1e-9);
    EXPECT_EQ(MarkText(), "0.0000 Mls Bearing 270\xB0T To  90\xB0T From. Total Distance 3.50Mls ");

    // Totalising is allowed only while the NMEA input is closed and DR mode is off.
    EXPECT_TRUE(TotaliseEnabled());
    Store.NmeaOpen = true;
    EXPECT_FALSE(TotaliseEnabled());
    Store.NmeaOpen = false;
    Store.DRMode = true;
    EXPECT_FALSE(TotaliseEnabled());
    SetMeasuring(false);
    EXPECT_EQ(MarkText(), "");
}

namespace {

void ExpectAt(const TLatLong& p, double lat, double lon, const char* what) {
    EXPECT_NEAR(p.Lat, lat, 1e-12) << what;
    EXPECT_NEAR(p.Long, lon, 1e-12) << what;
}

}  // namespace

// A 100 m hull of 20 m beam: the stern centre moved off the antenna by both offsets, the
// transom across the heading, the sides three quarters of the length, the bow ahead.
TEST_F(TowTest, HullOutlineToScaleAlongItsHeading) {
    const TLatLong antenna{50.5, 1.25};
    // Metres per degree of latitude, 111120.
    const double m = 1 / kMetre;
    const THullOutline north = HullOutlineOf(antenna, 0, 0, 0, 100, 20, k);
    EXPECT_EQ(north.Heading, 0);
    ExpectAt(north.Stern, 50.5, 1.25, "stern");
    // Heading north, the 20 m beam puts each quarter 10 m across, with port to the west where
    // longitude grows. The shoulders are 75 m ahead and the bow 100 m ahead.
    ExpectAt(north.PortQuarter, 50.5, 1.25 + 10 / (m * k), "port quarter");
    ExpectAt(north.PortShoulder, 50.5 + 75 / m, 1.25 + 10 / (m * k), "port shoulder");
    ExpectAt(north.Bow, 50.5 + 100 / m, 1.25, "bow");
    ExpectAt(north.StarboardQuarter, 50.5, 1.25 - 10 / (m * k), "starboard quarter");
    ExpectAt(north.StarboardShoulder, 50.5 + 75 / m, 1.25 - 10 / (m * k), "starboard shoulder");

    // Heading east, the stern 0.001 degrees astern and 0.0002 to port: port is north.
    const THullOutline east = HullOutlineOf(antenna, 90, -0.001, 0.0002, 100, 20, k);
    // Along -0.001 is astern (west, so longitude grows by 0.001 / k), and across 0.0002 is to port
    // (north).
    ExpectAt(east.Stern, 50.5 + 0.0002, 1.25 + 0.001 / k, "stern east");
    ExpectAt(east.Bow, 50.5 + 0.0002, 1.25 + 0.001 / k - 100 / (m * k), "bow east");
    ExpectAt(east.PortQuarter, 50.5 + 0.0002 + 10 / m, 1.25 + 0.001 / k, "port quarter east");

    // Without dimensions every point is the stern.
    const THullOutline none = HullOutlineOf(antenna, 45, 0, 0, 0, 0, k);
    for (const TLatLong& p : {none.PortQuarter, none.PortShoulder, none.Bow, none.StarboardShoulder})
        ExpectAt(p, none.Stern.Lat, none.Stern.Long, "degenerate");
}
