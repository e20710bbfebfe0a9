/*
 * Checks the route editor and route files on the shared Store. It covers default waypoint names;
 * appending, inserting and deleting around the active waypoint; renaming and moving it; reading
 * .rte and .prn files with their limits and failures; and writing the .rte layout. Route slots are
 * 1-based and capped at 40. RouteOf fills them directly, bypassing the editing calls, and At sets
 * the present position those calls take.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/line_reader.h"
#include "waypoints/routes.h"
#include "waypoints/waypoint_line.h"
#include "base/short_field.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class RouteTest : public StoreTest {
protected:
    TempFolder dir;
    void SetUp() override {
        StoreTest::SetUp();
        Store.CosLat = 0.6;
    }
    // A route of n waypoints at latitudes 1..n, named by their default names.
    void RouteOf(int n) {
        // Slots above n keep whatever an earlier RouteOf left; only RouteCount bounds the route.
        Store.RouteCount = n;
        for (int i = 1; i <= n; ++i) {
            Store.RouteWP[i] = {static_cast<double>(i), 0.5};
            Store.RouteWPName[i] = DefaultRouteWPName(i);
        }
    }
    void At(double lat, double lon) {
        Store.PresentLat = lat;
        Store.PresentLong = lon;
    }
    std::string Letters() const {
        std::string s;
        // One character per waypoint, taken from position 1 of its name, which for default names
        // is the slot's letter.
        for (int i = 1; i <= Store.RouteCount; ++i) s += Store.RouteWPName[i].At(1);
        return s;
    }
};

}  // namespace

TEST_F(RouteTest, DefaultNames) {
    EXPECT_EQ(DefaultRouteWPName(1), "A                       19   ");
    EXPECT_EQ(DefaultRouteWPName(1).size(), 29u);
    // Slots 1-26 get A-Z and later ones continue with lower case: 27 is 'a', 40 is 'n'.
    EXPECT_EQ(DefaultRouteWPName(26).At(1), 'Z');
    EXPECT_EQ(DefaultRouteWPName(27).At(1), 'a');
    EXPECT_EQ(DefaultRouteWPName(40).At(1), 'n');
}

TEST_F(RouteTest, AppendAtFortyReplacesTheLast) {
    At(50, 1);
    AppendRouteWP();
    EXPECT_EQ(Store.RouteCount, 1);
    EXPECT_EQ(Store.RouteWP[1], (TLatLong{50, 1}));
    EXPECT_EQ(Store.RouteWPName[1], DefaultRouteWPName(1));
    RouteOf(40);
    Store.ActiveWP = 3;
    At(60, 2);
    // With forty waypoints, an append overwrites slot 40 instead of refusing. It leaves slot 39
    // and the active index alone and shows nothing.
    AppendRouteWP();
    EXPECT_EQ(Store.RouteCount, 40);
    EXPECT_EQ(Store.RouteWP[40], (TLatLong{60, 2}));
    EXPECT_EQ(Store.RouteWP[39].Lat, 39);
    EXPECT_EQ(Store.ActiveWP, 3);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(RouteTest, InsertBeforeTheActiveWaypoint) {
    RouteOf(5);
    Store.ActiveWP = 3;
    At(2.5, 0.4);
    // The new waypoint goes into the active slot, later ones move up one, and ActiveWP rises with
    // them.
    InsertRouteWP();
    EXPECT_EQ(Store.RouteCount, 6);
    EXPECT_EQ(Letters(), "ABCCDE");  // the new one takes the letter of its slot
    EXPECT_EQ(Store.RouteWP[3], (TLatLong{2.5, 0.4}));
    EXPECT_EQ(Store.RouteWP[4].Lat, 3);
    EXPECT_EQ(Store.RouteWP[6].Lat, 5);
    EXPECT_EQ(Store.ActiveWP, 4);  // still the old waypoint 3

    // Snapping: the nearest chart waypoint with its whole name field becomes the active one.
    Store.WPSnapMode = true;
    Store.WPDBCount = 2;
    Store.WPDB[1] = {10, 10};
    Store.WPDBName[1] = "Far                     0101 ";
    Store.WPDB[2] = {2.6, 0.4};
    Store.WPDBName[2] = "Fairway buoy            2205 ";
    // Present position 2.5,0.4 lies nearer chart waypoint 2 at 2.6,0.4 than waypoint 1 at 10,10,
    // so waypoint 2's position and whole name field are taken.
    InsertRouteWP();
    EXPECT_EQ(Store.RouteCount, 7);
    EXPECT_EQ(Store.ActiveWP, 4);
    EXPECT_EQ(Store.RouteWPName[4], "Fairway buoy            2205 ");
    EXPECT_EQ(Store.RouteWP[4], (TLatLong{2.6, 0.4}));
    EXPECT_EQ(Store.RouteWP[5].Lat, 3);
}

TEST_F(RouteTest, SnapWithAnEmptyDatabaseUsesThePresentPosition) {
    Store.WPSnapMode = true;
    At(50, 1);
    AppendRouteWP();
    EXPECT_EQ(Store.RouteWP[1], (TLatLong{50, 1}));
    EXPECT_EQ(Store.RouteWPName[1], DefaultRouteWPName(1));
}

TEST_F(RouteTest, InsertRefusals) {
    RouteOf(5);
    // Zero and 41 fall outside any slot, and each is refused with a warning.
    for (int active : {0, 41}) {
        Store.ActiveWP = active;
        InsertRouteWP();
    }
    RouteOf(40);
    Store.ActiveWP = 2;
    // A full route refuses inserts with an error, unlike append.
    InsertRouteWP();
    EXPECT_EQ(Store.RouteCount, 40);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Select a waypoint first !", "Select a waypoint first !",
                                                         "40 Waypoints in the route - Delete one first!"}));
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[2].Kind, TMsgKind::Error);
}

TEST_F(RouteTest, DeleteAtTheEndThenInsertAppends) {
    RouteOf(5);
    Store.ActiveWP = 5;
    // Deleting slot 5 of five removes the last waypoint; ActiveWP stays 5 throughout, beyond the
    // shortened route.
    DeleteActiveWP();
    EXPECT_EQ(Store.RouteCount, 4);
    DeleteActiveWP();  // past the end: the last waypoint goes
    EXPECT_EQ(Store.RouteCount, 3);
    EXPECT_EQ(Store.ActiveWP, 5);
    At(7, 7);
    InsertRouteWP();  // slot 4 gets the new waypoint; stale slot 5 stays out of the route
    EXPECT_EQ(Store.RouteCount, 4);
    EXPECT_EQ(Store.RouteWP[4], (TLatLong{7, 7}));
    EXPECT_EQ(Letters(), "ABCD");
    EXPECT_EQ(Store.ActiveWP, 5);

    // Deleting from an empty route changes nothing.
    Store.RouteCount = 0;
    Store.ActiveWP = 1;
    DeleteActiveWP();
    EXPECT_EQ(Store.RouteCount, 0);
}

TEST_F(RouteTest, DeleteInTheMiddleClosesTheGap) {
    RouteOf(4);
    Store.ActiveWP = 2;
    DeleteActiveWP();
    EXPECT_EQ(Letters(), "ACD");
    EXPECT_EQ(Store.ActiveWP, 2);
}

TEST_F(RouteTest, UpdateRenamesAndMoves) {
    RouteOf(3);
    Store.ActiveWP = 2;
    At(9, 9);
    // The new name is padded to 24 characters and the shape part "19   " is kept; false leaves the
    // position as it was.
    UpdateActiveWP("Jetty 1", false);
    EXPECT_EQ(Store.RouteWPName[2].str(), "Jetty 1" + std::string(17, ' ') + "19   ");
    EXPECT_EQ(Store.RouteWP[2].Lat, 2);
    UpdateActiveWP("A name much longer than twenty-four characters", true);
    EXPECT_EQ(Store.RouteWPName[2], "A name much longer than 19   ");
    EXPECT_EQ(Store.RouteWP[2], (TLatLong{9, 9}));
    // An empty name restores the slot's default name.
    UpdateActiveWP("", false);
    EXPECT_EQ(Store.RouteWPName[2], DefaultRouteWPName(2));
    Store.ActiveWP = 4;
    // Active slot 4 beyond a three-waypoint route is refused.
    UpdateActiveWP("x", true);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Select a waypoint first !"});
}

TEST_F(RouteTest, ReadsRteAndPrnFiles) {
    // Reading sets KeepActiveWP and RouteChanged and makes waypoint 1 active.
    Store.KeepActiveWP = false;
    WriteAll(dir / "leg.RTE",
             "Start                   19   N 50.30.00000  W001.30.00000\r\n"
             "Finish                  19   S 05.07.50000  E123.45.67800\r\n");
    ReadRouteFile(dir / "leg.RTE");
    ASSERT_EQ(Store.RouteCount, 2);
    EXPECT_EQ(Store.RouteWPName[2], "Finish                  19   ");
    EXPECT_DOUBLE_EQ(Store.RouteWP[2].Lat, -5.125);
    // S 05.07.50000 is 5 degrees 7.5 minutes south, giving -5.125; east longitudes come back
    // negative and west ones positive.
    EXPECT_NEAR(Store.RouteWP[2].Long, -(123 + 45.678 / 60), 1e-12);
    EXPECT_EQ(Store.ActiveWP, 1);
    EXPECT_TRUE(Store.RouteChanged);
    EXPECT_TRUE(Store.KeepActiveWP);

    WriteAll(dir / "old.prn", "Mark                    00   N 50.30.25  W001.05.50\n");
    ReadRouteFile(dir / "old.prn");
    ASSERT_EQ(Store.RouteCount, 1);
    // In the .prn layout the last field holds hundredths of a minute: 30.25 minutes give 50 +
    // 30.25/60.
    EXPECT_DOUBLE_EQ(Store.RouteWP[1].Lat, 50 + 30.25 / 60);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(RouteTest, ReaderLimitsAndFailures) {
    std::string lines;
    for (int i = 0; i < 45; ++i) lines += "W                       19   N 50.30.00000  W001.30.00000\r\n";
    WriteAll(dir / "long.rte", lines);
    ReadRouteFile(dir / "long.rte");
    // Lines past the 40th are dropped without a message.
    EXPECT_EQ(Store.RouteCount, 40);
    // Far past the 40 legs, whatever follows is never read (nor reported as unreadable).
    WriteAll(dir / "huge.rte", lines + std::string(300000, '?') + "\r\n");
    ReadRouteFile(dir / "huge.rte");
    EXPECT_EQ(Store.RouteCount, 40);

    WriteAll(dir / "long.txt", lines);
    // A .txt file clears the route and the active index silently.
    ReadRouteFile(dir / "long.txt");
    EXPECT_EQ(Store.RouteCount, 0);
    EXPECT_EQ(Store.ActiveWP, 0);
    EXPECT_TRUE(dialogs.Messages.empty());

    RouteOf(3);
    Store.ActiveWP = 2;
    // A missing file also clears the route and says it does not exist.
    ReadRouteFile(dir / "absent.rte");
    EXPECT_EQ(Store.RouteCount, 0);
    EXPECT_EQ(Store.ActiveWP, 0);

    WriteAll(dir / "bad.rte", "A                       19   N 50.30.00000  W001.30.00000\r\n\r\nC\r\n");
    ReadRouteFile(dir / "bad.rte");
    // The blank and malformed lines still take slots, giving three, and the format error is said
    // once.
    EXPECT_EQ(Store.RouteCount, 3);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Route File does not exist !", "Route file format error !"}));

    // One that is there but cannot be read says so.
    dialogs.Messages.clear();
    WriteAll(dir / "locked.rte", lines);
    std::filesystem::create_directory(dir / "folder.rte");
    {
        DiskFaults faults;
        faults.Unreadable(dir / "locked.rte");
        ReadRouteFile(dir / "locked.rte");
        // A folder named like a route file is reported as unreadable too.
        ReadRouteFile(dir / "folder.rte");
    }
    EXPECT_EQ(Store.RouteCount, 0);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Route File " + dir / "locked.rte" + " cannot be read !",
                                                         "Route File " + dir / "folder.rte" + " cannot be read !"}));
}

// A route file far larger than any route (its waypoints, then gigabytes of NUL bytes, a hole
// that costs no disk) in either layout, or a small one with a line too long for any layout:
// the lines before that line stay loaded, the format error is said once, and no more of the
// file is read than those lines take at their longest.
TEST_F(RouteTest, ALineTooLongForTheLayoutEndsTheReadingAsAFormatError) {
    const std::string rte = "Start                   19   N 50.30.00000  W001.30.00000\r\n";
    const std::string prn = "Mark                    00   N 50.30.25  W001.05.50\r\n";
    struct Case {
        const char* file;
        std::string text;
        bool hole;
        int kept;
        double lastLat;  // of the last waypoint kept
    };
    const Case cases[] = {
        {"huge.rte", rte + rte, true, 2, 50.5},
        {"huge.prn", prn, true, 1, 50 + 30.25 / 60},
        {"nul.rte", "", true, 0, 0},
        {"long.rte", rte + std::string(kLongestWaypointLine + 1, ' ') + "\r\n" + rte, false, 1, 50.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.Messages.clear();
        WriteAll(dir / c.file, c.text);
        // resize_file extends the file to kSparseFileBytes, with NUL bytes after its waypoint
        // lines.
        if (c.hole) std::filesystem::resize_file(dir / c.file, kSparseFileBytes);
        const std::uint64_t read = BytesReadBy([&] { ReadRouteFile(dir / c.file); });
        EXPECT_EQ(Store.RouteCount, c.kept);
        EXPECT_EQ(Store.ActiveWP, c.kept > 0 ? 1 : 0);
        if (c.kept > 0) {
            EXPECT_DOUBLE_EQ(Store.RouteWP[c.kept].Lat, c.lastLat);
        }
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Route file format error !"});
        // The allowance is the longest layout the kept lines could take, plus one reader block.
        EXPECT_LE(read, WaypointLinesBytes(static_cast<std::size_t>(c.kept)) + TLineReader::kReadBytes);  // and one block read ahead
    }
}

TEST_F(RouteTest, WritesTheRteLayoutAndReadsItBack) {
    RouteOf(2);
    // The second waypoint is written with S and E and the first with N and W, since RouteOf's
    // longitude 0.5 is positive.
    Store.RouteWP[2] = {-(5 + 7.5 / 60), -1.5};
    ASSERT_TRUE(WriteRouteFile(dir / "out.rte"));
    EXPECT_EQ(ReadAll(dir / "out.rte"),
              "A                       19   N 01.00.00000  W000.30.00000\r\n"
              "B                       19   S 05.07.50000  E001.30.00000\r\n");
    // Kept to compare after reading the file back over the route.
    auto written = Store.RouteWP;
    ReadRouteFile(dir / "out.rte");
    EXPECT_EQ(Store.RouteCount, 2);
    EXPECT_EQ(Store.RouteWP[2], written[2]);

    // An empty route writes an empty file and succeeds; a missing folder makes the write fail.
    Store.RouteCount = 0;
    ASSERT_TRUE(WriteRouteFile(dir / "out.rte"));
    EXPECT_EQ(ReadAll(dir / "out.rte"), "");
    EXPECT_FALSE(WriteRouteFile(dir / "missing/out.rte"));
}

TEST(ShortFieldText, DropsTrailingBlanksAndAts) {
    // Start is 1-based and length counts characters from it. Only the trailing run of blanks and
    // '@' is removed, so the inner blank stays.
    EXPECT_EQ(ShortField("Jetty head @@  @        19   ", 1, 24), "Jetty head");
    EXPECT_EQ(ShortField(" @ @ ", 1, 5), "");
    EXPECT_EQ(ShortField("abc", 2, 10), "bc");
    EXPECT_EQ(ShortField("abc", 4, 1), "");
    // Even with 255 asked, forty characters come back as 33.
    EXPECT_EQ(ShortField(std::string(40, 'x'), 1, 255).size(), 33u);
}
