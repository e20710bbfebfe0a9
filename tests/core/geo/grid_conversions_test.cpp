#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "geo/grid_conversions.h"
#include "test_support.h"

namespace {

// 52°39'27.2531"N 1°43'4.5177"E, the national mapping agency's worked example.
const double kExampleLat = 52 + 39 / 60.0 + 27.2531 / 3600;
const double kExampleLong = 1 + 43 / 60.0 + 4.5177 / 3600;

struct TReference {
    std::string Kind;
    int Ellipsoid = 0;
    double Lat = 0, Long = 0, Easting = 0, Northing = 0;
};

// Points projected with an exact transverse Mercator (tools/grid_reference.py).
std::vector<TReference> ReadReferences() {
    std::ifstream in(FixturePath("core/fixtures/grid/transverse_mercator.txt"));
    std::vector<TReference> refs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        TReference r;
        ss >> r.Kind >> r.Ellipsoid >> r.Lat >> r.Long >> r.Easting >> r.Northing;
        refs.push_back(r);
    }
    return refs;
}

TEST(OSGrid, WorkedExampleToTheMillimetre) {
    TGridXY g = OSGridXY(kExampleLat, kExampleLong);
    EXPECT_NEAR(static_cast<double>(g.Easting), 651409.903, 0.001);
    EXPECT_NEAR(static_cast<double>(g.Northing), 313177.270, 0.001);
    std::string e = "e", n = "n", ref = "ref";
    LatLongToOSGrid(kExampleLat, kExampleLong, false, e, n, ref);
    EXPECT_EQ(e, "651409.90");
    EXPECT_EQ(n, "313177.27");
    EXPECT_EQ(ref, "ref");  // not the form asked for: kept
    LatLongToOSGrid(kExampleLat, kExampleLong, true, e, n, ref);
    EXPECT_EQ(ref, "TG 51410 13177");  // whole metres, rounded
    EXPECT_EQ(e, "651409.90");
}

