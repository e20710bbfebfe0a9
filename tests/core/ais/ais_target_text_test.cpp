/*
 * Checks the display rows that FormatAISTargetInfo builds for one entry of Store.AISTarget. The
 * fixture fills target 1 as a static report and sets the store's own position, fix time, year and
 * distance units. WritesTheTwentyOneRows compares every fixed row. The table-driven test changes
 * one field or setting per case and checks one row by its index. With
 * Settings.AdditionalTargetData1 on, further rows follow the fixed 21, starting with a dashed
 * line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ais/ais_target_text.h"
#include "base/date_time.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// Packs an ETA into the layout the target's ETA field uses: minute from bit 0, hour from bit 6,
// day from bit 11, month from bit 16. ETA(12, 24, 24, 0) is 786432 + 49152 + 1536 = 837120, and
// the fixture's row for it shows the date alone: "ETA - 12/24 ".
constexpr std::uint32_t ETA(unsigned month, unsigned day, unsigned hour, unsigned minute) {
    return month << 16 | day << 11 | hour << 6 | minute;
}

class AISTargetTextTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The same day-based time as LastHeard and FixTime, so ages are differences of these
        // doubles.
        now = DateTimeToDays(clock.Time);
        // A cosine of 1 leaves longitude differences unscaled, and a unit factor of 1 keeps ranges
        // in nautical miles.
        Store.CosLat = 1;
        Store.DistUnitFactor = 1;
        Store.CurrentYear = 2026;
        Store.PresentLat = 50.5;
        Store.PresentLong = 1.25;
        Store.FixTime = DateTimeToDays({2026, 12, 15, 9, 8, 7, 0});
        Store.AISTargetCount = 1;
        TAISTarget& t = Store.AISTarget[1];
        t.MsgType = 5;
        t.MMSI = 235000001;
        t.CallSign = "MABC1  ";
        t.ShipName = "SEA BREEZE@@@@";
        t.ShipType = 70;
        t.ToBow = 80, t.ToStern = 20, t.ToPort = 6, t.ToStarboard = 4;
        t.Draught = 54;
        t.NavigationStatus = 1;
        t.SOG = 123;
        t.COG = 2705;
        t.TrueHeading = 271;
        // Positions are stored as degrees times 600000. The negative longitude is shown as W: 50.5
        // gives "50°30.000 N" and -1.25 gives "Long  1°15.000 W".
        t.PosLatitude = 50.5 * 600000;
        t.PosLongitude = -1.25 * 600000;
        t.Destination = "SOUTHAMPTON@@";
        t.ETA = ETA(12, 24, 24, 0);
        // Heard 61 min 5 s ago. The age row shows minutes and seconds only, so this reads "Age
        // 01:05", and the "an hour on" case shows that an extra hour changes nothing.
        t.LastHeard = now - (61 * 60 + 5) / 86400.0;
        t.TrackCount = 1;
        // PresentLong is west-positive while track longitudes are east-positive, so this point
        // lies one minute of latitude, one mile, due north. Range and bearing are taken from it,
        // not from PosLatitude.
        t.Track[1] = {50.5 + 1 / 60.0, -1.25};  // one mile north of the present position
    }
    std::vector<std::string> Lines() const { return FormatAISTargetInfo(1, now); }
    double now = 0;
};

TEST_F(AISTargetTextTest, WritesTheTwentyOneRows) {
    const std::vector<std::string> expected = {
        "Target 1 of 1", "Age 01:05", "MMSI - 235000001", "Call Sign - MABC1", "Name SEA BREEZE",
        "Type of Ship - 70", "Length - 100 Mtrs.", "Beam - 10 Mtrs.", "Max Draft - 5.4 Mtrs.", "At Anchor",
        "SOG 12.3", "COG 270.5", "TrueHeading 271", "Lat 50\xB0" "30.000 N", "Long  1\xB0" "15.000 W",
        "Destination SOUTHAMPTON", "ETA - 12/24 ", "Range 1.0 Nm", "Bearing 0.0 \xB0T", "Timed at: 09:08:07 UTC",
        "Date: 15/12/2026",
    };
    EXPECT_EQ(Lines(), expected);
    // Index 0 and any index above AISTargetCount give no rows at all.
    EXPECT_TRUE(FormatAISTargetInfo(0, now).empty());
    EXPECT_TRUE(FormatAISTargetInfo(2, now).empty());
}

TEST_F(AISTargetTextTest, RowsFollowTheRecordAndTheSettings) {
    struct Case {
        const char* what;
        std::function<void(TAISTarget&)> change;
        std::size_t row;  // 1-based
        const char* line;
    };
    const Case cases[] = {
        {"south and east", [](TAISTarget& t) { t.PosLatitude = -30303000, t.PosLongitude = 12 * 600000; }, 14,
         "Lat 50\xB0" "30.300 S"},
        {"east", [](TAISTarget& t) { t.PosLongitude = 12 * 600000; }, 15, "Long 12\xB0" "0.000 E"},
        {"time alone", [](TAISTarget& t) { t.ETA = ETA(0, 5, 14, 30); }, 17, "ETA - 14:30"},
        {"30 February", [](TAISTarget& t) { t.ETA = ETA(2, 30, 24, 60); }, 17, "ETA - "},
        {"no year yet", [](TAISTarget& t) { t.ETA = ETA(3, 1, 8, 5); Store.CurrentYear = 0; }, 17, "ETA - 08:05"},
        {"no heading", [](TAISTarget& t) { t.TrueHeading = 511; }, 13, "TrueHeading - Not available"},
        {"engine", [](TAISTarget& t) { t.NavigationStatus = 0; }, 10, "Under way using engine"},
        {"base station", [](TAISTarget& t) { t.NavigationStatus = 0, t.MsgType = 4; }, 10, "Fixed AIS Base Station"},
        {"reserved", [](TAISTarget& t) { t.NavigationStatus = 12; }, 10, "NavStat Reserved"},
        {"an hour on", [](TAISTarget& t) { t.LastHeard -= 1 / 24.0; }, 2, "Age 01:05"},
        {"kilometres", [](TAISTarget&) { Store.DistUnitFactor = 1.852; }, 18, "Range 1.9 Km"},
        {"statute miles", [](TAISTarget&) { Store.DistUnitFactor = 1.15081; }, 18, "Range 1.2 Mls"},
        {"west of us", [](TAISTarget& t) { t.Track[1] = {50.5, -1.25 - 2 / 60.0}; }, 19, "Bearing 270.0 \xB0T"},
        {"no track yet", [](TAISTarget& t) { t.TrackCount = 0; }, 18, "Range 0.0 Nm"},
        {"monitor", [](TAISTarget&) { Settings.AISMonitor = true; }, 20, "Timed at: 09:08:07 Local"},
        {"local clock", [](TAISTarget&) { Settings.UTCClock = false; }, 20, "Timed at: 09:08:07 Local"},
        {"playback", [](TAISTarget&) { Store.AISPlayback = true, Store.AISPlaybackFileName = "/logs\\20261201.ais.txt"; },
         21, "Date: 20261201"},
    };
    for (const Case& c : cases) {
        // Run again so that each case starts from the fixture's values, not from the changes of
        // the case before.
        SetUp();
        c.change(Store.AISTarget[1]);
        const auto lines = Lines();
        // Every variation keeps the fixed row count; only the checked row's text changes.
        ASSERT_EQ(lines.size(), 21u) << c.what;
        EXPECT_EQ(lines[c.row - 1], c.line) << c.what;
    }
}

TEST_F(AISTargetTextTest, TheAdditionalRows) {
    Settings.AdditionalTargetData1 = true;
    TAISTarget& t = Store.AISTarget[1];
    t.MsgType = 1;
    t.IMONumber = 9123456;
    t.RateOfTurn = -20;
    t.EPFDType = 1;
    t.PosAccuracy = true;
    // Hour 13 at bit 9 and minute 45 at bit 2 give "UTC Tx Time: 13:45". The 1 at bit 14 is the
    // slot timeout that makes this row appear.
    t.CommState = 1 << 14 | 13 << 9 | 45 << 2;  // SOTDMA, slot timeout 1: hour and minute
    std::vector<std::string> lines = Lines();
    // The rows after the fixed 21. Their order is separator, message type, IMO, rate of turn, fix
    // type, accuracy, then the UTC row.
    const std::vector<std::string> extra(lines.begin() + 21, lines.end());
    const std::vector<std::string> expected = {
        std::string(30, '-'), "Message Type - 1", "IMO Number - 9123456", "ROT 17.9 \xB0/Min Left", "Fix - GPS",
        "High Accuracy < 10 m", "UTC Tx Time: 13:45",
    };
    EXPECT_EQ(extra, expected);

    struct Case {
        std::function<void(TAISTarget&)> change;
        std::size_t row;  // of the additional rows, 0-based
        const char* line;
    };
    const Case cases[] = {
        {[](TAISTarget& t) { t.RateOfTurn = 20; }, 3, "ROT 17.9 \xB0/Min Right"},
        {[](TAISTarget& t) { t.RateOfTurn = -128; }, 3, "ROT - Not available"},
        {[](TAISTarget& t) { t.EPFDType = 7; }, 4, "Fix - Surveyed"},
        {[](TAISTarget& t) { t.EPFDType = 8; }, 4, "Fix - Not Used"},
        {[](TAISTarget& t) { t.EPFDType = 0; }, 4, "Fix - Undefined"},
        {[](TAISTarget& t) { t.PosAccuracy = false; }, 5, "Low Accuracy > 10 m"},
        {[](TAISTarget& t) { t.MsgType = 4, t.UTCYear = 2008, t.UTCMonth = 3, t.UTCDay = 7; }, 6, "UTC Tx Date: 7-3-2008"},
    };
    for (const Case& c : cases) {
        // Saved and restored so that each case changes one field of the base record above. The -20
        // rate of turn gives 17.9 because (20 / 4.733)² ≈ 17.86, and its sign chooses Left or
        // Right.
        TAISTarget saved = t;
        c.change(t);
        lines = Lines();
        ASSERT_GT(lines.size(), 21 + c.row);
        EXPECT_EQ(lines[21 + c.row], c.line);
        t = saved;
    }
    // The time is only in the SOTDMA reports whose slot timeout is 1. A received report in
    // synchronisation state 1 with slot timeout 6 carries a slot number there.
    for (auto change : {std::function<void(TAISTarget&)>([](TAISTarget& t) { t.CommState = 2 << 14 | 13 << 9; }),
                        std::function<void(TAISTarget&)>([](TAISTarget& t) { t.CommState = 236640; }),
                        std::function<void(TAISTarget&)>([](TAISTarget& t) { t.MsgType = 3; })}) {
        TAISTarget saved = t;
        change(t);
        // 27 rows are the 21 fixed rows plus six additional ones. The UTC Tx row is the one left
        // out.
        EXPECT_EQ(Lines().size(), 27u);
        t = saved;
    }
}

}  // namespace
