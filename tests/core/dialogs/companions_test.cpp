/*
 * Tests the helpers behind several dialogs: the command lines that launch companion programs and
 * log viewers, help topic numbers looked up by control name, the data plot's record index and gain
 * hint, and the RTF text and file choice for a day's remarks. The fixture fixes the home folder,
 * the log folder and the session log name, so each expected command line can be written out in
 * full.
 */
#include <gtest/gtest.h>

#include "dialogs/companion_programs.h"
#include "dialogs/data_plot.h"
#include "base/files.h"
#include "dialogs/help_topics.h"
#include "logs/remarks_rtf.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class CompanionsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = "/nav";
        Store.LogDir = "/nav/logs/";
        Store.SessionLogName = "14-12-26";
    }
};

}  // namespace

// The first three companions run from the home folder under a bare name, and their failure text
// ends in a blank and an exclamation mark. The viewers get the session log path in quotes and a
// failure text without the mark.
TEST_F(CompanionsTest, CommandLinesWithTheBuiltInViewers) {
    const struct {
        TCompanion Companion;
        const char* CommandLine;
        bool FromHomeDir;
        const char* Failure;
    } cases[] = {
        {TCompanion::TidalAtlasEditor, "ebbform4", true, "Application Not Available !"},
        {TCompanion::ChartFileConvertor, "mapweld2", true, "Application Not Available !"},
        {TCompanion::GarminConvertor, "trackmill", true, "Application Not Available !"},
        {TCompanion::TextLogViewer, "NotePad.exe \"/nav/logs/14-12-26.txt\"", false, "Application Not Available"},
        {TCompanion::AISLogViewer, "Trailscan.exe \"/nav/logs/14-12-26.AIS\"", false, "Application Not Available"},
        {TCompanion::AISDatabaseViewer, "Targetbook.exe \"/nav/\"", false, "Application Not Available"},
    };
    for (const auto& c : cases) {
        TCompanionLaunch launch = CompanionLaunch(c.Companion);
        EXPECT_EQ(launch.CommandLine, c.CommandLine);
        EXPECT_EQ(launch.FromHomeDir, c.FromHomeDir) << c.CommandLine;
        EXPECT_EQ(launch.Failure, c.Failure) << c.CommandLine;
    }
}

// A configured BrowserProgram replaces the default text and AIS log viewers. The quotes keep a
// path that contains a blank together as one argument. The database viewer keeps its own program.
TEST_F(CompanionsTest, AConfiguredViewerGetsEachLogQuoted) {
    Store.BrowserProgram = "less";
    Store.LogDir = "/nav/my logs/";
    EXPECT_EQ(CompanionLaunch(TCompanion::TextLogViewer).CommandLine, "less \"/nav/my logs/14-12-26.txt\"");
    EXPECT_EQ(CompanionLaunch(TCompanion::AISLogViewer).CommandLine, "less \"/nav/my logs/14-12-26.AIS\"");
    EXPECT_EQ(CompanionLaunch(TCompanion::AISDatabaseViewer).CommandLine, "Targetbook.exe \"/nav/\"");
}

// An existing log with a lower-case extension is used as named on the disk instead of the
// upper-case default, which matters on file systems that treat the two cases as different.
TEST_F(CompanionsTest, TheAISLogIsNamedAsItIsOnTheDisk) {
    TempFolder logs;
    Store.LogDir = logs.Path() + "/";
    WriteAll(logs / "14-12-26.ais", "AIS Log Date : 14-12-26\r\n");
    EXPECT_EQ(CompanionLaunch(TCompanion::AISLogViewer).CommandLine, "Trailscan.exe \"" + logs / "14-12-26.ais\"");
}

