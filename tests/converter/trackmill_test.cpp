#include <gtest/gtest.h>

#include <filesystem>

#include "base/line_reader.h"
#include "base/files.h"
#include "state/store.h"
#include "test_support.h"
#include "trackmill.h"
#include "trackmill_settings.h"
#include "waypoints/waypoint_db.h"

// The fixtures mapsource_*.txt are MapSource text exports written by gpsbabel; fixtures/README.md
// says how each was made (most by fixtures/make_exports.sh from the GPX files beside them).

namespace {
std::string Fixture(const std::string& name) { return FixturePath("converter/fixtures/" + name); }
const std::string kJetty = "Waypoint\tA1\tJetty\tUser Waypoint\tN51 28.123 W0 12.345\t12 m\t\t";
}  // namespace

TEST(Trackmill, TrackLines) {
    struct Case {
        std::string position;
        const char* lat;
        const char* lon;
    } cases[] = {
        {"N51 28.123 W0 12.345", "5128.123,N", "00012.345,W"},
        {"N51 28.123 E12 34.567", "5128.123,N", "01234.567,E"},
        {"S33 51.000 W123 45.678", "3351.000,S", "12345.678,W"},
        {"N5 28.123 E151 12.600", "0528.123,N", "15112.600,E"},  // one-digit latitude degrees
    };
    for (const Case& c : cases) {
        std::string line = "Trackpoint\t" + c.position + "\t12/05/04 10:15:23\t15 m\t\t\t328 m";
        EXPECT_EQ(ConvertTrackLine(line, 7), std::string("000007,10:15:23,") + c.lat + "," + c.lon + ",15 m,12/05/04");
    }
    // Missing fields are empty; other record types and unreadable positions give no line.
    EXPECT_EQ(ConvertTrackLine("Trackpoint\tN51 28.123 W0 12.345", 123456), "123456,,5128.123,N,00012.345,W,,");
    for (const char* other : {"Track\tSolent passage\t01/06/24 09:15:00 ", "Header\tPosition\tTime", "", "Trackpoint",
                              "trackpoint\tN51 28.123 W0 12.345\t01/06/24", "Trackpointx\tN51 28.123 W0 12.345\t01/06/24",
                              "Trackpoints\tN51 28.123 W0 12.345", "Trackpoint \tN51 28.123 W0 12.345"})
        EXPECT_EQ(ConvertTrackLine(other, 1), "") << other;
}

// An altitude keeps the track line's eight fields: thousands separators as regional settings
// write them are dropped, anything else stays as it stands.
TEST(Trackmill, AltitudesLoseTheirThousandsSeparators) {
    struct Case {
        const char* field;
        const char* altitude;
    } cases[] = {
        {"1,309 m", "1309 m"},       {"1.309 m", "1309 m"},         {"1 309 m", "1309 m"},
        {"1\xA0" "309 ft", "1309 ft"}, {"12,345,678 m", "12345678 m"}, {"-1,309 m", "-1309 m"},
        {"1,309", "1309"},           {"15 m", "15 m"},               {"-3 m", "-3 m"},
        {"12.5 m", "12.5 m"},        {"1.2345 m", "1.2345 m"},       {"100 000 ft", "100000 ft"},
        {"", ""},                    {"m 309", "m 309"},             {",309 m", ",309 m"},
    };
    for (const Case& c : cases) {
        const std::string line = ConvertTrackLine(std::string("Trackpoint\tN51 28.123 W0 12.345\t12/05/04 10:15:23\t") + c.field, 1);
        EXPECT_EQ(line, std::string("000001,10:15:23,5128.123,N,00012.345,W,") + c.altitude + ",12/05/04") << c.field;
    }
}

