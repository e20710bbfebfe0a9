#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "base/line_reader.h"
#include "state/store.h"
#include "test_support.h"
#include "waypoints/waypoint_db.h"

namespace {

class WaypointDBTest : public StoreTest {
protected:
    TempFolder dir;
    void SetUp() override {
        StoreTest::SetUp();
        Store.ChartDir = dir.Path() + "/";
        Store.CosLat = 0.6;
    }
    void Add(const char* name, double lat, double lon) {
        ++Store.WPDBCount;
        Store.WPDBName[Store.WPDBCount] = name;
        Store.WPDB[Store.WPDBCount] = {lat, lon};
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (const auto& m : dialogs.Messages) w.push_back(m.Text);
        return w;
    }
};

const char* kLine1 = "Harbour entrance        0501 N 50.30.00000  E001.30.00000\r\n";
const char* kLine2 = "Buoy                    19   S 05.07.50000  W000.12.34500\r\n";
const char* kDosLine = "Cape                    00   N 10.30.00  W020.00.00\r\n";
constexpr std::uint64_t kReadAhead = TLineReader::kReadBytes;

// Gigabytes of NUL bytes after what the file holds, a hole that costs no disk.
void AppendHugeHole(const std::string& file) { std::filesystem::resize_file(file, kSparseFileBytes); }

}  // namespace

TEST_F(WaypointDBTest, FileNamesFollowTheChartSaveName) {
    EXPECT_EQ(WaypointDatabaseFileName("/home/boat/charts/solent.cht", TWaypointLayout::Standard),
              "/home/boat/charts/solent.wpt");
    EXPECT_EQ(WaypointDatabaseFileName("/home/boat/charts/solent.v2.cht", TWaypointLayout::DOS),
              "/home/boat/charts/solent.wps");
    EXPECT_EQ(WaypointDatabaseFileName("solent.cht", TWaypointLayout::Standard), "solent.wpt");
}

TEST_F(WaypointDBTest, SavesAndLoadsBothLayouts) {
    Add("Harbour entrance        0501 ", 50.5, -1.5);
    Add("Buoy                    19   ", -(5 + 7.5 / 60), 12.345 / 60);
    std::string chart = dir / "solent.cht";
    ASSERT_TRUE(SaveWaypointDatabaseFile(WaypointDatabaseFileName(chart, TWaypointLayout::Standard), TWaypointLayout::Standard));
    ASSERT_TRUE(SaveWaypointDatabaseFile(WaypointDatabaseFileName(chart, TWaypointLayout::DOS), TWaypointLayout::DOS));
    EXPECT_EQ(ReadAll(dir / "solent.wpt"), std::string(kLine1) + kLine2);
    EXPECT_EQ(ReadAll(dir / "solent.wps"),
              "Harbour entrance        0501 N 50.30.00  E001.30.00\r\n"
              "Buoy                    19   S 05.07.50  W000.12.35\r\n");

    // Loading appends after what the database holds.
    Store.WPDBCount = 1;
    LoadWaypointDatabase("solent");
    ASSERT_EQ(Store.WPDBCount, 3);
    EXPECT_EQ(Store.WPDBName[3], "Buoy                    19   ");
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Lat, -5.125);
    EXPECT_NEAR(Store.WPDB[3].Long, 12.345 / 60, 1e-12);

    // Without the .wpt file the DOS file the writer left beside the chart is read.
    std::filesystem::remove(dir / "solent.wpt");
    Store.WPDBCount = 0;
    LoadWaypointDatabase("solent");
    ASSERT_EQ(Store.WPDBCount, 2);
    EXPECT_DOUBLE_EQ(Store.WPDB[1].Long, -1.5);
    EXPECT_NEAR(Store.WPDB[2].Long, 12.35 / 60, 1e-12);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, DosFileIsFoundInAnyLetterCaseAndOnlyWhenTheStandardOneIsMissing) {
    WriteAll(dir / "WORLD.wps", "Cape                    00   N 10.30.00  W020.00.00\r\n");
    LoadWaypointDatabase("world");
    EXPECT_EQ(Store.WPDBCount, 1);
    // An empty .wpt opens: nothing is added and the DOS file is not read.
    WriteAll(dir / "world.wpt", "");
    Store.WPDBCount = 0;
    LoadWaypointDatabase("world");
    EXPECT_EQ(Store.WPDBCount, 0);
    // Neither file: nothing happens, silently.
    LoadWaypointDatabase("absent");
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, AnUnreadableFileIsReportedAndTheDosFileStillTried) {
    WriteAll(dir / "world.wpt", kLine1);
    WriteAll(dir / "world.WPS", "Cape                    00   N 10.30.00  W020.00.00\r\n");
    {
        DiskFaults faults;
        faults.Unreadable(dir / "world.wpt");
        LoadWaypointDatabase("world");
        EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "world.wpt", TWaypointLayout::Standard));
    }
    EXPECT_EQ(Store.WPDBCount, 1);  // the DOS file's
    EXPECT_EQ(ReadAll(dir / "world.wpt"), kLine1);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    // The DOS copy may still be written: the database holds what it held.
    EXPECT_TRUE(SaveWaypointDatabaseFile(dir / "world.wps", TWaypointLayout::DOS));
}

