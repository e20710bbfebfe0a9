/*
 * Tests the two template expanders, which turn "@" codes into text from Store and Settings.
 * ExpandLogTemplate gives the log form and ExpandNmeaTemplate the sent form. The tests also cover
 * NmeaChecksum and MarkText. The fixture sets a last fix, a present position, an active waypoint
 * and the text fields. A table runs each code through both expanders, and later tests cover datum
 * offsets, impossible positions, empty fields and where checksums start. A model checks long
 * generated templates against their expected checksums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geo/measuring.h"
#include "nmea/templates.h"
#include "test_support.h"

namespace {

TFix MakeFix(double lat, double lon) {
    TFix f;
    // The conversion result is dereferenced directly, so these inputs are assumed to convert.
    f.Lat = *DoubleToReal48(lat);
    f.Long = *DoubleToReal48(lon);
    return f;
}

class Templates : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Last fix 50°30.1234'N 1°05.5'W; the present position in the same quarter.
        Store.FixCount = 2;
        Store.FixLog.Fix[1] = MakeFix(10, 10);
        // With FixCount 2 this is the last fix, the one that @p, @P and @y print.
        Store.FixLog.Fix[2] = MakeFix(50 + 30.1234 / 60, 1 + 5.5 / 60);
        Store.PresentLat = 50.5;
        Store.PresentLong = 1.1;
        Store.RouteCount = 2;
        Store.ActiveWP = 2;
        Store.RouteWP[2] = {50.25, -1.75};
        Store.FixSource = "$GPRMC";
        Store.GpsQuality = "2";
        Store.GpsSatellites = "07";
        Store.ComField[0] = "zero";
        Store.ComField[9] = "nine";
        Store.FixTimeText = "123456";
        Store.FixNumber = 42;
        Store.LogDate = "15-12-26";
        Store.PosnText = "50 30.12N";
        Store.TripDistance = 12.3456;
        Store.TripLastLeg = 0.12344;
        Store.BearingText = "049";
        Store.BearingToWPTrue = 49;
        Store.MagVariation = -4;
        Store.CogText = "045";
        Store.CogMagText = "041";
        Store.HtsText = "047";
        Store.TtgText = " 1 Hr 30.0 Min";
        Store.VmgText = "5.20 Kn";
        Store.SogText = "6.10";
        Store.RangeText = "2.35 Nm ";
        Store.XTE = -0.5;
        Store.XteText = "0.50,R,";
        Store.ToWPName = "St. Mary's Church   ";
        Store.FromWPName = "Nab Tower";
        Settings.WPName = "St. Mary's              ";  // the list shows 24 characters
        Store.TowText[1] = {"T1 lat", "T1 long"};
        Store.TowText[2] = {"L lat", "L long"};
        Store.TowText[3] = {"R lat", "R long"};
        Store.TowPoints[5] = {50.75, 1.5, 0};
    }
};

// In the NMEA form blanks become "0" and "|" a blank, names shrink to six capitals, and "@e"
// appends a checksum. Some codes differ by form: @l is the last leg (0.12344 to 0.1234) in the log
// but CRLF when sent, and @& prints only in the log. Unknown codes and a trailing "@" expand to
// nothing.
TEST_F(Templates, CodeTableOfBothExpanders) {
    struct Case { const char* templ; const char* log; const char* nmea; };
    const Case cases[] = {
        {"@p:3", "5030.123,N,00105.500,W", "5030.123,N,00105.500,W"},
        {"@P", "5030.12,N,00105.50,W", "5030.12,N,00105.50,W"},
        {"@~:x", "50015,N,001045,E", "50015,N,001045,E"},
        {"@~:4", "5015.0000,N,00145.0000,E", "5015.0000,N,00145.0000,E"},
        {"@>", "5045.00,N,00130.00,W", "5045.00,N,00130.00,W"},
        {"$A|B@E", "$A|B", "$A B*23"},
        {"@w", "St. Mary's", "ST__MA"},
        {"@<", "", "NAB_TO"},
        {"@r", "2.35 Nm ", "2.35"},
        {"@v", "5.20 Kn", "5.20"},
        {"a@@b@,c@zd", "abcd", "abcd"},
        {"abc@", "abc", "abc"},
        {"a b|c", "a b|c", "a0b c"},
        {"@#", "2", "2"},
        {"@$", "$GPRMC", "$GPRMC"},
        {"@&", "12.35", ""},
        {"@+@[@]", "T:T1 lat:T1 longL:L lat:L longR:R lat:R long", "T:T10lat:T10longL:L0lat:L0longR:R0lat:R0long"},
        {"@0@9", "zeronine", "zeronine"},
        {"@a", "", "004,W"},
        {"@b", "049", "049"},
        {"@c/@c^", "045/041", "045/041"},
        {"@d", "15-12-26", "151226"},
        {"@d:", "15-12-26:", "15,12,2026"},
        {"@d/", "15-12-26/", "15/12/26"},
        {"@f", "00042", "00042"},
        {"@g", " 1 Hr 30.0 Min", "010Hr030.00Min"},
        {"@h", "047", "047"},
        {"@l", "0.1234", "\r\n"},
        {"@o@u", "50 30.12N50 30.12N", "50030.12N50030.12N"},
        {"@q", "2-07", "2-07"},
        {"@s", "6.10", "6.10"},
        {"@t", "123456", "123456"},
        {"@t:", "123456:", "10:30:00"},
        {"@x", "-0.50", "0.50,R,N"},
        {"@y", "50.50205667:-1.09166667", "50.50205667,-1.09166667"},
        {"@^", "", "045"},
        {"@m", "", ""},
    };
    for (const auto& c : cases) {
        // The template is streamed with each failure so that a failing row can be identified.
        EXPECT_EQ(ExpandLogTemplate(c.templ), c.log) << c.templ;
        EXPECT_EQ(ExpandNmeaTemplate(c.templ), c.nmea) << c.templ;
    }
}

TEST_F(Templates, LastFixInTheChartDatumWithLettersFromThePresentPosition) {
    Store.LatOffset = 0.001;
    Store.LongOffset = -0.002;
    // The fix is north-west, the present position south-east of the offsets: the letters follow
    // the present position, the figures the fix.
    Store.PresentLat = -10;
    Store.PresentLong = -20;
    // The log keeps the fix figures, while the sent form adds the offsets: 0.001° is 0.06', so
    // 30.1234' becomes 30.1834', and 0.002° is 0.12', so 05.5' becomes 05.62'.
    EXPECT_EQ(ExpandLogTemplate("@p:4"), "5030.1234,S,00105.5000,E");
    EXPECT_EQ(ExpandNmeaTemplate("@p:4"), "5030.1834,S,00105.6200,E");
    // In decimal degrees the offsets are added as they stand: 50.50205667 + 0.001 and -1.09166667
    // - 0.002.
    EXPECT_EQ(ExpandLogTemplate("@y"), "50.50305667:-1.09366667");
    // At the offsets themselves the letters are N and W.
    Store.PresentLat = 0.001;
    Store.PresentLong = 0.002;
    EXPECT_EQ(ExpandLogTemplate("@p:1"), "5030.1,N,00105.5,W");
    // The tow position goes back to the GPS datum, its letters from the chart datum.
    Store.TowPoints[5] = {0.0005, -0.001, 0};
    EXPECT_EQ(ExpandLogTemplate("@>:3"), "0000.030,N,00000.180,E");
}

TEST_F(Templates, PositionBeyondEveryWholeNumberOfDegreesStillGivesItsField) {
    // A position of no earthly size (a damaged file) expands to the field's 33 characters at
    // most, with no overflow on the way.
    for (double x : {-1e30, 1e30, -9.3e18}) {
        Store.RouteWP[2] = {x, x};
        EXPECT_LE(ExpandLogTemplate("@~:3").size(), 33u) << x;
    }
}

TEST_F(Templates, PositionCodesWithNothingToPrint) {
    Store.ActiveWP = 0;
    // With no active waypoint @~ expands to nothing while the surrounding text stays.
    EXPECT_EQ(ExpandLogTemplate("$ECWPL,@~:3,"), "$ECWPL,,");
    Store.FixCount = 0;
    // With no fixes both position codes are empty in both forms.
    EXPECT_EQ(ExpandLogTemplate("<@p:3|@y>"), "<|>");
    EXPECT_EQ(ExpandNmeaTemplate("<@p@y>"), "<>");
}

TEST_F(Templates, FixNumberIsAnUnsignedSixteenBitCount) {
    Store.FixNumber = 70000;
    // 70000 wraps to 70000 - 65536 = 4464 and is padded to five digits.
    EXPECT_EQ(ExpandLogTemplate("@F"), "04464");
}

TEST_F(Templates, ChecksumCoversTheSentenceAsSent) {
    // A code's own "$" does not start the checksum; the template's last one does.
    EXPECT_EQ(ExpandNmeaTemplate("$ECX@$,1@e"), "$ECX$GPRMC,1" + NmeaChecksum("ECX$GPRMC,1", 1));
    // Blanks become zeros before the checksum is taken.
    EXPECT_EQ(ExpandNmeaTemplate("$ECXTE,A,A,0.12,L,N,A@e@l"), "$ECXTE,A,A,0.12,L,N,A*11\r\n");
    EXPECT_EQ(ExpandNmeaTemplate("$A B@e"), "$A0B*33");
    // Without a "$" the whole text counts; two sentences each take their own.
    EXPECT_EQ(ExpandNmeaTemplate("AB@e"), "AB*03");
    EXPECT_EQ(ExpandNmeaTemplate("$A@e@l$B@e"), "$A*41\r\n$B*42");
    // A second "@E" after the same "$" covers the first checksum too.
    EXPECT_EQ(ExpandNmeaTemplate("$A@e@e"), "$A*41" + NmeaChecksum("A*41", 1));
}

TEST_F(Templates, EveryChecksumCoversItsOwnSentenceHoweverManyThereAre) {
    // What each piece of a template sends. A checksum sums what was sent since the template's
    // last "$", earlier checksums included, or since the start when there was none.
    enum class TKind { Dollar, Checksum, Text };
    struct Piece {
        const char* Template;
        const char* Sent;
        TKind Kind;
    };
    const Piece pieces[] = {
        {"$", "$", TKind::Dollar},         {"@e", "", TKind::Checksum},    {"@E", "", TKind::Checksum},
        {"EC,A B", "EC,A0B", TKind::Text}, {"|", " ", TKind::Text},       {"@$", "$GPRMC", TKind::Text},
        {"@l", "\r\n", TKind::Text},       {"@@*", "*", TKind::Text},
    };
    struct Expansion {
        std::string Template, Sent;
    };
    // Gives the text each piece list should produce. A "$" is sent but resets the running XOR
    // without entering it, and each checksum's "*HH" is itself XORed in, so later checksums cover
    // it.
    auto expansion = [&](const std::vector<std::size_t>& which) {
        Expansion e;
        unsigned char sum = 0;
        auto send = [&](const std::string& s) {
            for (char c : s) sum ^= static_cast<unsigned char>(c);
            e.Sent += s;
        };
        for (std::size_t i : which) {
            const Piece& p = pieces[i];
            e.Template += p.Template;
            if (p.Kind == TKind::Dollar) {
                e.Sent += "$";
                sum = 0;
            } else if (p.Kind == TKind::Checksum) {
                static const char kHex[] = "0123456789ABCDEF";
                send(std::string{'*', kHex[sum >> 4], kHex[sum & 15]});
            } else {
                send(p.Sent);
            }
        }
        return e;
    };
    // Appends part to head times times, so calls can nest to build a prefix and then a repeat.
    auto repeat = [](std::vector<std::size_t> part, std::size_t times, std::vector<std::size_t> head = {}) {
        for (std::size_t t = 0; t < times; ++t) head.insert(head.end(), part.begin(), part.end());
        return head;
    };
    // A fixed seed keeps the mixed case the same on every run.
    std::mt19937 random(39);
    std::vector<std::size_t> mixed(20000);
    for (std::size_t& i : mixed) i = random() % std::size(pieces);
    const std::pair<const char*, std::vector<std::size_t>> cases[] = {
        {"one sentence of 50,000 checksums", repeat({1}, 50000, {0})},
        {"5,000 sentences", repeat({0, 3, 4, 3, 1, 6}, 5000)},
        {"checksums before any dollar, then after many", repeat({2, 3}, 1000, repeat({0}, 1000, repeat({1}, 1000)))},
        {"all pieces mixed", mixed},
    };
    for (const auto& [name, which] : cases) {
        SCOPED_TRACE(name);
        const Expansion want = expansion(which);
        const std::string sent = ExpandNmeaTemplate(want.Template);
        // Sizes are asserted first because std::mismatch with three iterators reads want.Sent for
        // the whole length of sent.
        ASSERT_EQ(sent.size(), want.Sent.size());
        const auto differ = std::mismatch(sent.begin(), sent.end(), want.Sent.begin());
        EXPECT_TRUE(differ.first == sent.end()) << "first difference at " << differ.first - sent.begin();
    }
}

TEST(NmeaChecksum, OfRealSentences) {
    EXPECT_EQ(NmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 2), "*47");
    EXPECT_EQ(NmeaChecksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", 2), "*6A");
    EXPECT_EQ(NmeaChecksum("$ECHSC,356.8,T,352.8,M", 2), "*43");
    // With only "$" nothing is summed, which gives *00.
    EXPECT_EQ(NmeaChecksum("$", 2), "*00");
}

TEST_F(Templates, MeasuringText) {
    Store.MarkOn = true;
    Store.DistUnitFactor = 1.0;
    Store.CosLat = 0.5;
    Store.MarkLat = Store.PresentLat = 50;
    Store.MarkLong = Store.PresentLong = 1;
    // With the cursor on the mark the distance is 0 and the bearings fall to 270 To and 90 From.
    EXPECT_EQ(MarkText(), "0.0000 Nm  Bearing 270\xB0T To  90\xB0T From");
    // The cursor due north of the mark.
    Store.PresentLat = 50.1;
    // 0.1° of latitude is 6 Nm, and the same range is left in Store.RangeToWP.
    EXPECT_EQ(MarkText(), "6.0000 Nm  Bearing 180\xB0T To   0\xB0T From");
    EXPECT_NEAR(Store.RangeToWP, 6.0, 1e-9);
    Store.MarkTotalDist = 3.5;
    Store.DistUnitFactor = 1.852;
    // 6 × 1.852 gives 11.1120 Km. The total distance is printed as stored, so 3.5 appears as
    // 3.50Km.
    EXPECT_EQ(MarkText(), "11.1120 Km  Bearing 180\xB0T To   0\xB0T From. Total Distance 3.50Km  ");
    EXPECT_EQ(ExpandLogTemplate("@m"), MarkText());
    Store.MarkOn = false;
    // With the mark off, @m sends nothing.
    EXPECT_EQ(ExpandNmeaTemplate("@m"), "");
}

}  // namespace