TEST(OSGrid, SeriesAgreesWithAnExactProjection) {
    int checked = 0;
    for (const auto& r : ReadReferences()) {
        if (r.Kind != "OS") continue;
        TGridXY g = OSGridXY(r.Lat, r.Long);
        EXPECT_NEAR(static_cast<double>(g.Easting), r.Easting, 0.001) << r.Lat << " " << r.Long;
        EXPECT_NEAR(static_cast<double>(g.Northing), r.Northing, 0.001) << r.Lat << " " << r.Long;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST(OSGrid, TextsAcrossTheGrid) {
    struct Case { double lat, lon; const char* easting; const char* northing; const char* ref; };
    const Case cases[] = {
        // Shetland: a northing of over a million takes ten characters.
        {60.8, -0.9, "459860.33", "1213440.19", "HP 59860 13440"},
        // Scilly, under 100 km east of the false origin.
        {49.9, -6.3, "091271.64", "008917.21", "SV 91272 08917"},
        // The North Sea east of 500 km and north of 500 km has no lettered square.
        {56.0, 2.5, "680519.82", "687696.19", "**************"},
        // South of the false origin and beyond 700 km east: off the grid.
        {49.0, -8.0, "**********", "**********", "**************"},
        {51.0, 8.0, "**********", "**********", "**************"},
    };
    for (const auto& c : cases) {
        std::string e, n, ref;
        LatLongToOSGrid(c.lat, c.lon, false, e, n, ref);
        EXPECT_EQ(e, c.easting) << c.lat << " " << c.lon;
        EXPECT_EQ(n, c.northing) << c.lat << " " << c.lon;
        e = n = "";
        LatLongToOSGrid(c.lat, c.lon, true, e, n, ref);
        EXPECT_EQ(ref, c.ref) << c.lat << " " << c.lon;
    }
}

TEST(OSGrid, LetteredSquares) {
    struct Case { long double e, n; const char* ref; };
    const Case cases[] = {
        {530123, 180456, "TQ 30123 80456"}, {12345, 1234, "SV 12345 01234"},
        {412345, 567890, "NZ 12345 67890"}, {212345, 812345, "NH 12345 12345"},
        {50000, 812345, "NF 50000 12345"},  {612345, 567890, "**************"},
        {612345, 1012345, "**************"}, {99999.6L, 99999.4L, "SW 00000 99999"},
    };
    for (const auto& c : cases) EXPECT_EQ(OSGridRefText(c.e, c.n), c.ref) << c.ref;
}

TEST(OSGrid, InverseComesBack) {
    double lat = 0, lon = 0;
    bool failed = true;
    GridToLatLong(651409.903, 313177.270, lat, lon, failed);
    EXPECT_FALSE(failed);
    EXPECT_NEAR((lat - kExampleLat) * 111120, 0, 0.005);
    EXPECT_NEAR((lon - kExampleLong) * 111120 * std::cos(lat * M_PI / 180), 0, 0.005);
    // The true origin.
    GridToLatLong(400000, -100000, lat, lon, failed);
    EXPECT_FALSE(failed);
    EXPECT_NEAR(lat, 49, 1e-5);
    EXPECT_NEAR(lon, -2, 1e-5);
    // Round trips across the grid.
    for (const auto& p : {std::pair{60.8, -0.9}, {49.9, -6.3}, {55.0, 1.5}, {50.8, -1.1}}) {
        TGridXY g = OSGridXY(p.first, p.second);
        GridToLatLong(static_cast<double>(g.Easting), static_cast<double>(g.Northing), lat, lon, failed);
        EXPECT_FALSE(failed);
        TGridXY back = OSGridXY(lat, lon);
        EXPECT_NEAR(static_cast<double>(back.Easting - g.Easting), 0, 0.005) << p.first << " " << p.second;
        EXPECT_NEAR(static_cast<double>(back.Northing - g.Northing), 0, 0.005) << p.first << " " << p.second;
    }
    // Northings of exactly half a metre settle like every other and come back to the millimetre.
    for (int metres = 0; metres <= 2000; ++metres) {
        const double northing = metres + 0.5;
        GridToLatLong(400000, northing, lat, lon, failed);
        ASSERT_FALSE(failed) << northing;
        ASSERT_NEAR(static_cast<double>(OSGridXY(lat, lon).Northing), northing, 0.002) << northing;
    }
    // A northing that never settles is reported, and so is one that settles on no latitude
    // of the earth, or an easting that puts the position beyond 180 degrees.
    for (const auto& [easting, northing] : {std::pair{400000.0, HUGE_VAL}, {9.0, 3e31}, {1e30, 300000.0}}) {
        GridToLatLong(easting, northing, lat, lon, failed);
        EXPECT_TRUE(failed) << easting << " " << northing << " gave " << lat << " " << lon;
    }
}

TEST(UTM, SeriesAgreesWithAnExactProjectionOnEveryEllipsoid) {
    int checked = 0;
    for (const auto& r : ReadReferences()) {
        if (r.Kind != "UTM") continue;
        TUTMGrid u = UTMGridXY(r.Lat, r.Long, r.Ellipsoid);
        EXPECT_NEAR(static_cast<double>(u.XY.Easting), r.Easting, 0.001) << r.Ellipsoid << " " << r.Lat << " " << r.Long;
        EXPECT_NEAR(static_cast<double>(u.XY.Northing), r.Northing, 0.001) << r.Ellipsoid << " " << r.Lat << " " << r.Long;
        ++checked;
    }
    EXPECT_EQ(checked, 14);
}

TEST(UTM, TextsZonesAndBands) {
    struct Case { double lat, lon; int ellipsoid; const char* zoneEasting; const char* northing; };
    const Case cases[] = {
        {50.8, -1.1, 8, "30U 0633890", " 5629305"},
        {50.8, -1.1, 1, "30U 0633896", " 5629420"},
        {50.8, -1.1, 0, "30U 0633896", " 5629420"},   // an unknown ellipsoid is International 1924
        {-33.9, 151.2, 6, "56H 0333568", " 6247460"},  // south: ten million metres added
        {19.0, 72.8, 5, "43Q 0268437", " 2102105"},
        {0.5, -78.5, 7, "17N 0778266", " 0055318"},
        {40.0, -177.5, 8, " 1T 0457320", " 4427877"},  // a zone number under 10 is blank-filled
        // Halves go to the even zone and band.
        {50.8, 0.0, 8, "30U 0711393", " 5631875"},
        {50.8, 6.0, 8, "32U 0288607", " 5631875"},
        {0.0, 2.9, 8, "31M 0488872", " 0000000"},
        {80.0, 10.0, 8, "32X 0519385", " 8881752"},
        {83.99, 10.0, 8, "32X 0511689", " 9327079"},
        // The polar caps and longitude -180 have no zone.
        {84.0, 10.0, 8, "  Z *******", " *******"},
        {84.0, 0.0, 8, "  Y *******", " *******"},
        {-80.0, 10.0, 8, "  B *******", " *******"},
        {-80.0, -10.0, 8, "  A *******", " *******"},
        {10.0, -180.0, 8, "  P *******", " *******"},
    };
    for (const auto& c : cases) {
        std::string ze, n;
        LatLongToUTM(c.lat, c.lon, c.ellipsoid, ze, n);
        EXPECT_EQ(ze, c.zoneEasting) << c.lat << " " << c.lon;
        EXPECT_EQ(n, c.northing) << c.lat << " " << c.lon;
    }
}

}  // namespace