// The date and time as regional settings write them, found by their separators: the track
// line takes them as hh:mm:ss and dd/mm/yy, or leaves both empty.
TEST(Trackmill, DatesAndTimesOfEveryLayout) {
    struct Case {
        const char* field;
        const char* time;
        const char* date;
    } cases[] = {
        {"15/12/26 10:42:07", "10:42:07", "15/12/26"},
        {"15/12/2026 10:42:07", "10:42:07", "15/12/26"},
        {"01/06/2024 09:15:00 ", "09:15:00", "01/06/24"},
        {"15.12.2026 10:42:07", "10:42:07", "15/12/26"},
        {"15-12-2026 10:42:07", "10:42:07", "15/12/26"},
        {"2026-12-15 10:42:07", "10:42:07", "15/12/26"},
        {"2026/12/15 10:42:07", "10:42:07", "15/12/26"},
        {"1/6/24 9:15", "09:15:00", "01/06/24"},
        {"15-12-26 10:42", "10:42:00", "15/12/26"},
        {"10:42:07 15/12/2026", "10:42:07", "15/12/26"},
        // 12-hour times, the marker in either case, apart or written onto the time.
        {"01.05.2005 03:02:47 pm", "15:02:47", "01/05/05"},
        {"01.05.2005 3:02:47PM", "15:02:47", "01/05/05"},
        {"01.05.2005 12:04:05 am", "00:04:05", "01/05/05"},
        {"01.05.2005 12:30:30 PM", "12:30:30", "01/05/05"},
        {"01/05/2005  9:15:00 am", "09:15:00", "01/05/05"},
        // The 24-hour hour with a marker, as some exporters write it.
        {"01/05/2005 15:02:47 pm", "15:02:47", "01/05/05"},
        {"01/05/2005 00:04:05 am", "00:04:05", "01/05/05"},
        // US dates: a line alone shows it is month first only by a day above 12.
        {"12/13/2005 11:59:59 PM", "23:59:59", "13/12/05"},
        {"5/1/2005 3:02:47 PM", "15:02:47", "05/01/05"},
        {"29/02/2004 10:00:00", "10:00:00", "29/02/04"},
        // A two-digit year is one of the 2000s: 2000 had a 29 February, 1900 had none.
        {"29/02/00 10:00:00", "10:00:00", "29/02/00"},
        {"29/02/2000 10:00:00", "10:00:00", "29/02/00"},
        // The time zone MapSource shows after the time is dropped: the time stays as written.
        {"23.07.2008 10:47:56 (UTC-7)", "10:47:56", "23/07/08"},
        {"23.07.2008 10:47:56 (UTC+05:30)", "10:47:56", "23/07/08"},
        {"7/23/2008 10:47:56 PM (UTC+05:30)", "22:47:56", "23/07/08"},
        {"2008-07-23 10:47:56 (UTC)", "10:47:56", "23/07/08"},
        // Nothing of it can be read, or not all: both left empty.
        {"", "", ""},
        {"15/12/2026", "", ""},
        {"10:42:07", "", ""},
        {"31/02/2005 10:00:00", "", ""},
        {"29/02/2005 10:00:00", "", ""},
        {"29/02/1900 10:00:00", "", ""},
        {"(UTC-7)", "", ""},
        {"23.07.2008 (UTC-7)", "", ""},
        {"23.07.2008 10:47:56 (UTC - 7)", "", ""},
        {"23.07.2008 10:47:56 (UTC-7) 10:48:00", "", ""},
        {"13/13/2005 10:00:00", "", ""},
        {"2005-13-01 10:00:00", "", ""},
        {"15.13.2005 10:00:00", "", ""},
        {"01/05/2005 24:00:00", "", ""},
        {"01/05/2005 10:60:00", "", ""},
        {"01/05/2005 10:00:60", "", ""},
        {"01/05/2005 10:0:00", "", ""},
        {"01/05/2005 13:00:00 AM", "", ""},
        {"01/05/2005 00:30:00 PM", "", ""},
        {"01/05/05/05 10:00:00", "", ""},
        {"01/05/123 10:00:00", "", ""},
        {"01/5.2005 10:00:00", "", ""},
        {"01/05/2005 10:00:00 11:00:00", "", ""},
        {"01/05/2005 01/05/2005 10:00:00", "", ""},
        {"01/05/2005 10.00.00", "", ""},
        {"1 May 2005 10:00:00", "", ""},
        {"01/05/2005 10:00:00 noon", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertTrackLine(std::string("Trackpoint\tN51 28.123 W0 12.345\t") + c.field + "\t15 m", 1),
                  std::string("000001,") + c.time + ",5128.123,N,00012.345,W,15 m," + c.date)
            << c.field;
}

TEST(Trackmill, PositionsThatCannotBeRead) {
    for (const char* position :
         {"", "N51 28.123 W0", "N51 2x.123 W0 12.345", "N512 28.123 W0 12.345", "N 28.123 W0 12.345",
          "N51 60.001 W0 12.345", "N51 28.123 W0 61.000", "N51 -1.000 W0 12.345", "N51 1e1 W0 12.345",
          "N51 +5.000 W0 12.345", "N51 28.1.2 W0 12.345", "N51 . W0 12.345", "N51 5.123 W0 12.345",
          "N51 028.123 W0 12.345", "N91 00.000 W0 12.345", "N90 00.001 W0 12.345", "N90 60.000 W0 12.345",
          "N51 28.123 W180 00.001", "N51 28.123 W180 60.000", "N51 28.123 W181 00.000",
          "s51 28.123 W0 12.345", "N51 28.123 w0 12.345", "E12 34.567 N51 28.123", ",51 28.123 W0 12.345",
          "N50 46.083 N1 17.945", "N50 46.083 S1 17.945", "E50 46.083 W1 17.945", "W50 46.083 E1 17.945",
          "N51 28.123 W0 12.345 W0 12.345",
          "N51.46872 W0.20575",             // decimal degrees
          "N51 28 7.4 W0 12 20.7"}) {       // degrees, minutes and seconds
        EXPECT_FALSE(ParseMapSourcePosition(position)) << position;
        EXPECT_EQ(ConvertWaypointLine(std::string("Waypoint\tA1\tJetty\tUser Waypoint\t") + position), "") << position;
    }
    for (const char* edge : {"S90 00.000 E180 00.000", "N0 59.999 W179 59.999", "N0 00 W0 00", "N1 02.12345 E3 04.5",
                             "N89 60.000 W179 60.000"})
        EXPECT_TRUE(ParseMapSourcePosition(edge)) << edge;
}

// The track line keeps the three decimals of minutes its template line names and the
// waypoint line its five, each rounded a half up on the digits the export wrote; minutes that
// come to 60 so, or that the export wrote as 60, are the next degree.
TEST(Trackmill, MinutesAreRoundedAndCarried) {
    struct Case {
        const char* position;
        const char* track;
        const char* waypoint;
    } cases[] = {
        {"N51 28.123 W0 12.345", "5128.123,N,00012.345,W", "N 51.28.12300  W000.12.34500"},
        {"N51 18.776294924 E12 24.789910130", "5118.776,N,01224.790,E", "N 51.18.77629  E012.24.78991"},
        {"N51 18.7765 E12 24.7894999", "5118.777,N,01224.789,E", "N 51.18.77650  E012.24.78950"},
        {"N51 00.0000049 E12 00.0000050", "5100.000,N,01200.000,E", "N 51.00.00000  E012.00.00001"},
        {"N50 59.999997000 W3 59.999997000", "5100.000,N,00400.000,W", "N 51.00.00000  W004.00.00000"},
        {"N50 59.999640000 W3 59.9994", "5100.000,N,00359.999,W", "N 50.59.99964  W003.59.99940"},
        {"N50 60.000 W3 60", "5100.000,N,00400.000,W", "N 51.00.00000  W004.00.00000"},
        {"N89 59.9999999 W179 59.9999999", "9000.000,N,18000.000,W", "N 90.00.00000  W180.00.00000"},
        {"S0 59.9995 E0 00.0004", "0100.000,S,00000.000,E", "S 00.59.99950  E000.00.00040"},
        {"N51 28 W0 12", "5128.000,N,00012.000,W", "N 51.28.00000  W000.12.00000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertTrackLine(std::string("Trackpoint\t") + c.position + "\t01/05/2005 15:02:47\t2 m", 1),
                  std::string("000001,15:02:47,") + c.track + ",2 m,01/05/05")
            << c.position;
        EXPECT_EQ(ConvertWaypointLine(std::string("Waypoint\tA1\tJetty\tUser Waypoint\t") + c.position),
                  "A1 Jetty" + std::string(16, ' ') + "00   " + c.waypoint)
            << c.position;
    }
}

TEST(Trackmill, WaypointLines) {
    std::string line = ConvertWaypointLine(kJetty);
    EXPECT_EQ(line, "A1 Jetty" + std::string(16, ' ') + "00   N 51.28.12300  W000.12.34500");
    EXPECT_EQ(line.size(), 57u);
    EXPECT_EQ(ConvertWaypointLine("Waypoint\tSYD\tSydney harbour entrance marker\tUser Waypoint\tS33 51.000 E151 12.600"),
              "SYD Sydney harbour entra00   S 33.51.00000  E151.12.60000");
    EXPECT_EQ(ConvertWaypointLine("Waypoint\tEQ5\tGulf\tUser Waypoint\tN5 28.123 E1 04.567"),
              "EQ5 Gulf                00   N 05.28.12300  E001.04.56700");
    for (const char* other : {"Waypoint\tA1\tJetty", "Waypoint\tA1\tJetty\tUser Waypoint\t", "Trackpoint\tN51 28.123 W0 12.345",
                              "Header\tName\tDescription\tType\tPosition",
                              "Waypoints\tA1\tJetty\tUser Waypoint\tN51 28.123 W0 12.345",
                              "WaypointA1\tJetty\tUser Waypoint\tN51 28.123 W0 12.345"})
        EXPECT_EQ(ConvertWaypointLine(other), "") << other;
}

class TrackmillFiles : public StoreTest {
protected:
    TempFolder dir;
};

TEST_F(TrackmillFiles, WholeExportsConvertToTheExpectedFiles) {
    TConversionResult t = ConvertFile(Fixture("mapsource_track.txt"), dir / "track.txg", TConversionType::Track);
    ASSERT_TRUE(t.Ok) << t.Error;
    EXPECT_EQ(ReadAll(dir / "track.txg"), ReadAll(Fixture("expected_track.txg")));
    EXPECT_EQ(t.Counter, 6);
    ASSERT_EQ(t.Listed.size(), 7u);
    EXPECT_EQ(t.Listed[0], "Log Date : see data");
    EXPECT_EQ(t.Listed[1], "@f,@t,@p:3,@a,@d");

    TConversionResult w = ConvertFile(Fixture("mapsource_waypoints.txt"), dir / "marks.wpt", TConversionType::Waypoint);
    ASSERT_TRUE(w.Ok) << w.Error;
    EXPECT_EQ(ReadAll(dir / "marks.wpt"), ReadAll(Fixture("expected_waypoints.wpt")));
    EXPECT_EQ(w.Listed.size(), 5u);

    // Wickplot reads the waypoint output like a database it wrote itself.
    Store.ChartDir = dir.Path() + "/";
    LoadWaypointDatabase("marks");
    ASSERT_EQ(Store.WPDBCount, 5);
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(Store.WPDBName[1], "A1 Jetty                00   ");
    EXPECT_NEAR(Store.WPDB[1].Lat, 51 + 28.123 / 60, 1e-12);
    EXPECT_NEAR(Store.WPDB[1].Long, 12.345 / 60, 1e-12);
    EXPECT_NEAR(Store.WPDB[4].Lat, -(33 + 51.0 / 60), 1e-12);
    EXPECT_NEAR(Store.WPDB[4].Long, -(151 + 12.6 / 60), 1e-12);

    // The other conversion type finds no lines of its kind: an empty file, still a success.
    TConversionResult none = ConvertFile(Fixture("mapsource_track.txt"), dir / "none.wpt", TConversionType::Waypoint);
    EXPECT_TRUE(none.Ok);
    EXPECT_EQ(ReadAll(dir / "none.wpt"), "");
    EXPECT_EQ(none.Counter, 1);
    EXPECT_EQ(none.Unreadable, 0);
}

// Exports in each layout a MapSource user's settings give, as an outside MapSource writer
// makes them: every point converts, to the same lines whatever the layout.
TEST_F(TrackmillFiles, ExportsOfEachLayout) {
    const std::string headerOnly = "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n";
    const std::string layouts = ReadAll(Fixture("expected_track_layouts.txg"));
    const std::string carried = ReadAll(Fixture("expected_waypoints_carry.wpt"));
    const TConversionType track = TConversionType::Track, waypoints = TConversionType::Waypoint;
    struct Case {
        const char* fixture;
        TConversionType type;
        std::string expected;
        int unreadable;
    } cases[] = {
        {"mapsource_track.txt", track, ReadAll(Fixture("expected_track.txg")), 0},
        {"mapsource_track_year4.txt", track, ReadAll(Fixture("expected_track.txg")), 0},
        {"mapsource_track_degrees.txt", track, headerOnly, 5},
        {"mapsource_track_dms.txt", track, headerOnly, 5},
        {"mapsource_track_ddmmyyyy.txt", track, layouts, 0},
        {"mapsource_track_prec9.txt", track, layouts, 0},
        {"mapsource_track_ddmmyy.txt", track, layouts, 0},
        {"mapsource_track_german.txt", track, layouts, 0},
        {"mapsource_track_german_12h.txt", track, layouts, 0},
        {"mapsource_track_iso.txt", track, layouts, 0},
        {"mapsource_track_ymd.txt", track, layouts, 0},
        {"mapsource_track_us.txt", track, layouts, 0},
        {"mapsource_track_us_short.txt", track, layouts, 0},
        {"mapsource_track_no_seconds.txt", track, ReadAll(Fixture("expected_track_no_seconds.txg")), 0},
        {"mapsource_waypoints_prec3.txt", waypoints, carried, 0},
        {"mapsource_waypoints_prec9.txt", waypoints, carried, 0},
    };
    for (const Case& c : cases) {
        TConversionResult r = ConvertFile(Fixture(c.fixture), dir / "out", c.type);
        ASSERT_TRUE(r.Ok) << c.fixture << ": " << r.Error;
        EXPECT_EQ(ReadAll(dir / "out"), c.expected) << c.fixture;
        EXPECT_EQ(r.Unreadable, c.unreadable) << c.fixture;
        EXPECT_EQ(r.NoTime, 0) << c.fixture;
    }
    EXPECT_EQ(UnreadablePointsText(5), "5 points could not be read: positions must be in degrees and decimal minutes "
                                       "(hddd\xB0mm.mmm')");
    EXPECT_EQ(UnreadablePointsText(1).substr(0, 27), "1 point could not be read: ");
}

// A slash date is read month first only when a date of the same export can be nothing else,
// and then every one is: the US export of a single day in May reads as the 5th of January.
TEST_F(TrackmillFiles, SlashDatesAreReadInTheOrderTheExportShows) {
    const std::string header = "Header\tPosition\tTime\tAltitude\r\n";
    const std::string point = "Trackpoint\tN51 28.123 W0 12.345\t";
    struct Case {
        std::vector<const char*> times;
        std::vector<const char*> lines;  // time and date of each line, empty when not read
        int noTime;
    } cases[] = {
        {{"05/01/2005 3:02:47 PM", "05/02/2005 9:00:00 AM"}, {"15:02:47,05/01/05", "09:00:00,05/02/05"}, 0},
        {{"05/01/2005 3:02:47 PM", "12/31/2005 9:00:00 AM"}, {"15:02:47,01/05/05", "09:00:00,31/12/05"}, 0},
        {{"05/01/2005 10:00:00", "12/31/2005 10:00:00", "13/01/2005 10:00:00"},
         {"10:00:00,01/05/05", "10:00:00,31/12/05", ","},
         1},
        {{"01.05.2005 10:00:00", "05/13/2005 10:00:00"}, {"10:00:00,01/05/05", "10:00:00,13/05/05"}, 0},
        {{"", "garbage", "01/05/2005 10:00:00"}, {",", ",", "10:00:00,01/05/05"}, 2},
    };
    for (const Case& c : cases) {
        std::string input = header;
        for (const char* t : c.times) input += point + t + "\t2 m\r\n";
        WriteAll(dir / "in.txt", input);
        TConversionResult r = ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track);
        ASSERT_TRUE(r.Ok) << r.Error;
        std::vector<std::string> lines = SplitLines(ReadAll(dir / "out.txg"));
        ASSERT_EQ(lines.size(), c.lines.size() + 2) << input;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            std::string when = lines[i + 2].substr(7);
            when = when.substr(0, when.find(',')) + when.substr(when.rfind(','));
            EXPECT_EQ(when, c.lines[i]) << c.times[i];
        }
        EXPECT_EQ(r.NoTime, c.noTime) << input;
    }
    EXPECT_EQ(UnreadableTimesText(2), "2 points were written without date and time: their date or time is missing or in "
                                      "a layout that cannot be read");
    EXPECT_EQ(UnreadableTimesText(1).substr(0, 12), "1 point was ");
}

