/*
 * Checks the track kept in Store.FixLog: how NextTrackSlot places each fix and thins a full log,
 * and how PurgeTrack restarts it. It also checks the speed and course worked out over the last
 * fixes, and the 1792-byte fix log file that SaveFixLog writes and LoadFixLog accepts or refuses.
 * AddFix feeds fixes the way the fix cycle does, and PutFix and PutCount build files byte by byte.
 * The file tests use TempFolder with the test dialog, disk-fault and read-counting helpers to
 * check what is reported, what is read and what is left on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/records.h"
#include "state/store.h"
#include "test_support.h"
#include "nav/track.h"

namespace {

// Each field becomes a six-byte Real48, with the time in minutes of the day.
TFix MakeFix(double lat, double lon, double minutes) {
    return TFix{*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(minutes)};
}

// Stores a fix the way the fix cycle does: a slot first, then the fix in it.
void AddFix(double lat, double lon, double minutes) {
    // NextTrackSlot advances FixCount, or frees a slot when the log is full, before the fix is
    // written at FixCount. Writing first would put the fix in the slot of the previous fix.
    NextTrackSlot();
    Store.FixLog.Fix[Store.FixCount] = MakeFix(lat, lon, minutes);
}

// A fix log file's count, in its last block.
void PutCount(std::string& file, double count) {
    TReal48 r = *DoubleToReal48(count);
    // The count is a six-byte Real48 at offset 1764, right after 98 fixes of 18 bytes each.
    for (std::size_t i = 0; i < 6; ++i) file[1764 + i] = static_cast<char>(r.Bytes[i]);
}

// Fix i (1..98) of a fix log file.
void PutFix(std::string& file, int i, double lat, double lon, double minutes = 600) {
    std::uint8_t rec[kFixBytes];
    WriteFix(MakeFix(lat, lon, minutes), rec);
    // Fix i starts at byte kFixBytes × (i − 1), so fix 1 is at 0 and fix 98 ends at 1764.
    file.replace(static_cast<std::size_t>(kFixBytes * (i - 1)), kFixBytes, reinterpret_cast<const char*>(rec), kFixBytes);
}

double SlotTime(int i) { return Real48ToDouble(Store.FixLog.Fix[i].Time); }

class TrackTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        Store.CosLat = 1.0;
    }
    // The slot each further fix removes from a full log; fix n carries time n.
    std::vector<int> RemovedSlots(int fixes) {
        for (int n = 1; n <= kMaxFixes; ++n) AddFix(50, 1, n);
        std::vector<int> removed;
        for (int n = kMaxFixes + 1; n <= kMaxFixes + fixes; ++n) {
            auto before = Store.FixLog;
            AddFix(50, 1, n);
            int slot = kMaxFixes;
            for (int i = 1; i < kMaxFixes; ++i)
                if (!(Store.FixLog.Fix[i] == before.Fix[i])) { slot = i; break; }
            removed.push_back(slot);
            EXPECT_EQ(Store.FixCount, kMaxFixes);
            // Whatever was removed, the log stays full and the newest fix lands in the last slot.
            EXPECT_EQ(SlotTime(kMaxFixes), n);
        }
        return removed;
    }
};

}  // namespace

TEST_F(TrackTest, ThinningSweepsTwiceOverEachSlotAndKeepsTheFirstFix) {
    std::vector<int> expected{2};
    // Slot 2 is taken once, each of slots 3 to 97 twice, slot 98 once, then the sweep starts again
    // at slot 2 taking each slot twice. That is 200 further fixes in all.
    for (int slot = 3; slot <= 97; ++slot) expected.insert(expected.end(), {slot, slot});
    expected.push_back(98);
    for (int slot = 2; slot <= 5; ++slot) expected.insert(expected.end(), {slot, slot});
    EXPECT_EQ(RemovedSlots(static_cast<int>(expected.size())), expected);
    // Slot 1 is never thinned, so the first fix of the track survives.
    EXPECT_EQ(SlotTime(1), 1);
}

TEST_F(TrackTest, FactorZeroDropsTheOldestFix) {
    Store.TrackKeepFactor = 0;
    // With factor 0 each new fix removes slot 1. After 101 fixes slot 1 holds fix 4 and slot 97
    // holds fix 100.
    EXPECT_EQ(RemovedSlots(3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(SlotTime(1), 4);
    EXPECT_EQ(SlotTime(97), 100);
}

TEST_F(TrackTest, PurgeKeepsTheSlotsAndStartsAgainAtSlotOne) {
    for (int n = 1; n <= kMaxFixes + 3; ++n) AddFix(50, 1, n);
    Store.TripDistance = 5;
    Store.TripLastLeg = 0.1;
    // The purge zeroes the count and trip figures and resets the thinning to start at slot 2, but
    // it does not clear the slots.
    PurgeTrack();
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_EQ(Store.TrackThinIndex, 2);
    EXPECT_EQ(Store.TrackThinCounter, 0);
    EXPECT_EQ(Store.TripDistance, 0);
    EXPECT_EQ(Store.TripLastLeg, 0);
    EXPECT_EQ(SlotTime(2), 3);  // the old fixes stay in their slots
    AddFix(51, 2, 500);
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_EQ(SlotTime(1), 500);
}

TEST_F(TrackTest, SpeedOverTheAveragingWindow) {
    Store.HullSpeedKn = 5.5;
    ComputeSOG();
    // With no fixes the speed used falls back to the hull speed.
    EXPECT_EQ(Store.SogUsed, 5.5);  // no track yet: the hull speed

    Store.FixAverageN = 1;
    Store.DistUnitFactor = 1.852;
    AddFix(50.0, 1.0, 600);
    // 0.5 / 60 degrees north is 0.5 nm in 3 minutes, which is 10 knots. The leg in the distance
    // unit is 0.5 × 1.852 = 0.926.
    AddFix(50.0 + 0.5 / 60, 1.0, 603);
    ComputeSOG();
    EXPECT_NEAR(Store.FixSog, 10.0, 1e-6);
    EXPECT_EQ(Store.SogUsed, Store.FixSog);
    EXPECT_NEAR(Store.FixDt, 3.0, 1e-9);
    EXPECT_NEAR(Store.TripLastLeg, 0.926, 1e-6);

    // The window is FixAverageN fixes once the log is longer, else the whole log.
    ResetStore();
    Store.CosLat = 0.5;
    Store.DistUnitFactor = 1;
    Store.FixAverageN = 6;
    // Four fixes 0.1 degrees apart and 10 minutes apart, with FixAverageN 6 above the log's 4, so
    // the whole log is the window. That gives 30 minutes and 0.3 × 0.5 × 60 = 9 nm, hence 18
    // knots, and the last leg is 3.
    for (int i = 0; i < 4; ++i) AddFix(50.0, 1.0 + i * 0.1, 600 + 10.0 * i);
    ComputeSOG();
    EXPECT_NEAR(Store.FixDt, 30.0, 1e-9);
    EXPECT_NEAR(Store.FixSog, 60.0 * (60 * 0.3 * 0.5) / 30.0, 1e-6);
    EXPECT_NEAR(Store.TripLastLeg, 60 * 0.1 * 0.5, 1e-6);
}

TEST_F(TrackTest, SpeedWindowOverMidnight) {
    Store.FixAverageN = 1;
    AddFix(50.0, 1.0, 1439);
    // From minute 1439 to minute 1 of the next day is 2 minutes. 1 nm in 2 minutes is 30 knots.
    AddFix(50.0 + 1.0 / 60, 1.0, 1);
    ComputeSOG();
    EXPECT_NEAR(Store.FixDt, 2.0, 1e-9);
    EXPECT_NEAR(Store.FixSog, 30.0, 1e-6);
    // Two fixes with the same time count as a whole day apart.
    AddFix(50.0 + 2.0 / 60, 1.0, 1);
    ComputeSOG();
    EXPECT_NEAR(Store.FixDt, 1440.0, 1e-9);
}

TEST_F(TrackTest, CourseOverGround) {
    struct Case {
        double dLat, dLong;  // movement, longitude west positive
        int course;
    };
    // Longitude is west-positive, so a negative dLong moves east. A stationary vessel gives 90,
    // and a hair west of due north gives 360 rather than 0.
    const Case cases[] = {
        {0, -0.01, 90},      // east
        {-0.01, 0, 180},     // south
        {0, 0.01, 270},      // west
        {0.01, 0, 0},        // north
        {0.01, -0.01, 45},   // north-east
        {-0.01, 0.01, 225},  // south-west
        {0.01, 1e-6, 360},   // a hair west of north
        {0, 0, 90},          // stationary
    };
    for (const auto& c : cases) {
        ResetStore();
        Store.CosLat = 1.0;
        Store.FixAverageN = 6;
        // With fewer than two fixes the course is 0.
        EXPECT_EQ(ComputeCOG(), 0);
        AddFix(50, 1, 600);
        EXPECT_EQ(ComputeCOG(), 0);
        AddFix(50 + c.dLat, 1 + c.dLong, 601);
        EXPECT_EQ(ComputeCOG(), c.course) << c.dLat << " " << c.dLong;
    }
}

TEST_F(TrackTest, FixLogFileBytes) {
    TempFolder dir;
    AddFix(50.5, 1.25, 600.0);
    // SaveFixLog writes FixLog.Count as stored, so the count is set from FixCount first.
    Store.FixLog.Count = *DoubleToReal48(Store.FixCount);
    ASSERT_TRUE(SaveFixLog(dir / "15-12-26.log"));
    std::string bytes = ReadAll(dir / "15-12-26.log");
    ASSERT_EQ(bytes.size(), 1792u);
    auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The first 18 bytes are fix 1's latitude, longitude and time as three Real48 values.
    EXPECT_EQ(HexBytes(p, 18), "86 00 00 00 00 4A 81 00 00 00 00 20 8A 00 00 00 00 16");
    EXPECT_EQ(HexBytes(p + 1764, 6), "81 00 00 00 00 00");
    // The 22 bytes after the count are written as zeros.
    EXPECT_EQ(HexBytes(p + 1770, 22), HexBytes(std::vector<std::uint8_t>(22).data(), 22));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(TrackTest, FixLogLoadsAndSavesUnchanged) {
    TempFolder dir;
    std::string original(1792, '\0');
    // Every byte gets a non-zero pattern, so the round trip shows that unused slots and reserved
    // bytes are written back as they were read.
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 7 + 3);
    // The slots past the count and the reserved bytes after it are carried through as they are.
    for (int i = 1; i <= 42; ++i) PutFix(original, i, 50 + i / 100.0, -1 - i / 100.0, i);
    PutCount(original, 42);
    WriteAll(dir / "in.log", original);
    ASSERT_TRUE(LoadFixLog(dir / "in.log"));
    EXPECT_EQ(Store.FixCount, 42);
    ASSERT_TRUE(SaveFixLog(dir / "out.log"));
    EXPECT_EQ(ReadAll(dir / "out.log"), original);
}

TEST_F(TrackTest, OnlyAFixLogTheProgramCouldHaveWrittenIsTaken) {
    TempFolder dir;
    // Three fixes, the first two at the ends of the globe.
    auto threeFixes = [] {
        std::string b(1792, '\0');
        PutFix(b, 1, 90, -180);
        PutFix(b, 2, -90, 180);
        PutFix(b, 3, 50.5, 1.25);
        PutCount(b, 3);
        return b;
    };
    auto with = [&](const std::function<void(std::string&)>& change) {
        std::string b = threeFixes();
        change(b);
        return b;
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        int Count;  // -1: refused
    };
    const Case cases[] = {
        {"missing", "", -1},
        {"short", threeFixes().substr(0, 1791), -1},
        // What a longer file holds past the block would be lost at the next save.
        {"1,008 bytes appended", threeFixes() + std::string(1008, '\x5A'), -1},
        {"count above 98", with([](std::string& b) { PutCount(b, 99); }), -1},
        {"count of 98.4", with([](std::string& b) { PutCount(b, 98.4); }), -1},
        {"negative count", with([](std::string& b) { PutCount(b, -1); }), -1},
        {"count of 2.6", with([](std::string& b) { PutCount(b, 2.6); }), -1},
        {"count of 2^126", ReadAll(FixturePath("core/fixtures/fixlog_count_2e38.log")), -1},
        {"count of 50.8, fix 51 at 2.7e22 N", ReadAll(FixturePath("core/fixtures/fixlog_fix51_lat_2e22.log")), -1},
        {"latitude past the pole", with([](std::string& b) { PutFix(b, 3, -90.001, 1.25); }), -1},
        {"longitude past the date line", with([](std::string& b) { PutFix(b, 2, 50, 180.001); }), -1},
        {"what lies past the count", with([](std::string& b) { PutFix(b, 4, 2.7e22, -1e30); }), 3},
        {"a full log", with([](std::string& b) { PutCount(b, 98); }), 98},
        {"as written", threeFixes(), 3},
    };
    // A fix already in the Store, so each refused file can be shown to leave the count and the log
    // untouched.
    AddFix(50.5, 1.25, 600.0);
    const auto before = Store.FixLog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string file = dir / "15-12-26.log";
        std::filesystem::remove(file);
        if (!c.Bytes.empty()) WriteAll(file, c.Bytes);
        dialogs.Messages.clear();
        bool loaded = false;
        // Loading reads at most one byte past the block, which is enough to see that a file is too
        // long without reading all of it.
        EXPECT_LE(BytesReadBy([&] { loaded = LoadFixLog(file); }), kFixLogBytes + 1);
        EXPECT_EQ(loaded, c.Count >= 0);
        if (c.Count >= 0) {
            EXPECT_TRUE(dialogs.Messages.empty());
            EXPECT_EQ(Store.FixCount, c.Count);
            // After an accepted load the state is put back, so every case starts from the same
            // single fix.
            Store.FixCount = 1;
            Store.FixLog = before;
            continue;
        }
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(dialogs.Messages[0].Text, "Error reading Log File!");
        EXPECT_EQ(Store.FixCount, 1);
        EXPECT_TRUE(Store.FixLog == before);
    }
}

TEST_F(TrackTest, AnUnwritableDayLogIsReportedOnceUntilASaveWorks) {
    TempFolder dir;
    // ReentrantDialogs runs WhileShown while the message is up. This makes a further failing save
    // happen inside the report, and it must not add a second message.
    ReentrantDialogs boxes;
    InstallDialogService(&boxes);
    const std::string unwritable = dir / "no-such-folder/15-12-26.log";
    boxes.WhileShown = [&] { EXPECT_FALSE(SaveFixLog(unwritable)); };
    EXPECT_FALSE(SaveFixLog(unwritable));
    for (int fix = 0; fix < 3; ++fix) EXPECT_FALSE(SaveFixLog(unwritable));
    // One message for the five failures, the nested one included.
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Error writing Log File!"});
    EXPECT_EQ(boxes.Messages[0].Kind, TMsgKind::Error);

    // After a save that worked, the next failure is news again.
    EXPECT_TRUE(SaveFixLog(dir / "15-12-26.log"));
    EXPECT_FALSE(SaveFixLog(unwritable));
    EXPECT_EQ(boxes.Messages.size(), 2u);
    // Save Log As is a command: each failure of it is reported.
    EXPECT_FALSE(SaveFixLogAs(unwritable));
    EXPECT_FALSE(SaveFixLogAs(unwritable));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(4, "Error writing Log File!"));
    // The default dialog service is put back for the tests that follow.
    InstallDialogService(&dialogs);
}

TEST_F(TrackTest, AFixLogOfAnySizeCostsItsBlockAndOneByteMore) {
    TempFolder dir;
    // A sparse file far larger than a fix log, which LoadFixLog must refuse after reading no more
    // than its block and one byte.
    MakeSparseFile(dir / "14-12-26.log", kSparseFileBytes);
    AddFix(50.5, 1.25, 600.0);
    const auto before = Store.FixLog;
    bool loaded = true;
    EXPECT_LE(BytesReadBy([&] { loaded = LoadFixLog(dir / "14-12-26.log"); }), kFixLogBytes + 1);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File!"});
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_TRUE(Store.FixLog == before);
    // Refusing the file does not change its size.
    EXPECT_EQ(std::filesystem::file_size(dir / "14-12-26.log"), kSparseFileBytes);
}

TEST_F(TrackTest, ADiskFilledAgainAfterItWasFreedIsReportedAgainAndLeavesTheLogWhole) {
    TempFolder dir;
    const std::string day = dir / "15-12-26.log";
    auto nextFix = [](double minutes) {
        AddFix(50.5, 1.25, minutes);
        // Counted after each fix, since the save writes FixLog.Count.
        Store.FixLog.Count = *DoubleToReal48(Store.FixCount);
    };
    nextFix(600);
    ASSERT_TRUE(SaveFixLog(day));
    std::string saved = ReadAll(day);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            DiskFaults faults;
            // The disk is full only while faults is in scope; leaving the block frees it.
            faults.Full(100);
            nextFix(600 + round);
            EXPECT_FALSE(SaveFixLog(day));
            nextFix(610 + round);
            EXPECT_FALSE(SaveFixLog(day));
        }
        // Each filling is news once; the log holds the last save that worked, and no
        // half-written file is left beside it.
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>(static_cast<std::size_t>(round), "Error writing Log File!"));
        EXPECT_EQ(ReadAll(day), saved);
        // The temp folder holds only the day's log.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
        // The disk freed: the next fix saves the whole track.
        nextFix(620 + round);
        ASSERT_TRUE(SaveFixLog(day));
        EXPECT_NE(ReadAll(day), saved);
        saved = ReadAll(day);
        ASSERT_TRUE(LoadFixLog(day));
        // The reloaded log ends with the fix saved after the disk was freed.
        EXPECT_EQ(SlotTime(Store.FixCount), 620 + round);
    }
}
