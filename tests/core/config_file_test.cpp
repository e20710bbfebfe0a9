/*
 * Tests how ReadConfig and WriteConfig move the program's settings between the shared Store and a
 * configuration file of 47 lines. The fixture points the home folder at a temporary folder and
 * fixes the plot size, which the reader combines with the chart reference latitude to derive the
 * pixel scales. Most tests follow one cycle: fill every member with a value no default has, write
 * the file, edit some of its lines, reset the store and read the file back. Each check then sees
 * only what the reader took from the lines. The cases cover defaults for a missing file, the fixed
 * 23-character real format, keyword matching, integer wrapping, values that shift after an empty
 * line, and a failed write that leaves the old file in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config_file.h"
#include "files.h"
#include "test_support.h"

namespace {

class ConfigFileTest : public StoreTest {
protected:
    // The reader builds its default log and chart folders from HomeDir, so HomeDir must point at
    // the temporary folder before any read. A plot of 1920 x 1440 gives the pixel bases checked in
    // the defaults test.
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        Store.PlotWidth = 1920;
        Store.PlotHeight = 1440;
    }

    // Every member of the file set to a value that no default has.
    static void FillEveryMember(TStore& s = Store) {
        s.ChartName = "solent";
        s.ViewLat = 50.75;
        s.ViewLong = 1.2345678901234;
        s.ViewScale = 12.5;
        s.LatOffset = 0.001;
        s.LongOffset = -0.002;
        s.TimeZoneHours = -5;
        s.DistUnitFactor = 1.852;
        s.PosnDisplayMode = 3;
        s.TextLogOn = false;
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
        s.DRSpeedSource = 2;
        s.DRCourseSource = 1;
        s.AntennaAlongDeg = 0.0001;
        s.AntennaAcrossDeg = -0.0002;
        s.VesselLength = 12;
        s.VesselBeam = 3.5;
        s.WPChangeRange = 0.1;
        s.XTEDeadband = 0.02;
        s.CustomSentence = "$ECXXX,@p";
        s.FixAverageN = 4;
        s.LogDir = "/mnt/boat/" + std::string(90, 'l') + "/logs/";
        s.NmeaOutputEnabled = false;
        s.TowDistA = 2.5;
        s.TowDistB = 3.5;
        s.CfgValue40 = 40.25;
        s.TowDistC = 55.0;
        s.CfgValue42 = -42.5;
        s.AutoLoadChart = false;
        s.BrowserProgram = "mousepad";
        s.ChartDir = "/mnt/boat/" + std::string(90, 'c') + "/charts/";
        s.ComPortNumber = 3;
        s.ComBaudRate = 9600;
    }

    // A file written from FillEveryMember, its 47 lines, and the same lines written back.
    std::vector<std::string> WrittenLines() {
        FillEveryMember();
        EXPECT_TRUE(WriteConfig(file));
        return SplitLines(ReadAll(file));
    }
    // Joins the lines with CRLF, the line end the writer uses, so the only difference from a
    // written file is the lines a case edited.
    void ReadLines(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        WriteAll(file, bytes);
        ReadConfig(file);
    }

    TempFolder home;
    std::string file = home / "redur.cfg";
};

}  // namespace

TEST_F(ConfigFileTest, MissingFileGivesTheBuiltInDefaults) {
    // These two members are set before the read to show that members outside the file keep their
    // values instead of being reset.
    Store.ChartBackColor = 0x800000;
    Store.SendCustomOn = true;
    ReadConfig(home / "absent.cfg");
    // A missing file is not an error, so no message is shown.
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(Store.ChartName, "world");
    EXPECT_DOUBLE_EQ(Store.PresentLat, -16.780192674);
    EXPECT_DOUBLE_EQ(Store.PresentLong, -41.779279083);
    EXPECT_DOUBLE_EQ(Store.ChartScale, 0.03125);
    EXPECT_EQ(Store.ComPortNumber, 1);
    EXPECT_EQ(Store.ComBaudRate, 38400);
    EXPECT_EQ(Store.FixAverageN, 1);
    EXPECT_EQ(Store.FixIntervalMs, 10000);
    EXPECT_EQ(Store.LogDir, home.Path() + "/logs/");
    EXPECT_EQ(Store.ChartDir, home.Path() + "/charts/");
    EXPECT_EQ(Store.PosnDisplayMode, -1);
    EXPECT_FALSE(Store.GridReadout);
    EXPECT_EQ(Store.LogFormat, "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y");
    EXPECT_EQ(Store.LogFileFormat, Store.LogFormat);
    EXPECT_EQ(Store.NmeaAutoStart, "Manual");
    EXPECT_EQ(Store.NmeaServerExe, ".\\Feedhub3.exe");
    EXPECT_EQ(Store.CfgDdeService, "Feedhub3");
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

TEST_F(ConfigFileTest, WrittenFileReadsBackEveryMember) {
    auto lines = WrittenLines();
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(ReadAll(file).substr(0, 8), "solent\r\n");
    EXPECT_EQ(lines[1], " 5.07500000000000E+0001");
    EXPECT_EQ(lines[4], " 1.00000000000000E-0003-2.00000000000000E-0003");
    EXPECT_EQ(lines[5], "-5");
    // When text logging is off, its keyword line is written empty; the Keep case shows the reader
    // takes only the exact word Keep as on.
    EXPECT_EQ(lines[8], "");  // text logging off
    EXPECT_EQ(lines[13], "-1");  // a colour is a signed 32-bit number
    EXPECT_EQ(lines[17], "011");
    EXPECT_EQ(lines[23], "DR");
    EXPECT_EQ(lines[36], "");
    EXPECT_EQ(lines[42], "");

    // The store is reset so that every value checked comes from the file. HomeDir is set again
    // because the reader needs it for the folder defaults.
    ResetStore();
    Store.HomeDir = home.Path();
    Store.LatOffset = 7;  // line 5 is not read back
    ReadConfig(file);
    const TStore& read = Store;
    auto expected = std::make_unique<TStore>();
    FillEveryMember(*expected);
    const TStore& want = *expected;
    EXPECT_EQ(read.ChartName, want.ChartName);
    // The view latitude, longitude and scale that were written come back as PresentLat,
    // PresentLong and ChartScale.
    EXPECT_DOUBLE_EQ(read.PresentLat, want.ViewLat);
    EXPECT_DOUBLE_EQ(read.PresentLong, want.ViewLong);
    EXPECT_DOUBLE_EQ(read.ChartScale, want.ViewScale);
    EXPECT_DOUBLE_EQ(read.LatOffset, 7);
    EXPECT_DOUBLE_EQ(read.TimeZoneHours, want.TimeZoneHours);
    EXPECT_DOUBLE_EQ(read.DistUnitFactor, want.DistUnitFactor);
    EXPECT_EQ(read.PosnDisplayMode, want.PosnDisplayMode);
    // GridReadout is never filled, yet it reads back true with a display mode of 3, while the
    // default mode of -1 gives false.
    EXPECT_TRUE(read.GridReadout);
    EXPECT_EQ(read.TextLogOn, want.TextLogOn);
    EXPECT_EQ(read.LogFormat, want.LogFormat);
    EXPECT_EQ(read.LogFileFormat, want.LogFormat);
    EXPECT_DOUBLE_EQ(read.HullSpeedKn, want.HullSpeedKn);
    EXPECT_EQ(read.RouteName, want.RouteName);
    EXPECT_EQ(read.ChartBackColor, want.ChartBackColor);
    EXPECT_EQ(read.ChartForeColor, want.ChartForeColor);
    EXPECT_EQ(read.GlobalColorFG, want.GlobalColorFG);
    EXPECT_EQ(read.GlobalColorBG, want.GlobalColorBG);
    EXPECT_EQ(read.ColourScheme, want.ColourScheme);
    EXPECT_EQ(read.CfgTextColourFG, want.CfgTextColourFG);
    EXPECT_EQ(read.CfgTrackColourFG, want.CfgTrackColourFG);
    EXPECT_EQ(read.CfgTideColourFG, want.CfgTideColourFG);
    EXPECT_EQ(read.CfgDdeService, want.CfgDdeService);
    EXPECT_EQ(read.CfgDdeTopic, want.CfgDdeTopic);
    EXPECT_EQ(read.CfgDdeItem, want.CfgDdeItem);
    EXPECT_EQ(read.NmeaServerExe, want.NmeaServerExe);
    EXPECT_EQ(read.NmeaAutoStart, want.NmeaAutoStart);
    EXPECT_EQ(read.DRMode, want.DRMode);
    EXPECT_EQ(read.FixIntervalMs, want.FixIntervalMs);
    EXPECT_EQ(read.DRSpeedSource, want.DRSpeedSource);
    EXPECT_EQ(read.DRCourseSource, want.DRCourseSource);
    EXPECT_DOUBLE_EQ(read.AntennaAlongDeg, want.AntennaAlongDeg);
    EXPECT_DOUBLE_EQ(read.AntennaAcrossDeg, want.AntennaAcrossDeg);
    EXPECT_DOUBLE_EQ(read.VesselLength, want.VesselLength);
    EXPECT_DOUBLE_EQ(read.VesselBeam, want.VesselBeam);
    EXPECT_DOUBLE_EQ(read.WPChangeRange, want.WPChangeRange);
    EXPECT_DOUBLE_EQ(read.XTEDeadband, want.XTEDeadband);
    EXPECT_EQ(read.CustomSentence, want.CustomSentence);
    EXPECT_TRUE(read.SendCustomOn);
    EXPECT_EQ(read.FixAverageN, want.FixAverageN);
    EXPECT_EQ(read.LogDir, want.LogDir);  // longer than 80 characters, read whole
    EXPECT_EQ(read.NmeaOutputEnabled, want.NmeaOutputEnabled);
    EXPECT_DOUBLE_EQ(read.TowDistA, want.TowDistA);
    EXPECT_DOUBLE_EQ(read.TowDistB, want.TowDistB);
    EXPECT_DOUBLE_EQ(read.CfgValue40, want.CfgValue40);
    EXPECT_DOUBLE_EQ(read.TowDistC, want.TowDistC);
    EXPECT_DOUBLE_EQ(read.CfgValue42, want.CfgValue42);
    EXPECT_EQ(read.AutoLoadChart, want.AutoLoadChart);
    EXPECT_EQ(read.BrowserProgram, want.BrowserProgram);
    EXPECT_EQ(read.ChartDir, want.ChartDir);
    EXPECT_EQ(read.ComPortNumber, want.ComPortNumber);
    EXPECT_EQ(read.ComBaudRate, want.ComBaudRate);
}

// Each real takes 23 characters: a sign or blank, one digit, 14 decimals, then E and a signed
// four-digit exponent. Zero is written with the exponent +0000.
TEST_F(ConfigFileTest, RealsAreWrittenInTwentyThreeCharacters) {
    FillEveryMember();
    Store.ViewLat = 1.0;
    Store.ViewLong = -16.780192674;
    Store.ViewScale = 0.0;
    ASSERT_TRUE(WriteConfig(file));
    auto lines = SplitLines(ReadAll(file));
    EXPECT_EQ(lines[1], " 1.00000000000000E+0000");
    EXPECT_EQ(lines[2], "-1.67801926740000E+0001");
    EXPECT_EQ(lines[3], " 0.00000000000000E+0000");
}

TEST_F(ConfigFileTest, ReaderEdgeCases) {
    struct Case {
        const char* Name;
        std::function<void(std::vector<std::string>&)> Edit;
        std::function<void()> Check;
    };
    auto set = [](std::size_t line, std::string text) {
        return [=](std::vector<std::string>& l) { l[line - 1] = text; };
    };
    const Case cases[] = {
        {"empty line 1", set(1, ""), [] { EXPECT_EQ(Store.ChartName, "missing or"); }},
        {"Keep", set(9, "Keep"), [] { EXPECT_TRUE(Store.TextLogOn); }},
        {"keep in lower case", set(9, "keep"), [] { EXPECT_FALSE(Store.TextLogOn); }},
        {"Keep with a blank", set(9, "Keep "), [] { EXPECT_FALSE(Store.TextLogOn); }},
        {"DR with Auto",
         [](auto& l) { l[22] = "Auto"; l[23] = "DR"; },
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
        {"a malformed number reads as 0 and the next line is read",
         set(11, "seven"), [] { EXPECT_DOUBLE_EQ(Store.HullSpeedKn, 0); EXPECT_EQ(Store.RouteName, "needles"); }},
        {"a real on an integer line is malformed", set(25, "2.5"),
         [] { EXPECT_EQ(Store.FixIntervalMs, 0); EXPECT_EQ(Store.DRSpeedSource, 2); }},
        {"empty LogDir and ChartDir", [](auto& l) { l[35] = ""; l[44] = ""; },
         [] {
             // An empty folder line falls back to the default under HomeDir, the same as a missing
             // file.
             EXPECT_EQ(Store.LogDir, Store.HomeDir + "/logs/");
             EXPECT_EQ(Store.ChartDir, Store.HomeDir + "/charts/");
         }},
        {"an empty numeric line shifts the rest", set(25, ""),
         [] {
             EXPECT_EQ(Store.FixIntervalMs, 2);   // line 26
             EXPECT_EQ(Store.DRSpeedSource, 1);   // line 27
             EXPECT_EQ(Store.DRCourseSource, 0);  // line 28, a real
             EXPECT_DOUBLE_EQ(Store.AntennaAlongDeg, -0.0002);
             // Line 42's real now meets the empty keyword line 43 and shifts once more.
             EXPECT_EQ(Store.ChartDir, "9600");   // line 47
             EXPECT_EQ(Store.ComPortNumber, 1);   // past the end: 0
             // A port of 0 becomes 1 and a baud rate of 0 becomes 4800, the same result as the
             // port 0 and baud 0 cases.
             EXPECT_EQ(Store.ComBaudRate, 4800);
         }},
        {"a file cut short", [](auto& l) { l.resize(20); },
         [] {
             EXPECT_EQ(Store.CfgDdeTopic, "Topic");
             EXPECT_EQ(Store.NmeaAutoStart, "");
             EXPECT_EQ(Store.FixIntervalMs, 0);
             EXPECT_EQ(Store.FixAverageN, 1);
             // A missing auto-load line gives false, while a missing file gives true from the
             // default words.
             EXPECT_FALSE(Store.AutoLoadChart);
             EXPECT_EQ(Store.ChartDir, Store.HomeDir + "/charts/");
         }},
        {"texts of 33 characters", set(19, std::string(40, 'S')),
         [] { EXPECT_EQ(Store.CfgDdeService, std::string(33, 'S')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto lines = WrittenLines();
        c.Edit(lines);
        // Resetting between cases keeps one case's values from satisfying the next case's checks.
        ResetStore();
        Store.HomeDir = home.Path();
        ReadLines(lines);
        c.Check();
    }
}

// Lines ended by LF alone must read the same as CRLF, from the first line to the last.
TEST_F(ConfigFileTest, LineEndsOfEitherKindAreRead) {
    auto lines = WrittenLines();
    std::string lf;
    for (const auto& l : lines) lf += l + "\n";
    WriteAll(file, lf);
    // HomeDir is not restored here; the file supplies both folders, so no default needs it.
    ResetStore();
    ReadConfig(file);
    EXPECT_EQ(Store.ChartName, "solent");
    EXPECT_EQ(Store.ComBaudRate, 9600);
}

// A chart reference latitude of 60 gives a CosLat of 0.5, and the latitude pixel base grows by 1 /
// CosLat before rounding.
TEST_F(ConfigFileTest, DerivedValuesFollowTheChartReference) {
    Store.ChartRefLat = 60;
    ReadConfig(home / "absent.cfg");
    EXPECT_NEAR(Store.CosLat, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(Store.PixPerDegLatBase, 345);  // 172.368 / 0.5 = 344.736
}

// Under a 64-byte size limit the write fails partway. The old text must survive byte for byte,
// which shows the existing file is left untouched when a write fails.
TEST_F(ConfigFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    WriteAll(file, "the old configuration\r\n");
    FillEveryMember();
    bool ok = true;
    WithFileSizeLimit(64, [&] { ok = WriteConfig(file); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(file), "the old configuration\r\n");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    // The error text is compared character for character, including the blank before the
    // exclamation mark.
    EXPECT_EQ(dialogs.Messages[0].Text, "Error creating config file !");
}

TEST_F(ConfigFileTest, TowPointFromTheAntenna) {
    Store.AntennaAlongDeg = 0.001;
    Store.AntennaAcrossDeg = 0.002;
    Store.TowDistC = 10;
    SetTowFromAntenna();
    EXPECT_DOUBLE_EQ(Store.TowAcrossDeg, 0.002);
    // The across offset is copied from the antenna, and the along offset is the antenna's minus
    // TowDistC times a fixed factor: 0.001 - 10 x 8.999e-06 = 0.00091001.
    EXPECT_DOUBLE_EQ(Store.TowAlongDeg, 0.001 - 10 * 8.999e-06);
}
