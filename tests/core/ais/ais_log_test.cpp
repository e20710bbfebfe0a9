#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ais/ais_log.h"
#include "base/files.h"
#include "nmea/nmea_input.h"
#include "state/store.h"
#include "test_support.h"

namespace {

const std::string kHeader = "AIS Log Date : 15-12-26\r\n";
const std::string L1 = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
const std::string L2 = "!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24";
const std::string P1 = "$GPGGA,120000,5047.000,N,00106.000,W,1,08,1.0,,M,,M,,*4D";
const std::string P1moved = "$GPGGA,120000,5047.100,N,00106.000,W,1,08,1.0,,M,,M,,*4C";
const std::string P2 = "$GPGGA,120001,5047.100,N,00106.000,W,1,08,1.0,,M,,M,,*4D";

class AISLogTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.LogDir = logs.Path() + "/";
        Store.SessionLogName = "15-12-26";
    }
    // One recording step: the AIS line received with this position line pending.
    static void Receive(const std::string& ais, const std::string& pending) {
        Store.AISInputLine = ais;
        Store.NmeaInputLine = pending;
        RecordAISLogLine();
    }
    TempFolder logs;
};

TEST_F(AISLogTest, RecordingWritesEachNewLineAndEachNewPositionTimeOnce) {
    // The log was made with its header in another letter case; it is found all the same.
    const std::string log = logs / "15-12-26.ais";
    WriteAll(log, kHeader);
    struct Step {
        const std::string& ais;
        const std::string& pending;
        std::vector<std::string> written;
    };
    const Step steps[] = {
        {L1, P1, {L1, P1}},
        {L1, P1, {}},                // a repeated sentence and an unchanged time
        {L2, P1, {L2}},
        {L1, P1moved, {L1}},         // the same time at another position
        {L2, P2, {L2, P2}},
        {L1, "", {L1, ""}},          // the watchdog emptied the position line
        {L2, "", {L2}},
    };
    std::string expected = kHeader;
    for (const Step& s : steps) {
        Receive(s.ais, s.pending);
        for (const std::string& line : s.written) expected += line + "\r\n";
        ASSERT_EQ(ReadAll(log), expected) << s.ais << " / " << s.pending;
        EXPECT_EQ(Store.AISLogLastPos, s.pending);
    }
    EXPECT_FALSE(FileExists(logs / "15-12-26.AIS"));
}

TEST_F(AISLogTest, AMissingLogIsNotCreatedAndRemembersNothing) {
    Receive(L1, P1);
    EXPECT_TRUE(std::filesystem::is_empty(logs.Path()));
    EXPECT_EQ(Store.AISLogLastAIS, "");
    EXPECT_EQ(Store.AISLogLastPos, "");
    EXPECT_EQ(Store.AISLogLastTime, "");
    // Once the log is there (it is looked for again a second later), the first line goes in whole.
    WriteAll(logs / "15-12-26.AIS", kHeader);
    clock.Time.Second += 1;
    Receive(L1, P1);
    EXPECT_EQ(ReadAll(logs / "15-12-26.AIS"), kHeader + L1 + "\r\n" + P1 + "\r\n");
}

TEST_F(AISLogTest, TheHeldLogFollowsTheDayAndAHandsUnfinishedLine) {
    const std::string day1 = logs / "15-12-26.AIS";
    const std::string day2 = logs / "16-12-26.AIS";
    WriteAll(day1, kHeader);
    WriteAll(day2, "AIS Log Date : 16-12-26\r\n");
    Receive(L1, P1);
    // A note added by hand without its line end, while the log is held open.
    std::ofstream(day1, std::ios::app) << "note";
    Receive(L2, P1);
    EXPECT_EQ(ReadAll(day1), kHeader + L1 + "\r\n" + P1 + "\r\nnote\r\n" + L2 + "\r\n");

    // The day's log name changes: the new day's log takes the lines, the old one keeps its own.
    Store.SessionLogName = "16-12-26";
    Receive(L1, P2);
    EXPECT_EQ(ReadAll(day2), "AIS Log Date : 16-12-26\r\n" + L1 + "\r\n" + P2 + "\r\n");
    EXPECT_EQ(ReadAll(day1), kHeader + L1 + "\r\n" + P1 + "\r\nnote\r\n" + L2 + "\r\n");

    // A log removed while held writes nothing and remembers nothing; made again, it is found
    // when it is looked for again, a second later.
    std::filesystem::remove(day2);
    Receive(L2, P2);
    EXPECT_EQ(Store.AISLogLastAIS, L1);
    EXPECT_FALSE(FileExists(day2));
    WriteAll(logs / "16-12-26.ais", "AIS Log Date : 16-12-26\r\n");
    clock.Time.Second += 1;
    Receive(L2, P2);
    EXPECT_EQ(ReadAll(logs / "16-12-26.ais"), "AIS Log Date : 16-12-26\r\n" + L2 + "\r\n");
}

