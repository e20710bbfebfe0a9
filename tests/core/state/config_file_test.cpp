/*
 * Tests the 47-line configuration file that WriteConfig writes from the global Store and
 * ReadConfig reads back, including defaults, limits, line lengths and the guards around saving at
 * exit. The fixture fills every member with a distinct value and writes the file. Most tests then
 * edit or cut those lines, reset the store with Restart, read the lines again and compare them
 * line by line through ReadMembers. Tests share the global Store, the dialogs message list and one
 * file in a fresh temporary folder. They rely on the order fill, write, restart, read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "state/config_file.h"
#include "base/files.h"
#include "dialogs/preferences.h"
#include "nav/fix_cycle.h"
#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "test_support.h"

namespace {

// Fixture that keeps the configuration file and the default log and chart folders inside a
// temporary folder, so no test touches the machine's own settings.
class ConfigFileTest : public StoreTest {
protected:
    // The base setup runs first so the store is in its starting state before HomeDir and the plot
    // size are set. The plot height of 1440 feeds the pixel-per-degree values checked in the
    // missing-file and chart-reference tests.
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        Store.PlotWidth = 1920;
        Store.PlotHeight = 1440;
    }

    // Every member of the file set to a value that no default has, each line a different text.
    static void FillEveryMember() {
        TStore& s = Store;
        s.ChartName = "solent";
        s.ViewLat = 50.75;
        s.ViewLong = 1.2345678901234;
        s.ViewScale = 12.5;
        s.LatOffset = 0.001;
        s.LongOffset = -0.002;
        s.TimeZoneHours = -5;
        s.DistUnitFactor = 1.852;
        s.PosnDisplayMode = 6;
        s.TextLogOn = true;
        s.LogFormat = "@d @t @p:2";
        s.HullSpeedKn = 7.5;
        s.RouteName = "needles";
        s.ChartBackColor = 0x123456;
        s.ChartForeColor = 0xFFFFFFFF;
        s.GlobalColorFG = 9;
        s.GlobalColorBG = 2;
        s.ColourScheme = 4;
        s.CfgTextColourFG = false;
        s.CfgTrackColourFG = true;
        s.CfgTideColourFG = true;
        s.CfgDdeService = "Hub";
        s.CfgDdeTopic = "Topic";
        s.CfgDdeItem = "Item";
        s.NmeaServerExe = "/usr/bin/hub";
        s.NmeaAutoStart = "Manual";
        s.DRMode = true;
        s.FixIntervalMs = 2000;
        s.DRSpeedSource = 5;
        s.DRCourseSource = 1;
        s.AntennaAlongDeg = 0.0001;
        s.AntennaAcrossDeg = -0.0002;
        s.VesselLength = 12;
        s.VesselBeam = 3.5;
        s.WPChangeRange = 0.1;
        s.XTEDeadband = 0.02;
        s.CustomSentence = "$ECXXX,@p";
        s.FixAverageN = 7;
        // The 90-character runs make both folders long but still within the lengths that reading
        // keeps.
        s.LogDir = "/mnt/boat/" + std::string(90, 'l') + "/logs/";
        s.NmeaOutputEnabled = true;
        s.TowDistA = 2.5;
        s.TowDistB = 4.25;
        s.CfgValue40 = 40.25;
        s.TowDistC = 55.0;
        s.CfgValue42 = -42.5;
        s.AutoLoadChart = true;
        s.BrowserProgram = "mousepad";
        s.ChartDir = "/mnt/boat/" + std::string(90, 'c') + "/charts/";
        s.ComPortNumber = 3;
        s.ComBaudRate = 9600;
    }

    // The file FillEveryMember writes.
    static std::vector<std::string> FilledLines() {
        // Reals take 23 characters: a sign or a blank, one digit, a point, 14 decimals, E, then a
        // signed four-digit exponent. For example, 50.75 becomes " 5.07500000000000E+0001". A
        // switch that is on is written as its keyword.
        return {
            "solent",
            " 5.07500000000000E+0001",
            " 1.23456789012340E+0000",
            " 1.25000000000000E+0001",
            " 1.00000000000000E-0003-2.00000000000000E-0003",
            "-5",
            " 1.85200000000000E+0000",
            "6",
            "Keep",
            "@d @t @p:2",
            " 7.50000000000000E+0000",
            "needles",
            "1193046",
            "-1",
            "9",
            "2",
            "4",
            "011",
            "Hub",
            "Topic",
            "Item",
            "/usr/bin/hub",
            "Manual",
            "DR",
            "2000",
            "5",
            "1",
            " 1.00000000000000E-0004",
            "-2.00000000000000E-0004",
            "12",
            " 3.50000000000000E+0000",
            " 1.00000000000000E-0001",
            " 2.00000000000000E-0002",
            "$ECXXX,@p",
            "7",
            "/mnt/boat/" + std::string(90, 'l') + "/logs/",
            "AutoON",
            " 2.50000000000000E+0000",
            " 4.25000000000000E+0000",
            " 4.02500000000000E+0001",
            " 5.50000000000000E+0001",
            "-4.25000000000000E+0001",
            "AutoCHT",
            "mousepad",
            "/mnt/boat/" + std::string(90, 'c') + "/charts/",
            "3",
            "9600",
        };
    }

    // What reading left in the members of each line, in the line's written form; line 5 is
    // never read.
    static std::vector<std::string> ReadMembers() {
        const TStore& s = Store;
        auto real = [](double x) { return FormatReal23(x); };
        auto integer = [](std::int64_t n) { return std::to_string(n); };
        // A switch that is off gives an empty string, which matches the empty line written for it.
        auto word = [](bool on, const char* w) { return std::string(on ? w : ""); };
        // This builds the three-digit colour flag line in the same text, track, tide order that is
        // written.
        auto flag = [](bool on) { return on ? '1' : '0'; };
        return {
            s.ChartName,
            real(s.PresentLat),
            real(s.PresentLong),
            real(s.ChartScale),
            "(not read)",
            integer(Trunc(s.TimeZoneHours)),
            real(s.DistUnitFactor),
            integer(s.PosnDisplayMode),
            word(s.TextLogOn, "Keep"),
            s.LogFormat,
            real(s.HullSpeedKn),
            s.RouteName,
            integer(static_cast<std::int32_t>(s.ChartBackColor)),
            integer(static_cast<std::int32_t>(s.ChartForeColor)),
            integer(s.GlobalColorFG),
            integer(s.GlobalColorBG),
            integer(s.ColourScheme),
            std::string{flag(s.CfgTextColourFG), flag(s.CfgTrackColourFG), flag(s.CfgTideColourFG)},
            s.CfgDdeService,
            s.CfgDdeTopic,
            s.CfgDdeItem,
            s.NmeaServerExe,
            s.NmeaAutoStart,
            word(s.DRMode, "DR"),
            integer(s.FixIntervalMs),
            integer(s.DRSpeedSource),
            integer(s.DRCourseSource),
            real(s.AntennaAlongDeg),
            real(s.AntennaAcrossDeg),
            integer(Trunc(s.VesselLength)),
            real(s.VesselBeam),
            real(s.WPChangeRange),
            real(s.XTEDeadband),
            s.CustomSentence,
            integer(s.FixAverageN),
            s.LogDir,
            word(s.NmeaOutputEnabled, "AutoON"),
            real(s.TowDistA),
            real(s.TowDistB),
            real(s.CfgValue40),
            real(s.TowDistC),
            real(s.CfgValue42),
            word(s.AutoLoadChart, "AutoCHT"),
            s.BrowserProgram,
            s.ChartDir,
            integer(s.ComPortNumber),
            integer(s.ComBaudRate),
        };
    }

    // A file written from FillEveryMember, its 47 lines.
    std::vector<std::string> WrittenLines() {
        // EXPECT rather than ASSERT, because a helper returning a value cannot use ASSERT; the
        // lines are still returned after a failed write.
        FillEveryMember();
        EXPECT_TRUE(WriteConfig(file));
        return SplitLines(ReadAll(file));
    }
    void Restart() {
        // After the reset, HomeDir is set again so the default folders built from it, such as
        // home.Path() + "/logs/", compare with what the tests expect.
        ResetStore();
        Store.HomeDir = home.Path();
    }
    void ReadLines(const std::vector<std::string>& lines) {
        // The lines are joined with the same line ends a written file has, so an edited file
        // differs from a written one only in the edited lines.
        WriteAll(file, TextLines(lines));
        ReadConfig(file);
    }
    // The members after reading a file that does not exist.
    std::vector<std::string> MissingFileMembers() {
        Restart();
        ReadConfig(home / "absent.cfg");
        return ReadMembers();
    }

    TempFolder home;
    // Every test reads and writes this one path inside the temporary folder.
    std::string file = home / "redur.cfg";
};

}  // namespace

TEST_F(ConfigFileTest, MissingFileGivesTheBuiltInDefaults) {
    // These three members are set before the read to show which ones ReadConfig resets and which
    // it leaves: LatOffset returns to 0, while the colour and SendCustomOn keep their values.
    Store.ChartBackColor = 0x800000;
    Store.SendCustomOn = true;
    Store.LatOffset = 0.5;
    ReadConfig(home / "absent.cfg");
    // A missing file is not an error, so no message box is shown.
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(Store.ChartName, "world");
    EXPECT_DOUBLE_EQ(Store.PresentLat, -16.780192674);
    EXPECT_DOUBLE_EQ(Store.PresentLong, -41.779279083);
    EXPECT_DOUBLE_EQ(Store.ChartScale, 0.03125);
    EXPECT_DOUBLE_EQ(Store.LatOffset, 0);
    EXPECT_DOUBLE_EQ(Store.DistUnitFactor, 1.0);
    EXPECT_DOUBLE_EQ(Store.HullSpeedKn, 10.0);
    EXPECT_EQ(Store.ComPortNumber, 1);
    EXPECT_EQ(Store.ComBaudRate, 38400);
    EXPECT_EQ(Store.FixAverageN, 1);
    EXPECT_EQ(Store.FixIntervalMs, 10000);
    EXPECT_EQ(Store.LogDir, home.Path() + "/logs/");
    EXPECT_EQ(Store.ChartDir, home.Path() + "/charts/");
    // -1 is the default display mode; with it, GridReadout below stays false.
    EXPECT_EQ(Store.PosnDisplayMode, -1);
    EXPECT_FALSE(Store.GridReadout);
    EXPECT_EQ(Store.LogFormat, "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y");
    EXPECT_EQ(Store.LogFileFormat, Store.LogFormat);
    EXPECT_EQ(Store.NmeaAutoStart, "Manual");
    EXPECT_EQ(Store.NmeaServerExe, ".\\Feedhub3.exe");
    EXPECT_EQ(Store.CfgDdeService, "Feedhub3");
    EXPECT_EQ(Store.CfgDdeTopic, "NMEA");
    EXPECT_EQ(Store.CfgDdeItem, "COMBINED");
    EXPECT_EQ(Store.GlobalColorFG, 15u);
    EXPECT_EQ(Store.GlobalColorBG, 4u);
    EXPECT_DOUBLE_EQ(Store.WPChangeRange, 0.2);
    EXPECT_DOUBLE_EQ(Store.TowDistA, 1.0);
    EXPECT_DOUBLE_EQ(Store.TowDistB, 1.0);
    EXPECT_DOUBLE_EQ(Store.TowDistC, 10.0);
    EXPECT_DOUBLE_EQ(Store.XTEDeadband, 0.05);
    EXPECT_EQ(Store.VesselLength, 0);
    // The keywords decided from the default words.
    EXPECT_TRUE(Store.TextLogOn);
    EXPECT_FALSE(Store.DRMode);
    EXPECT_TRUE(Store.NmeaOutputEnabled);
    EXPECT_TRUE(Store.AutoLoadChart);
    EXPECT_FALSE(Store.CfgTextColourFG || Store.CfgTrackColourFG || Store.CfgTideColourFG);
    // Left as they were.
    EXPECT_EQ(Store.ChartBackColor, 0x800000u);
    EXPECT_TRUE(Store.SendCustomOn);
    // Derived from the chart reference (0 here) and the plot size.
    EXPECT_DOUBLE_EQ(Store.CosLat, 1.0);
    EXPECT_DOUBLE_EQ(Store.PixPerDegLatBase, 172);  // 1440 / 200 x 38 x 0.63 = 172.368
    EXPECT_DOUBLE_EQ(Store.PixPerDegLongBase, 165);
}

TEST_F(ConfigFileTest, EveryLineIsWrittenFromItsMemberAndReadBackIntoIt) {
    const auto want = FilledLines();
    ASSERT_EQ(want.size(), 47u);
    // Because no two lines share a text, a line read into the wrong member, or a line written out
    // of order, shows up as a mismatch.
    ASSERT_EQ(std::set<std::string>(want.begin(), want.end()).size(), 47u) << "each line tells its member apart";
    const auto lines = WrittenLines();
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(ReadAll(file), TextLines(want));
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i], want[i]) << "line " << i + 1;

    Restart();
    Store.LatOffset = 7;  // line 5 is not read back
    ReadConfig(file);
    const auto read = ReadMembers();
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (i == 4) continue;
        EXPECT_EQ(read[i], want[i]) << "line " << i + 1;
    }
    EXPECT_DOUBLE_EQ(Store.LatOffset, 7);
    // GridReadout, LogFileFormat and SendCustomOn have no line of their own. These checks show
    // what ReadConfig leaves in them after reading this file.
    EXPECT_TRUE(Store.GridReadout);
    EXPECT_EQ(Store.LogFileFormat, Store.LogFormat);
    EXPECT_TRUE(Store.SendCustomOn);
}

TEST_F(ConfigFileTest, SwitchesOffAreWrittenAsEmptyLines) {
    FillEveryMember();
    Store.TextLogOn = Store.DRMode = Store.NmeaOutputEnabled = Store.AutoLoadChart = false;
    Store.CfgTrackColourFG = Store.CfgTideColourFG = false;
    ASSERT_TRUE(WriteConfig(file));
    const auto lines = SplitLines(ReadAll(file));
    for (std::size_t line : {9, 24, 37, 43}) EXPECT_EQ(lines[line - 1], "") << "line " << line;
    EXPECT_EQ(lines[17], "000");
}

TEST_F(ConfigFileTest, RealsAreWrittenInTwentyThreeCharacters) {
    FillEveryMember();
    Store.ViewLat = 1.0;
    Store.ViewLong = -16.780192674;
    // This checks a negative value, a value with more digits than 1.0, and zero. Zero's exponent
    // is written as +0000.
    Store.ViewScale = 0.0;
    ASSERT_TRUE(WriteConfig(file));
    auto lines = SplitLines(ReadAll(file));
    EXPECT_EQ(lines[1], " 1.00000000000000E+0000");
    EXPECT_EQ(lines[2], "-1.67801926740000E+0001");
    EXPECT_EQ(lines[3], " 0.00000000000000E+0000");
}

// Each case starts from a freshly written full file, changes one or more lines, resets the store,
// reads the file and checks the members the change should affect.
TEST_F(ConfigFileTest, ReaderEdgeCases) {
    struct Case {
        const char* Name;
        std::function<void(std::vector<std::string>&)> Edit;
        std::function<void()> Check;
    };
    // This builds an edit that replaces the 1-based line with the given text.
    auto set = [](std::size_t line, std::string text) {
        return [=](std::vector<std::string>& l) { l[line - 1] = text; };
    };
    const Case cases[] = {
        {"empty line 1", set(1, ""), [] { EXPECT_EQ(Store.ChartName, "missing or"); }},
        {"Keep", set(9, "Keep"), [] { EXPECT_TRUE(Store.TextLogOn); }},
        {"keep in lower case", set(9, "keep"), [] { EXPECT_FALSE(Store.TextLogOn); }},
        {"Keep with a blank", set(9, "Keep "), [] { EXPECT_FALSE(Store.TextLogOn); }},
        {"DR with Auto", set(23, "Auto"),
         [] { EXPECT_FALSE(Store.DRMode); EXPECT_EQ(Store.NmeaAutoStart, "Auto"); }},
        {"DR with Manual", set(24, "DR"), [] { EXPECT_TRUE(Store.DRMode); }},
        {"port 0", set(46, "0"), [] { EXPECT_EQ(Store.ComPortNumber, 1); EXPECT_EQ(Store.ComBaudRate, 4800); }},
        {"baud 0", set(47, "0"), [] { EXPECT_EQ(Store.ComPortNumber, 1); EXPECT_EQ(Store.ComBaudRate, 4800); }},
        {"FixAverageN 0", set(35, "0"), [] { EXPECT_EQ(Store.FixAverageN, 1); }},
        {"FixAverageN keeps 16 bits", set(35, "70000"), [] { EXPECT_EQ(Store.FixAverageN, 4464); }},
        {"FixAverageN 65536 is 0", set(35, "65536"), [] { EXPECT_EQ(Store.FixAverageN, 1); }},
        {"TimeZoneHours is signed 16 bits", set(6, "65535"), [] { EXPECT_DOUBLE_EQ(Store.TimeZoneHours, -1); }},
        {"colour flags", set(18, "1"),
         [] { EXPECT_TRUE(Store.CfgTextColourFG); EXPECT_FALSE(Store.CfgTrackColourFG); EXPECT_FALSE(Store.CfgTideColourFG); }},
        {"plain decimals", [](auto& l) { l[1] = "  50.5 north"; l[2] = "-3"; },
         [] { EXPECT_DOUBLE_EQ(Store.PresentLat, 50.5); EXPECT_DOUBLE_EQ(Store.PresentLong, -3); }},
        {"a malformed number reads as its default and the next line is read",
         set(11, "seven"), [] { EXPECT_DOUBLE_EQ(Store.HullSpeedKn, 10); EXPECT_EQ(Store.RouteName, "needles"); }},
        {"a real on an integer line is malformed", set(25, "2.5"),
         [] { EXPECT_EQ(Store.FixIntervalMs, 10000); EXPECT_EQ(Store.DRSpeedSource, 5); }},
        {"empty LogDir and ChartDir", [](auto& l) { l[35] = ""; l[44] = ""; },
         [] {
             EXPECT_EQ(Store.LogDir, Store.HomeDir + "/logs/");
             EXPECT_EQ(Store.ChartDir, Store.HomeDir + "/charts/");
         }},
        {"an empty numeric line shifts the rest", set(25, ""),
         [] {
             EXPECT_EQ(Store.FixIntervalMs, 100);  // line 26's 5, raised to the shortest interval
             EXPECT_EQ(Store.DRSpeedSource, 1);   // line 27
             EXPECT_EQ(Store.DRCourseSource, 0);  // line 28, a real
             EXPECT_DOUBLE_EQ(Store.AntennaAlongDeg, -0.0002);
             EXPECT_EQ(Store.ChartDir, "3");         // line 46
             EXPECT_EQ(Store.ComPortNumber, 9600);   // line 47
             EXPECT_EQ(Store.ComBaudRate, 38400);    // past the end: the default
         }},
        {"texts of 33 characters", set(19, std::string(40, 'S')),
         [] { EXPECT_EQ(Store.CfgDdeService, std::string(33, 'S')); }},
    };
    // WrittenLines refills and rewrites the file on each pass, so each case edits the full set of
    // lines rather than the previous case's result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto lines = WrittenLines();
        c.Edit(lines);
        Restart();
        ReadLines(lines);
        c.Check();
    }
}

TEST_F(ConfigFileTest, LineEndsOfEitherKindAreRead) {
    auto lines = WrittenLines();
    std::string lf;
    for (const auto& l : lines) lf += l + "\n";
    // Here every line ends in a newline alone.
    WriteAll(file, lf);
    // ResetStore is enough here, since only ChartName and ComBaudRate are checked and neither
    // depends on HomeDir.
    ResetStore();
    ReadConfig(file);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(Store.ComBaudRate, 9600);
}

TEST_F(ConfigFileTest, DerivedValuesFollowTheChartReference) {
    // The chart reference is not touched by a missing-file read, and the derived values are worked
    // out from it: cos 60° = 0.5 doubles the latitude base.
    Store.ChartRefLat = 60;
    ReadConfig(home / "absent.cfg");
    EXPECT_NEAR(Store.CosLat, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(Store.PixPerDegLatBase, 345);  // 172.368 / 0.5 = 344.736
}

TEST_F(ConfigFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    WriteAll(file, "the old configuration\r\n");
    FillEveryMember();
    bool ok = true;
    // With a 64-byte size limit the write cannot finish. The test then requires the old text to be
    // left unchanged and exactly one error box to be shown.
    WithFileSizeLimit(64, [&] { ok = WriteConfig(file); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(file), "the old configuration\r\n");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(dialogs.Messages[0].Text, "Error creating config file !");
}

TEST_F(ConfigFileTest, TheFixIntervalIsOneTheTimingDialogCouldSet) {
    // These cases show the rule for the interval: 0 or less reads as 0, 1 to 99 is raised to 100,
    // and anything above 3660000 is lowered to 3660000. For example, "2147483647" becomes 3660000.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},           {"-5", 0},          {"1", 100},          {"99", 100},         {"100", 100},
        {"150", 150},       {"10000", 10000},   {"3660000", 3660000}, {"3660001", 3660000},
        {"2147483647", 3660000},
    };
    const auto filled = WrittenLines();
    for (const auto& [text, ms] : cases) {
        SCOPED_TRACE(text);
        auto lines = filled;
        lines[24] = text;
        Restart();
        ReadLines(lines);
        EXPECT_EQ(Store.FixIntervalMs, ms);
        EXPECT_EQ(Store.DRSpeedSource, 5);  // line 26 read as before
    }
}

TEST_F(ConfigFileTest, AtExitAConfigurationThatCannotBeReadIsLeftAsItIs) {
    const std::string settings = "solent\r\nall the settings of the vessel\r\n";
    WriteAll(file, settings);
    FillEveryMember();
    {
        // The fault is confined to this block, and after it the same file reads again.
        DiskFaults faults;
        faults.Unreadable(file);
        // At exit, a file that cannot be read is left alone and nothing is saved.
        EXPECT_FALSE(WriteConfigAtExit());
    }
    EXPECT_EQ(ReadAll(file), settings);
    ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"The configuration " + file +
                                                        " cannot be read: it is left as it is and the settings are not saved."});

    // One that reads, and none at all, are written as always.
    dialogs.Messages.clear();
    // Once the file reads again, it is overwritten with all 47 lines. With no file at all, a new
    // one is written, and neither path shows a box.
    EXPECT_TRUE(WriteConfigAtExit());
    EXPECT_EQ(SplitLines(ReadAll(file)).size(), 47u);
    std::filesystem::remove(file);
    EXPECT_TRUE(WriteConfigAtExit());
    EXPECT_EQ(SplitLines(ReadAll(file)).size(), 47u);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ConfigFileTest, TowPointFromTheAntenna) {
    Store.AntennaAlongDeg = 0.001;
    Store.AntennaAcrossDeg = 0.002;
    Store.TowDistC = 10;
    // The across offset is copied as it is. The along offset has TowDistC × 8.999e-06 taken off
    // it, which gives 0.001 − 0.00008999 = 0.00091001 here.
    SetTowFromAntenna();
    EXPECT_DOUBLE_EQ(Store.TowAcrossDeg, 0.002);
    EXPECT_DOUBLE_EQ(Store.TowAlongDeg, 0.001 - 10 * 8.999e-06);
}

TEST_F(ConfigFileTest, ValuesOutsideTheirLimitsReadAsTheirDefaults) {
    struct Case {
        std::size_t Line;
        const char* Text;
        std::function<double()> Member;
        double Read;
    };
    // This turns a pointer to an integer or real member into a getter returning double, so one
    // Case type covers members of either kind.
    auto m = [](auto member) { return [member] { return static_cast<double>(Store.*member); }; };
    // The limits are inclusive, and a value outside them is not clamped but takes the member's
    // default. For example, latitude 90 is kept while 90.000001 gives -16.780192674, and
    // DistUnitFactor keeps values from 1 to 1.852, so 0.999 and 1.853 both read as 1.
    const Case cases[] = {
        {2, "90", m(&TStore::PresentLat), 90},
        {2, "-90", m(&TStore::PresentLat), -90},
        {2, "90.000001", m(&TStore::PresentLat), -16.780192674},
        {2, "-1e34", m(&TStore::PresentLat), -16.780192674},
        {3, "180", m(&TStore::PresentLong), 180},
        {3, "-180", m(&TStore::PresentLong), -180},
        {3, "180.000001", m(&TStore::PresentLong), -41.779279083},
        {3, "-180.000001", m(&TStore::PresentLong), -41.779279083},
        {4, "0.03125", m(&TStore::ChartScale), 0.03125},
        {4, "12000", m(&TStore::ChartScale), 12000},
        {4, "0", m(&TStore::ChartScale), 0.03125},
        {4, "12000.5", m(&TStore::ChartScale), 0.03125},
        {8, "-1", m(&TStore::PosnDisplayMode), -1},
        {8, "8", m(&TStore::PosnDisplayMode), 8},
        {8, "9", m(&TStore::PosnDisplayMode), -1},
        {8, "-2", m(&TStore::PosnDisplayMode), -1},
        {15, "0", m(&TStore::GlobalColorFG), 0},
        {15, "-1", m(&TStore::GlobalColorFG), 15},
        {16, "15", m(&TStore::GlobalColorBG), 15},
        {16, "16", m(&TStore::GlobalColorBG), 4},
        {17, "4", m(&TStore::ColourScheme), 4},
        {17, "5", m(&TStore::ColourScheme), 0},
        {17, "-1", m(&TStore::ColourScheme), 0},
        {7, "1.852", m(&TStore::DistUnitFactor), 1.852},
        {7, "1.15081", m(&TStore::DistUnitFactor), 1.15081},
        {7, "0", m(&TStore::DistUnitFactor), 1.0},
        {7, "0.999", m(&TStore::DistUnitFactor), 1.0},
        {7, "1.853", m(&TStore::DistUnitFactor), 1.0},
        {28, "0.01", m(&TStore::AntennaAlongDeg), 0.01},
        {28, "0.0100001", m(&TStore::AntennaAlongDeg), 0},
        {28, "4E80", m(&TStore::AntennaAlongDeg), 0},
        {29, "-0.01", m(&TStore::AntennaAcrossDeg), -0.01},
        {29, "-0.0100001", m(&TStore::AntennaAcrossDeg), 0},
        {30, "1000", m(&TStore::VesselLength), 1000},
        {30, "1001", m(&TStore::VesselLength), 0},
        {30, "-1", m(&TStore::VesselLength), 0},
        {31, "1000", m(&TStore::VesselBeam), 1000},
        {31, "1000.5", m(&TStore::VesselBeam), 0},
        {31, "-0.5", m(&TStore::VesselBeam), 0},
        {38, "-20000", m(&TStore::TowDistA), -20000},
        {38, "-20000.5", m(&TStore::TowDistA), 1},
        {39, "20000", m(&TStore::TowDistB), 20000},
        {39, "4E80", m(&TStore::TowDistB), 1},
        {41, "20000", m(&TStore::TowDistC), 20000},
        {41, "20000.5", m(&TStore::TowDistC), 10},
    };
    const auto filled = WrittenLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line ") + std::to_string(c.Line) + " " + c.Text);
        auto lines = filled;
        lines[c.Line - 1] = c.Text;
        Restart();
        ReadLines(lines);
        EXPECT_DOUBLE_EQ(c.Member(), c.Read);
        // The checks on later lines show that a rejected value does not shift or stop the reading
        // of the lines after it.
        EXPECT_EQ(Store.RouteName, "needles");  // the lines after it are read as before
        EXPECT_EQ(Store.ComBaudRate, 9600);
    }
}

TEST_F(ConfigFileTest, TheLinesAFileCutShortLacksTakeTheMissingFilesValues) {
    const auto missing = MissingFileMembers();
    const auto filled = WrittenLines();
    // A cut of 0 is an empty file. Cuts of 24 and 25 fall on either side of the fix-interval line.
    for (std::size_t cut : {0, 1, 3, 6, 12, 20, 24, 25, 35, 45, 46}) {
        SCOPED_TRACE("cut after line " + std::to_string(cut));
        Restart();
        ReadLines(std::vector<std::string>(filled.begin(), filled.begin() + static_cast<long>(cut)));
        const auto read = ReadMembers();
        for (std::size_t i = 0; i < filled.size(); ++i) {
            if (i == 4) continue;
            // Lines before the cut keep their written values, and every line from the cut on takes
            // the missing-file value.
            EXPECT_EQ(read[i], i < cut ? filled[i] : missing[i]) << "line " << i + 1;
        }
        EXPECT_EQ(Store.FixIntervalMs, cut >= 25 ? 2000 : 10000);
        // However short the file, the averaging window is never left below 1.
        EXPECT_GE(Store.FixAverageN, 1);
    }
}

namespace {

// The main window's side of the fix cycle: the panels it was shown.
class PanelHost : public TSilentFixCycleHost {
public:
    std::vector<TNavPanel> Panels;
    void ShowNavPanel(const TNavPanel& panel) override { Panels.push_back(panel); }
    // This always reports 0.
    int OutBuffFree() override { return 0; }
};

}  // namespace

TEST_F(ConfigFileTest, FromAnyFileTheProgramNavigatesAndWritesAWholeFile) {
    const auto filled = WrittenLines();
    auto cut = [&](std::size_t n) { return std::vector<std::string>(filled.begin(), filled.begin() + static_cast<long>(n)); };
    auto wild = filled;
    // These texts are all outside their limits, so they read as defaults. The test checks that
    // navigating from such a file still gives finite results.
    wild[1] = "1e34";     // the present position
    wild[7] = "1";        // UTM read-out of the tow rows
    wild[27] = "4E80";    // antenna offsets
    wild[28] = "-4E80";
    wild[37] = "4E80";    // tow distances
    wild[40] = "4E80";
    wild[6] = "0";        // distance unit
    wild[34] = "0";       // averaging window
    const std::pair<const char*, std::vector<std::string>> files[] = {
        {"empty", {}}, {"cut after line 6", cut(6)}, {"cut after line 24", cut(24)},
        {"cut after line 34", cut(34)}, {"whole", filled}, {"out of bounds", wild},
    };
    for (const auto& [what, lines] : files) {
        SCOPED_TRACE(what);
        Restart();
        // This follows the program's start-up order: the two store blocks, then the file, then the
        // settings that depend on it, then the tow point and the daily logs.
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        ReadLines(lines);
        InitStoreAfterConfig();
        SetTowFromAntenna();
        Store.LogDir = home.Path() + "/";  // the file's own folder is not on this machine
        OpenDailyLogs();
        // Dead reckoning at hull speed from where the file put the vessel, the leg starting there.
        Store.RouteCount = 2;
        Store.RouteWP[1] = {50.0, 1.0};
        Store.RouteWP[2] = {50.1, 1.0};
        Store.ActiveWP = 2;
        Store.DRMode = true;
        Store.DRCourseSource = Store.DRSpeedSource = 0;
        // The range and bearing are computed before LegBearing is set, so the leg starts at the
        // position the file gave.
        RangeBearingToWP();
        Store.LegBearing = Store.BearingToWPTrue;
        PanelHost host;
        for (int fix = 0; fix < 3; ++fix) {
            // Each fix is a minute later than the one before.
            clock.Time.Minute = 30 + fix;
            ASSERT_TRUE(RunFixCycle(host));
        }
        EXPECT_GT(Store.FixIntervalMs, 0);
        EXPECT_TRUE(std::isfinite(Store.RangeToWP) && Store.RangeToWP > 0) << Store.RangeToWP;
        EXPECT_TRUE(std::isfinite(Store.XTE)) << Store.XTE;
        EXPECT_TRUE(std::isfinite(Store.TimeToGoH) && Store.TimeToGoH > 0) << Store.TimeToGoH;
        EXPECT_TRUE(std::isfinite(Store.TowPoints[5].Lat) && std::isfinite(Store.TowPoints[5].Long));
        ASSERT_FALSE(host.Panels.empty());
        const TNavPanel& panel = host.Panels.back();
        ASSERT_TRUE(panel.RngToWp && panel.TimeToWP);
        // Searching for "an" rejects both "nan" and "NaN" in the displayed text.
        EXPECT_EQ(panel.RngToWp->find("an"), std::string::npos) << *panel.RngToWp;
        EXPECT_EQ(panel.TimeToWP->find("an"), std::string::npos) << *panel.TimeToWP;
        EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text;

        // Whatever file was read, the save writes a full 47-line file.
        ASSERT_TRUE(WriteConfig(file));
        EXPECT_EQ(SplitLines(ReadAll(file)).size(), 47u);
    }
}

namespace {

// A file that goes on for gigabytes after `head`, at no cost in disk: its rest is a hole of
// NUL bytes.
void WriteWithHole(const std::string& path, const std::string& head) {
    WriteAll(path, head);
    // resize_file extends the file with zero bytes, which leaves the rest of it as a hole.
    std::filesystem::resize_file(path, kSparseFileBytes);
}

// What the line reader takes at one read, and so what reading past what it needs may cost.
constexpr std::uint64_t kOneRead = TLineReader::kReadBytes;

}  // namespace

TEST_F(ConfigFileTest, AFileOfGigabytesIsReadOnlyAsFarAsAConfigurationRuns) {
    const auto missing = MissingFileMembers();
    const auto filled = WrittenLines();
    const std::string whole = TextLines(filled);
    const std::string upToLine33 = TextLines(std::vector<std::string>(filled.begin(), filled.begin() + 33));
    struct Case {
        const char* Name;
        std::function<void()> Make;
        std::uint64_t MostRead;
        bool AConfiguration;  // else read as a file that cannot be read
    };
    // A file whose first line never ends is not a configuration. Reading it must stop soon after a
    // line passes kLongestConfigLine, allowing up to two reads of slack. A whole configuration
    // followed by the hole needs no more than one read.
    const Case cases[] = {
        {"nothing but NUL bytes", [&] { MakeSparseFile(file, kSparseFileBytes); },
         kLongestConfigLine + 2 * kOneRead, false},
        {"a whole configuration, then NUL bytes", [&] { WriteWithHole(file, whole); }, kOneRead, true},
        {"its 34th line, the custom sentence, runs on", [&] { WriteWithHole(file, upToLine33 + "$ECXXX,@p"); },
         upToLine33.size() + kLongestConfigLine + 2 * kOneRead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        c.Make();
        // BytesReadBy counts what ReadConfig takes from the file, so a reader that scanned the
        // whole hole would exceed MostRead.
        const std::uint64_t read = BytesReadBy([&] { ReadConfig(file); });
        EXPECT_LE(read, c.MostRead);
        const auto members = ReadMembers();
        for (std::size_t i = 0; i < filled.size(); ++i) {
            if (i == 4) continue;
            // A file that is no configuration leaves the store exactly as a missing file would.
            EXPECT_EQ(members[i], c.AConfiguration ? filled[i] : missing[i]) << "line " << i + 1;
        }
        // Reading such a file shows no box; the message only appears at exit.
        EXPECT_TRUE(dialogs.Messages.empty());

        // At exit a file that is no configuration is left as it is, and a box says so; the
        // settings after a configuration are written over, as always.
        FillEveryMember();
        bool saved = false;
        EXPECT_LE(BytesReadBy([&] { saved = WriteConfigAtExit(); }), c.MostRead);
        EXPECT_EQ(saved, c.AConfiguration);
        if (c.AConfiguration) {
            EXPECT_EQ(ReadAll(file), whole);
            EXPECT_TRUE(dialogs.Messages.empty());
        } else {
            // The size is unchanged, so the file was not rewritten.
            EXPECT_EQ(std::filesystem::file_size(file), kSparseFileBytes);
            EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The configuration " + file +
                                                                " cannot be read: it is left as it is and the settings are not saved."});
        }
        // Messages are cleared so the next case starts with no boxes.
        dialogs.Messages.clear();
    }
}

TEST_F(ConfigFileTest, OfALongLineTheMemberKeepsWhatItHoldsAndTheRestIsPassedOver) {
    const std::string custom = "$ECXXX,@p@e" + std::string(5000, 'c');
    const std::string chart = std::string(300, 'n');
    const std::string folder = "/mnt/" + std::string(5000, 'f');
    const std::string format = "@d" + std::string(40000, 'x');
    struct Case {
        const char* Name;
        std::size_t Line;
        std::string Text;
        std::function<void()> Check;
    };
    // Each long line leaves its member holding only its first characters, up to the member's own
    // limit: kCustomSentenceLength, NAME_MAX, PATH_MAX or kTextEditLength. The rest of the line is
    // skipped. A keyword followed by blanks no longer matches, while a number followed by text
    // still reads.
    const Case cases[] = {
        {"the custom sentence", 34, custom,
         [&] {
             EXPECT_EQ(Store.CustomSentence, custom.substr(0, kCustomSentenceLength));
             // A cut custom sentence still sets SendCustomOn.
             EXPECT_TRUE(Store.SendCustomOn);
         }},
        {"the chart's name", 1, chart, [&] { EXPECT_EQ(Store.ChartName, chart.substr(0, NAME_MAX)); }},
        {"the route's name", 12, chart, [&] { EXPECT_EQ(Store.RouteName, chart.substr(0, NAME_MAX)); }},
        {"the log folder", 36, folder, [&] { EXPECT_EQ(Store.LogDir, folder.substr(0, PATH_MAX)); }},
        {"the chart folder", 45, folder, [&] { EXPECT_EQ(Store.ChartDir, folder.substr(0, PATH_MAX)); }},
        {"the NMEA server", 22, folder, [&] { EXPECT_EQ(Store.NmeaServerExe, folder.substr(0, PATH_MAX)); }},
        {"the log format", 10, format, [&] { EXPECT_EQ(Store.LogFormat, format.substr(0, kTextEditLength)); }},
        {"the viewer program", 44, format,
         [&] { EXPECT_EQ(Store.BrowserProgram, format.substr(0, kTextEditLength)); }},
        {"a keyword with more after it", 37, "AutoON" + std::string(5000, ' '),
         [] { EXPECT_FALSE(Store.NmeaOutputEnabled); }},
        {"a number with more after it", 25, "2000 " + std::string(5000, 'x'), [] { EXPECT_EQ(Store.FixIntervalMs, 2000); }},
        {"the custom sentence as long as any line can be", 34, std::string(kLongestConfigLine, 'c'),
         [] { EXPECT_EQ(Store.CustomSentence, std::string(kCustomSentenceLength, 'c')); }},
    };
    const auto filled = WrittenLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto lines = filled;
        lines[c.Line - 1] = c.Text;
        Restart();
        ReadLines(lines);
        c.Check();
        // The lines after it are read as before.
        EXPECT_EQ(Store.FixAverageN, 7);
        EXPECT_EQ(Store.ComBaudRate, 9600);
    }
}

TEST_F(ConfigFileTest, ALineOrEmptyLinesPastAnyConfigurationsMakeAFileThatIsNone) {
    const auto missing = MissingFileMembers();
    const auto filled = WrittenLines();
    // Empty lines before a number: one more of them than a configuration's longest line holds
    // characters (each line end counting one).
    const std::string blanks(999, ' ');
    auto withBlankLines = [&](std::size_t characters) {
        auto lines = filled;
        std::vector<std::string> run(characters / (blanks.size() + 1), blanks);
        if (characters % (blanks.size() + 1)) run.push_back(std::string(characters % (blanks.size() + 1) - 1, ' '));
        lines.insert(lines.begin() + 24, run.begin(), run.end());
        return lines;
    };
    struct Case {
        const char* Name;
        std::vector<std::string> Lines;
        bool AConfiguration;
    };
    // This replaces one 1-based line of the filled file with the given text.
    auto with = [&](std::size_t line, std::string text) {
        auto lines = filled;
        lines[line - 1] = std::move(text);
        return lines;
    };
    const Case cases[] = {
        {"a text line at the longest", with(34, std::string(kLongestConfigLine, 'c')), true},
        {"a text line one longer", with(34, std::string(kLongestConfigLine + 1, 'c')), false},
        {"a number's line one longer", with(25, "2000" + std::string(kLongestConfigLine - 3, ' ')), false},
        {"a line passed over whole, one longer", with(5, std::string(kLongestConfigLine + 1, '0')), false},
        {"empty lines before a number, at the longest", withBlankLines(kLongestConfigLine), true},
        {"empty lines before a number, one more", withBlankLines(kLongestConfigLine + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        ReadLines(c.Lines);
        const auto read = ReadMembers();
        // A file that is no configuration must leave every member at its missing-file value.
        if (!c.AConfiguration) {
            for (std::size_t i = 0; i < filled.size(); ++i) {
                if (i != 4) {
                    EXPECT_EQ(read[i], missing[i]) << "line " << i + 1;
                }
            }
            continue;
        }
        EXPECT_EQ(read[0], filled[0]);
        EXPECT_EQ(Store.FixIntervalMs, 2000);  // line 25, after the empty lines
        EXPECT_EQ(Store.ComBaudRate, 9600);
    }
}

TEST_F(ConfigFileTest, AfterASaveFailedTheNextSavesAndAFullDiskAgainKeepsTheLastGoodFile) {
    FillEveryMember();
    ASSERT_TRUE(WriteConfigAtExit());
    const std::string first = ReadAll(file);
    // This lists anything in the folder other than the configuration. After a failed save it must
    // be empty, so a failed attempt leaves no partial files behind.
    auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home.Path()))
            if (e.path().filename() != "redur.cfg") names.push_back(e.path().filename());
        return names;
    };
    auto saveOnAFullDisk = [&](const std::string& kept) {
        // With the disk full, the save fails, the last file stays as it was and one error box is
        // shown.
        DiskFaults faults;
        faults.Full();
        EXPECT_FALSE(WriteConfigAtExit());
        EXPECT_EQ(ReadAll(file), kept);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error creating config file !"});
        EXPECT_TRUE(leftovers().empty());
        dialogs.Messages.clear();
    };

    Store.ChartName = "needles";
    saveOnAFullDisk(first);
    // The disk freed: the same session's settings are saved at the next try.
    ASSERT_TRUE(WriteConfigAtExit());
    const std::string second = ReadAll(file);
    EXPECT_EQ(SplitLines(second)[0], "needles");
    // Filled again: the file saved last stays whole.
    Store.ChartName = "solent";
    saveOnAFullDisk(second);
    Restart();
    // Reading back gives the second save's chart, so the failed save changed nothing.
    ReadConfig(file);
    EXPECT_EQ(Store.ChartName, "needles");
}

TEST_F(ConfigFileTest, AConfigurationLeftAloneWhileUnreadableIsSavedOnceItReadsAndLeftAgainAfter) {
    FillEveryMember();
    ASSERT_TRUE(WriteConfig(file));
    const std::string before = ReadAll(file);
    // Each exit while the file is unreadable shows one box and saves nothing.
    auto exitWhileUnreadable = [&] {
        DiskFaults faults;
        faults.Unreadable(file);
        EXPECT_FALSE(WriteConfigAtExit());
        EXPECT_EQ(dialogs.Messages.size(), 1u);
        dialogs.Messages.clear();
    };
    Store.ChartName = "needles";
    exitWhileUnreadable();
    EXPECT_EQ(ReadAll(file), before);
    // Once the file reads again, the next exit saves the settings held since the failed one.
    EXPECT_TRUE(WriteConfigAtExit());
    EXPECT_EQ(SplitLines(ReadAll(file))[0], "needles");
    const std::string saved = ReadAll(file);
    Store.ChartName = "solent";
    exitWhileUnreadable();
    EXPECT_EQ(ReadAll(file), saved);
}

TEST_F(ConfigFileTest, AConfigurationThatCouldNotBeMovedAsideIsMovedAtTheNextTry) {
    const std::string config = "solent\r\nall 47 settings\r\n";
    WriteAll(file, config);
    WriteAll(file + ".bak", "an older configuration\r\n");
    {
        DiskFaults faults;
        // With the folder read-only, nothing can be renamed. Both the configuration and the older
        // backup must stay as they were, and the returned message says so.
        faults.ReadOnlyFolder(home.Path());
        EXPECT_EQ(MoveConfigAside(), " The configuration " + file + " could not be moved aside and is left as it is.");
    }
    EXPECT_EQ(ReadAll(file), config);
    EXPECT_EQ(ReadAll(file + ".bak"), "an older configuration\r\n");
    // The next try renames the file to .bak, replacing the older backup. Each non-empty message
    // begins with a blank.
    EXPECT_EQ(MoveConfigAside(), " The configuration was moved to " + file + ".bak.");
    EXPECT_FALSE(PathExists(file));
    EXPECT_EQ(ReadAll(file + ".bak"), config);
    // With nothing left to move, nothing is said and the one moved aside stays.
    EXPECT_EQ(MoveConfigAside(), "");
    EXPECT_EQ(ReadAll(file + ".bak"), config);
}
