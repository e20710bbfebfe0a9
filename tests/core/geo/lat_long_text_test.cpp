/*
 * Tests the fixed-column text form of positions. FormatLatLong writes degrees, a degree sign,
 * minutes to five decimals and a hemisphere letter, and ParseLatLong reads that text back. Other
 * helpers read a leading number, fill out partly typed text, add separators while typing, and
 * judge whether a text fits the columns and range the files hold. Longitude is west positive: a
 * negative value prints E, and E parses negative. The helper D puts the code page 1252 degree byte
 * in place of every '~' in a case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geo/lat_long_text.h"
#include "base/numbers.h"

namespace {
// The degree sign of code page 1252, spelt out so the cases read as the fields show them.
std::string D(std::string text) {
    // Each pass replaces the first remaining '~', and the loop stops when find returns npos.
    for (std::size_t at; (at = text.find('~')) != std::string::npos;) text[at] = '\xB0';
    return text;
}
}  // namespace

// Latitude is held to 84N and 80S, so 86 prints as 84 and -85 as 80. Zero latitude prints N and
// zero longitude prints W. 59.999996 minutes round to 60.00000 and stay in the minutes field, so
// 50 degrees does not become 51.
TEST(LatLongText, FormatsBothHemispheresAndHoldsTheLatitude) {
    struct Case { double lat, lon; const char* latText; const char* longText; };
    const Case cases[] = {
        {50.5, -1.25, "50~30.00000N", "001~15.00000E"},
        {-0.5, 0, "00~30.00000S", "000~00.00000W"},
        {86, 10, "84~00.00000N", "010~00.00000W"},
        {-85, 123.75, "80~00.00000S", "123~45.00000W"},
        // Minutes round at five decimals without a carry into the degrees.
        {50 + 59.999996 / 60, 0, "50~60.00000N", "000~00.00000W"},
    };
    for (const auto& c : cases) {
        TLatLongText t = FormatLatLong(c.lat, c.lon);
        EXPECT_EQ(t.Lat, D(c.latText)) << c.lat;
        EXPECT_EQ(t.Long, D(c.longText)) << c.lon;
    }
}

// Parsing also clamps to 84N and 80S and accepts lower-case letters. Sixty minutes add a degree,
// so 50 degrees 60 minutes gives 51. In "5x~3x.00000N" the degrees read 5 and the minutes 3,
// giving 5.05. In "0a1~15b00000W" they read 0 and 15, giving 0.25.
TEST(LatLongText, ParsesSlicesLettersAndLimits) {
    struct Case { const char* latText; const char* longText; double lat, lon; };
    const Case cases[] = {
        {"50~30.00000N", "001~15.00000E", 50.5, -1.25},
        {"50~30.00000s", "001~15.00000e", -50.5, -1.25},
        {"50~30.00000S", "001~15.00000W", -50.5, 1.25},
        {"89~00.00000N", "000~00.00000W", 84, 0},
        {"89~00.00000S", "000~00.00000W", -80, 0},
        {"50~60.00000N", "000~00.00000W", 51, 0},
        // Slices read up to what cannot continue a number, empty ones are 0.
        {"5x~3x.00000N", "0a1~15b00000W", 5.05, 0.25},
        {"", "", 0, 0},
        {"50", "001~1", 50, 1 + 1.0 / 60},
        {"  ~ 6.5    N", "   ~ 6.5    E", 6.5 / 60, -6.5 / 60},
    };
    for (const auto& c : cases) {
        TLatLong p = ParseLatLong(D(c.latText), D(c.longText));
        EXPECT_NEAR(p.Lat, c.lat, 1e-12) << c.latText;
        EXPECT_NEAR(p.Long, c.lon, 1e-12) << c.longText;
    }
}

// Five decimals of a minute are 1/6000000 of a degree, so half a step is about 8.3e-8. That is
// within the 1e-7 tolerance.
TEST(LatLongText, TextsReadBackAsTheyWereWritten) {
    for (double lat : {-79.99, -0.01, 0.0, 12.345678, 50.125, 83.9})
        for (double lon : {-179.5, -1.0 / 60, 0.0, 4.000001, 179.999}) {
            TLatLongText t = FormatLatLong(lat, lon);
            TLatLong p = ParseLatLong(t.Lat, t.Long);
            EXPECT_NEAR(p.Lat, lat, 1e-7) << t.Lat;
            EXPECT_NEAR(p.Long, lon, 1e-7) << t.Long;
        }
}

// The read takes an optional sign, digits and one point. It takes an exponent only when digits
// follow it, so "15E" and "15E+" give 15 while "1e3" gives 1000. It stops at the first character
// that cannot continue the number, and an overflowing value such as "1e999" gives 0.
TEST(LatLongText, LeadingNumberReadsWhatItCan) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"", 0},       {"   ", 0},       {"12", 12},        {"  07.25", 7.25}, {"7.25N", 7.25}, {"-3.5", -3.5},
        {"+2", 2},     {".5", 0.5},      {"5.", 5},         {"-", 0},          {"x1", 0},       {"1.2.3", 1.2},
        {"15E", 15},   {"15E+", 15},     {"1e3", 1000},     {"2E-1x", 0.2},    {"1 2", 1},      {"1e999", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// Minutes are padded to five decimals and the letter stays last. Text already longer than five
// decimals is left as it is. An empty field becomes the zero position.
TEST(LatLongText, NormalisingFillsTheMinutesAndKeepsTheLetterLast) {
    struct Case { TLatLongField field; const char* text; const char* normalised; };
    const auto lat = TLatLongField::Latitude, lon = TLatLongField::Longitude;
    const Case cases[] = {
        {lat, "", "00~00.00000N"},
        {lon, "", "00~000.00000W"},
        {lat, "50~7.25N", "50~7.250000N"},
        {lat, "50~07N", "50~07.00000N"},
        {lon, "001~15E", "001~15.00000E"},
        {lon, "001~15.5W", "001~15.50000W"},
        {lat, "50~07.25000N", "50~07.25000N"},
        {lon, "001~30.00000W", "001~30.00000W"},
        {lon, "001~30.0000W", "001~30.00000W"},
        {lat, "50~07.250000N", "50~07.250000N"},
        {lat, "50~07", "50~0.0000007"},  // the last character typed is taken as the letter
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseLatLongText(D(c.text), c.field), D(c.normalised)) << c.text;
    // Normalised texts parse to the positions they were typed for: 50 degrees 7 minutes north, and
    // 1.25 degrees east as -1.25.
    TLatLong p = ParseLatLong(NormaliseLatLongText(D("50~07N"), lat), NormaliseLatLongText(D("001~15E"), lon));
    EXPECT_NEAR(p.Lat, 50 + 7.0 / 60, 1e-12);
    EXPECT_NEAR(p.Long, -1.25, 1e-12);
}

// A degree sign is added after two latitude digits or three longitude digits, and a point after
// two minute digits. Shorter entries and empty text pass through unchanged.
TEST(LatLongText, TypingAidsAddTheDegreeSignAndThePoint) {
    struct Case { TLatLongField field; const char* typed; const char* shown; };
    const auto lat = TLatLongField::Latitude, lon = TLatLongField::Longitude;
    const Case cases[] = {
        {lat, "5", "5"},       {lat, "50", "50~"},       {lat, "50~0", "50~0"},   {lat, "50~07", "50~07."},
        {lat, "50~07.2", "50~07.2"}, {lon, "00", "00"}, {lon, "001", "001~"},    {lon, "001~1", "001~1"},
        {lon, "001~15", "001~15."},  {lon, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LatLongTypingAid(D(c.typed), c.field), D(c.shown)) << c.typed;
}

// 999.99 degrees is 999 degrees 59.4 minutes and still fits. Values of 1000 degrees or more,
// infinity and NaN print as asterisks of the same width, and LatLongTextFault rejects that text.
TEST(LatLongText, ATextNeverWidensPastItsColumns) {
    const struct {
        double lon;
        const char* text;
        bool readsBack;
    } cases[] = {
        {999.99, "999~59.40000W", true},
        {-1000.66, "***~**.*****E", false},  // 1000 degrees would read back as 100
        {1e300, "***~**.*****W", false},
        {std::nan(""), "***~**.*****E", false},
    };
    for (const auto& c : cases) {
        const TLatLongText t = FormatLatLong(50, c.lon);
        EXPECT_EQ(t.Long, D(c.text)) << c.lon;
        EXPECT_EQ(LatLongTextFault(t.Long, TLatLongField::Longitude, false).empty(), c.readsBack) << c.lon;
    }
}

// onGlobe adds the 180-degree limit on top of the column checks. Those checks require the degree
// sign in its column, a single point, plain digits in the minutes and N or S, or W or E, last. An
// empty result means the text is accepted; otherwise the result is the message shown.
TEST(LatLongText, APositionTheFilesCannotHoldIsRefusedAsTyped) {
    const TLatLongField lat = TLatLongField::Latitude, lon = TLatLongField::Longitude;
    const struct {
        const char* text;
        TLatLongField field;
        bool onGlobe;  // the waypoint editor's rule
        bool taken;
    } cases[] = {
        {"50~07.25000N", lat, true, true},
        {"50~07.25000s", lat, true, true},
        {"50~7.25N", lat, true, true},             // filled out to its columns first
        {"", lat, true, true},                      // the zero position
        {"00~000.00000W", lon, true, true},         // the zero position's own text
        {"001~30.00000W", lon, true, true},
        {"180~00.00000E", lon, true, true},
        {"180~00.00001E", lon, true, false},        // beyond 180 degrees: no waypoint file holds it
        {"200~00.00000W", lon, true, false},
        {"200~00.00000W", lon, false, true},        // a chartlet corner may lie there
        {"999~59.99999W", lon, false, true},
        {"1000~39.99999W", lon, false, false},      // wider than its columns
        {"50~07.250000N", lat, true, false},
        {"001~1e1.0000W", lon, false, false},       // an exponent in the minutes
        {"001~-1.00000W", lon, false, false},
        {"-01~00.00000W", lon, false, false},
        {"5~17.25000N", lat, true, false},          // the degree sign out of its column
        {"50~07.25000X", lat, true, false},
        {"001~30.00000N", lon, true, false},
        {"50~07.2.5000N", lat, true, false},
        {"***~**.*****W", lon, false, false},
    };
    for (const auto& c : cases) {
        const std::string fault = LatLongTextFault(D(c.text), c.field, c.onGlobe);
        EXPECT_EQ(fault.empty(), c.taken) << c.text << ": " << fault;
    }
    EXPECT_EQ(LatLongTextFault(D("50~07.25000X"), lat, true), D("Invalid Latitude 50~07.25000X - type dd~mm.mmmmm and N or S"));
    EXPECT_EQ(LatLongTextFault(D("001~1e1.0000W"), lon, true),
              D("Invalid Longitude 001~1e1.0000W - type ddd~mm.mmmmm and W or E"));
    EXPECT_EQ(LatLongTextFault(D("200~00.00000W"), lon, true),
              D("Longitude 200~00.00000W is beyond 180~ - type at most 180~00.00000"));
}
