#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/real48.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace {

// A start folder with its logs folder; the clock reads 15 December 2026, 10:30.
class TextLogTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        std::filesystem::create_directory(home / "logs");
        Store.LogDir = home.Path() + "/logs/";
        Store.LogFormat = "@d,@f,@t";
        Store.TextLogOn = true;
        Store.FixTimeText = "103000";
    }
    std::string Log(const std::string& name) { return ReadAll(Store.LogDir + name); }
    TempFolder home;
};

}  // namespace

TEST_F(TextLogTest, AFreshDayStartsEveryLog) {
    OpenDailyLogs();
    EXPECT_EQ(Store.SessionLogName, "15-12-26");
    EXPECT_EQ(Store.TextLogName, "15-12-26");
    EXPECT_EQ(Store.LogDate, "");  // no fix log yet: the next fix names it
    EXPECT_EQ(Log("15-12-26.AIS"), "AIS Log Date : 15-12-26\r\n");
    EXPECT_TRUE(FileExists(home / "VIRAD.ADB"));
    EXPECT_EQ(ReadAll(home / "VIRAD.ADB"), "");
    EXPECT_TRUE(dialogs.Messages.empty());

    Store.LogDate = "15-12-26";
    EXPECT_TRUE(WriteTextLogLine(false));
    EXPECT_TRUE(WriteTextLogLine(true));
    Store.EventSentence = true;  // an event mark while the pen is up
    EXPECT_TRUE(WriteTextLogLine(false));
    Settings.PenUp1 = false;
    EXPECT_TRUE(WriteTextLogLine(true));
    EXPECT_EQ(Log("15-12-26.txt"),
              "Log Date : 15-12-26\r\n"
              "@d,@f,@t\r\n"
              "15-12-26,00001,103000\r\n"
              "*1\r\n"
              "15-12-26,00002,103000\r\n"
              "# -b\r\n"
              "15-12-26,00003,103000\r\n"
              "*2\r\n"
              "15-12-26,00004,103000\r\n");
    EXPECT_EQ(Store.FixNumber, 4);
    EXPECT_EQ(Store.EventNumber, 2);
}

TEST_F(TextLogTest, ASecondStartOnTheSameDayContinues) {
    OpenDailyLogs();
    WriteTextLogLine(false);
    WriteTextLogLine(true);
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.25), *DoubleToReal48(600)};
    Store.FixLog.Count = *DoubleToReal48(1);
    SaveFixLog(Store.LogDir + "15-12-26.log");

    ResetStore();
    SetUp();
    Store.LogFormat = "@t only";  // the log keeps the template it was started with
    OpenDailyLogs();
    EXPECT_EQ(Store.LogDate, "15-12-26");
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_EQ(Store.FixNumber, 2);
    EXPECT_EQ(Store.LogFormat, "@d,@f,@t");
    EXPECT_EQ(Store.LogFileFormat, "@d,@f,@t");
    EXPECT_EQ(Log("15-12-26.AIS"), "AIS Log Date : 15-12-26\r\n");
    Store.LogDate = "15-12-26";
    WriteTextLogLine(false);
    EXPECT_EQ(SplitLines(Log("15-12-26.txt")).back(), "15-12-26,00003,103000");
}

TEST_F(TextLogTest, RecountSkipsEventAndEmptyLines) {
    WriteAll(Store.LogDir + "15-12-26.txt", ReadAll(FixturePath("core/fixtures/logs/recount.txt")));
    std::string database(824 * 3 + 10, '\0');
    WriteAll(home / "VIRAD.ADB", database);
    OpenDailyLogs();
    EXPECT_EQ(Store.FixNumber, 3);  // "# -b" counts, "*3" and the empty line do not
    EXPECT_EQ(Store.LogFormat, "@f,@t");
    EXPECT_EQ(Store.AISDBCount, 3);
}

