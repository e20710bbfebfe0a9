#include <gtest/gtest.h>

#include "base/text.h"

// Fields as the NMEA sentences, the AIS logs and MapSource's exports hold them: untrimmed, the
// last running to the line's end (an NMEA checksum stays part of it), empty past the last.
TEST(TextHelpers, FieldsBetweenSeparators) {
    struct Case {
        const char* line;
        int n;
        const char* tab;    // GetTabField
        const char* comma;  // CommaField
    } cases[] = {
        {"Trackpoint\tN51 28.123 W0 12.345\t01/06/24 09:15:00 \t2 m", 0, "Trackpoint",
         "Trackpoint\tN51 28.123 W0 12.345\t01/06/24 09:15:00 \t2 m"},
        {"Trackpoint\tN51 28.123 W0 12.345\t01/06/24 09:15:00 \t2 m", 2, "01/06/24 09:15:00 ", ""},
        {"a\tb\tc", 1, "b", ""},
        {"a\tb\tc", 3, "", ""},
        {"a\t\tc", 1, "", ""},
        {"a\t", 1, "", ""},
        {"", 0, "", ""},
        {"", 4, "", ""},
        {"!AIVDM,2,1,7,A,55?Mb, 0*1C", 0, "!AIVDM,2,1,7,A,55?Mb, 0*1C", "!AIVDM"},
        {"!AIVDM,2,1,7,A,55?Mb, 0*1C", 3, "", "7"},
        {"!AIVDM,2,1,7,A,55?Mb, 0*1C", 6, "", " 0*1C"},
        {"!AIVDM,2,1,7,A,55?Mb, 0*1C", 7, "", ""},
        {"$GPXXX,one,,three*3F", 2, "", ""},
        {"$GPXXX,one,,three*3F", 12, "", ""},
        {" a , b", 1, "", " b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTabField(c.line, c.n), c.tab) << c.line << " " << c.n;
        EXPECT_EQ(CommaField(c.line, c.n), c.comma) << c.line << " " << c.n;
    }
}

// Only A to Z and 0 to 9 count, whatever the locale: code page 1252's other letters and
// digits (é, ², ½) are left as they are.
TEST(TextHelpers, LettersDigitsAndBlanksOfAsciiOnly) {
    EXPECT_EQ(Upper('a'), 'A');
    EXPECT_EQ(Upper('z'), 'Z');
    EXPECT_EQ(Lower('A'), 'a');
    EXPECT_EQ(Lower('Z'), 'z');
    for (char c : {'@', '[', '`', '{', '1', '\xE9', '\xC9'}) {
        EXPECT_EQ(Upper(c), c);
        EXPECT_EQ(Lower(c), c);
    }
    EXPECT_TRUE(SameIgnoringCase("WGS84", "wgs84"));
    EXPECT_TRUE(SameIgnoringCase("", ""));
    EXPECT_FALSE(SameIgnoringCase("Time", "Times"));
    EXPECT_FALSE(SameIgnoringCase("\xE9t\xE9", "\xC9T\xC9"));
    EXPECT_FALSE(SameIgnoringCase("@", "`"));

    EXPECT_TRUE(IsDigit('0') && IsDigit('9'));
    EXPECT_FALSE(IsDigit('/') || IsDigit(':') || IsDigit('\xB2'));
    EXPECT_TRUE(AllDigits("0123456789"));
    EXPECT_FALSE(AllDigits(""));
    EXPECT_FALSE(AllDigits("12 "));

    EXPECT_EQ(Trim("  WGS 84  "), "WGS 84");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\tx\t"), "\tx\t");
    EXPECT_EQ(Trim("\t x \r\n", " \t\r\n"), "x");
    EXPECT_EQ(TrimLeft("  x  "), "x  ");
    EXPECT_EQ(TrimRight("  x  "), "  x");
}