// The columns named by the Header line before the points, whatever their order; a Header of
// another record (Track, Route) names none of them, and without one MapSource's places hold.
TEST_F(TrackmillFiles, ColumnsAreTakenByTheHeaderBeforeThePoints) {
    struct Case {
        const char* what;
        std::string input;
        TConversionType type;
        std::vector<std::string> lines;
        int unreadable;
    } cases[] = {
        {"waypoints, no Header", "Waypoint\tA1\tJetty\t\tN51 28.123 W0 12.345\r\n", TConversionType::Waypoint,
         {"A1 Jetty                00   N 51.28.12300  W000.12.34500"}, 0},
        {"waypoints, position first and no description",
         "Header\tPosition\tType\tName\r\nWaypoint\tN51 28.123 W0 12.345\tUser Waypoint\tA1\r\n",
         TConversionType::Waypoint,
         {"A1                      00   N 51.28.12300  W000.12.34500"}, 0},
        {"a Route Header between",
         "Header\tDescription\tName\tPosition\r\nHeader\tName\tLength\r\nWaypoint\tJetty\tA1\tN51 28.123 W0 12.345\r\n",
         TConversionType::Waypoint, {"A1 Jetty                00   N 51.28.12300  W000.12.34500"}, 0},
        {"track, altitude first, no time",
         "Header\tName\tStart Time\r\nTrack\tACTIVE LOG\t01/05/2005 15:02:47\r\n"
         "Header\tAltitude\tDepth\tPosition\r\nTrackpoint\t161 m\t\tN51 18.776 E12 24.790\r\n",
         TConversionType::Track, {"000001,,5118.776,N,01224.790,E,161 m,"}, 0},
        {"the first of two titles counts",
         "Header\tPosition\tTime\tAltitude\tPosition\tTime\tAltitude\r\n"
         "Trackpoint\tN51 18.776 E12 24.790\t01/05/2005 15:02:47\t161 m\tS1 00.000 W1 00.000\tgarbage\t9 m\r\n",
         TConversionType::Track, {"000001,15:02:47,5118.776,N,01224.790,E,161 m,01/05/05"}, 0},
        {"the first of two titles counts, waypoints",
         "Header\tName\tName\tDescription\tPosition\tPosition\r\n"
         "Waypoint\tA1\tB2\tJetty\tN51 28.123 W0 12.345\tS1 00.000 W1 00.000\r\n",
         TConversionType::Waypoint, {"A1 Jetty                00   N 51.28.12300  W000.12.34500"}, 0},
        {"a point line too short for its Header's position",
         "Header\tTime\tAltitude\tDepth\tPosition\r\nTrackpoint\t01/05/2005 15:02:47\t161 m\r\n"
         "Trackpoint\t01/05/2005 15:02:48\t162 m\t\tN51 18.776 E12 24.790\r\n",
         TConversionType::Track, {"000001,15:02:48,5118.776,N,01224.790,E,162 m,01/05/05"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "in.txt", c.input);
        TConversionResult r = ConvertFile(dir / "in.txt", dir / "out", c.type);
        ASSERT_TRUE(r.Ok) << r.Error;
        std::vector<std::string> lines = SplitLines(ReadAll(dir / "out"));
        if (c.type == TConversionType::Track) lines.erase(lines.begin(), lines.begin() + 2);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(r.Unreadable, c.unreadable);
    }
}

// Only WGS 84 exports are converted: any other datum is refused before anything is written.
TEST_F(TrackmillFiles, AnExportInAnotherDatumIsRefused) {
    const std::string point = "Trackpoint\tN51 28.123 W0 12.345\t01/05/2005 15:02:47\t2 m\r\n";
    struct Case {
        const char* datumLine;
        const char* refused;  // the datum named, nullptr when converted
    } cases[] = {
        {"", nullptr},
        {"Datum\tWGS 84\r\n", nullptr},
        {"Datum\t WGS84 \r\n", nullptr},
        {"Datum\t\r\n", nullptr},
        {"Datum\tEuropean 1950\r\n", "European 1950"},
        {"Datum\tOrd Srvy Grt Britn\r\n", "Ord Srvy Grt Britn"},
        {"Datum\tWGS 72\r\n", "WGS 72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datumLine);
        WriteAll(dir / "in.txt", std::string("Grid\tLat/Lon hddd\xB0mm.mmm'\r\n") + c.datumLine + point);
        WriteAll(dir / "out.txg", "the old output");
        TConversionResult r = ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track);
        if (!c.refused) {
            EXPECT_TRUE(r.Ok) << r.Error;
            EXPECT_EQ(SplitLines(ReadAll(dir / "out.txg")).size(), 3u);
            continue;
        }
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, OtherDatumText(c.refused));
        EXPECT_EQ(ReadAll(dir / "out.txg"), "the old output");
    }
    EXPECT_EQ(OtherDatumText("European 1950"),
              "The input file is in the datum European 1950: only WGS 84 positions can be converted. Export it again "
              "with WGS 84 as the datum.");
}