TEST_F(TextLogTest, ALogReadALineAtATimeCountsAsTheWholeTextDoes) {
    std::string many = "Log Date : 15-12-26\r\n@f,@t\r\n";
    for (int i = 0; i < 30000; ++i) many += i % 7 == 0 ? "*1\r\n" : (i % 11 == 0 ? "\r\n" : "00001,12:00:00\r\n");
    const std::string texts[] = {
        "",
        "Log Date : 15-12-26",
        "Log Date : 15-12-26\r\n@f,@t",
        ReadAll(FixturePath("core/fixtures/logs/recount.txt")),
        "Log Date : 15-12-26\n" + std::string(100000, 't') + "\n# -b\n*\n" + std::string(70000, 'd'),
        many,
    };
    for (const std::string& text : texts) {
        WriteAll(home / "log.txt", text);
        TTextLogSummary s;
        ASSERT_TRUE(SummariseTextLogFile(home / "log.txt", s));
        const TTextLogSummary whole = SummariseTextLog(text);
        EXPECT_EQ(s.Template, whole.Template) << text.size();
        EXPECT_EQ(s.DataLines, whole.DataLines) << text.size();
    }
    TTextLogSummary s;
    EXPECT_FALSE(SummariseTextLogFile(home / "absent.txt", s));
}

TEST_F(TextLogTest, ALogWithoutItsTemplateLineKeepsTheConfiguredOne) {
    for (const char* text : {"Log Date : 15-12-26\r\n", "Log Date : 15-12-26\r\n\r\n00001\r\n"}) {
        WriteAll(Store.LogDir + "15-12-26.txt", text);
        Store.LogFormat = "@f";
        OpenDailyLogs();
        EXPECT_EQ(Store.LogFormat, "@f");
        EXPECT_EQ(Store.LogFileFormat, "@f");
    }
}

TEST_F(TextLogTest, NothingIsWrittenWhileLoggingIsOff) {
    OpenDailyLogs();
    std::string before = Log("15-12-26.txt");
    Store.TextLogOn = false;
    EXPECT_TRUE(WriteTextLogLine(true));
    EXPECT_EQ(Log("15-12-26.txt"), before);
    EXPECT_EQ(Store.FixNumber, 0);
    EXPECT_EQ(Store.EventNumber, 0);
}

TEST_F(TextLogTest, AFailedAppendIsReportedOnceUntilOneWorks) {
    OpenDailyLogs();
    std::string path = Store.LogDir + "15-12-26.txt";
    std::string header = Log("15-12-26.txt");
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteTextLogLine(true));
    EXPECT_FALSE(WriteTextLogLine(false));
    EXPECT_EQ(Store.FixNumber, 0);
    EXPECT_EQ(Store.EventNumber, 0);
    EXPECT_FALSE(FileExists(path));  // no log without its header lines
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Error Writing Text Log");

    WriteAll(path, header);
    EXPECT_TRUE(WriteTextLogLine(false));
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteTextLogLine(false));
    EXPECT_EQ(dialogs.Messages.size(), 2u);
}