TEST_F(WaypointDBTest, FormatErrorsKeepTheLinesAndWarnOnce) {
    WriteAll(dir / "bad.wpt", std::string(kLine1) + "\r\n" + "Rock                    00   N 5x.00.00000  W001.00.00000\n" + kLine2);
    LoadWaypointDatabase("bad");
    ASSERT_EQ(Store.WPDBCount, 4);
    EXPECT_EQ(Store.WPDBName[2], "");
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Lat, 0.0);
    EXPECT_DOUBLE_EQ(Store.WPDB[3].Long, 1.0);
    EXPECT_DOUBLE_EQ(Store.WPDB[4].Lat, -5.125);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Format errors detected in Waypoint database file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
}

TEST_F(WaypointDBTest, StopsAt600Entries) {
    Store.WPDBCount = 598;
    WriteAll(dir / "full.wpt", std::string(kLine1) + kLine2 + kLine1 + "\r\n");
    LoadWaypointDatabase("full");
    EXPECT_EQ(Store.WPDBCount, 600);
    EXPECT_EQ(Store.WPDBName[600], "Buoy                    19   ");
    EXPECT_TRUE(dialogs.Messages.empty());  // the blank line after the 600th is never read
}

TEST_F(WaypointDBTest, AFileFarLargerThanTheDatabaseFillsItAndIsReadNoFurther) {
    // A line as long as a waypoint line may be keeps its columns; after the 600th entry
    // comes a flood of unreadable lines.
    std::string text = std::string(kLine1).substr(0, 57) + std::string(kLongestWaypointLine - 57, '#') + "\r\n";
    for (int i = 2; i <= 600; ++i) text += kLine2;
    text += std::string(200000, 'Q') + "\r\n";
    for (int i = 0; i < 20000; ++i) text += "not a waypoint\r\n";
    WriteAll(dir / "huge.wpt", text);
    LoadWaypointDatabase("huge");
    EXPECT_EQ(Store.WPDBCount, 600);
    WriteAll(dir / "one.wpt", kLine1);
    Store.WPDBCount = 599;
    LoadWaypointDatabase("one");
    EXPECT_EQ(Store.WPDBName[1], Store.WPDBName[600]);
    EXPECT_EQ(Store.WPDB[1].Lat, Store.WPDB[600].Lat);
    EXPECT_EQ(Store.WPDB[1].Long, Store.WPDB[600].Long);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(WaypointDBTest, WriteFailureIsReported) {
    Add("Buoy", 1, 1);
    EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "missing/solent.wpt", TWaypointLayout::Standard));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Error writing WP database file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);

    // A waypoint off the globe has no line: the file is not written and the old one stays.
    WriteAll(dir / "solent.wpt", kLine1);
    Add("Beyond the pole", 1000.5, 1);
    dialogs.Messages.clear();
    EXPECT_FALSE(SaveWaypointDatabaseFile(dir / "solent.wpt", TWaypointLayout::Standard));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Error writing WP database file!"});
    EXPECT_EQ(ReadAll(dir / "solent.wpt"), kLine1);
}

TEST_F(WaypointDBTest, NearestTakesTheFirstOfEqualDistances) {
    EXPECT_EQ(NearestChartWaypoint({50, 1}), 0);
    Add("far", 51, 1);
    Add("east", 50, 0.9);
    Add("west", 50, 1.1);
    EXPECT_EQ(NearestChartWaypoint({50, 1}), 2);
    EXPECT_EQ(NearestChartWaypoint({50, 1.11}), 3);
}