// Exports in layouts MapSource itself writes and no outside writer makes (made by hand, see
// fixtures/README.md): the time zone after every time, altitudes with thousands separators.
TEST_F(TrackmillFiles, ExportsInMapSourcesOwnLayouts) {
    const std::string heads = "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n";
    struct Case {
        const char* fixture;
        std::string expected;
    } cases[] = {
        {"mapsource_track_zone.txt", heads + "000001,10:47:56,4651.828,N,12145.516,W,1309 m,23/07/08\r\n"
                                             "000002,10:48:58,4651.870,N,12145.431,W,1312 m,23/07/08\r\n"
                                             "000003,10:50:00,4651.912,N,12145.346,W,998 m,23/07/08\r\n"},
        {"mapsource_track_zone_us.txt", heads + "000001,22:47:56,1258.320,N,07735.460,E,1309 ft,23/07/08\r\n"
                                                "000002,22:48:58,1258.362,N,07735.545,E,1312 ft,23/07/08\r\n"},
    };
    for (const Case& c : cases) {
        TConversionResult r = ConvertFile(Fixture(c.fixture), dir / "out.txg", TConversionType::Track);
        ASSERT_TRUE(r.Ok) << c.fixture << ": " << r.Error;
        EXPECT_EQ(ReadAll(dir / "out.txg"), c.expected) << c.fixture;
        EXPECT_EQ(ConversionWarning(r), "") << c.fixture;
    }
}