TEST_F(AISLogTest, AFailedWriteLeavesNoFragmentAndTheNextStepWritesAgain) {
    const std::string log = logs / "15-12-26.AIS";
    WriteAll(log, kHeader);
    Receive(L1, P1);
    const std::string before = ReadAll(log);
    // The disk fills in the middle of a step's lines.
    WithFileSizeLimit(before.size() + 10, [&] { Receive(L2, P2); });
    EXPECT_EQ(ReadAll(log), before);
    EXPECT_EQ(Store.AISLogLastAIS, L1);
    EXPECT_EQ(Store.AISLogLastTime, "120000");
    Receive(L2, P2);
    EXPECT_EQ(ReadAll(log), before + L2 + "\r\n" + P2 + "\r\n");

    // A log on a device that refuses every write is let go after the failure: once the
    // name stands for a writable log again, that log takes the lines.
    const std::string day2 = logs / "16-12-26.AIS";
    Store.SessionLogName = "16-12-26";
    std::filesystem::create_symlink("/dev/full", day2);
    Receive(L1, P1);
    EXPECT_EQ(Store.AISLogLastAIS, L2);
    std::filesystem::remove(day2);
    WriteAll(day2, kHeader);
    Receive(L1, P1);
    EXPECT_EQ(ReadAll(day2), kHeader + L1 + "\r\n" + P1 + "\r\n");
}

TEST_F(AISLogTest, HeldStepsAreWrittenTogetherOrForgottenTogether) {
    const std::string log = logs / "15-12-26.AIS";
    WriteAll(log, kHeader);
    HoldAISLogLines();
    Receive(L1, P1);
    Receive(L1, P1);
    Receive(L2, P2);
    EXPECT_EQ(ReadAll(log), kHeader);
    EXPECT_TRUE(FlushAISLogLines());
    EXPECT_FALSE(AISLogLinesHeld());
    const std::string written = kHeader + L1 + "\r\n" + P1 + "\r\n" + L2 + "\r\n" + P2 + "\r\n";
    EXPECT_EQ(ReadAll(log), written);

    // The log goes missing during a held read: the steps of that read remember nothing.
    std::filesystem::remove(log);
    HoldAISLogLines();
    Receive(L1, P1moved);
    Receive(L2, "");
    EXPECT_FALSE(FlushAISLogLines());
    EXPECT_EQ(Store.AISLogLastAIS, L2);
    EXPECT_EQ(Store.AISLogLastPos, P2);
    EXPECT_EQ(Store.AISLogLastTime, "120001");
    WriteAll(log, kHeader);
    clock.Time.Second += 1;
    Receive(L1, P1moved);
    EXPECT_EQ(ReadAll(log), kHeader + L1 + "\r\n" + P1moved + "\r\n");
}