TEST_F(TextLogTest, ADamagedDayLogIsKeptAsideBeforeTheNextFixStartsANewOne) {
    const std::string day = Store.LogDir + "15-12-26.log";
    const std::string damaged(700, 'x');  // not a fix log of the program's
    // A log the program wrote, with more after its block.
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.25), *DoubleToReal48(600)};
    Store.FixLog.Count = *DoubleToReal48(1);
    ASSERT_TRUE(SaveFixLog(home / "real.log"));
    const std::string longer = ReadAll(home / "real.log") + std::string(1008, '\x5A');
    struct Case {
        const char* Name;
        std::string Bytes;  // empty: 2 GB of NUL bytes
        bool Unreadable = false;
    };
    const Case cases[] = {
        {"cut short", damaged},
        {"unreadable", damaged, true},
        {"1,008 bytes appended", longer},
        {"2 GB", ""},
    };
    // An earlier damaged log of the day is there already and stays.
    WriteAll(day + ".damaged", "kept this morning");
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string kept = day + ".damaged-" + std::to_string(++n);
        const std::uintmax_t size = c.Bytes.empty() ? kSparseFileBytes : c.Bytes.size();
        const std::string textLog = Store.LogDir + "15-12-26.txt";
        const std::uintmax_t textLogSize = FileExists(textLog) ? std::filesystem::file_size(textLog) : 0;
        dialogs.Messages.clear();
        std::uint64_t read = 0;
        {
            DiskFaults faults;
            if (c.Bytes.empty())
                MakeSparseFile(day, kSparseFileBytes);
            else
                WriteAll(day, c.Bytes);
            if (c.Unreadable) faults.Unreadable(day);
            read = BytesReadBy([] { OpenDailyLogs(); });
        }
        // The fix log's block and one byte more, and the text log.
        EXPECT_LE(read, kFixLogBytes + 1 + textLogSize);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File! It was moved to " + kept +
                                                            ", so that the next fix does not write over it."});
        EXPECT_EQ(Store.LogDate, "");
        // Every byte kept; a hole of 2 GB by its size.
        EXPECT_EQ(std::filesystem::file_size(kept), size);
        if (!c.Bytes.empty()) {
            EXPECT_EQ(ReadAll(kept), c.Bytes);
        }
        EXPECT_EQ(ReadAll(day + ".damaged"), "kept this morning");
        // The next fix starts the day's log afresh beside it.
        Store.FixCount = 0;
        Store.FixLog.Count = *DoubleToReal48(0);
        ASSERT_TRUE(SaveFixLog(day));
        EXPECT_EQ(std::filesystem::file_size(kept), size);
        EXPECT_EQ(std::filesystem::file_size(day), kFixLogBytes);
        std::filesystem::remove(day);
    }

    // Opened from the menu: today's log is the next fix's too and is kept aside; a log of
    // another day is left where it is.
    WriteAll(day, damaged);
    WriteAll(Store.LogDir + "14-12-26.log", damaged);
    dialogs.Messages.clear();
    OpenLogFile(Store.LogDir + "14-12-26.log");
    OpenLogFile(day);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Error reading Log File!",
                                                         "Error reading Log File! It was moved to " + day +
                                                             ".damaged-6, so that the next fix does not write over it."}));
    EXPECT_EQ(ReadAll(Store.LogDir + "14-12-26.log"), damaged);
    EXPECT_FALSE(PathExists(day));
}

TEST_F(TextLogTest, ADamagedDayLogThatCouldNotBeMovedIsMovedBeforeAFixIsLoggedOverIt) {
    const std::string day = Store.LogDir + "15-12-26.log";
    const std::string damaged(700, 'x');
    WriteAll(day, damaged);
    auto fix = [&] {
        Store.FixCount = 1;
        Store.FixLog.Count = *DoubleToReal48(1);
        return SaveFixLog(day);
    };
    {
        // The log folder cannot be written (a stick mounted read-only): neither the move nor
        // the fixes after it can be made.
        DiskFaults faults;
        faults.ReadOnlyFolder(Store.LogDir);
        OpenDailyLogs();
        EXPECT_FALSE(fix());
        EXPECT_FALSE(fix());
    }
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{
                  "Error reading Log File! It could not be moved aside: no fix is logged over it until it can be.",
                  "Error writing Log File!"}));
    EXPECT_EQ(ReadAll(day), damaged);

    // Writable again: the next fix moves it aside first and says where it went.
    dialogs.Messages.clear();
    EXPECT_TRUE(fix());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File! It was moved to " + day +
                                                        ".damaged, so that the next fix does not write over it."});
    EXPECT_EQ(ReadAll(day + ".damaged"), damaged);
    EXPECT_EQ(std::filesystem::file_size(day), kFixLogBytes);
    dialogs.Messages.clear();
    EXPECT_TRUE(fix());
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_FALSE(PathExists(day + ".damaged-2"));

    // One that another hand took away meanwhile holds no fix back.
    WriteAll(day, damaged);
    {
        DiskFaults faults;
        faults.ReadOnlyFolder(Store.LogDir);
        OpenDailyLogs();
    }
    std::filesystem::rename(day, home / "taken.log");
    dialogs.Messages.clear();
    EXPECT_TRUE(fix());
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(ReadAll(home / "taken.log"), damaged);
}

