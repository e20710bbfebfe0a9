#include <gtest/gtest.h>

#include "ais/ais_log.h"
#include "ais/ais_targets.h"
#include "base/files.h"
#include "nav/fix_cycle.h"
#include "nmea/nmea_input.h"
#include "test_support.h"
#include "logs/text_log.h"

namespace {

class NmeaInputTest : public StoreTest {
protected:
    // Parses s as the fix timer hands it over: the tag is its first six characters.
    bool Parse(const std::string& s) {
        Store.NmeaSentence = s;
        indicator = {};
        return ParseNmeaSentence(std::string_view(s).substr(0, 6), indicator);
    }
    TGpsIndicator indicator;
};

struct ParseCase {
    const char* Sentence;
    bool Valid;
    double Lat, Long;
    const char* Time;
    const char* Quality;
    const char* Satellites;
    double Hdop, PositionError;
    const char* Caption;
    std::optional<TColor> Colour;
    std::optional<std::string> Hint;
};

TEST_F(NmeaInputTest, PositionSentencesGiveThePositionAndItsCompanions) {
    const ParseCase cases[] = {
        // Hemispheres: south and east turn the sign; longitude is west-positive.
        {"$GPRMC,123519,A,5130.1234,S,00012.5000,E,022.4,084.4,230394,003.1,W*6A", true, -51.50205666666667,
         -0.20833333333333334, "123519", "1", "", 0, 0, "GPS", clLime, "GPS Position|"},
        // Status V still gives the position, but not a valid one.
        {"$GPRMC,123520.50,V,5030.0000,N,00115.0000,W,,,230394,,*00", false, 50.5, 1.25, "123520.50", "0", "", 0, 0,
         "GPS", clRed, "No GPS Position|"},
        {"$GPRMC,123521,X,,,,,,,,,", false, 0, 0, "123521", "", "", 0, 0, "", std::nullopt, std::nullopt},
        // HDOP to position error: 10 x for GPS, 1.6 x for differential, none otherwise.
        {"$GPGGA,101500,5030.000,N,00115.000,E,1,08,1.5,12.0,M,47.0,M,,*47", true, 50.5, -1.25, "101500", "1", "08",
         1.5, 15, "GPS", clLime, "GPS Position|"},
        {"$GPGGA,101501,5030.000,N,00115.000,W,2,09,1.5,12.0,M,47.0,M,,*47", true, 50.5, 1.25, "101501", "2", "09",
         1.5, 2.4, "DGPS", clLime, "Differential GPS Position|"},
        {"$GPGGA,101502,5030.000,N,00115.000,W,0,00,1.5,,M,,M,,*47", false, 50.5, 1.25, "101502", "0", "00", 1.5, 0,
         "GPS", clRed, std::nullopt},
        {"$GPGGA,101503,5030.000,N,00115.000,W,6,04,1.5,,M,,M,,*47", false, 50.5, 1.25, "101503", "", "04", 1.5, 0, "",
         std::nullopt, std::nullopt},
        // Satellites are cut to 8 characters.
        {"$GPGGA,101504,5030.000,N,00115.000,W,1,123456789,2.0,,M,,M,,*47", true, 50.5, 1.25, "101504", "1",
         "12345678", 2.0, 20, "GPS", clLime, "GPS Position|"},
        // The monitor sentence of AIS monitor mode.
        {"$TWGGA,103000,5030.000,N,00115.000,W,5,07,0.0,0.0,M,,0000*MON", true, 50.5, 1.25, "103000", "5", "07", 0, 0,
         "MON", clLime, "Live AIS Monitor mode|"},
        // The combined sentence: quality 4 reports DGPSF but counts as differential.
        {"$PTCOM,101505,5030.000,N,00115.000,W,4,10,a,b,c,d,e,f,g,h,1.5,z", true, 50.5, 1.25, "101505", "2", "10", 1.5,
         2.4, "DGPSF", clLime, "Trimble Differential GPS Position|"},
        {"$PTCOM,101506,5030.000,N,00115.000,W,3,10,,,,,,,,,2.0,", true, 50.5, 1.25, "101506", "3", "10", 2.0, 0,
         "DGPSX", clLime, "Trimble Differential GPS Position|"},
        // An event mark is valid whatever its quality says.
        {"$PTCOM,000000,5030.000,N,00115.000,W,0,10,,,,,,,,,2.0,", true, 50.5, 1.25, "000000", "0", "10", 2.0, 0,
         "GPS", clRed, "No GPS Position|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sentence);
        ASSERT_TRUE(Parse(c.Sentence));
        EXPECT_EQ(Store.PositionValid, c.Valid);
        EXPECT_NEAR(Store.GpsLat, c.Lat, 1e-12);
        EXPECT_NEAR(Store.GpsLong, c.Long, 1e-12);
        EXPECT_EQ(Store.GpsTimeText, c.Time);
        EXPECT_EQ(Store.GpsQuality, c.Quality);
        EXPECT_EQ(Store.GpsSatellites, c.Satellites);
        EXPECT_DOUBLE_EQ(Store.GpsHdop, c.Hdop);
        EXPECT_DOUBLE_EQ(Store.PositionError, c.PositionError);
        EXPECT_EQ(indicator.Caption, c.Caption);
        EXPECT_EQ(indicator.FontColor, c.Colour);
        EXPECT_EQ(indicator.Hint, c.Hint);
    }
}

TEST_F(NmeaInputTest, VariationIsRoundedToWholeDegreesWestNegative) {
    const std::pair<const char*, int> cases[] = {
        {"3.5,W", -4}, {"2.5,E", 2}, {"2.5,W", -2}, {"0.4,E", 0}, {"12.6,", 13}, {",", 0},
    };
    for (const auto& [fields, variation] : cases) {
        Store.MagVariation = 99;
        ASSERT_TRUE(Parse(std::string("$GPRMC,1,A,5030.0,N,00115.0,W,0,0,010125,") + fields + "*00")) << fields;
        EXPECT_EQ(Store.MagVariation, variation) << fields;
    }
}

TEST_F(NmeaInputTest, CombinedSentenceFillsTheExtraFields) {
    ASSERT_TRUE(Parse("$PTCOM,101505,5030.000,N,00115.000,W,1,10,f8,f9,f10,f11,f12,f13,f14,f15,1.5,"
                      "f17-is-longer-than-thirty-three-characters"));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Store.ComField[i].str(), "f" + std::to_string(7 + i));
    EXPECT_EQ(Store.ComField[9], "1.5");
    EXPECT_EQ(Store.ComField[0], "f17-is-longer-than-thirty-three-c");
    EXPECT_DOUBLE_EQ(Store.PositionError, 15);
}

TEST_F(NmeaInputTest, OnlyACombinedEventSentenceLeavesTheEventFlagSet) {
    const char* event = "$PTCOM,000000,5030.000,N,00115.000,W,1,10,,,,,,,,,2.0,";
    ASSERT_TRUE(Parse(event));
    EXPECT_TRUE(Store.EventSentence);
    for (const char* next : {"$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,,M,,M,,*47",
                             "$GPRMC,123519,A,5130.1234,N,00012.5000,W,0,0,230394,,*6A", "$GPGSV,3,1,11"}) {
        ASSERT_TRUE(Parse(event));
        ASSERT_TRUE(Parse(next));
        EXPECT_FALSE(Store.EventSentence) << next;
    }
    ASSERT_TRUE(Parse("$PTCOM,101500,5030.000,N,00115.000,W,1,10,,,,,,,,,2.0,"));
    EXPECT_FALSE(Store.EventSentence);
}

TEST_F(NmeaInputTest, AnUnknownTypeOnlyClearsTheFix) {
    ASSERT_TRUE(Parse("$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,,M,,M,,*47"));
    ASSERT_TRUE(Parse("$GPGSV,3,1,11,03,03,111,00*74"));
    EXPECT_FALSE(Store.PositionValid);
    EXPECT_EQ(Store.GpsTimeText, "");
    EXPECT_EQ(Store.GpsQuality, "");
    EXPECT_EQ(indicator.Caption, "");
    EXPECT_FALSE(indicator.FontColor);
    EXPECT_DOUBLE_EQ(Store.GpsLat, 50.5);  // the position of the earlier sentence remains
    EXPECT_EQ(Store.GpsSatellites, "08");
}

class TakePositionTest : public NmeaInputTest {
protected:
    TNmeaInputOutcome Take(const std::string& s, bool viewOpen = true) {
        Store.NmeaSentence = s;
        indicator = {};
        return TakeNmeaPosition(viewOpen, indicator);
    }
    // A line's road from the serial port: assembled, routed as the selected position
    // sentence, handed over by the fix tick and decided on. The receiver signs what it sends,
    // so what it got wrong passes the checksum and only the parser can refuse it. The
    // combined sentence comes only from a played-back log, which hands its lines over directly.
    TNmeaInputOutcome FromTheReceiver(const std::string& line) {
        if (line.starts_with("$PTCOM")) {
            Store.NmeaSentence = line;
        } else {
            Settings.Sent = line.starts_with("$GPRMC") ? TSentenceChoice::RMC : TSentenceChoice::GGA;
            AssembleNmeaChars(Signed(line) + "\r\n");
            RouteNmeaLine(Settings.Sent);
            Store.NmeaSentence = FixTickSentence(false);
        }
        indicator = {"kept", clSilver, "kept|", false};
        return TakeNmeaPosition(true, indicator);
    }
    const std::string gga = "$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,,M,,M,,*47";
    const std::string rmcV = "$GPRMC,123520,V,5130.000,N,00215.000,W,,,230394,,*00";
    const std::string event = "$PTCOM,000000,5030.000,N,00115.000,W,1,10,,,,,,,,,2.0,";
};

TEST_F(TakePositionTest, LineNoiseInANumberOrAPositionNoReceiverGivesTakesNoFix) {
    Store.NmeaOpen = true;
    ASSERT_EQ(FromTheReceiver("$GPRMC,101459,A,5030.000,N,00115.000,W,5.2,084.4,151226,003.1,W*00"),
              TNmeaInputOutcome::Fix);
    ASSERT_EQ(FromTheReceiver("$GPGGA,095959,5030.000,N,00115.000,W,1,08,1.5,,M,,M,,*47"), TNmeaInputOutcome::Fix);
    Store.FixCount = 5;
    const double lat = Store.PresentLat, lon = Store.PresentLong, hdop = Store.GpsHdop, error = Store.PositionError;
    const auto variation = Store.MagVariation;
    const std::string source = Store.FixSource.str();
    const char* bad[] = {
        // Numbers a receiver does not write: exponents, signs, blanks, a point in the degrees.
        "$GPGGA,101500,501e30,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.E+38,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,50-47.5,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,+5047.5,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5 ,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5.475,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,001.06.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,.,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,00106.000,W,1,08,1e300,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,00106.000,W,1,08,-1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,00106.000,W,1,08,1.5.1,12.0,M,47.0,M,,*47",
        // Positions beyond the poles or the date line, minutes past 60.
        "$GPRMC,101500,A,9959.999,N,18159.999,W,5.2,084.4,151226,,*00",
        "$GPGGA,101500,9000.001,S,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,18000.001,E,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5060.001,N,00106.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        "$GPGGA,101500,5047.5,N,00199.000,W,1,08,1.5,12.0,M,47.0,M,,*47",
        // Speed, course and variation of the RMC sentence.
        "$GPRMC,101500,A,5047.5,N,00106.000,W,1e300,084.4,151226,,*00",
        "$GPRMC,101500,A,5047.5,N,00106.000,W,5.2,-84.4,151226,,*00",
        "$GPRMC,101500,A,5047.5,N,00106.000,W,5.2,084.4,151226,nan,W*00",
        "$GPRMC,101500,A,5047.5,N,00106.000,W,5.2,084.4,151226,-3.1,W*00",
        "$GPRMC,101500,A,5047.5,N,00106.000,W,5.2,084.4,151226,99999,W*00",
        // The combined sentence's position and HDOP.
        "$PTCOM,101505,50-47.5,N,00115.000,W,1,10,,,,,,,,,1.5,",
        "$PTCOM,101505,5030.000,N,00115.000,W,1,10,,,,,,,,,1e999,",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FromTheReceiver(line), TNmeaInputOutcome::Malformed);
        EXPECT_EQ(indicator.Caption, "kept");
        EXPECT_EQ(Store.PresentLat, lat);
        EXPECT_EQ(Store.PresentLong, lon);
        EXPECT_EQ(Store.GpsLat, lat);
        EXPECT_EQ(Store.GpsLong, lon);
        EXPECT_EQ(Store.GpsHdop, hdop);
        EXPECT_EQ(Store.PositionError, error);
        EXPECT_EQ(Store.MagVariation, variation);
        EXPECT_EQ(Store.GpsTimeText, "095959");
        EXPECT_EQ(Store.FixSource.str(), source);
        EXPECT_TRUE(Store.PositionValid);
        EXPECT_EQ(Store.FixCount, 5);
    }
}