// Every point written without its date and time is counted, whatever kept them out: an empty
// field, a Header without a Time column, a layout that cannot be read.
TEST_F(TrackmillFiles, EveryPointWithoutDateAndTimeIsCounted) {
    const std::string point = "Trackpoint\tN51 28.123 W0 12.345\t";
    struct Case {
        const char* what;
        std::string input;
        int noTime;
    } cases[] = {
        {"empty fields", point + "\t2 m\r\n" + point + "\r\n", 2},
        {"no Time column", "Header\tPosition\tAltitude\r\n" + point + "2 m\r\n" + point + "3 m\r\n", 2},
        {"two unreadable and one empty",
         point + "garbage\t2 m\r\n" + point + "12 May 2004 10:19\t2 m\r\n" + point + "\t2 m\r\n" + point +
             "01/05/2005 10:00:00\t2 m\r\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "in.txt", c.input);
        TConversionResult r = ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.NoTime, c.noTime);
        EXPECT_EQ(ConversionWarning(r), UnreadableTimesText(c.noTime));
    }
}

// A byte-order mark that a text editor put before the export's first line hides nothing.
TEST_F(TrackmillFiles, AByteOrderMarkIsNoPartOfTheFirstLine) {
    const std::string bom = "\xEF\xBB\xBF", point = "Trackpoint\tN51 28.123 W0 12.345\t01/05/2005 15:02:47\t2 m\r\n";
    WriteAll(dir / "out.txg", "the old output");
    WriteAll(dir / "in.txt", bom + "Datum\tOrd Srvy Grt Britn\r\n" + point);
    TConversionResult refused = ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Error, OtherDatumText("Ord Srvy Grt Britn"));
    EXPECT_EQ(ReadAll(dir / "out.txg"), "the old output");

    WriteAll(dir / "in.txt", bom + point);
    TConversionResult r = ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(SplitLines(ReadAll(dir / "out.txg")).size(), 3u);
    // Only at the start of the export.
    WriteAll(dir / "in.txt", point + bom + point);
    EXPECT_EQ(ConvertFile(dir / "in.txt", dir / "out.txg", TConversionType::Track).Counter, 2);
}

