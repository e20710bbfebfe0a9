/*
 * Covers four areas. AssembleAISSentence joins sentence parts and decodes a finished message into
 * Store.AISWork, returning true only then. UpdateAISTargets merges AISWork into the 1-based
 * Store.AISTarget table, which holds at most 60 targets, adding track points and announcing new
 * targets by sound and side clip. Static reports of known targets are appended to VIRAD.ADB, and
 * new targets are completed from it. Also covered are choosing a clip by relative bearing,
 * expiring targets and finding the nearest one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ais/ais_database.h"
#include "ais/ais_targets.h"
#include "base/files.h"
#include "base/text.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// Two real static reports in two parts, and a real position report.
const std::string A1 = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
const std::string A2 = "!AIVDM,2,2,1,A,88888888880,2*25";
const std::string B1 = "!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0*2A";
const std::string B2 = "!AIVDM,2,2,9,B,`88888888888880,2*76";
const std::string Single = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
// The MMSIs that the A, B and Single sentences decode to.
constexpr std::uint32_t kMmsiA = 351759000, kMmsiB = 371255000, kMmsiSingle = 371798000;

// Builds a channel A sentence with a "0*00" tail. The cases below expect these to be accepted by
// assembly.
std::string Sentence(const std::string& count, const std::string& number, const std::string& id,
                     const std::string& payload) {
    return "!AIVDM," + count + "," + number + "," + id + ",A," + payload + ",0*00";
}

class AISAssemblyTest : public StoreTest {};

class AISTargetTest : public StoreTest {
protected:
    // An empty VIRAD.ADB in the home folder lets the database append and search find a file.
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        WriteAll(home / "VIRAD.ADB", "");
    }

    // Latitude and longitude are in degrees times 600000. The type defaults to a position report,
    // type 1.
    static TAISTarget Position(std::uint32_t mmsi, std::int32_t lat, std::int32_t lon, int type = 1) {
        TAISTarget w;
        w.MsgType = static_cast<std::uint8_t>(type);
        w.MMSI = mmsi;
        w.PosLatitude = lat;
        w.PosLongitude = lon;
        return w;
    }
    static TAISTarget Static(std::uint32_t mmsi, const char* name) {
        TAISTarget w;
        w.MsgType = 5;
        w.MMSI = mmsi;
        w.IMONumber = 9134270;
        w.CallSign = "3FOF8  ";
        w.ShipName = name;
        w.ShipType = 70;
        w.ToBow = 225;
        w.ToStern = 70;
        w.ToPort = 1;
        w.ToStarboard = 31;
        w.Draught = 122;
        w.Destination = "NEW YORK";
        w.ETA = 359296;
        return w;
    }
    // Merges a record as if it had just been decoded, leaving sentence assembly out.
    static void Merge(const TAISTarget& w) {
        Store.AISWork = w;
        UpdateAISTargets();
    }
    std::string Database() { return ReadAll(home / "VIRAD.ADB"); }
    // Writes each record in WriteAISTarget's fixed kAISTargetBytes layout, in the order given, so
    // later records sit later in the file.
    void WriteDatabase(const std::vector<TAISTarget>& records) {
        std::string bytes;
        for (const auto& r : records) {
            std::uint8_t b[kAISTargetBytes];
            WriteAISTarget(r, b);
            bytes.append(reinterpret_cast<const char*>(b), sizeof b);
        }
        WriteAll(home / "VIRAD.ADB", bytes);
    }

    TempFolder home;
};

}  // namespace

TEST_F(AISAssemblyTest, PartsInOrderCompleteOnTheLastWithItsFragmentFields) {
    ASSERT_TRUE(AssembleAISSentence(Single));
    EXPECT_FALSE(AssembleAISSentence(A1));
    // Between messages the working record keeps the last one; only its fragment fields move.
    EXPECT_EQ(Store.AISWork.MMSI, kMmsiSingle);
    EXPECT_EQ(Store.AISWork.FragNumber, "1");
    ASSERT_TRUE(AssembleAISSentence(A2));
    EXPECT_EQ(Store.AISWork.MMSI, kMmsiA);
    EXPECT_EQ(Store.AISWork.ShipName, "EVER DIADEM         ");
    EXPECT_EQ(Store.AISWork.PosLatitude, 0);  // the blank record under the static fields
    EXPECT_EQ(Store.AISWork.FragCount, "2");
    EXPECT_EQ(Store.AISWork.FragNumber, "2");
    EXPECT_EQ(Store.AISWork.FragSeqId, "1");
}

TEST_F(AISAssemblyTest, OutOfOrderRepeatedAndStrayPartsAreDropped) {
    // A last part before its first: dropped, and the first then waits in vain.
    EXPECT_FALSE(AssembleAISSentence(A2));
    EXPECT_FALSE(AssembleAISSentence(A1));
    EXPECT_EQ(Store.AISWork.MMSI, 0u);
    // The next message starts afresh, with nothing of the one before in its payload.
    EXPECT_FALSE(AssembleAISSentence(B1));
    ASSERT_TRUE(AssembleAISSentence(B2));
    EXPECT_EQ(Store.AISWork.ShipName, "SEA ENTERPRISE      ");
    // A repeated last part has no first part any more.
    EXPECT_FALSE(AssembleAISSentence(B2));
    // A repeated first part restarts the payload.
    EXPECT_FALSE(AssembleAISSentence(A1));
    EXPECT_FALSE(AssembleAISSentence(A1));
    ASSERT_TRUE(AssembleAISSentence(A2));
    EXPECT_EQ(Store.AISWork.ShipName, "EVER DIADEM         ");
    EXPECT_EQ(Store.AISWork.Destination, "NEW YORK            ");
    // A last part with another message id is not this message's.
    EXPECT_FALSE(AssembleAISSentence(A1));
    EXPECT_FALSE(AssembleAISSentence(Sentence("2", "2", "5", "88888888880")));
    // The stray last part leaves the waiting first part in place, so the real last part still
    // completes the message.
    EXPECT_TRUE(AssembleAISSentence(A2));
}

TEST_F(AISAssemblyTest, InterleavedSentences) {
    // A one-part message between the parts completes and leaves the assembly alone.
    EXPECT_FALSE(AssembleAISSentence(A1));
    ASSERT_TRUE(AssembleAISSentence(Single));
    EXPECT_EQ(Store.AISWork.MMSI, kMmsiSingle);
    ASSERT_TRUE(AssembleAISSentence(A2));
    EXPECT_EQ(Store.AISWork.MMSI, kMmsiA);
    // Another message's first part takes over: the earlier message's last part is dropped.
    EXPECT_FALSE(AssembleAISSentence(A1));
    EXPECT_FALSE(AssembleAISSentence(B1));
    EXPECT_FALSE(AssembleAISSentence(A2));
    ASSERT_TRUE(AssembleAISSentence(B2));
    EXPECT_EQ(Store.AISWork.MMSI, kMmsiB);
}

TEST_F(AISAssemblyTest, ThreeAndFourPartMessages) {
    // The whole payload of the two-part static message. It is cut into three and four parts under
    // new message ids.
    const std::string p = std::string(CommaField(A1, 5)) + std::string(CommaField(A2, 5));
    AssembleAISSentence(A1);
    ASSERT_TRUE(AssembleAISSentence(A2));
    const TAISTarget twoPart = Store.AISWork;

    EXPECT_FALSE(AssembleAISSentence(Sentence("3", "1", "7", p.substr(0, 30))));
    EXPECT_FALSE(AssembleAISSentence(Sentence("3", "2", "7", p.substr(30, 30))));
    // A middle part of a three-part message is joined, so the decoded fields match the two-part
    // message.
    ASSERT_TRUE(AssembleAISSentence(Sentence("3", "3", "7", p.substr(60))));
    EXPECT_EQ(Store.AISWork.ShipName, twoPart.ShipName);
    EXPECT_EQ(Store.AISWork.ETA, twoPart.ETA);
    EXPECT_EQ(Store.AISWork.FragCount, "3");

    // Of four parts only the first and the last are joined.
    EXPECT_FALSE(AssembleAISSentence(Sentence("4", "1", "8", p.substr(0, 40))));
    EXPECT_FALSE(AssembleAISSentence(Sentence("4", "2", "8", "wwwwwwwwww")));
    EXPECT_FALSE(AssembleAISSentence(Sentence("4", "3", "8", "wwwwwwwwww")));
    ASSERT_TRUE(AssembleAISSentence(Sentence("4", "4", "8", p.substr(40))));
    EXPECT_EQ(Store.AISWork.Destination, twoPart.Destination);
}

TEST_F(AISAssemblyTest, APayloadPastTheBufferIsDropped) {
    const std::string sixty(60, '0');
    // A first part of 61 characters and nine middle parts of 60 would make 601 characters, past
    // the 500 that fit. The last part then completes nothing.
    EXPECT_FALSE(AssembleAISSentence(Sentence("3", "1", "4", "5" + sixty)));
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(AssembleAISSentence(Sentence("3", "2", "4", sixty)));
    EXPECT_FALSE(AssembleAISSentence(Sentence("3", "3", "4", "0")));
    // A 501-character single part is dropped as well, and AISWork keeps its blank type 0.
    EXPECT_FALSE(AssembleAISSentence(Sentence("1", "1", "", "1" + std::string(500, '0'))));
    EXPECT_EQ(Store.AISWork.MsgType, 0);
    // Exactly 500 characters still fit.
    EXPECT_TRUE(AssembleAISSentence(Sentence("1", "1", "", "1" + std::string(499, '0'))));
    EXPECT_EQ(Store.AISWork.MsgType, 1);
}

TEST_F(AISTargetTest, OnlyACompletedMessageIsMerged) {
    ProcessAISSentence(Single);
    ASSERT_EQ(Store.AISTargetCount, 1);
    // The target expires from the view's table; a first part must not bring it back.
    Store.AISTargetCount = 0;
    // Empties the table by hand, as expiry would, so that A2 must add the target as new.
    Store.AISTarget[1] = AISBlankRecord;
    dialogs.Sounds.clear();
    ProcessAISSentence(A1);
    ProcessAISSentence(Sentence("2", "2", "6", "0"));
    EXPECT_EQ(Store.AISTargetCount, 0);
    // No sound shows that neither the first part nor the stray last part with id 6 reached the
    // merge.
    EXPECT_TRUE(dialogs.Sounds.empty());
    ProcessAISSentence(A2);
    EXPECT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(Store.AISTarget[1].MMSI, kMmsiA);
}

TEST_F(AISTargetTest, KnownTargetsTakeNewFieldsAndTrackPoints) {
    // 30000000 / 600000 is 50 degrees and -600000 is -1 degree. Track points are kept in degrees.
    Merge(Position(1001, 30000000, -600000));
    ASSERT_EQ(Store.AISTargetCount, 1);
    const TAISTarget& t = Store.AISTarget[1];
    EXPECT_EQ(t.TrackCount, 1);
    EXPECT_DOUBLE_EQ(t.Track[1].Lat, 50.0);
    EXPECT_DOUBLE_EQ(t.Track[1].Long, -1.0);
    const double firstHeard = t.LastHeard;

    clock.Time.Minute += 1;
    TAISTarget again = Position(1001, 30000000, -600000, 3);
    again.SOG = 55;
    Merge(again);
    EXPECT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(t.TrackCount, 1);  // the same position adds no point
    EXPECT_EQ(t.SOG, 55);
    EXPECT_EQ(t.MsgType, 3);
    // LastHeard is in days, so one minute later it has grown by 1/1440.
    EXPECT_NEAR(t.LastHeard - firstHeard, 1.0 / 1440, 1e-9);

    // After the first point, 40 more distinct latitudes make 41 points. The track holds 40, so the
    // oldest drops and Track[1] becomes 30000001.
    for (int k = 1; k <= 40; ++k) Merge(Position(1001, 30000000 + k, -600000));
    EXPECT_EQ(t.TrackCount, 40);
    EXPECT_DOUBLE_EQ(t.Track[1].Lat, 30000001 / 600000.0);  // the first point dropped out
    EXPECT_DOUBLE_EQ(t.Track[40].Lat, 30000040 / 600000.0);

    // A static report keeps the position and the track; a base station report moves it.
    Merge(Static(1001, "NAME"));
    EXPECT_EQ(t.ShipName, "NAME");
    EXPECT_EQ(t.PosLatitude, 30000040);
    EXPECT_EQ(t.TrackCount, 40);
    // A type 4 report takes the new position, and its point becomes the newest at Track[40].
    Merge(Position(1001, 1, 2, 4));
    EXPECT_EQ(t.MsgType, 4);
    EXPECT_DOUBLE_EQ(t.Track[40].Long, 2 / 600000.0);
    EXPECT_EQ(t.ShipName, "NAME");
}

TEST_F(AISTargetTest, TheSixtyFirstTargetTakesSlotSixty) {
    // Fills all 60 slots with distinct targets; each new target sounds once.
    for (std::uint32_t m = 1; m <= 60; ++m) Merge(Position(m, 0, static_cast<std::int32_t>(m)));
    const auto before = Store.AISTarget;
    // With the table full, the new target overwrites slot 60 and leaves slots 1 to 59 as they
    // were.
    Merge(Position(61, 0, 61));
    EXPECT_EQ(Store.AISTargetCount, 60);
    EXPECT_EQ(Store.AISTarget[60].MMSI, 61u);
    for (int i = 1; i <= 59; ++i) EXPECT_EQ(Store.AISTarget[i], before[i]) << i;
    EXPECT_EQ(dialogs.Sounds.size(), 61u);
    // A blank record (a type this program does not decode) adds nothing.
    Merge(AISBlankRecord);
    EXPECT_EQ(dialogs.Sounds.size(), 61u);
}

TEST_F(AISTargetTest, StaticDataGoesToTheDatabaseOnceTheTargetIsKnown) {
    // A static report for an unknown target adds it with one track point at the record's zero
    // position.
    Merge(Static(2002, "FIRST NAME"));
    ASSERT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(Store.AISTarget[1].TrackCount, 1);
    EXPECT_DOUBLE_EQ(Store.AISTarget[1].Track[1].Lat, 0.0);
    EXPECT_EQ(Database(), "");  // a new target appends nothing

    // The same vessel heard again is known now, so its static fields are appended as one record
    // and AISDBCount becomes 1.
    Merge(Static(2002, "FIRST NAME"));
    ASSERT_EQ(Database().size(), kAISTargetBytes);
    EXPECT_EQ(Store.AISDBCount, 1);
    // Only the static fields, on the blank record.
    TAISTarget want;
    TAISTarget s = Static(2002, "FIRST NAME");
    want.MMSI = s.MMSI;
    want.IMONumber = s.IMONumber;
    want.ShipName = s.ShipName;
    want.CallSign = s.CallSign;
    want.ShipType = s.ShipType;
    want.ToBow = s.ToBow;
    want.ToStern = s.ToStern;
    want.ToPort = s.ToPort;
    want.ToStarboard = s.ToStarboard;
    want.Draught = s.Draught;
    std::uint8_t b[kAISTargetBytes];
    WriteAISTarget(want, b);
    EXPECT_EQ(Database(), std::string(reinterpret_cast<const char*>(b), sizeof b));

    // A record that exists is never updated, and the switch stops appends.
    Merge(Static(2002, "OTHER NAME"));
    EXPECT_EQ(Database().size(), kAISTargetBytes);
    // Makes 3003 known first, so that only the switch can stop the next static report from
    // appending.
    Merge(Position(3003, 0, 0));
    Settings.UpdateAISDatabase = false;
    Merge(Static(3003, "THIRD"));
    EXPECT_EQ(Database().size(), kAISTargetBytes);
    Settings.UpdateAISDatabase = true;
    Merge(Static(3003, "THIRD"));
    EXPECT_EQ(Database().size(), 2 * kAISTargetBytes);
    EXPECT_EQ(Store.AISDBCount, 2);

    // The index follows the appends: a target heard again after expiry is completed.
    Store.AISTargetCount = 0;
    Merge(Position(3003, 0, 0));
    EXPECT_EQ(Store.AISTarget[1].ShipName, "THIRD");
}

TEST_F(AISTargetTest, NewTargetsAreCompletedFromTheLastMatchingRecord) {
    TAISTarget older = Static(4004, "OLD NAME");
    TAISTarget newer = Static(4004, "NEW NAME");
    newer.ToBow = 99;
    newer.Draught = 50;
    // Two records for 4004 surround another vessel's record. The later one must win.
    WriteDatabase({older, Static(5005, "ELSE"), newer});
    OpenAISDatabase();
    EXPECT_EQ(Store.AISDBCount, 3);

    Merge(Position(4004, 0, 0));
    const TAISTarget& t = Store.AISTarget[1];
    EXPECT_EQ(t.ShipName, "NEW NAME");
    EXPECT_EQ(t.ToBow, 99);
    EXPECT_EQ(t.IMONumber, 9134270u);
    // Draught is written to the database but not taken back when a target is completed.
    EXPECT_EQ(t.Draught, 0);  // not among the fields taken
    // Completion fills static fields only; the report's own type 1 stays.
    EXPECT_EQ(t.MsgType, 1);

    // Without the search, and for a static report, nothing is taken.
    Settings.SearchAISDatabase = false;
    Merge(Position(5005, 0, 0));
    EXPECT_EQ(Store.AISTarget[2].ShipName, "");
    Settings.SearchAISDatabase = true;
    // A new target heard by a static report keeps its own name, not the database's.
    TAISTarget s = Static(4004, "HEARD NAME");
    Store.AISTargetCount = 0;
    Merge(s);
    EXPECT_EQ(Store.AISTarget[1].ShipName, "HEARD NAME");
}

// Without the file, neither completion nor append creates it; only OpenAISDatabase does.
TEST_F(AISTargetTest, AMissingDatabaseSkipsCompletionAndAppend) {
    std::filesystem::remove(home / "VIRAD.ADB");
    Merge(Position(6006, 0, 0));
    Merge(Static(6006, "NAME"));
    Merge(Static(6006, "NAME"));
    EXPECT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(Store.AISTarget[1].ShipName, "NAME");
    EXPECT_FALSE(FileExists(home / "VIRAD.ADB"));
    // Start-up creates it empty.
    OpenAISDatabase();
    EXPECT_TRUE(FileExists(home / "VIRAD.ADB"));
    EXPECT_EQ(Store.AISDBCount, 0);
}

TEST(AISAlertClips, SectorsIncludeTheirLowerBound) {
    struct Case { double r; const char* clip; };
    // The cases mark the sector edges. Ahead is [330, 360) and [0, 30), AheadStarboard [30, 60),
    // Starboard [60, 120), AsternStarboard [120, 150), Astern [150, 210), AsternPort [210, 240),
    // Port [240, 300) and AheadPort [300, 330). Anything outside [0, 360) gives no clip.
    const Case cases[] = {{0, "Ahead"},        {29.999, "Ahead"},   {30, "AheadStarboard"}, {60, "Starboard"},
                          {119.9, "Starboard"}, {120, "AsternStarboard"}, {150, "Astern"},   {210, "AsternPort"},
                          {240, "Port"},        {300, "AheadPort"},  {330, "Ahead"},       {359.99, "Ahead"},
                          {360, ""},            {-0.5, ""}};
    for (const auto& c : cases) EXPECT_EQ(AlertClipName(c.r), c.clip) << c.r;
}

TEST_F(AISTargetTest, NewTargetsAreAnnouncedByTheirSide) {
    // Own ship at 50N 1W heading north; the target due east of it.
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    // About the cosine of 50 degrees.
    Store.CosLat = 0.6427876;
    // Set to known values so the end of the test can show that the bearing work leaves them alone.
    Store.RouteWP[1] = {10, 20};
    Store.ActiveWP = 3;
    Store.RangeToWP = 7;
    Store.BearingToWPTrue = 11;
    struct Case { bool voice; int fixes; bool monitor; int type; double cog; const char* clip; };
    // The target at 0.9W lies due east of own ship at 1W (west-positive), a true bearing of 90.
    // With course 0 that is Starboard; with 90 it is 0, Ahead; with 100 it is -10, or 350, Ahead;
    // with 180 it is -90, or 270, Port. No clip plays with one fix, the monitor on, voice off, or
    // a type 5 report.
    const Case cases[] = {
        {true, 2, false, 1, 0, "Starboard"}, {true, 2, false, 4, 0, "Starboard"}, {true, 2, false, 1, 90, "Ahead"},
        {true, 2, false, 1, 100, "Ahead"},   {true, 2, false, 1, 180, "Port"},    {true, 1, false, 1, 0, ""},
        {true, 2, true, 1, 0, ""},           {false, 2, false, 1, 0, ""},         {true, 2, false, 5, 0, ""},
    };
    std::uint32_t mmsi = 100;
    for (const auto& c : cases) {
        Settings.AISvoice = c.voice;
        Settings.AISMonitor = c.monitor;
        Store.FixCount = c.fixes;
        Store.LoggedCog = c.cog;
        player.Played.clear();
        dialogs.Sounds.clear();
        Store.LastAISClip.clear();
        // A fresh MMSI each case makes every merge a new target.
        TAISTarget w = Position(++mmsi, 30000000, -540000, c.type);  // 50N 0.9W
        Merge(w);
        // The new-target sound comes every time, whether or not a clip plays.
        EXPECT_EQ(dialogs.Sounds.size(), 1u);
        if (*c.clip) {
            ASSERT_EQ(player.Played.size(), 1u) << c.clip;
            EXPECT_EQ(player.Played[0], home / (std::string(c.clip) + ".wav"));
            EXPECT_EQ(Store.LastAISClip, c.clip);
        } else {
            EXPECT_TRUE(player.Played.empty()) << c.type << " " << c.fixes;
        }
    }
    // The route and the navigation values are not the bearing's scratch space.
    EXPECT_EQ(Store.RouteWP[1], (TLatLong{10, 20}));
    EXPECT_EQ(Store.ActiveWP, 3);
    EXPECT_EQ(Store.RangeToWP, 7);
    EXPECT_EQ(Store.BearingToWPTrue, 11);
}

TEST_F(AISTargetTest, AClipFoundWhateverItsLetterCase) {
    // Only a differently cased file exists. The clip is still found, while LastAISClip keeps the
    // name as asked.
    WriteAll(home / "ahead.WAV", "RIFF");
    PlayAlertClip("Ahead");
    ASSERT_EQ(player.Played.size(), 1u);
    EXPECT_EQ(player.Played[0], home / "ahead.WAV");
    EXPECT_EQ(Store.LastAISClip, "Ahead");
}

namespace {

class AISTableTest : public StoreTest {
protected:
    // A target at a position (degrees, west-positive longitude), last heard at `heard`.
    static void Add(std::uint32_t mmsi, double lat, double lon, double heard = 0) {
        // Pre-increment because the table is 1-based: slot 1 holds the first target.
        TAISTarget& t = Store.AISTarget[++Store.AISTargetCount];
        t = AISBlankRecord;
        t.MsgType = 1;
        t.MMSI = mmsi;
        t.PosLatitude = std::int32_t(lat * 600000);
        // The longitude is negated, turning the west-positive argument into the stored
        // east-positive value.
        t.PosLongitude = std::int32_t(-lon * 600000);
        t.LastHeard = heard;
    }
    static std::vector<std::uint32_t> MMSIs() {
        std::vector<std::uint32_t> m;
        for (int i = 1; i <= Store.AISTargetCount; ++i) m.push_back(Store.AISTarget[i].MMSI);
        return m;
    }
};

TEST_F(AISTableTest, ExpiryRemovesTargetsPastTheirTimeAndKeepsTheSelectionOnItsVessel) {
    // With a timeout of a quarter day, a target heard exactly that long ago stays and one heard a
    // second earlier goes.
    const double now = 1000, late = now - 0.25 - 1 / 86400.0, due = now - 0.25;
    struct Case {
        const char* what;
        std::vector<double> heard;
        int selected;
        std::vector<std::uint32_t> left;
        int selectedAfter;
    };
    // A selected vessel that stays keeps the selection at its new slot. When the selected vessel
    // goes, the selection ends on a slot no higher than the new count, and on 0 once the table is
    // empty.
    const Case cases[] = {
        {"kept while equal", {due, now, now}, 2, {1, 2, 3}, 2},
        {"first and third, selected first", {late, now, late}, 1, {2}, 1},
        {"first and third, selected third", {late, now, late}, 3, {2}, 1},
        {"below the selection", {late, now, now}, 3, {2, 3}, 2},
        {"above the selection", {now, now, late}, 1, {1, 2}, 1},
        {"the selection itself", {now, late, now}, 2, {1, 3}, 2},
        {"the last, selected", {now, now, late}, 3, {1, 2}, 2},
        {"no selection", {late, now}, 0, {2}, 0},
        {"all", {late, late, late}, 2, {}, 0},
    };
    for (const Case& c : cases) {
        // Resets the whole store between cases, so counts and selection start at zero.
        Store = {};
        Store.AISTimeout = 0.25;
        for (std::size_t i = 0; i < c.heard.size(); ++i) Add(std::uint32_t(i + 1), 50, 1, c.heard[i]);
        Store.SelectedAISTarget = c.selected;
        ExpireAISTargets(now);
        EXPECT_EQ(MMSIs(), c.left) << c.what;
        EXPECT_EQ(Store.SelectedAISTarget, c.selectedAfter) << c.what;
        // Slots freed by the removal are reset to the blank record.
        for (int i = int(c.left.size()) + 1; i <= int(c.heard.size()); ++i)
            EXPECT_EQ(Store.AISTarget[i], AISBlankRecord) << c.what;
    }
}

TEST_F(AISTableTest, TheNearestTargetWinsTiesGoToTheLowerIndex) {
    const TLatLong present{50, 1};
    // An empty table gives index 0, and a lone target 600 miles away is still the nearest.
    EXPECT_EQ(FindNearestAISTarget(present, 1).Index, 0);
    Add(1, 60, 1);
    EXPECT_EQ(FindNearestAISTarget(present, 1).Index, 1);
    // Targets 2 and 3 are both 0.1 degree, or 6 miles, away, and the tie goes to index 2.
    Add(2, 50.1, 1);
    Add(3, 49.9, 1);
    Add(4, 50, 1.2);  // 12 miles off along the parallel, 3 at a cosine of a quarter
    const TNearestAISTarget n = FindNearestAISTarget(present, 1);
    EXPECT_EQ(n.Index, 2);
    EXPECT_NEAR(n.RangeNm, 6.0, 1e-6);
    // With a cosine of a quarter, target 4's 12 miles shrink to 3, under 6, so it wins.
    EXPECT_EQ(FindNearestAISTarget(present, 0.25).Index, 4);
    // The stored positions are read without the chart offsets.
    Store.LatOffset = 0.5;
    // The latitude offset does not change the winner, since the stored positions are used as they
    // are.
    EXPECT_EQ(FindNearestAISTarget(present, 1).Index, 2);
}

TEST_F(AISTableTest, ALoneTargetIsTheNearestEvenWithoutADistance) {
    Add(1, 50, 1);
    EXPECT_EQ(FindNearestAISTarget({std::nan(""), 1}, 1).Index, 1);
    Add(2, 50, 1);
    // With a NaN latitude no range compares as smaller, so with two targets none is chosen, and a
    // lone target is taken only because it is the first.
    EXPECT_EQ(FindNearestAISTarget({std::nan(""), 1}, 1).Index, 0);
}

}  // namespace