TEST_F(TextLogTest, ATextLogWithALineTooLongForItIsReportedAndKeptWhole) {
    const std::string path = Store.LogDir + "15-12-26.txt";
    struct Case {
        const char* Name;
        std::string Bytes;  // empty: 2 GB of NUL bytes, no line end
        std::function<void()> Open;
    };
    const std::string longTemplate = "Log Date : 15-12-26\r\n" + std::string(kTextLogLineLimit + 1, 't') + "\r\n00001\r\n";
    const Case cases[] = {
        {"2 GB at start", "", [] { OpenDailyLogs(); }},
        {"2 GB opened", "", [&] { OpenLogFile(path); }},
        {"a template past the longest line", longTemplate, [] { OpenDailyLogs(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Bytes.empty())
            MakeSparseFile(path, kSparseFileBytes);
        else
            WriteAll(path, c.Bytes);
        const std::uintmax_t size = std::filesystem::file_size(path);
        Store.LogFormat = "@d,@f,@t";
        Store.FixNumber = 0;
        dialogs.Messages.clear();
        // No further than the longest line and what the line reader takes in one read.
        EXPECT_LE(BytesReadBy(c.Open), kTextLogLineLimit + (std::size_t{1} << 17));
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File! " + path +
                                                            " holds a line too long for a text log: its lines are "
                                                            "not counted, and new lines are added after it."});
        EXPECT_EQ(Store.LogFormat, "@d,@f,@t");
        EXPECT_EQ(Store.FixNumber, 0);
        // Not replaced: the next line goes after what it holds.
        ASSERT_EQ(std::filesystem::file_size(path), size);
        Store.LogDate = "15-12-26";
        ASSERT_TRUE(WriteTextLogLine(false));
        const std::string line = "15-12-26,00001,103000\r\n";
        const std::uintmax_t lineEnd = c.Bytes.empty() ? 2 : 0;  // the hole's last line gets its end first
        EXPECT_EQ(std::filesystem::file_size(path), size + lineEnd + line.size());
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(size + lineEnd));
        std::string tail(line.size(), '\0');
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        EXPECT_EQ(tail, line);
        std::filesystem::remove(path);
    }
}

TEST_F(TextLogTest, AFullDiskFreedAndFilledAgainIsReportedAgainAndLeavesNoFragment) {
    OpenDailyLogs();
    Store.LogDate = "15-12-26";
    ASSERT_TRUE(WriteTextLogLine(false));
    std::string before = Log("15-12-26.txt");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            // Room for part of a line only.
            DiskFaults faults;
            faults.Full(7);
            EXPECT_FALSE(WriteTextLogLine(true));
            EXPECT_FALSE(WriteTextLogLine(false));
        }
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>(static_cast<std::size_t>(round), "Error Writing Text Log"));
        EXPECT_EQ(Log("15-12-26.txt"), before);
        EXPECT_EQ(Store.FixNumber, round);
        EXPECT_EQ(Store.EventNumber, 0);
        // Freed: the next line is whole, and numbered on from the last one written.
        ASSERT_TRUE(WriteTextLogLine(false));
        const std::string after = Log("15-12-26.txt");
        EXPECT_EQ(after, before + "15-12-26,0000" + std::to_string(round + 1) + ",103000\r\n");
        before = after;
    }
}

TEST_F(TextLogTest, AFailureReportedWhileItsBoxIsOpenIsNotReportedAgain) {
    // A fix timer ticks under a modal box: the fixes it logs meanwhile add no box.
    ReentrantDialogs boxes;
    InstallDialogService(&boxes);
    OpenDailyLogs();
    std::filesystem::remove(Store.LogDir + "15-12-26.txt");
    boxes.WhileShown = [] { EXPECT_FALSE(WriteTextLogLine(false)); };
    EXPECT_FALSE(WriteTextLogLine(false));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error Writing Text Log"});
    InstallDialogService(&dialogs);
}