// Several menu names share topic 19. Unknown names and the empty name give 0.
TEST(HelpTopics, ItemsMenusAndControls) {
    const std::pair<const char*, int> cases[] = {
        {"Alarms1", 7},      {"Data_Gain", 8},          {"ShowToolbar1", 9},   {"EditPoint1", 10},
        {"Tides1", 11},      {"WaypointSnapMode1", 12}, {"File1", 19},         {"OpenFile1", 19},
        {"Contents1", 19},   {"ChartEdit1", 22},        {"Preferences1", 32},  {"Nserver", 33},
        {"DRMode1", 34},     {"AutoFix1", 35},          {"WindowCloseAllItem", 111119},
        {"SurveyTrack1", 0}, {"TWHelp1", 0},            {"", 0},
    };
    for (const auto& [name, topic] : cases) EXPECT_EQ(HelpTopicOf(name), topic) << name;
}

TEST(DataPlot, MarkedRecordsAndGain) {
    // The results match count x position / 117 truncated: 1000 x 58 / 117 = 495.7 gives 495. In
    // the last case the product 2e9 x 116 is far beyond 32 bits.
    EXPECT_EQ(PlotRecordAt(1000, 58), 495);
    EXPECT_EQ(PlotRecordAt(1000, 116), 991);
    EXPECT_EQ(PlotRecordAt(0, 58), 0);
    EXPECT_EQ(PlotRecordAt(2000000000, 116), 1982905982);  // no overflow on the way

    const struct {
        int Value, Gain, Increment;
        const char* Hint;
    } gains[] = {
        {99, 99, 1, "Full Scale=45.45|"},
        {100, 100, 100, "Full Scale=45.00|"},
        {200, 200, 100, "Full Scale=22.50|"},
        {0, 1, 1, "Full Scale=4500.00|"},
    };
    // Below 100 the gain steps by 1, and from 100 up by 100. A value of 0 is raised to 1. The hint
    // is 4500 / gain with two decimals, so 4500 / 99 = 45.45.
    for (const auto& g : gains) {
        TDataGain gain = DataGainFor(g.Value);
        EXPECT_EQ(gain.Value, g.Gain);
        EXPECT_EQ(gain.Increment, g.Increment) << g.Value;
        EXPECT_EQ(gain.Hint, g.Hint);
    }
}

TEST(RemarksRtf, TextIsEscapedAndBreaksBecomeParagraphs) {
    // Braces and backslashes are escaped, a tab becomes \tab, byte 0xB0 becomes \'b0, and each
    // CRLF becomes \par followed by CRLF.
    std::string body = RtfBody({{"a{b}\\c\t\xB0\r\nnext\r\n", "", 0, 0}});
    EXPECT_EQ(body, "a\\{b\\}\\\\c\\tab \\'b0\\par\r\nnext\\par\r\n");
    // Picture bytes are written as hex inside a pict group, and the goal sizes are 15 times the
    // pixel sizes: 2 gives 30 and 3 gives 45, in RTF's twips.
    std::string picture = RtfBody({{"", std::string("\x89PNG", 4), 2, 3}});
    EXPECT_EQ(picture, "{\\pict\\pngblip\\picw2\\pich3\\picwgoal30\\pichgoal45\r\n89504e47}\r\n");
}

TEST(RemarksRtf, ADaysFileIsContinuedOrLeftAlone) {
    TempFolder logs;
    const std::string day = logs / "14-12-26.doc";

    // With no file yet, the day's own path is chosen. A file this program wrote is continued:
    // RtfFile puts the earlier body before the new text and closes the document again.
    auto first = ChooseRemarksFile(day);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Path, day);
    WriteAll(day, RtfFile(*first, "morning\\par\r\n"));

    auto again = ChooseRemarksFile(day);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Path, day);
    EXPECT_EQ(RtfFile(*again, "evening"), first->Prefix + "morning\\par\r\nevening}\r\n");

    // A document of that name the program did not write stays as it is.
    WriteAll(day, "{\\rtf1 someone else's}");
    auto beside = ChooseRemarksFile(day);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->Path, logs / "14-12-26-2.doc");
    EXPECT_EQ(beside->Prefix, first->Prefix);
}
