/*
 * Tests the pure conversions behind the preferences and timing dialogs: stored values to
 * spin-field integers, distance unit factors, grid colours and colour schemes, high-water time,
 * hull speed, and the split and join of the fix interval. It also tests the chart datum shift,
 * which moves the chart points, and separately the chart waypoints, by the latitude and longitude
 * offsets. Only the datum tests use the shared store.
 */
#include <gtest/gtest.h>

#include "charts/chart_datum.h"
#include "dialogs/preferences.h"
#include "base/records.h"
#include "state/store.h"
#include "test_support.h"
#include "dialogs/timing.h"

namespace {

// ShownValue multiplies the value by the scale, rounds a tie to the even neighbour and clamps the
// result to the range. For example 0.0005 x 60000 = 30, while 0.2 x 60000 = 12000 is clamped to
// 10000.
TEST(PreferencesTest, StoredValuesShowScaledRoundedAndClamped) {
    struct Case {
        double Value, Scale;
        TSpinRange Range;
        int Shown;
    } cases[] = {
        {0.2, 100, PrefsRange::CapDist, 20},         // nautical miles in 0.01 nm
        {1.5, 100, PrefsRange::CapDist, 100},        // beyond the field's end
        {0.0005, 60000, PrefsRange::ChartOffset, 30},  // degrees in 0.001 minute
        {0.2, 60000, PrefsRange::ChartOffset, 10000},
        {-0.2, 60000, PrefsRange::ChartOffset, -10000},
        {6.5, 1, PrefsRange::Vspeed, 6},             // a tie goes to the even neighbour
        {70000, 1, PrefsRange::TextLogNumber, 65535},
        {-3, 1, PrefsRange::TextLogNumber, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownValue(c.Value, c.Scale, c.Range), c.Shown) << c.Value << " x " << c.Scale;
}

// Each unit's factor maps back to the same unit. Factors between the set values are sorted by a
// series of tests, and a later test overrides an earlier one.
TEST(PreferencesTest, UnitFactorsAndTheButtonTheyOpenOn) {
    for (TDistUnit u : {TDistUnit::Nautical, TDistUnit::Kilometres, TDistUnit::Statute})
        EXPECT_EQ(DistUnitOfFactor(DistUnitFactorOf(u)), u);
    EXPECT_DOUBLE_EQ(DistUnitFactorOf(TDistUnit::Kilometres), 1.852);
    EXPECT_DOUBLE_EQ(DistUnitFactorOf(TDistUnit::Statute), 1.15081);
    // The later tests win: 1.5 passes both the kilometre and the statute test.
    EXPECT_EQ(DistUnitOfFactor(1.5), TDistUnit::Statute);
    EXPECT_EQ(DistUnitOfFactor(0.0), TDistUnit::Nautical);
    EXPECT_EQ(DistUnitOfFactor(2.5), TDistUnit::Kilometres);
}

// Colours keep red in the low byte, so maroon is 0x000080. The indexes 16 and -1 fall outside the
// table and give 0. Scheme item 3 is the only one with foreground boxes.
TEST(PreferencesTest, GridColoursAndSchemes) {
    EXPECT_EQ(GridColour(1), 0x000080u);   // maroon, red in the low byte
    EXPECT_EQ(GridColour(4), 0x800000u);   // navy
    EXPECT_EQ(GridColour(9), 0x0000FFu);   // red
    EXPECT_EQ(GridColour(14), 0xFFFF00u);  // aqua
    EXPECT_EQ(GridColour(15), 0xFFFFFFu);
    EXPECT_EQ(GridColour(16), 0u);
    EXPECT_EQ(GridColour(-1), 0u);
    struct Case {
        int Item, Background, Foreground;
        bool Boxes;
    } cases[] = {{0, 4, 15, false}, {1, 0, 3, false}, {2, 0, 15, false}, {3, 15, 0, true}};
    for (const Case& c : cases) {
        TColourScheme s = ColourSchemeOf(c.Item);
        EXPECT_EQ(s.Background, c.Background) << c.Item;
        EXPECT_EQ(s.Foreground, c.Foreground) << c.Item;
        EXPECT_EQ(s.FGBoxes, c.Boxes) << c.Item;
    }
}

TEST(PreferencesTest, HighWaterAndHullSpeed) {
    // Minutes of 30 or more round up to the next hour, so 23:30 gives 24 rather than wrapping to
    // 0.
    EXPECT_EQ(HighWaterTimeOf(23, 30), 24);  // no wrap
    EXPECT_EQ(HighWaterTimeOf(10, 29), 10);
    // A hull speed of 0 is raised to 0.001, while other values pass through unchanged.
    EXPECT_DOUBLE_EQ(HullSpeedOf(0), 0.001);
    EXPECT_DOUBLE_EQ(HullSpeedOf(7), 7.0);
}

// The parts are minutes, seconds and tenths, so 90500 ms splits into 1, 30, 5. A millisecond added
// before the split turns 10999 into 11000. Past the limit each part stops at its end, and joining
// 60, 59, 10 gives 3600000 + 59000 + 1000 = 3660000. Negative values give all zeros.
TEST(TimingTest, SplitAndJoinTheFixInterval) {
    struct Case {
        std::int32_t Ms;
        TFixIntervalParts Shown;
        std::int32_t Stored;
    } cases[] = {
        {10000, {0, 10, 0}, 10000},
        {90500, {1, 30, 5}, 90500},
        {10999, {0, 11, 0}, 11000},    // the added millisecond carries a 999 remainder
        {4000000, {60, 59, 10}, 3660000},  // over an hour: every part at its end
        {0, {0, 0, 0}, 0},
        {-5, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitFixInterval(c.Ms), c.Shown) << c.Ms;
        EXPECT_EQ(JoinFixInterval(SplitFixInterval(c.Ms)), c.Stored) << c.Ms;
    }
}

class ChartDatumTest : public StoreTest {};

// Slot 3 holds an empty point, which acts as a line break between slots 2 and 4. Line types 0, 3
// and 6 ride in the stored latitude and must survive the shift.
TEST_F(ChartDatumTest, PointsMoveByTheOffsetsAndKeepTheirLineTypesAndBreaks) {
    AllocateChartStore();
    auto& chart = *Store.ChartStore;
    chart[1] = *MakeChartPoint(50.0, 1.0, 0);
    chart[2] = *MakeChartPoint(50.5, 1.5, 3);
    chart[3] = EmptyChartPoint;
    chart[4] = *MakeChartPoint(-10.0, -2.0, 6);
    Store.ChartPointCount = 4;
    Store.WPDBCount = 1;
    Store.WPDB[1] = {50.25, 1.25};
    Store.LatOffset = 0.001;
    Store.LongOffset = -0.002;

    // Each point moves by minus the offsets. Pen-up breaks and the free slot after the count stay
    // unchanged, and waypoints are not touched by this call.
    MoveChartPointsByOffsets();
    const double expected[][3] = {{50.0 - 0.001, 1.0 - 0.002, 0}, {50.5 - 0.001, 1.5 - 0.002, 3},
                                  {0, 0, 0}, {-10.0 - 0.001, -2.0 - 0.002, 6}};
    for (int i = 1; i <= 4; ++i) {
        if (i == 3) {
            EXPECT_TRUE(IsPenUp(chart[i]));
            continue;
        }
        const double lat = Real48ToDouble(chart[i].Lat);
        EXPECT_EQ(ChartLineType(lat), expected[i - 1][2]) << i;
        EXPECT_NEAR(ChartLatitude(lat), expected[i - 1][0], 1e-9) << i;
        EXPECT_NEAR(Real48ToDouble(chart[i].Long), expected[i - 1][1], 1e-9) << i;
    }
    EXPECT_TRUE(IsPenUp(chart[5]));  // slots past the count stay free
    EXPECT_EQ(Store.WPDB[1], (TLatLong{50.25, 1.25}));

    // Waypoints move only in their own call: 50.25 - 0.001 = 50.249 and 1.25 - 0.002 = 1.248.
    MoveChartWaypointsByOffsets();
    EXPECT_NEAR(Store.WPDB[1].Lat, 50.249, 1e-12);
    EXPECT_NEAR(Store.WPDB[1].Long, 1.248, 1e-12);
}

// With zero offsets the record stays equal field for field, so no conversion of the stored real
// through a double changes its bytes.
TEST_F(ChartDatumTest, ZeroOffsetsChangeNoPoint) {
    AllocateChartStore();
    (*Store.ChartStore)[1] = *MakeChartPoint(50.123456, -1.987654, 2);
    Store.ChartPointCount = 1;
    const TChartPoint before = (*Store.ChartStore)[1];
    MoveChartPointsByOffsets();
    EXPECT_EQ((*Store.ChartStore)[1], before);
}

}  // namespace