TEST_F(TextLogTest, ALineCutShortByAFullDiskLeavesNoFragment) {
    OpenDailyLogs();
    Store.LogDate = "15-12-26";
    ASSERT_TRUE(WriteTextLogLine(false));
    const std::string before = Log("15-12-26.txt");
    bool ok = true;
    // Room for part of the event line and data line only.
    WithFileSizeLimit(before.size() + 7, [&] { ok = WriteTextLogLine(true); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Log("15-12-26.txt"), before);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, "Error Writing Text Log");
    EXPECT_EQ(Store.FixNumber, 1);
    EXPECT_EQ(Store.EventNumber, 0);
    // The next line starts a line of its own.
    ASSERT_TRUE(WriteTextLogLine(false));
    EXPECT_EQ(Log("15-12-26.txt"), before + "15-12-26,00002,103000\r\n");
}

TEST_F(TextLogTest, ChangedTemplateRestartsTheLogOnlyWhenAsked) {
    OpenDailyLogs();
    WriteTextLogLine(true);
    Store.LogFormat = "@d,@f,@t";
    AskTextLogRestart();  // unchanged: no question
    EXPECT_TRUE(dialogs.Messages.empty());

    Store.LogFormat = "@t";
    dialogs.Answers = {false};
    AskTextLogRestart();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Log format has changed ! Overwrite the log file ?");
    EXPECT_EQ(Store.LogFormat, "@d,@f,@t");
    EXPECT_EQ(Store.FixNumber, 1);

    Store.LogFormat = "@t";
    dialogs.Answers = {true};
    AskTextLogRestart();
    EXPECT_EQ(Log("15-12-26.txt"), "Log Date : 15-12-26\r\n@t\r\n");
    EXPECT_EQ(Store.LogFileFormat, "@t");
    EXPECT_EQ(Store.FixNumber, 0);
    EXPECT_EQ(Store.EventNumber, 0);
}

TEST_F(TextLogTest, OpeningALogByItsExtension) {
    OpenDailyLogs();
    WriteTextLogLine(false);
    TempFolder other;
    // A text log elsewhere becomes the one in use; the track stays.
    WriteAll(other / "survey.txt", "Log Date : survey\r\n@f\r\n00001\r\n00002\r\n");
    Store.FixCount = 5;
    EXPECT_TRUE(OpenLogFile(other / "survey.txt"));
    EXPECT_EQ(Store.FixCount, 5);
    EXPECT_EQ(Store.SessionLogName, "survey");
    EXPECT_EQ(Store.TextLogName, "survey");
    EXPECT_EQ(Store.LogDir, other.Path() + "/");
    EXPECT_EQ(Store.FixNumber, 2);
    EXPECT_EQ(Store.LogFormat, "@f");

    // A fix log replaces the track and names the session; its missing text log is created
    // and the numbering starts again.
    Store.FixLog.Count = *DoubleToReal48(1);
    SaveFixLog(other / "14-12-26.log");
    OpenLogFile(other / "14-12-26.log");
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_EQ(Store.SessionLogName, "14-12-26");
    EXPECT_EQ(Store.TextLogName, "survey");
    EXPECT_EQ(Store.FixNumber, 0);
    EXPECT_EQ(ReadAll(other / "14-12-26.txt"), "Log Date : 14-12-26\r\n@f\r\n");

    // Any other file only reads the text log in use again.
    WriteTextLogLine(false);
    Store.FixNumber = 9;
    EXPECT_FALSE(OpenLogFile(other / "notes.doc"));
    EXPECT_EQ(Store.SessionLogName, "14-12-26");
    EXPECT_EQ(Store.FixNumber, 1);
}

TEST_F(TextLogTest, RemarkOfAManualFix) {
    Store.EventNumber = 4;
    Store.FixNumber = 12;
    Store.LogDate = "15-12-26";
    Store.TowPoints[5].Lat = 50.5;
    Store.TowPoints[5].Long = -1.25;
    EXPECT_EQ(ManualFixRemarkText("50\xB0 30.000N 001\xB0 15.000W"),
              "Event Number: 4  Fix Number: 00012\r\n"
              "Date: 15-12-26  Time: 103000\r\n"
              "Ant. Position: 50\xB0 30.000N 001\xB0 15.000W\r\n"
              "Tow Position: 50\xB0" "30.0000N 001\xB0" "15.0000E\r\n"
              "Remarks: ");
}
