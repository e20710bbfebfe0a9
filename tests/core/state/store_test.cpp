/*
 * Checks store-level pieces: plot size derived from the screen, fixed-length strings, chart-point
 * encoding and its 12-byte layout, the fix-log record's byte offsets, the chart store's initial
 * contents, and the values the three init steps leave.
 */
#include <gtest/gtest.h>

#include "base/fixed_types.h"
#include "base/records.h"
#include "state/store.h"
#include "test_support.h"

TEST(PlotGeometry, FollowsTheScreen) {
    struct Case { int w, h, plotW, plotH; };
    // In every case the plot height is three quarters of the width, rounded: 1366 × 0.75 = 1024.5
    // is expected as 1025.
    const Case cases[] = {{1920, 1080, 1920, 1440}, {1366, 768, 1366, 1025}, {1024, 768, 1024, 768}};
    for (const auto& c : cases) {
        auto g = PlotGeometryForScreen(c.w, c.h);
        EXPECT_EQ(g.PlotWidth, c.plotW);
        EXPECT_EQ(g.PlotHeight, c.plotH);
        EXPECT_DOUBLE_EQ(g.AreaFactor, (600.0 / c.h) * (600.0 / c.h));
    }
}

TEST(ShortStrings, KeepTheirFirstCharacters) {
    ShortString<5> s = "abcdefgh";
    EXPECT_EQ(s.str(), "abcde");
    s = "xy";
    EXPECT_EQ(s.size(), 2u);
    // At is 1-based: index 2 of "xy" is 'y', and past the stored length it reads '\0'.
    EXPECT_EQ(s.At(2), 'y');
    EXPECT_EQ(s.At(3), '\0');
}

TEST(ChartPoints, LineTypesAndThePenUpMarker) {
    // The pairs agree with latitude = value − 200 × line type: 250.5 gives type 1 and 50.5, 100.5
    // gives -99.5, and 1150.0 gives type 6 and -50.0.
    EXPECT_EQ(ChartLineType(250.5), 1);
    EXPECT_DOUBLE_EQ(ChartLatitude(250.5), 50.5);
    EXPECT_EQ(ChartLineType(100.0), 0);
    EXPECT_DOUBLE_EQ(ChartLatitude(100.5), -99.5);
    EXPECT_EQ(ChartLineType(1150.0), 6);
    EXPECT_DOUBLE_EQ(ChartLatitude(1150.0), -50.0);
    EXPECT_EQ(ChartLineType(-1.0), 0);
    EXPECT_TRUE(IsPenUp(EmptyChartPoint));
    EXPECT_FALSE(IsPenUp(*MakeChartPoint(-1.0, 5.0, 0)));
    std::uint8_t bytes[12];
    WriteChartPoint(EmptyChartPoint, bytes);
    EXPECT_EQ(HexBytes(bytes, 12), "81 00 00 00 00 80 81 00 00 00 00 80");
    EXPECT_EQ(ReadChartPoint(bytes), EmptyChartPoint);
}

TEST(FixLogRecord, LaysOutItsBytes) {
    TFixLog log;
    log.Fix[1] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.25), *DoubleToReal48(600.0)};
    log.Count = *DoubleToReal48(1.0);
    // Trailing[i] holds i+1, so the checks at 1770 and 1791 find its first byte and Trailing[21].
    for (std::size_t i = 0; i < log.Trailing.size(); ++i) log.Trailing[i] = static_cast<std::uint8_t>(i + 1);
    std::vector<std::uint8_t> bytes(kFixLogBytes);
    WriteFixLog(log, bytes.data());
    EXPECT_EQ(HexBytes(bytes.data(), 18), "86 00 00 00 00 4A 81 00 00 00 00 20 8A 00 00 00 00 16");
    EXPECT_EQ(HexBytes(bytes.data() + 1764, 6), "81 00 00 00 00 00");
    EXPECT_EQ(bytes[1770], 1);
    EXPECT_EQ(bytes[1791], 22);
    EXPECT_EQ(ReadFixLog(bytes.data()), log);
}

class StoreInit : public StoreTest {};

TEST_F(StoreInit, ChartStoreStartsFullOfPenUpMarkers) {
    AllocateChartStore();
    ASSERT_TRUE(Store.ChartStore);
    EXPECT_TRUE(IsPenUp((*Store.ChartStore)[1]));
    EXPECT_TRUE(IsPenUp((*Store.ChartStore)[kChartStoreSize]));
    ReleaseChartStore();
    EXPECT_FALSE(Store.ChartStore);
}

TEST_F(StoreInit, ThreeBlocksOfInitialValues) {
    Store.HullSpeedKn = 6.5;
    // The three init steps run in this order; LoggedSog is expected to equal the HullSpeedKn set
    // beforehand.
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    InitStoreAfterConfig();
    EXPECT_EQ(Store.LayerFlags, "**********");
    EXPECT_EQ(Store.ChartBackColor, 0x800000u);
    EXPECT_EQ(Store.TrackKeepFactor, 2);
    EXPECT_TRUE(Store.SoundFree);
    EXPECT_EQ(Store.FixAverageN, 6);
    EXPECT_DOUBLE_EQ(Store.WPChangeRange, 0.2);
    EXPECT_EQ(Store.LoggedSog, 6.5);
    EXPECT_EQ(Store.VesselLength, 100);
    EXPECT_EQ(Store.PlotSelEnd, 65530);
    EXPECT_EQ(Store.CurrentYear, 2026);
}