TEST_F(TakePositionTest, PositionsUpToThePolesAndTheDateLineStillParse) {
    Store.NmeaOpen = true;
    struct Case { const char* Line; double Lat, Long; };
    const Case cases[] = {
        {"$GPGGA,101500,9000.000,S,18000.000,E,1,08,1.5,,M,,M,,*47", -90, -180},
        {"$GPGGA,101500,0000.000,N,00000.000,W,1,08,1.5,,M,,M,,*47", 0, 0},
        // Minutes of 60, as the program's own position text writes a fraction that rounds up.
        {"$GPGGA,101500,5060.000,N,00160.000,W,1,08,1.5,,M,,M,,*47", 51, 2},
        {"$GPRMC,101500,A,8959.9999,N,17959.9999,E,,,151226,,*00", 89.99999833333333, -179.99999833333334},
        {"$GPGGA,101500,50,N,001,W,1,08,15,,M,,M,,*47", 50, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(FromTheReceiver(c.Line), TNmeaInputOutcome::Fix);
        EXPECT_NEAR(Store.PresentLat, c.Lat, 1e-12);
        EXPECT_NEAR(Store.PresentLong, c.Long, 1e-12);
    }
}

TEST_F(TakePositionTest, AValidStatusWithAnEmptyPositionTakesNoFix) {
    Store.NmeaOpen = true;
    ASSERT_EQ(FromTheReceiver(gga), TNmeaInputOutcome::Fix);
    Store.FixCount = 5;
    for (const char* line : {"$GPRMC,101500,A,,,,,5.2,084.4,151226,,*00", "$GPRMC,101500,A,5030.000,N,,,,,151226,,*00",
                             "$GPGGA,101500,,N,00115.000,W,1,08,1.5,,M,,M,,*47", "$GPGGA,101500,,,,,2,08,1.5,,M,,M,,*47",
                             "$PTCOM,101505,,,,,1,10,,,,,,,,,1.5,"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FromTheReceiver(line), TNmeaInputOutcome::NoPosition);
        EXPECT_FALSE(Store.PositionValid);
        EXPECT_EQ(Store.PresentLat, 50.5);
        EXPECT_EQ(Store.PresentLong, 1.25);
        EXPECT_EQ(Store.FixCount, 5);
    }
}

TEST_F(TakePositionTest, AValidPositionBecomesThePresentPositionAndAFix) {
    Store.NmeaOpen = true;
    EXPECT_EQ(Take(gga, false), TNmeaInputOutcome::NoView);
    EXPECT_EQ(Store.PresentLat, 50.5);
    EXPECT_EQ(Store.PresentLong, 1.25);
    EXPECT_EQ(Store.FixSource, "$GPGGA");

    EXPECT_EQ(Take(rmcV), TNmeaInputOutcome::NoPosition);
    EXPECT_EQ(Store.PresentLat, 50.5);  // an invalid position is not taken
    EXPECT_EQ(Store.FixSource, "$GPRMC");
    EXPECT_EQ(Take(gga), TNmeaInputOutcome::Fix);
    EXPECT_EQ(Take("$GPGSV,3,1,11"), TNmeaInputOutcome::NoPosition);

    Store.FixSource = "MAN";
    EXPECT_EQ(Take("$GPGGA,1,50x0.0,N,,,1,,,"), TNmeaInputOutcome::Malformed);
    EXPECT_EQ(Store.FixSource, "MAN");
}

TEST_F(TakePositionTest, AnEventMarkTakesOneFixAndRestartsTheTrack) {
    Store.NmeaOpen = true;
    Store.FixCount = 7;
    ASSERT_EQ(Take(event), TNmeaInputOutcome::EventFix);
    EndEventFix();
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_EQ(Store.LastEventSentence, event);
    Store.FixCount = 3;
    EXPECT_EQ(Take(event), TNmeaInputOutcome::Nothing);
    EXPECT_EQ(Take(gga), TNmeaInputOutcome::Fix);  // no stale event flag after it
    EXPECT_EQ(Store.FixCount, 3);
}

TEST_F(TakePositionTest, PlaybackWithTheInterfaceClosedTreatsEventMarksAsFixes) {
    Store.AISPlayback = true;
    Store.LastEventSentence = event;
    EXPECT_EQ(Take(event), TNmeaInputOutcome::Fix);
    EXPECT_EQ(Take(rmcV), TNmeaInputOutcome::NoPosition);
    // A monitor-mode position from a played-back log asks for the monitor mode check mark.
    EXPECT_EQ(Take("$TWGGA,103000,5030.000,N,00115.000,W,5,07,0.0,0.0,M,,0000*MON"), TNmeaInputOutcome::Fix);
    EXPECT_TRUE(indicator.CheckAISMonitor);
    EXPECT_EQ(indicator.FontColor, clRed);
    EXPECT_EQ(indicator.Hint, "Playback of an AIS monitor mode log file|");
}

// Lines as they arrive on the serial line: routed at their CR, then handed to the fix tick.
class ChecksumTest : public NmeaInputTest {
protected:
    void SetUp() override {
        NmeaInputTest::SetUp();
        Store.NmeaOpen = true;
    }
    TNmeaLineKind Receive(const std::string& line) {
        Settings.Sent = line.starts_with("$GPRMC") ? TSentenceChoice::RMC : TSentenceChoice::GGA;
        AssembleNmeaChars(line + "\r\n");
        return RouteNmeaLine(Settings.Sent);
    }
    TNmeaInputOutcome Tick() {
        Store.NmeaSentence = FixTickSentence(false);
        return TakeNmeaPosition(true, indicator);
    }
};

TEST_F(ChecksumTest, ASentenceWhoseChecksumDoesNotHoldIsDroppedBeforeItIsParsed) {
    const std::string before = Signed("$GPGGA,101459,5000.000,N,00100.000,W,1,08,1.0,,M,,M,,");
    const std::string gga = "$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*6A";
    const std::string aisBefore = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
    const std::string ais = "!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0*42";
    constexpr auto Position = TNmeaLineKind::Position, AIS = TNmeaLineKind::AIS, Dropped = TNmeaLineKind::Dropped;
    struct Case {
        std::string Line;
        TNmeaLineKind Kind;
        bool Fix;  // a position line: whether the tick after it takes a fix of this line
    } cases[] = {
        {gga, Position, true},
        {"$GPGGA,101500,5847.700,N,00100.600,W,1,08,1.0,,M,,M,,*6A", Dropped, false},  // one digit changed
        {"$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*00", Dropped, false},
        {"$GPRMC,101500,A,5047.700,N,00100.600,W,0.0,016.8,151226,,*00", Position, true},  // a sum that is 00
        {"$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*6a", Position, true},
        // Without a checksum, as receivers before NMEA 0183 2.0 send.
        {"$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,", Position, true},
        {"$GPRMC,101500,A,5047.700,N,00100.600,W,5.2,084.4,151226,,", Position, true},
        // Cut short before the position is whole: no fix, whatever the status says.
        {"$GPRMC,101500,A", Position, false},
        {"$GPRMC,101500,A,5047.700,N,00100", Position, false},
        {"$GPGGA,101500,5047.700,N,00100.6", Position, false},
        {"$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*6", Dropped, false},
        // A checksum that is not two hex digits, or a position line that goes on after it.
        {"$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*MON", Dropped, false},
        {gga + ",5847.7", Dropped, false},
        {ais, AIS, false},
        {"!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087R,0*42", Dropped, false},  // one character changed
        {"!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0*00", Dropped, false},
        {"!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0", Dropped, false},  // AIS always has one
        {"!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0*42,s28089,d-103", AIS, false},  // the receiver's fields
        {"!AIVDM,1,1,,A*16,16SteH0P00Jt63hHaa6SagvJ087r,0", Dropped, false},  // fields the sum leaves out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        ASSERT_EQ(Receive(before), Position);
        ASSERT_EQ(Receive(aisBefore), AIS);
        Store.PresentLat = 0;
        EXPECT_EQ(Receive(c.Line), c.Kind);
        EXPECT_EQ(Store.NmeaInputLine, c.Kind == Position ? c.Line : before);
        EXPECT_EQ(Store.AISInputLine, c.Kind == AIS ? c.Line : aisBefore);
        EXPECT_EQ(Store.NmeaRxBuffer, "");
        const TNmeaInputOutcome tick = Tick();
        if (c.Fix) {
            EXPECT_EQ(tick, TNmeaInputOutcome::Fix);
            EXPECT_DOUBLE_EQ(Store.PresentLat, 50 + 47.7 / 60);
        } else if (c.Kind == Position) {
            EXPECT_EQ(tick, TNmeaInputOutcome::Malformed);
            EXPECT_EQ(Store.PresentLat, 0);
        } else {  // the line before is still the one pending
            EXPECT_EQ(tick, TNmeaInputOutcome::Fix);
            EXPECT_DOUBLE_EQ(Store.PresentLat, 50);
        }
    }
}

// A session on the serial line as the main window runs it, steering along a leg due north
// with the output on: every line routed at its CR (an AIS line recorded, then merged), a
// fix tick after each line. What the session leaves behind: the autopilot's sentences, the
// day's logs and the store the road writes.
struct TSessionTrace {
    std::string Autopilot, FixLog, TextLog, AISLog;
    TFixLog Track;
    int FixCount;
    double Lat, Long;
    std::string Pending, LastAIS, Payload;
    std::vector<TAISTarget> Targets;
    TAISTarget Work;
    bool operator==(const TSessionTrace&) const = default;
};

class AutopilotHost : public TSilentFixCycleHost {
public:
    std::string Sent;
    void PutString(const std::string& text) override { Sent += text; }
};

TSessionTrace RunSession(const std::vector<std::string>& lines) {
    ResetStore();
    TempFolder home;
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    Store.HomeDir = home.Path();
    Store.LogDir = home.Path() + "/";
    Store.NmeaOpen = Store.TextLogOn = Store.NmeaOutputEnabled = Store.SendXTEOn = Store.SendAPBOn = true;
    Store.LogFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    Store.CosLat = 0.63;
    Store.RouteCount = 2;
    Store.RouteWP[1] = {50.9, 1.0};
    Store.RouteWP[2] = {51.0, 1.0};
    Store.RouteWPName[1] = "NORTH                   19   ";
    Store.RouteWPName[2] = "FAR NORTH               19   ";
    Store.ActiveWP = 1;
    Settings.ProcAis = true;
    OpenDailyLogs();

    AutopilotHost host;
    for (const std::string& line : lines) {
        AssembleNmeaChars(line + "\r\n");
        if (RouteNmeaLine(Settings.Sent) == TNmeaLineKind::AIS) {
            RecordAISLogLine();
            ProcessAISSentence(Store.AISInputLine);
        }
        Store.NmeaSentence = FixTickSentence(false);
        TGpsIndicator indicator;
        if (TakeNmeaPosition(true, indicator) == TNmeaInputOutcome::Fix) {
            EXPECT_TRUE(RunFixCycle(host));
        }
    }
    return {host.Sent,
            ReadAll(Store.LogDir + Store.LogDate + ".log"),
            ReadAll(TextLogPath()),
            ReadAll(AISLogPath()),
            Store.FixLog,
            Store.FixCount,
            Store.PresentLat,
            Store.PresentLong,
            Store.NmeaInputLine,
            Store.AISInputLine,
            Store.AISPayload,
            {Store.AISTarget.begin(), Store.AISTarget.end()},
            Store.AISWork};
}

TEST_F(ChecksumTest, ADroppedLineChangesNeitherTheAutopilotNorTheLogsNorTheStore) {
    const std::string fix1 = "$GPGGA,101500,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*6A";
    const std::string fix2 = "$GPGGA,101510,5047.800,N,00100.600,W,1,08,1.0,,M,,M,,*64";
    const std::string fix3 = "$GPGGA,101520,5047.900,N,00100.600,W,1,08,1.0,,M,,M,,*66";
    const std::string static1 = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
    const std::string static2 = "!AIVDM,2,2,1,A,88888888880,2*25";
    const std::string report = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
    // Damaged lines between the good ones: one digit of a position changed, a *00 that is
    // not the sum, a last part cut short, and parts that would have started another message
    // or ended this one with the wrong payload.
    const std::vector<std::string> damaged = {
        "$GPGGA,101505,5047.700,N,00100.600,W,1,08,1.0,,M,,M,,*6A",
        "$GPGGA,101510,5847.800,N,00100.600,W,1,08,1.0,,M,,M,,*64",
        "!AIVDM,2,1,2,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A",
        "!AIVDM,2,2,1,A,888",
        "!AIVDM,2,2,1,A,88888888881,2*25",
        "$GPGGA,101520,5047.900,N,00100.600,W,1,08,1.0,,M,,M,,*00",
        "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,1*4A",
    };
    auto session = [&](const std::vector<std::string>& noise) {
        return RunSession({fix1, noise[0], report, noise[1], fix2, static1, noise[2], noise[3], noise[4], static2,
                           noise[5], fix3, noise[6], report});
    };
    // The same session with a line the program passes over in the place of each damaged one.
    const TSessionTrace clean = session(std::vector<std::string>(damaged.size(), Signed("$GPGSV,3,1,11,03,03,111,00")));
    ASSERT_EQ(clean.FixCount, 14);
    ASSERT_EQ(clean.Targets[0].MMSI, 371798000u);
    ASSERT_EQ(clean.Targets[1].MMSI, 351759000u);  // the static report, assembled from its parts
    ASSERT_NE(clean.Autopilot.find("$ECXTE,A,A,0.38,R,N,A*07"), std::string::npos);

    const TSessionTrace noisy = session(damaged);
    EXPECT_EQ(noisy.Autopilot, clean.Autopilot);
    EXPECT_EQ(noisy.FixLog, clean.FixLog);
    EXPECT_EQ(noisy.TextLog, clean.TextLog);
    EXPECT_EQ(noisy.AISLog, clean.AISLog);
    EXPECT_TRUE(noisy == clean);
}

TEST_F(NmeaInputTest, AssemblyDropsLineEndsAndOverlongRuns) {
    EXPECT_FALSE(AssembleNmeaChars("$GP\nGGA,\r"));
    EXPECT_EQ(Store.NmeaRxBuffer, "$GPGGA,");
    EXPECT_FALSE(AssembleNmeaChars(std::string(92, 'x')));  // 99 characters
    EXPECT_FALSE(Store.NmeaDataSeen);
    EXPECT_TRUE(AssembleNmeaChars("x"));
    EXPECT_EQ(Store.NmeaRxBuffer, "");
    EXPECT_TRUE(Store.NmeaDataSeen);
}

TEST_F(NmeaInputTest, AssemblyDropsEveryLineEndOfAChunkWhateverTheirMix) {
    const std::pair<std::string, std::string> cases[] = {
        {"\r\n\r\nab\r\rc\n\nd", "abcd"}, {"\n\r", ""}, {"", ""}, {"\rA", "A"},
        {"A\n", "A"}, {"a\nb\rc\nd\re", "abcde"}, {"\n\n\n\rxy\r", "xy"},
    };
    for (const auto& [chunk, kept] : cases) {
        Store.NmeaRxBuffer = "<";
        EXPECT_FALSE(AssembleNmeaChars(chunk));
        EXPECT_EQ(Store.NmeaRxBuffer, "<" + kept) << chunk;
    }
}

}  // namespace