TEST_F(AISLogTest, PlayedLinesGoWhereTheirFirstCharactersSay) {
    struct Case {
        const char* line;
        TAISLogLineKind kind;
    };
    const Case cases[] = {
        {"$GPGGA,120000,5047.000,N", TAISLogLineKind::Position},
        {"$TWGGA,120000,,,,,5", TAISLogLineKind::Position},
        {"!AIVDM,1,1,,A,15RT,0*4A", TAISLogLineKind::AIS},
        {"!AIVDO,1,1,,A,15RT,0*4A", TAISLogLineKind::Other},
        {"AIS Log Date : 15-12-26", TAISLogLineKind::Other},
        {"", TAISLogLineKind::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(AISLogLineKind(c.line), c.kind) << c.line;
}

TEST_F(AISLogTest, ThePlaybackIntervalFollowsTheSpeed) {
    const std::pair<double, int> cases[] = {{50, 100}, {10, 500}, {16, 312}, {3, 1667},
                                            {1, 5000}, {0, 5000},  {80, 100}};
    for (auto [speed, ms] : cases) EXPECT_EQ(AISPlayIntervalMs(speed), ms) << speed;
}

TEST_F(AISLogTest, APlaybackReadsEveryLineAndEndsAtTheEndOfItsFile) {
    const std::string log = logs / "harbour.AIS";
    WriteAll(log, kHeader + L1 + "\r\n\r\n" + P1 + "\nlast");
    ASSERT_TRUE(StartAISPlayback(log));
    EXPECT_TRUE(Store.AISPlayback);
    EXPECT_EQ(Store.AISPlaybackFileName, log);
    std::vector<std::string> played;
    std::string line;
    while (NextAISPlaybackLine(line)) played.push_back(line);
    EXPECT_EQ(played, (std::vector<std::string>{"AIS Log Date : 15-12-26", L1, "", P1, "last"}));
    EndAISPlayback();
    EXPECT_FALSE(Store.AISPlayback);
    EXPECT_FALSE(Store.AISLogFile.IsOpen());
    EXPECT_FALSE(NextAISPlaybackLine(line));

    // A log of its header alone gives one line, then its end.
    WriteAll(log, kHeader);
    ASSERT_TRUE(StartAISPlayback(log));
    EXPECT_TRUE(NextAISPlaybackLine(line));
    EXPECT_FALSE(NextAISPlaybackLine(line));

    EndAISPlayback();
    EXPECT_FALSE(StartAISPlayback(logs / "absent.AIS"));
    EXPECT_FALSE(Store.AISPlayback);
}

TEST_F(AISLogTest, APlaybackEndsAtALineTooLongForAnAISLogAndSaysSo) {
    const std::string log = logs / "harbour.AIS";
    const std::string longest(kNmeaLineLimit - 1, 'x');  // as long as a line the recording writes
    struct Case {
        const char* Name;
        std::string Bytes;  // empty: 2 GB of NUL bytes, no line end
        std::vector<std::string> Played;
    };
    const Case cases[] = {
        {"2 GB", "", {}},
        {"after good lines", kHeader + L1 + "\r\n" + longest + "\r\n" + longest + "x\r\n" + P1 + "\r\n",
         {"AIS Log Date : 15-12-26", L1, longest}},
        {"its last line", kHeader + longest + "xx", {"AIS Log Date : 15-12-26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Bytes.empty())
            MakeSparseFile(log, kSparseFileBytes);
        else
            WriteAll(log, c.Bytes);
        dialogs.Messages.clear();
        std::vector<std::string> played;
        const std::uint64_t read = BytesReadBy([&] {
            ASSERT_TRUE(StartAISPlayback(log));
            std::string line;
            while (NextAISPlaybackLine(line)) played.push_back(line);
        });
        // The lines played, and no more than what the line reader takes in one read.
        EXPECT_LE(read, c.Bytes.size() + (std::size_t{1} << 17));
        EXPECT_EQ(played, c.Played);
        EXPECT_TRUE(dialogs.Messages.empty());  // said once the playback has ended
        EndAISPlayback();
        EXPECT_FALSE(Store.AISPlayback);
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File! " + log +
                                                            " holds a line too long for an AIS log: the playback "
                                                            "ends there."});
        EXPECT_EQ(std::filesystem::file_size(log), c.Bytes.empty() ? kSparseFileBytes : c.Bytes.size());
    }
    // A log that ends as it should says nothing.
    WriteAll(log, kHeader + longest);
    ASSERT_TRUE(StartAISPlayback(log));
    std::string line;
    while (NextAISPlaybackLine(line)) {
    }
    dialogs.Messages.clear();
    EndAISPlayback();
    EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