// An export without a point line of the type (an empty file, MapSource's binary .gdb, the
// other type's export) says so, and leaves an output that is there as it was; where there
// is none, the empty output is written.
TEST_F(TrackmillFiles, AnExportWithoutPointsOfTheTypeLeavesTheOldOutput) {
    // The start of a .gdb file: record headers with NUL bytes, the word Trackpoint among its bytes.
    const char kGdb[] = "MsRcf\0\x02\0\0\0DMsRcd\0\x08\0\0\0Trackpoint\0\xff\x12";
    const std::string gdb(kGdb, sizeof kGdb - 1);
    struct Case {
        const char* what;
        std::string input;
        TConversionType type;
        const char* written;  // the output where there was none
    } cases[] = {
        {"an empty file", "", TConversionType::Track, "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n"},
        {"a binary .gdb", gdb, TConversionType::Track, "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n"},
        {"a track export as waypoints", ReadAll(Fixture("mapsource_track.txt")), TConversionType::Waypoint, ""},
        {"a waypoint export as a track", ReadAll(Fixture("mapsource_waypoints.txt")), TConversionType::Track,
         "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n"},
        {"record words with more after them", "Trackpointx\tN51 28.123 W0 12.345\t01/05/2005 15:02:47\t2 m\r\n",
         TConversionType::Track, "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "in.txt", c.input);
        WriteAll(dir / "out", "the old output");
        TConversionResult r = ConvertFile(dir / "in.txt", dir / "out", c.type);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_TRUE(r.NoPoints && r.OutputKept);
        EXPECT_EQ(ReadAll(dir / "out"), "the old output");
        EXPECT_EQ(ConversionWarning(r), NoPointsText(c.type, true));
        EXPECT_TRUE(r.Listed.empty());

        std::filesystem::remove(dir / "out");
        r = ConvertFile(dir / "in.txt", dir / "out", c.type);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_TRUE(r.NoPoints && !r.OutputKept);
        EXPECT_EQ(ReadAll(dir / "out"), c.written);
        EXPECT_EQ(ConversionWarning(r), NoPointsText(c.type, false));
        EXPECT_EQ(r.Counter, 1);
    }
    // Point lines that cannot be read are points all the same: the output is replaced.
    WriteAll(dir / "in.txt", "Trackpoint\tN51.46872 W0.20575\t01/05/2005 15:02:47\t2 m\r\n");
    WriteAll(dir / "out", "the old output");
    TConversionResult unread = ConvertFile(dir / "in.txt", dir / "out", TConversionType::Track);
    EXPECT_FALSE(unread.NoPoints);
    EXPECT_EQ(ReadAll(dir / "out"), "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n");
    EXPECT_EQ(NoPointsText(TConversionType::Track, true),
              "No track point was found in the input file: the output file was left as it was");
    EXPECT_EQ(NoPointsText(TConversionType::Waypoint, false), "No waypoint was found in the input file");
}

TEST_F(TrackmillFiles, OnlyTheFirst500LinesAreListed) {
    std::string input;
    for (int i = 0; i < 600; ++i) input += kJetty + "\n";  // LF line ends are read too
    WriteAll(dir / "many.txt", input);
    TConversionResult r = ConvertFile(dir / "many.txt", dir / "many.wpt", TConversionType::Waypoint);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Listed.size(), 500u);
    EXPECT_EQ(r.Counter, 601);
    EXPECT_EQ(SplitLines(ReadAll(dir / "many.wpt")).size(), 600u);
}