// A line too long for any layout ends the reading as the format error it is: in a file of
// gigabytes (a hole after its waypoints) in either layout, or in a small one. The lines
// before it stay loaded, the warning comes once, and no more of the file is read than those
// lines take at their longest.
TEST_F(WaypointDBTest, ALineTooLongForTheLayoutEndsTheReadingWithOneWarning) {
    const std::string tooLong = std::string(kLine2).substr(0, 57) + std::string(kLongestWaypointLine - 56, ' ');
    struct Case {
        const char* chart;
        const char* file;
        std::string text;
        bool hole;
        int kept;
        const char* lastName;
    };
    const Case cases[] = {
        {"huge", "huge.wpt", std::string(kLine1) + kLine2, true, 2, "Buoy                    19   "},
        {"old", "old.WPS", std::string(kDosLine) + kDosLine, true, 2, "Cape                    00   "},
        {"nul", "nul.wpt", "", true, 0, ""},
        {"long", "long.wpt", std::string(kLine1) + tooLong + "\r\n" + kLine2, false, 1, "Harbour entrance        0501 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Store.WPDBCount = 0;
        dialogs.Messages.clear();
        WriteAll(dir / c.file, c.text);
        if (c.hole) AppendHugeHole(dir / c.file);
        const std::uint64_t read = BytesReadBy([&] { LoadWaypointDatabase(c.chart); });
        EXPECT_EQ(Store.WPDBCount, c.kept);
        if (c.kept > 0) {
            EXPECT_EQ(Store.WPDBName[c.kept], c.lastName);
        }
        EXPECT_EQ(Warnings(), std::vector<std::string>{"Format errors detected in Waypoint database file!"});
        EXPECT_LE(read, WaypointLinesBytes(static_cast<std::size_t>(c.kept)) + kReadAhead);
    }
}

// Saving over a file that was not read whole would lose the waypoints it holds beyond what
// was read: it is left as it is, also by the save after a refused one and after another load
// that fails the same way, until it reads whole; the DOS file beside it is another file.
TEST_F(WaypointDBTest, AFileNotReadWholeIsNeverSavedOverUntilItReadsWholeAgain) {
    const std::string file = dir / "harbour.wpt";
    const std::string refused = "Error writing WP database file! " + file +
                                " could not be read when its chart was loaded; it is left as it is, so that its "
                                "waypoints are not lost.";
    struct Case {
        const char* how;
        std::function<void(std::optional<DiskFaults>&)> spoil;
        std::string loadWarning;
        std::uint64_t size;
    };
    const Case cases[] = {
        {"gigabytes after its waypoints", [&](auto&) { AppendHugeHole(file); },
         "Format errors detected in Waypoint database file!", kSparseFileBytes},
        {"unreadable", [&](auto& faults) { faults.emplace().Unreadable(file); },
         "Waypoint database file " + file + " cannot be read! Its waypoints are not loaded, and it will not be saved over.",
         2 * 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        dialogs.Messages.clear();
        WriteAll(file, std::string(kLine1) + kLine2);
        std::optional<DiskFaults> faults;
        c.spoil(faults);
        Store.WPDBCount = 0;
        LoadWaypointDatabase("harbour");
        Add("New mark", 10, 10);
        EXPECT_FALSE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
        EXPECT_FALSE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
        Store.WPDBCount = 0;
        LoadWaypointDatabase("harbour");
        EXPECT_FALSE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
        EXPECT_EQ(std::filesystem::file_size(file), c.size);
        EXPECT_EQ(Warnings(), (std::vector<std::string>{c.loadWarning, refused, refused, c.loadWarning, refused}));
        EXPECT_TRUE(SaveWaypointDatabaseFile(dir / "harbour.wps", TWaypointLayout::DOS));

        // Mended, it reads whole and is saved over as always.
        faults.reset();
        WriteAll(file, kLine1);
        Store.WPDBCount = 0;
        LoadWaypointDatabase("harbour");
        Add("New mark", 10, 10);
        EXPECT_TRUE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
        EXPECT_EQ(ReadAll(file), kLine1 + std::string("New mark") + std::string(21, ' ') + "N 10.00.00000  W010.00.00000\r\n");
        std::filesystem::remove(dir / "harbour.wps");
    }
}

// A full disk leaves the old file whole and is reported; freed, the next save writes the
// file; filled again, that file stays as it was written.
TEST_F(WaypointDBTest, AFullDiskFreedAndFilledAgainAlwaysLeavesAWholeFile) {
    const std::string file = dir / "solent.wpt";
    WriteAll(file, kLine1);
    Add("Harbour entrance        0501 ", 50.5, -1.5);
    Add("Buoy                    19   ", -(5 + 7.5 / 60), 12.345 / 60);
    DiskFaults faults;
    faults.Full(60);  // one line's room
    EXPECT_FALSE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
    EXPECT_EQ(ReadAll(file), kLine1);
    faults.Full(1 << 20);
    EXPECT_TRUE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
    EXPECT_EQ(ReadAll(file), std::string(kLine1) + kLine2);
    Add("Rock", 1, 1);
    faults.Full(60);
    EXPECT_FALSE(SaveWaypointDatabaseFile(file, TWaypointLayout::Standard));
    EXPECT_EQ(ReadAll(file), std::string(kLine1) + kLine2);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Error writing WP database file!", "Error writing WP database file!"}));
}
