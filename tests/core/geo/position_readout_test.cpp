/*
 * Tests the one-line position readout. LatLongReadout writes a position in decimal minutes or in
 * minutes and seconds. PositionReadout picks the form from Store: MinutesDecimal chooses between
 * those two, and with GridReadout set, PosnDisplayMode selects a grid form instead. Longitude is
 * west positive, and the grid forms expect it east positive.
 */
#include <gtest/gtest.h>

#include "geo/position_readout.h"
#include "test_support.h"

TEST(PositionReadout, LatitudeAndLongitudeForms) {
    struct Case {
        double lat, lon;
        bool decimal;
        const char* text;
        int decimals = 4;
    };
    // Four decimals is the default. 12.99999 degrees is 59'59.964", which truncates to 59.9 and
    // does not round up to 60.0.
    const Case cases[] = {
        {50.5, 1.25, true, "50\xB0" "30.0000N 001\xB0" "15.0000W"},
        {50.5, 1.25, false, "50\xB0" "30'00.0N 001\xB0" "15'00.0W"},
        // Seconds are truncated to tenths, never rounded up.
        {-5.0166667, -0.5, false, "05\xB0" "01'00.0S 000\xB0" "30'00.0E"},
        {-5.0166667, -0.5, true, "05\xB0" "01.0000S 000\xB0" "30.0000E"},
        {0.0, 0.0, true, "00\xB0" "00.0000N 000\xB0" "00.0000W"},
        {12.99999, -179.75, false, "12\xB0" "59'59.9N 179\xB0" "45'00.0E"},
        // The raster viewer's form: three decimals in six characters, the tie away from zero.
        {50.75, 0.75, true, "50\xB0" "45.000N 000\xB0" "45.000W", 3},
        {50.0000375, 0.0000625, true, "50\xB0" "00.002N 000\xB0" "00.004W", 3},
    };
    for (const auto& k : cases)
        EXPECT_EQ(LatLongReadout(k.lat, k.lon, k.decimal, k.decimals), k.text) << k.lat << " " << k.lon;
}

// 9.3e18 lies just past the range of a signed 64-bit integer, and 1e300 far past it. The negated
// position must give the same text with S and E in place of N and W.
TEST(PositionReadout, FarSouthAndEastReadAsFarNorthAndWest) {
    for (double size : {9.3e18, 1e300})
        for (bool decimal : {true, false}) {
            std::string mirrored = LatLongReadout(size, size, decimal);
            mirrored[mirrored.find('N')] = 'S';
            mirrored.back() = 'E';
            EXPECT_EQ(LatLongReadout(-size, -size, decimal), mirrored) << size;
        }
}

class PositionReadoutStore : public StoreTest {};

TEST_F(PositionReadoutStore, FollowsTheMinutesSetting) {
    Store.MinutesDecimal = false;
    EXPECT_EQ(PositionReadout(50.5, 1.25), "50\xB0" "30'00.0N 001\xB0" "15'00.0W");
    Store.MinutesDecimal = true;
    EXPECT_EQ(PositionReadout(50.5, 1.25), "50\xB0" "30.0000N 001\xB0" "15.0000W");
}

TEST_F(PositionReadoutStore, GridFormsTakeTheLongitudeEastPositive) {
    // 52 39'27.2531"N 1 43'4.5177"E, the National Grid's worked example.
    const double lat = 52 + 39 / 60.0 + 27.2531 / 3600, westLong = -(1 + 43 / 60.0 + 4.5177 / 3600);
    Store.GridReadout = true;
    Store.PosnDisplayMode = 0;
    Store.MinutesDecimal = false;
    // In mode 0 with MinutesDecimal off, PositionReadout gives the National Grid easting and
    // northing to the centimetre. With MinutesDecimal on, it gives the lettered reference in whole
    // metres.
    EXPECT_EQ(PositionReadout(lat, westLong), "E651409.90 N313177.27");
    Store.MinutesDecimal = true;
    EXPECT_EQ(PositionReadout(lat, westLong), "TG 51410 13177");

    Store.PosnDisplayMode = 8;
    // Mode 8 gives a UTM zone. 1.1 degrees west falls in zone 30 and 1.1 degrees east in zone 31,
    // and no degree sign appears in this form.
    EXPECT_EQ(PositionReadout(50.8, 1.1).substr(0, 4), "30U ");   // 1.1 W
    EXPECT_EQ(PositionReadout(50.8, -1.1).substr(0, 4), "31U ");  // 1.1 E
    EXPECT_EQ(PositionReadout(50.8, 1.1).find('\xB0'), std::string::npos);

    // With GridReadout off, the position mode is ignored and the latitude and longitude form
    // returns.
    Store.GridReadout = false;
    EXPECT_EQ(PositionReadout(50.5, 1.25), "50\xB0" "30.0000N 001\xB0" "15.0000W");
}