TEST_F(TrackmillFiles, FailuresLeaveFilesAlone) {
    WriteAll(dir / "in.txt", kJetty + "\r\n");
    TConversionResult same = ConvertFile(dir / "in.txt", dir.Path() + "/./in.txt", TConversionType::Waypoint);
    EXPECT_FALSE(same.Ok);
    EXPECT_EQ(same.Error, "Input and output are the same file!");
    EXPECT_EQ(ReadAll(dir / "in.txt"), kJetty + "\r\n");

    TConversionResult missing = ConvertFile(dir / "absent.txt", dir / "out.wpt", TConversionType::Waypoint);
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Error, "No such file or directory");
    EXPECT_FALSE(FileExists(dir / "out.wpt"));

    TConversionResult noFolder = ConvertFile(dir / "in.txt", dir / "no/out.wpt", TConversionType::Waypoint);
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_EQ(noFolder.Error, "No such file or directory");
}

TEST_F(TrackmillFiles, SettingsFileRoundTrip) {
    EXPECT_FALSE(ReadTrackmillSettings(dir.Path()));
    EXPECT_EQ(WriteTrackmillSettings(dir.Path(), {"/data/in.txt", "out.wpt"}), "");
    EXPECT_EQ(ReadAll(dir / "TKM.CFG"), "/data/in.txt\r\nout.wpt\r\n\r\n\r\n");
    auto s = ReadTrackmillSettings(dir.Path());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->InFile, "/data/in.txt");
    EXPECT_EQ(s->OutFile, "out.wpt");
    WriteAll(dir / "TKM.CFG", "only.txt");  // a short file leaves the missing names empty
    EXPECT_EQ(ReadTrackmillSettings(dir.Path())->OutFile, "");
    EXPECT_NE(WriteTrackmillSettings(dir / "absent", {"a", "b"}), "");
}

// An export is read a line at a time, twice: a file of gigabytes is given up at its first
// line that no export holds, with the old output left as it was, after reading no more than
// that line and one read of the line reader (64 KB) beyond it.
TEST_F(TrackmillFiles, AnExportIsReadTwiceAndAHugeOneIsGivenUpAtItsFirstOverlongLine) {
    const std::string track = ReadAll(Fixture("mapsource_track.txt"));
    const std::uint64_t kOneRead = TLineReader::kReadBytes;
    std::uint64_t read = BytesReadBy([&] {
        EXPECT_TRUE(ConvertFile(Fixture("mapsource_track.txt"), dir / "track.txg", TConversionType::Track).Ok);
    });
    EXPECT_EQ(read, 2 * track.size());

    const std::string point = "Trackpoint\tN51 28.123 W0 12.345\t12/05/04 10:15:23\t";
    const std::string longest = point + std::string(kLongestExportLine - point.size(), '9');
    struct Case {
        const char* what;
        std::string text;   // then a hole up to 2 GB when sparse
        bool sparse;
        int tooLongLine;    // 0: converted
        std::size_t lines;  // output lines when converted
    };
    const Case cases[] = {
        {"a hole of 2 GB", "", true, 1, 0},
        {"an export followed by a hole", track, true, static_cast<int>(SplitLines(track).size()) + 1, 0},
        {"a line as long as an export line can be", longest + "\r\n" + longest, false, 0, 4},
        {"a line one longer", longest + "\r\n" + longest + "9\r\n" + point + "15 m\r\n", false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "export.txt", c.text);
        if (c.sparse) std::filesystem::resize_file(dir / "export.txt", kSparseFileBytes);  // a hole: no disk
        WriteAll(dir / "out.txg", "the old output");
        TConversionResult r;
        read = BytesReadBy([&] { r = ConvertFile(dir / "export.txt", dir / "out.txg", TConversionType::Track); });
        if (c.tooLongLine == 0) {
            ASSERT_TRUE(r.Ok) << r.Error;
            EXPECT_EQ(SplitLines(ReadAll(dir / "out.txg")).size(), c.lines);
            continue;
        }
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, TooLongLineText(c.tooLongLine));
        EXPECT_EQ(ReadAll(dir / "out.txg"), "the old output");
        EXPECT_LE(read, c.text.size() + kLongestExportLine + 2 + kOneRead);
    }
    EXPECT_EQ(TooLongLineText(3), "Line 3 of the input file is too long for a MapSource export!");
}

