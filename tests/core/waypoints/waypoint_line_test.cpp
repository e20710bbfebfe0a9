/*
 * These tests cover the fixed-column waypoint line. FormatWaypointLine writes a 29-column name
 * field, then latitude and longitude as hemisphere letter, degrees, minutes and minute decimals:
 * 57 columns in the Standard layout and 51 in the DOS one. ParseWaypointLine reads such a line
 * back; any slice it cannot read, or a coordinate off the globe, counts as zero and sets
 * FormatError. On writing, a position off the globe gives an empty optional, and WaypointLinesText
 * fails as a whole if any of its positions does. The last test writes each position, reads it back
 * and compares within the rounding of each layout's minute decimals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "waypoints/waypoint_line.h"

namespace {
// Columns are 1-based and inclusive, so Cols(line, 30, 42) is substr(29, 13).
std::string Cols(const std::string& line, std::size_t from, std::size_t to) { return line.substr(from - 1, to - from + 1); }
const std::string kName = "Harbour entrance        0501 ";  // 29 characters
}  // namespace

TEST(WaypointLine, StandardLineColumns) {
    std::string line = *FormatWaypointLine(kName, {50.5, -1.5}, TWaypointLayout::Standard);
    // 50.5 degrees is 50 degrees 30 minutes, and a negative longitude is written E. 29 name
    // columns + 13 + 2 blanks + 13 = 57.
    EXPECT_EQ(line, kName + "N 50.30.00000  E001.30.00000");
    EXPECT_EQ(line.size(), 57u);

    // The third row keeps the degrees while the minutes round up: 0.999999999 degree is
    // 59.99999994 minutes, which rounds to 60.00000 at five decimals without carrying into the
    // degrees.
    struct Case {
        double lat, lon;
        const char* latCols;  // 30-42
        const char* lonCols;  // 45-57
    } cases[] = {
        {-(5 + 7.5 / 60), 0.0, "S 05.07.50000", "W000.00.00000"},
        {0.0, -(123 + 45.678 / 60), "N 00.00.00000", "E123.45.67800"},
        {89.999999999, 179.999999999, "N 89.60.00000", "W179.60.00000"},  // minutes round up to 60
    };
    for (const Case& c : cases) {
        std::string l = *FormatWaypointLine(kName, {c.lat, c.lon}, TWaypointLayout::Standard);
        EXPECT_EQ(Cols(l, 30, 42), c.latCols) << c.lat;
        EXPECT_EQ(Cols(l, 43, 44), "  ");
        EXPECT_EQ(Cols(l, 45, 57), c.lonCols) << c.lon;
    }
}

TEST(WaypointLine, ShortNameFieldIsPaddedAndDosLayoutHas51Columns) {
    // The DOS layout keeps two minute decimals: 30.25 minutes becomes 30.25, and a positive
    // longitude is written W. 29 + 10 + 2 + 10 = 51 columns.
    std::string line = *FormatWaypointLine("A", {50 + 30.25 / 60, 1 + 5.5 / 60}, TWaypointLayout::DOS);
    EXPECT_EQ(line, "A" + std::string(28, ' ') + "N 50.30.25  W001.05.50");
    EXPECT_EQ(line.size(), 51u);
}

TEST(WaypointLine, ReadsBothLayoutsAndHemispheres) {
    // S 05.07.50000 reads 5 + 7.5/60 = 5.125 degrees, negated; an E longitude is also negated.
    TWaypointLine s = ParseWaypointLine(kName + "S 05.07.50000  E123.45.67800", TWaypointLayout::Standard);
    EXPECT_EQ(s.Name.str(), kName);
    EXPECT_DOUBLE_EQ(s.Pos.Lat, -5.125);
    EXPECT_DOUBLE_EQ(s.Pos.Long, -(123 + 45.678 / 60));
    EXPECT_FALSE(s.FormatError);

    TWaypointLine d = ParseWaypointLine(kName + "N 50.30.25  W001.05.50", TWaypointLayout::DOS);
    EXPECT_DOUBLE_EQ(d.Pos.Lat, 50 + 30.25 / 60);
    EXPECT_DOUBLE_EQ(d.Pos.Long, 1 + 5.5 / 60);
    EXPECT_FALSE(d.FormatError);

    // Only the capitals S and E turn the sign; 60 minutes read as the next degree.
    TWaypointLine lower = ParseWaypointLine(kName + "s 05.60.00000  e001.00.00000", TWaypointLayout::Standard);
    // Lower-case s keeps the sign positive, and 5 degrees plus 60/60 reads as 6.
    EXPECT_DOUBLE_EQ(lower.Pos.Lat, 6.0);
    EXPECT_DOUBLE_EQ(lower.Pos.Long, 1.0);
}

TEST(WaypointLine, UnreadableSlicesCountAsZeroAndFlagTheLine) {
    // An unreadable slice zeroes its own part while the rest of the line is still read: "5x" loses
    // the degrees, leaving 30 minutes = 0.5, and a blank in the minutes leaves 50.0.
    struct Case {
        std::string line;
        double lat, lon;
        bool error;
    } cases[] = {
        {"", 0, 0, true},                                             // blank line
        {"short name", 0, 0, true},                                   // no positions at all
        {kName + "N 5x.30.00000  W001.30.00000", 0.5, 1.5, true},     // letters in the degrees
        {kName + "N 50.30 00000  W001.30.00000", 50.0, 1.5, true},    // a blank inside the minutes
        {kName + "N 50.30.00000  W001.30.000", 50.5, 1.5, false},     // a cut-short line reads what it has
        // Off the globe: the coordinate counts as 0.
        {kName + "N999.00.00000  W001.30.00000", 0, 1.5, true},
        {kName + "S 90.00.00060  W001.30.00000", 0, 1.5, true},
        {kName + "N 50.30.00000  W180.00.00060", 50.5, 0, true},
        {kName + "N 50.30.00000  E999.30.00000", 50.5, 0, true},
        {kName + "N 50.30.00000  W001.1.0E+005", 50.5, 0, true},
        // The ends of the globe are on it; 60 minutes are the next degree.
        {kName + "S 90.00.00000  E180.00.00000", -90, -180, false},
        {kName + "N 89.60.00000  W179.60.00000", 90, 180, false},
    };
    for (const Case& c : cases) {
        TWaypointLine r = ParseWaypointLine(c.line, TWaypointLayout::Standard);
        EXPECT_NEAR(r.Pos.Lat, c.lat, 1e-12) << c.line;
        EXPECT_NEAR(r.Pos.Long, c.lon, 1e-12) << c.line;
        EXPECT_EQ(r.FormatError, c.error) << c.line;
    }
    // The DOS layout applies the same globe check: 91 degrees of latitude is flagged.
    EXPECT_TRUE(ParseWaypointLine(kName + "N 91.00.00  W001.05.50", TWaypointLayout::DOS).FormatError);
}

TEST(WaypointLine, APositionTheLayoutCannotHoldIsNotWritten) {
    // NaN and infinite values are refused like finite ones past 90 degrees of latitude or 180 of
    // longitude.
    const TLatLong offTheGlobe[] = {
        {90.000001, 0}, {-999.5, 0}, {0, 180.000001}, {0, -1e300}, {std::nan(""), 0}, {0, HUGE_VAL},
    };
    for (TWaypointLayout layout : {TWaypointLayout::Standard, TWaypointLayout::DOS}) {
        for (const TLatLong& p : offTheGlobe) EXPECT_FALSE(FormatWaypointLine(kName, p, layout)) << p.Lat << " " << p.Long;
        // The poles and the 180 meridian are still written, and a name longer than 29 characters
        // does not lengthen the line.
        for (const TLatLong& p : {TLatLong{90, -180}, TLatLong{-90, 180}}) {
            std::optional<std::string> line = FormatWaypointLine(kName + "and more", p, layout);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->size(), layout == TWaypointLayout::Standard ? 57u : 51u);
        }
    }
    // The arrays are used from index 1. A count of 1 gives one 57-column line plus two end-of-line
    // characters (59), while a count of 2 takes in latitude 95 and the whole text is refused.
    FixedArray<TLatLong, 3> pos;
    FixedArray<TWaypointName, 3> names;
    pos[1] = {50, 1};
    pos[2] = {95, 1};
    EXPECT_EQ(WaypointLinesText(pos, names, 1, TWaypointLayout::Standard)->size(), 59u);
    EXPECT_FALSE(WaypointLinesText(pos, names, 2, TWaypointLayout::Standard));
}

TEST(WaypointLine, WritingAndReadingBackKeepsThePosition) {
    const TLatLong positions[] = {{50.123456789, -1.987654321}, {-33.85, 151.2167}, {0.0001, -0.0001}, {-89.5, 179.99}};
    for (TWaypointLayout layout : {TWaypointLayout::Standard, TWaypointLayout::DOS}) {
        // The tolerance is half a unit of the last minute decimal (0.000005 or 0.005 minutes),
        // converted to degrees, plus 1e-12 for floating error.
        double tolerance = (layout == TWaypointLayout::Standard ? 0.000005 : 0.005) / 60 + 1e-12;
        for (const TLatLong& p : positions) {
            TWaypointLine r = ParseWaypointLine(*FormatWaypointLine(kName, p, layout), layout);
            EXPECT_FALSE(r.FormatError);
            EXPECT_EQ(r.Name.str(), kName);
            EXPECT_NEAR(r.Pos.Lat, p.Lat, tolerance);
            EXPECT_NEAR(r.Pos.Long, p.Long, tolerance);
        }
    }
}
