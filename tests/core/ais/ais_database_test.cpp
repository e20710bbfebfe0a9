/*
 * Checks the fixed-size little-endian file layout of an AIS target record and the database file
 * built from such records. Records are written with WriteAISTarget and read back with
 * ReadAISTarget. AppendWholeRecord appends a byte string after the last whole record in a file.
 * OpenAISDatabase, AppendAISDatabaseRecord and FindAISDatabaseRecord keep VIRAD.ADB under
 * Store.HomeDir in step with Store.AISDBCount. The fixture tests use simulated full disks and file
 * size limits to show three things: a failed append leaves only whole records, the count keeps
 * matching the file, and the next report of the same ship tries again.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ais/ais_database.h"
#include "ais/ais_target.h"
#include "base/files.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// Serializes one target into its fixed kAISTargetBytes form and returns the bytes as a string, so
// a database file can be built or compared by concatenating records.
std::string RecordBytes(const TAISTarget& t) {
    std::uint8_t b[kAISTargetBytes];
    WriteAISTarget(t, b);
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// Every field a value that tells it apart from its neighbours of the same width.
TAISTarget EveryField() {
    TAISTarget t;
    t.MsgType = 5;
    t.RepeatInd = 3;
    t.MMSI = 0x11223344;
    t.NavigationStatus = 15;
    t.RateOfTurn = -2;
    t.SOG = 0x0102;
    t.PosAccuracy = true;
    // Negative values are stored in two's complement: -2 here becomes FE FF FF FF at offset 16 of
    // the layout in the test below.
    t.PosLongitude = -2;
    t.PosLatitude = 0x01020304;
    t.COG = 0x0A0B;
    t.TrueHeading = 511;
    t.TimeStamp = 59;
    t.RegionalBits = 14;
    t.SpareFlag = true;
    t.RAIMFlag = true;
    t.CommState = 0x7FFFF;
    t.UTCYear = 2026;
    t.UTCMonth = 12;
    t.UTCDay = 15;
    t.UTCHour = 23;
    t.UTCMinute = 58;
    t.UTCSecond = 57;
    t.EPFDType = 7;
    t.Reserved1 = 0x55667788;
    t.AISVersion = 2;
    t.IMONumber = 0x0ABCDEF1;
    t.CallSign = "AB";
    t.ShipName = "XYZ";
    t.ShipType = 70;
    t.ToBow = 0x0201;
    t.ToStern = 0x0403;
    t.ToPort = 0x0605;
    t.ToStarboard = 0x0807;
    t.ETA = 0xABCDE;
    t.Reserved2 = 0x0102030405060708;
    t.Draught = 0x7A;
    t.Destination = "NY";
    t.DTE = true;
    t.Reserved3 = 0x33;
    t.FragCount = "2";
    t.FragNumber = "1";
    t.FragSeqId = "9";
    t.LastHeard = 1.0;
    // Track is indexed from 1. Point 1 sits at offset 176 and point 40 at 176 + 39 * 16, and each
    // point is two doubles.
    t.Track[1] = {1.0, -1.0};
    t.Track[40] = {0.5, 2.0};
    t.TrackCount = 0x0102;
    return t;
}

}  // namespace

TEST(AISRecordTest, EveryFieldLiesAtItsOffsetOfTheFileLayout) {
    struct Bytes {
        std::size_t Offset;
        std::vector<std::uint8_t> Value;
    };
    // Expected bytes per field, little-endian. MMSI 0x11223344 becomes 44 33 22 11 at offset 4,
    // and the year 2026 (0x07EA) becomes EA 07 at 36. A text is a length byte then its characters,
    // so CallSign "AB" gives 2, 'A', 'B' at 64. Doubles are IEEE, so 1.0 ends in F0 3F.
    const Bytes layout[] = {
        {0, {0x05}}, {1, {0x03}}, {4, {0x44, 0x33, 0x22, 0x11}}, {8, {0x0F}}, {9, {0xFE}}, {10, {0x02, 0x01}},
        {12, {0x01}}, {16, {0xFE, 0xFF, 0xFF, 0xFF}}, {20, {0x04, 0x03, 0x02, 0x01}}, {24, {0x0B, 0x0A}},
        {26, {0xFF, 0x01}}, {28, {59}}, {29, {14}}, {30, {0x01}}, {31, {0x01}}, {32, {0xFF, 0xFF, 0x07, 0x00}},
        {36, {0xEA, 0x07}}, {38, {12, 0}}, {40, {15, 0}}, {42, {23, 0}}, {44, {58, 0}}, {46, {57, 0}},
        {48, {7}}, {52, {0x88, 0x77, 0x66, 0x55}}, {56, {2}}, {60, {0xF1, 0xDE, 0xBC, 0x0A}},
        {64, {2, 'A', 'B'}}, {72, {3, 'X', 'Y', 'Z'}}, {94, {70, 0}}, {96, {0x01, 0x02}}, {98, {0x03, 0x04}},
        {100, {0x05, 0x06}}, {102, {0x07, 0x08}}, {104, {0xDE, 0xBC, 0x0A, 0x00}},
        {112, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}}, {120, {0x7A}}, {121, {2, 'N', 'Y'}},
        {142, {0x01}}, {143, {0x33}}, {144, {1, '2'}}, {150, {1, '1'}}, {156, {1, '9'}},
        {168, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {176, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},         // track point 1
        {176 + 39 * 16, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0x00, 0x40}},  // point 40
        {816, {0x02, 0x01}},
    };
    std::uint8_t want[kAISTargetBytes] = {};  // padding and unused characters stay zero
    for (const Bytes& b : layout) std::memcpy(want + b.Offset, b.Value.data(), b.Value.size());

    const TAISTarget t = EveryField();
    std::uint8_t got[kAISTargetBytes];
    WriteAISTarget(t, got);
    // Compares sixteen bytes at a time so a mismatch reports the row's starting offset. The last
    // row is shorter when the record size is not a multiple of 16.
    for (std::size_t i = 0; i < kAISTargetBytes; i += 16) {
        const std::size_t n = std::min<std::size_t>(16, kAISTargetBytes - i);
        EXPECT_EQ(HexBytes(got + i, n), HexBytes(want + i, n)) << "bytes from " << i;
    }
    // Reading the written bytes back must give the same target, which checks the reader against
    // the same offsets as the writer.
    EXPECT_EQ(ReadAISTarget(got), t);
}

// A length byte of 200 at CallSign's offset is clamped to the field's capacity, so only the first
// seven of the ten characters are read.
TEST(AISRecordTest, ATextLengthAboveItsCapacityKeepsTheCapacity) {
    std::uint8_t b[kAISTargetBytes] = {};
    b[64] = 200;
    std::memcpy(b + 65, "ABCDEFGHIJ", 10);
    EXPECT_EQ(ReadAISTarget(b).CallSign, "ABCDEFG");
}

// Each test gets a fresh temporary folder; file names a path inside it that does not exist until a
// test writes it.
class AppendWholeRecordTest : public StoreTest {
protected:
    TempFolder home;
    std::string file = home / "records.bin";
};

TEST_F(AppendWholeRecordTest, TheRecordGoesAfterTheLastWholeOne) {
    struct Case {
        const char* What;
        std::string Before, After;
        std::size_t Index;
    };
    // The record size is taken from the appended string, three bytes here. "AAABB" holds one whole
    // record plus two stray bytes, so the new record goes at offset 3 over them, and its index is
    // 1.
    const Case cases[] = {
        {"an empty file", "", "rec", 0},
        {"two records", "AAABBB", "AAABBBrec", 2},
        {"a record cut short is written over", "AAABB", "AAArec", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteAll(file, c.Before);
        // Starting from 99 shows that the call really sets the index of the record it wrote.
        std::size_t index = 99;
        ASSERT_TRUE(AppendWholeRecord(file, "rec", index));
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(ReadAll(file), c.After);
    }
}

TEST_F(AppendWholeRecordTest, AMissingFileIsNotCreatedAndAFailedWriteSaysSo) {
    std::size_t index = 99;
    // With no file, the append fails rather than creating one.
    EXPECT_FALSE(AppendWholeRecord(file, "rec", index));
    EXPECT_FALSE(std::filesystem::exists(file));

    WriteAll(file, "AAA");
    bool ok = true;
    // A 4-byte size limit lets the 3-byte file grow by only one byte, so writing the 3-byte record
    // fails and the index keeps its old value.
    WithFileSizeLimit(4, [&] { ok = AppendWholeRecord(file, "rec", index); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(index, 99u);
}

TEST_F(AppendWholeRecordTest, AnAppendThatAFullDiskStopsIsCutBackToWholeRecords) {
    // Pointing the store at the temporary folder makes the database functions use VIRAD.ADB inside
    // it.
    Store.HomeDir = home.Path();
    TAISTarget known;
    known.MMSI = 1001;
    WriteAll(home / "VIRAD.ADB", RecordBytes(known));
    OpenAISDatabase();
    TAISTarget heard;
    heard.MMSI = 2002;
    heard.ShipName = "SECOND";
    {
        // The fault lasts only for this block, so the second append below runs on a disk with
        // room.
        DiskFaults faults;
        faults.Full(800);  // room for all but 24 bytes of the record
        AppendAISDatabaseRecord(heard);
    }
    EXPECT_EQ(ReadAll(home / "VIRAD.ADB"), RecordBytes(known));
    EXPECT_EQ(Store.AISDBCount, 1);
    EXPECT_EQ(FindAISDatabaseRecord(2002), nullptr);  // so the next report tries again
    // With the disk freed, the same report now appends the ship as the second whole record.
    AppendAISDatabaseRecord(heard);
    EXPECT_EQ(Store.AISDBCount, 2);
    EXPECT_EQ(ReadAll(home / "VIRAD.ADB").size(), 2 * kAISTargetBytes);

    // A record an older program left cut short goes too.
    WriteAll(file, "AAABB");
    std::size_t index = 99;
    {
        DiskFaults faults;
        faults.Full(2);
        // The stray "BB" is cut back to the whole record. The write of "rec" then does not fit in
        // the two bytes of room and is cut back as well, so only the whole record is left.
        EXPECT_FALSE(AppendWholeRecord(file, "rec", index));
    }
    EXPECT_EQ(ReadAll(file), "AAA");
}

TEST_F(AppendWholeRecordTest, TheDatabaseCountFollowsTheFileAfterACutOffRecord) {
    Store.HomeDir = home.Path();
    TAISTarget known;
    known.MMSI = 1001;
    // Seven stray bytes after the one record do not count as a record when the database is opened.
    WriteAll(home / "VIRAD.ADB", RecordBytes(known) + "cut off");
    OpenAISDatabase();
    EXPECT_EQ(Store.AISDBCount, 1);

    TAISTarget heard;
    heard.MMSI = 2002;
    heard.ShipName = "SECOND";
    // The new record replaces the stray bytes, so it starts exactly one record into the file and
    // the file holds two records.
    AppendAISDatabaseRecord(heard);
    EXPECT_EQ(Store.AISDBCount, 2);
    const std::string bytes = ReadAll(home / "VIRAD.ADB");
    ASSERT_EQ(bytes.size(), 2 * kAISTargetBytes);
    const TAISTarget second = ReadAISTarget(reinterpret_cast<const std::uint8_t*>(bytes.data()) + kAISTargetBytes);
    EXPECT_EQ(second.MMSI, 2002u);
    EXPECT_EQ(second.ShipName, "SECOND");
    ASSERT_NE(FindAISDatabaseRecord(2002), nullptr);
}

TEST_F(AppendWholeRecordTest, ADatabaseFoundMissingIsFoundOnceItsFolderHoldsIt) {
    Store.HomeDir = home.Path();
    // A folder last changed long ago: a database found missing there is not sought again
    // until the folder changes.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    // Setting the folder's access and modification times to a fixed past moment makes any later
    // change to the folder show as a newer modification time.
    ASSERT_EQ(::utimensat(AT_FDCWD, home.Path().c_str(), longAgo, 0), 0);
    EXPECT_EQ(FindAISDatabaseRecord(1001), nullptr);
    EXPECT_EQ(FindAISDatabaseRecord(1001), nullptr);

    TAISTarget known;
    known.MMSI = 1001;
    WriteAll(home / "virad.adb", RecordBytes(known));  // another hand's letter case
    // Every report asks; the folder is looked at again a second after the last look.
    clock.Time.Millisecond = 999;
    // Still within the second of the last look, the lookup does not look at the folder again and
    // finds nothing.
    EXPECT_EQ(FindAISDatabaseRecord(1001), nullptr);
    clock.Time.Second += 1;
    // One second on, the changed folder is looked at again and the lowercase file name is accepted
    // as the database.
    ASSERT_NE(FindAISDatabaseRecord(1001), nullptr);
    EXPECT_EQ(Store.AISDBCount, 1);
}

// A disk full, freed, full again and freed: each report of a new ship that the full disk
// stops leaves the file in whole records and the ship unknown, so that the report after it
// appends the ship whole; the count follows the file throughout.
TEST_F(AppendWholeRecordTest, ADatabaseOnADiskFilledAgainKeepsWholeRecordsAndItsCount) {
    Store.HomeDir = home.Path();
    TAISTarget known;
    known.MMSI = 1001;
    WriteAll(home / "VIRAD.ADB", RecordBytes(known));
    OpenAISDatabase();
    // Holds the bytes the database file is expected to contain; it grows by one record after each
    // successful append.
    std::string file = RecordBytes(known);
    for (std::uint32_t mmsi : {2002u, 3003u}) {
        SCOPED_TRACE(mmsi);
        TAISTarget heard;
        heard.MMSI = mmsi;
        heard.ShipName = "SHIP " + std::to_string(mmsi);
        {
            DiskFaults faults;
            // Room for one byte less than a record makes the append stop partway through.
            faults.Full(kAISTargetBytes - 1);
            AppendAISDatabaseRecord(heard);
        }
        EXPECT_EQ(ReadAll(home / "VIRAD.ADB"), file);
        // The count follows the file's size in whole records, so it stays at 1 on the first pass
        // and at 2 on the second.
        EXPECT_EQ(Store.AISDBCount, static_cast<std::int32_t>(file.size() / kAISTargetBytes));
        EXPECT_EQ(FindAISDatabaseRecord(mmsi), nullptr);

        AppendAISDatabaseRecord(heard);
        const std::string now = ReadAll(home / "VIRAD.ADB");
        ASSERT_EQ(now.size(), file.size() + kAISTargetBytes);
        // The earlier records must stay byte for byte as they were, with the new one after them.
        EXPECT_EQ(now.substr(0, file.size()), file);
        const TAISTarget added = ReadAISTarget(reinterpret_cast<const std::uint8_t*>(now.data()) + file.size());
        EXPECT_EQ(added.MMSI, mmsi);
        EXPECT_EQ(added.ShipName, heard.ShipName);
        file = now;
        EXPECT_EQ(Store.AISDBCount, static_cast<std::int32_t>(file.size() / kAISTargetBytes));
        ASSERT_NE(FindAISDatabaseRecord(mmsi), nullptr);
        EXPECT_EQ(FindAISDatabaseRecord(mmsi)->ShipName, heard.ShipName);
    }
    EXPECT_EQ(Store.AISDBCount, 3);
}

TEST_F(AppendWholeRecordTest, ADatabaseTheProgramMakesIsUsedAtOnce) {
    Store.HomeDir = home.Path();
    // This lookup finds no database on the current clock tick. The open below, on the same tick,
    // must still leave the file it creates usable at once.
    EXPECT_EQ(FindAISDatabaseRecord(1001), nullptr);
    OpenAISDatabase();  // on the same tick of the clock
    TAISTarget heard;
    heard.MMSI = 1001;
    heard.ShipName = "FIRST";
    AppendAISDatabaseRecord(heard);
    // The append creates the file with just this one record.
    EXPECT_EQ(ReadAll(home / "VIRAD.ADB").size(), kAISTargetBytes);
    EXPECT_EQ(Store.AISDBCount, 1);
    const TAISDBEntry* found = FindAISDatabaseRecord(1001);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ShipName, "FIRST");
}