TEST_F(TrackmillFiles, TheSettingsFileIsReadForItsTwoNamesOnly) {
    const std::string name(kLongestFileName, 'n');
    struct Case {
        const char* what;
        std::string text;  // then a hole up to 2 GB when sparse
        bool sparse;
        std::optional<TTrackmillSettings> names;
    };
    const Case cases[] = {
        {"the two names, then a hole", "in.txt\r\nout.txg\r\n\r\n\r\n", true, TTrackmillSettings{"in.txt", "out.txg"}},
        {"a hole of 2 GB", "", true, std::nullopt},
        {"names as long as a file name can be", name + "\r\n" + name + "\r\n", false, TTrackmillSettings{name, name}},
        {"an output name longer", "in.txt\r\n" + name + "n\r\n", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir / "TKM.CFG", c.text);
        if (c.sparse) std::filesystem::resize_file(dir / "TKM.CFG", kSparseFileBytes);
        std::optional<TTrackmillSettings> s;
        EXPECT_LE(BytesReadBy([&] { s = ReadTrackmillSettings(dir.Path()); }), TLineReader::kReadBytes);
        ASSERT_EQ(s.has_value(), c.names.has_value());
        if (!s) continue;
        EXPECT_EQ(s->InFile, c.names->InFile);
        EXPECT_EQ(s->OutFile, c.names->OutFile);
    }
}

// Each failure of a conversion or of the settings file leaves what was there, and the next
// try, once the cause is gone, writes its file whole: also on a disk that fills up again.
TEST_F(TrackmillFiles, AfterAFailureTheNextTryIsWholeAndLeavesNothingOfTheFailedOne) {
    const std::string in = dir / "in.txt";
    const std::string out = dir / "out";
    const std::string settings = dir / "TKM.CFG";

    // An input refused, then there.
    EXPECT_EQ(ConvertFile(in, out, TConversionType::Track).Error, "No such file or directory");
    WriteAll(in, ReadAll(Fixture("mapsource_track.txt")));
    {
        DiskFaults faults;
        faults.Unreadable(in);
        EXPECT_FALSE(ConvertFile(in, out, TConversionType::Track).Ok);
    }
    EXPECT_FALSE(PathExists(out));
    ASSERT_TRUE(ConvertFile(in, out, TConversionType::Track).Ok);
    EXPECT_EQ(ReadAll(out), ReadAll(Fixture("expected_track.txg")));

    // A disk full, freed, full again and freed, with a track and then waypoints to write:
    // each failure leaves the last whole output and settings and no temporary file.
    WriteAll(out, "the old output");
    WriteAll(settings, "old.txt\r\nold.txg\r\n\r\n\r\n");
    std::string lastOutput = ReadAll(out), lastSettings = ReadAll(settings);
    struct Round {
        bool full;
        const char* input;
        TConversionType type;
        const char* expected;
    };
    const Round rounds[] = {
        {true, "mapsource_track.txt", TConversionType::Track, "expected_track.txg"},
        {false, "mapsource_track.txt", TConversionType::Track, "expected_track.txg"},
        {true, "mapsource_waypoints.txt", TConversionType::Waypoint, "expected_waypoints.wpt"},
        {false, "mapsource_waypoints.txt", TConversionType::Waypoint, "expected_waypoints.wpt"},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(std::string(round.input) + (round.full ? " on a full disk" : ""));
        WriteAll(in, ReadAll(Fixture(round.input)));
        const TTrackmillSettings names{in, std::string(round.expected)};
        {
            DiskFaults faults;
            if (round.full) faults.Full(100);  // the output stops part-way, then the settings
            EXPECT_EQ(ConvertFile(in, out, round.type).Ok, !round.full);
            EXPECT_EQ(WriteTrackmillSettings(dir.Path(), names).empty(), !round.full);
        }
        if (!round.full) {
            lastOutput = ReadAll(Fixture(round.expected));
            lastSettings = TextLines({names.InFile, names.OutFile, "", ""});
        }
        EXPECT_EQ(ReadAll(out), lastOutput);
        EXPECT_EQ(ReadAll(settings), lastSettings);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
    }
}
