/*
 * Tests the tidal atlas code: LoadTidalStreams reads a .pos file of diamond positions together
 * with its .flo file of hourly flows into Store.TideDiamond, Store.FlowRate and Store.TideCount.
 * Further tests cover tidal hour arithmetic, stepping the tide hour, picking the nearest diamond's
 * stream, one hour of dead reckoning and averaging the stream over the hours to the waypoint into
 * Settings. The helpers build record bytes with the module's own Write functions, so the tests
 * follow its byte layout. Failed loads report through the test dialogs and leave the loaded atlas
 * as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "nav/tides.h"

namespace {

TDiamondPos DiamondAt(double lat, double lon) { return {*DoubleToReal48(lat), *DoubleToReal48(lon)}; }

// Builds 13 hourly entries, index 0 for six hours before high water to 12 for six after; each hour
// adds one to the base, so Flow(200, -3).Rate[12] is 9.
TTidalFlow Flow(int set, int rate) {
    TTidalFlow f;
    for (std::size_t j = 0; j < 13; ++j) {
        f.Set[j] = static_cast<std::int16_t>(set + static_cast<int>(j));
        f.Rate[j] = static_cast<std::int16_t>(rate + static_cast<int>(j));
    }
    return f;
}

// Records are packed end to end with no header, one of kDiamondPosBytes each.
std::string PosBytes(const std::vector<TDiamondPos>& ds) {
    std::string b(ds.size() * kDiamondPosBytes, '\0');
    for (std::size_t i = 0; i < ds.size(); ++i)
        WriteDiamondPos(ds[i], reinterpret_cast<std::uint8_t*>(b.data()) + i * kDiamondPosBytes);
    return b;
}

std::string FlowBytes(const std::vector<TTidalFlow>& fs) {
    std::string b(fs.size() * kTidalFlowBytes, '\0');
    for (std::size_t i = 0; i < fs.size(); ++i)
        WriteTidalFlow(fs[i], reinterpret_cast<std::uint8_t*>(b.data()) + i * kTidalFlowBytes);
    return b;
}

class Tides : public StoreTest {};

TEST_F(Tides, AtlasFilesAreReadTogether) {
    TempFolder dir;
    // Three positions and two streams: two diamonds, the flow file found in another letter case.
    WriteAll(dir / "solent.pos", PosBytes({DiamondAt(50.75, 1.25), DiamondAt(50.7, 1.1), DiamondAt(50.6, 1.0)}));
    WriteAll(dir / "solent.flo", FlowBytes({Flow(10, 1), Flow(200, -3)}));
    ASSERT_TRUE(LoadTidalStreams(dir / "solent.pos"));
    EXPECT_EQ(Store.TideCount, 2);
    EXPECT_EQ(Real48ToDouble(Store.TideDiamond[2].Lat), Real48ToDouble(*DoubleToReal48(50.7)));
    EXPECT_EQ(Store.FlowRate[2].Set[0], 200);
    EXPECT_EQ(Store.FlowRate[2].Rate[12], 9);
    EXPECT_TRUE(dialogs.Messages.empty());

    // What cannot be read leaves the atlas as it was.
    const TTidalFlow before = Store.FlowRate[1];
    WriteAll(dir / "nostream.pos", PosBytes({DiamondAt(1, 1)}));
    // Cut to 17 bytes, so the second record ends early and the read reports "Read beyond end of
    // file".
    WriteAll(dir / "short.pos", PosBytes({DiamondAt(1, 1), DiamondAt(2, 2)}).substr(0, 17));
    WriteAll(dir / "cutflow.pos", PosBytes({DiamondAt(1, 1)}));
    WriteAll(dir / "cutflow.FLO", FlowBytes({Flow(1, 1), Flow(2, 2)}).substr(0, 60));
    // The four failures each add one dialog, in this order, and none of them changes TideCount or
    // diamond 1.
    for (const char* name : {"missing.pos", "nostream.pos", "short.pos", "cutflow.pos"})
        EXPECT_FALSE(LoadTidalStreams(dir / name)) << name;
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Non existant File", "No FlowRate File",
                                                         "Read beyond end of file", "Read beyond end of file"}));
    EXPECT_EQ(Store.TideCount, 2);
    EXPECT_EQ(Real48ToDouble(Store.TideDiamond[1].Lat), 50.75);
    EXPECT_EQ(Store.FlowRate[1].Set, before.Set);

    // More than a hundred records: the first hundred.
    WriteAll(dir / "big.pos", PosBytes(std::vector<TDiamondPos>(120, DiamondAt(2, 2))));
    // 120 positions and 101 flows plus a stray byte still load only the first hundred records.
    WriteAll(dir / "big.FLO", FlowBytes(std::vector<TTidalFlow>(101, Flow(3, 3))) + "x");
    ASSERT_TRUE(LoadTidalStreams(dir / "big.pos"));
    EXPECT_EQ(Store.TideCount, 100);
}

TEST_F(Tides, AnAtlasFileOfAnySizeCostsNoMoreThanAFullAtlas) {
    TempFolder dir;
    // A full atlas is a hundred records of each kind, the most the loader may read however large
    // the file.
    constexpr std::uint64_t kFullPositions = 100 * kDiamondPosBytes, kFullFlows = 100 * kTidalFlowBytes;
    struct Case {
        const char* Name;
        bool FlowFile;
        std::uint64_t Bound;
        std::vector<std::string> Texts;
        int Count;
    };
    const Case cases[] = {
        {"2 GB of positions and no flow file", false, kFullPositions, {"No FlowRate File"}, 3},
        // A hundred diamonds of NUL bytes: at 0 degrees, with no stream.
        {"2 GB of each", true, kFullPositions + kFullFlows, {}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed first because the second case creates the flow file and the first must not find
        // it.
        std::filesystem::remove(dir / "huge.FLO");
        MakeSparseFile(dir / "huge.pos", kSparseFileBytes);
        if (c.FlowFile) MakeSparseFile(dir / "huge.FLO", kSparseFileBytes);
        // Seeded so a load that fails is seen to keep the earlier count of 3 and the earlier
        // diamond 1.
        Store.TideCount = 3;
        Store.TideDiamond[1] = DiamondAt(50.75, 1.25);
        dialogs.Messages.clear();
        bool loaded = false;
        EXPECT_LE(BytesReadBy([&] { loaded = LoadTidalStreams(dir / "huge.pos"); }), c.Bound);
        EXPECT_EQ(loaded, c.Count == 100);
        EXPECT_EQ(dialogs.Texts(), c.Texts);
        EXPECT_EQ(Store.TideCount, c.Count);
        EXPECT_EQ(Real48ToDouble(Store.TideDiamond[1].Lat), c.Count == 100 ? 0 : 50.75);
        EXPECT_EQ(Real48ToDouble(Store.TideDiamond[100].Long), 0);
        EXPECT_EQ(Store.FlowRate[100].Rate[6], 0);
    }
}

TEST_F(Tides, TheSampleAtlasLoads) {
    ASSERT_TRUE(LoadTidalStreams(std::string(WICK_SOURCE_DIR) + "/examples/home/tides/solent.pos"));
    EXPECT_EQ(Store.TideCount, 8);
    for (int i = 1; i <= Store.TideCount; ++i) {
        EXPECT_NEAR(Real48ToDouble(Store.TideDiamond[i].Lat), 50.77, 0.05);
        EXPECT_NEAR(Real48ToDouble(Store.TideDiamond[i].Long), 1.12, 0.15);
        for (std::size_t j = 0; j < 13; ++j) {
            EXPECT_GE(Store.FlowRate[i].Set[j], 0);
            EXPECT_LT(Store.FlowRate[i].Set[j], 360);
            EXPECT_LE(Store.FlowRate[i].Rate[j], 40);
        }
    }
}

// A time half an hour after high water or more moves to the next tidal hour: with high water at
// 12, 12:29 is hour 0 and 12:30 is hour 1.
TEST_F(Tides, TidalHourTable) {
    struct Case { int hour, minute, highWater, tideHour; };
    const Case cases[] = {
        {19, 40, 12, -5}, {3, 10, 12, 4}, {12, 29, 12, 0}, {12, 30, 12, 1}, {18, 30, 12, -6}, {23, 40, 12, 1},
        {14, 29, 12, 2},  {14, 30, 12, 3}, {20, 0, 6, 1},   {2, 0, 20, -5},  {23, 45, 6, -6},  {10, 0, 24, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TideHourOf(c.hour, c.minute, c.highWater), c.tideHour) << c.hour << ":" << c.minute;
    // TideHourFromClock also copies the clock's seconds into ClockSec.
    clock.Time.Hour = 19;
    clock.Time.Minute = 40;
    clock.Time.Second = 5;
    Store.HighWaterTime = 12;
    TideHourFromClock();
    EXPECT_EQ(Store.TideHour, -5);
    EXPECT_EQ(Store.ClockSec, 5);
}

TEST_F(Tides, TideStep) {
    Store.HighWaterTime = 12;
    // Without an atlas the step returns an empty text and leaves TideStepHour at 0.
    EXPECT_EQ(TideStep(), "");  // no atlas
    EXPECT_EQ(Store.TideStepHour, 0);
    Store.TideCount = 1;
    std::vector<int> hours;
    for (int i = 0; i < 7; ++i) {
        TideStep();
        hours.push_back(Store.TideHour);
    }
    // Steps run up to 6 and then wrap to -6.
    EXPECT_EQ(hours, (std::vector<int>{1, 2, 3, 4, 5, 6, -6}));
    Store.TideStepHour = -4;
    // Starting from -4 the step moves to -3, and high water 12 minus 3 hours gives 9:00.
    EXPECT_EQ(TideStep(), "Tide -3 Hrs rel to HW  ( 9:00)");
    Store.HighWaterTime = 22;
    Store.TideStepHour = 2;
    // High water 22 plus 3 hours wraps past midnight to 1:00.
    EXPECT_EQ(TideStep(), "Tide  3 Hrs rel to HW  ( 1:00)");
}

TEST_F(Tides, NearestStream) {
    // CosLat 0.5 scales longitude differences, so diamonds 1 and 2 are equally far from the
    // position and the lower index wins; diamond 3 lies a degree north.
    Store.CosLat = 0.5;
    Store.TideCount = 3;
    Store.TideDiamond[1] = DiamondAt(50.0, 1.25);
    Store.TideDiamond[2] = DiamondAt(50.0, 0.75);  // as near as the first: the first wins
    Store.TideDiamond[3] = DiamondAt(51.0, 1.0);
    Store.FlowRate[1] = Flow(100, 10);
    Store.FlowRate[2] = Flow(200, 20);
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    Store.AutoTide = true;
    Store.TideHour = -6;
    NearestTidalStream();
    EXPECT_EQ(Store.NearestDiamond, 1);
    EXPECT_EQ(Store.TideSet, 100);
    // Rates are in tenths of a knot: hour -6 is index 0, rate 10, drift 1.0; hour 6 is index 12,
    // set 112, rate 22, drift 2.2.
    EXPECT_DOUBLE_EQ(Store.TideDrift, 1.0);
    Store.TideHour = 6;
    NearestTidalStream();
    EXPECT_EQ(Store.TideSet, 112);
    EXPECT_DOUBLE_EQ(Store.TideDrift, 2.2);
    // The manual stream stands while the atlas is off.
    Store.AutoTide = false;
    Store.TideSet = 45;
    NearestTidalStream();
    EXPECT_EQ(Store.TideSet, 45);
    Store.AutoTide = true;
    Store.TideCount = 0;
    NearestTidalStream();
    EXPECT_EQ(Store.TideSet, 0);
    EXPECT_EQ(Store.TideDrift, 0);
}

TEST_F(Tides, OneHourOfDeadReckoning) {
    Store.HullSpeedKn = 6;
    Store.BearingToWPTrue = 90;
    Store.PresentLat = 60;
    double lat = 50, lon = 1;
    // 6 nautical miles east is 0.1 degree of latitude, divided by cos 60 = 0.5 to give 0.2 degree
    // of longitude, taken off because longitude west is positive here.
    AdvanceDRHour(lat, lon);  // east at 6 knots, scaled by the present latitude
    EXPECT_NEAR(lat, 50, 1e-12);
    EXPECT_NEAR(lon, 0.8, 1e-12);
    // Source 1 uses the logged course 0 and speed 3, so the position moves 3 miles north, which is
    // 0.05 degree.
    Store.DRCourseSource = Store.DRSpeedSource = 1;
    Store.LoggedCog = 0;
    Store.LoggedSog = 3;
    AdvanceDRHour(lat, lon);
    EXPECT_NEAR(lat, 50.05, 1e-12);
}

class TideAverage : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.RouteCount = 1;
        Store.TideCount = 1;
        Store.CosLat = 0.6;
        Store.HullSpeedKn = 0;  // the samples stay at the diamond
        Store.TideHour = 5;
        Store.TideDiamond[1] = DiamondAt(0, 0);
    }
    // Writes from index TideHour + 6 = 11 onwards, one pair per hour.
    void Hours(std::initializer_list<std::pair<int, int>> setRatePerHour) {
        std::size_t j = 5 + 6;
        for (auto [set, rate] : setRatePerHour) {
            Store.FlowRate[1].Set[j] = static_cast<std::int16_t>(set);
            Store.FlowRate[1].Rate[j] = static_cast<std::int16_t>(rate);
            j = j == 12 ? 0 : j + 1;  // +6 is followed by -6
        }
    }
};

TEST_F(TideAverage, VectorMeanOfTheHoursToGo) {
    struct Case { std::initializer_list<std::pair<int, int>> hours; int set, drift; };
    // Sets are averaged as vectors: 300 and 240 at rate 10 give 270 with drift 10 times cos 30,
    // about 8.66, reported as 9.
    const Case cases[] = {
        {{{90, 10}, {90, 20}}, 90, 15},
        {{{0, 10}, {0, 20}}, 0, 15},
        {{{180, 10}, {180, 10}}, 180, 10},
        {{{45, 10}, {45, 10}}, 45, 10},  // off the axes the set is not bent
        {{{300, 10}, {240, 10}}, 270, 9},
    };
    for (const auto& c : cases) {
        Hours(c.hours);
        Store.TimeToGoH = 2.7;
        AverageTideForLeg();
        EXPECT_EQ(Settings.Tset, c.set) << c.set;
        EXPECT_EQ(Settings.TDrift, c.drift) << c.set;
    }
    EXPECT_TRUE(dialogs.Messages.empty());
}

// 130 at one hour in four of forty samples averages to 130 * 4 / 40 = 13.
TEST_F(TideAverage, FortyHoursAtMost) {
    // Only the first hour runs; 40 samples see it four times (at 1, 14, 27, 40).
    Store.FlowRate[1].Set.fill(0);
    Store.FlowRate[1].Rate.fill(0);
    Store.FlowRate[1].Rate[11] = 130;
    Store.TimeToGoH = 100;
    AverageTideForLeg();
    EXPECT_EQ(Settings.TDrift, 13);
}

TEST_F(TideAverage, NothingToAverage) {
    // Times to go under one hour, and the negative values, zero the set and drift and show the
    // same message each time.
    for (double ttg : {0.9, -1.0, -2.0}) {
        Settings.Tset = Settings.TDrift = 7;
        Store.TimeToGoH = ttg;
        AverageTideForLeg();
        EXPECT_EQ(Settings.Tset, 0);
        EXPECT_EQ(Settings.TDrift, 0);
    }
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>(3, "Less than 1 hr to WP. Use nearest tide or enter manual value"));
    // Without a route the error is shown and the manual set is left alone.
    Store.RouteCount = 0;
    Settings.Tset = 7;
    AverageTideForLeg();
    EXPECT_EQ(dialogs.Messages.back().Text, "No tidal atlas or no route! Enter manual values.");
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Error);
    EXPECT_EQ(Settings.Tset, 7);
}

}  // namespace
