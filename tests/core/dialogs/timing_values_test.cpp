/*
 * Tests the mapping between Store's fix interval, time zone, averaging count and draw count and
 * the TTimingValues the timing dialog shows, in both directions.
 */
#include <gtest/gtest.h>

#include "dialogs/timing_values.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class TimingValuesTest : public StoreTest {};

// What the fields show: the time zone rounded to the even neighbour, everything clamped.
TEST_F(TimingValuesTest, StoredValuesShowClampedToTheirFields) {
    struct Case {
        std::int32_t Ms;
        double Zone;
        std::int32_t Average, Draw;
        TTimingValues Shown;
    } const cases[] = {
        {90500, -5, 17, 29, {{1, 30, 5}, -5, 17, 29}},
        {10000, 2.5, 1, 99, {{0, 10, 0}, 2, 1, 99}},
        {4000000, 13, 0, 100, {{60, 59, 10}, 12, 1, 99}},
        {0, -12.6, -3, 0, {{0, 0, 0}, -12, 1, 1}},
        {0, -3.7, 1, 1, {{0, 0, 0}, -4, 1, 1}},
    };
    // Worked numbers: 90500 ms shows as 1 minute, 30 seconds, 5 tenths. 4000000 ms clamps to the
    // upper bound {60, 59, 10}. A zone of 2.5 shows as 2, -12.6 clamps to -12 and -3.7 rounds to
    // -4. Counts below 1 show 1 and counts above 99 show 99.
    for (const Case& c : cases) {
        Store.FixIntervalMs = c.Ms;
        Store.TimeZoneHours = c.Zone;
        Store.FixAverageN = c.Average;
        Store.DrawEveryN = c.Draw;
        EXPECT_EQ(TimingValuesFromStore(), c.Shown) << c.Ms;
    }
}

TEST_F(TimingValuesTest, EachFieldGoesIntoItsOwnValue) {
    StoreTimingValues({{2, 41, 3}, -7, 31, 43});
    // 2 × 60000 + 41 × 1000 + 3 × 100 = 161300 ms.
    EXPECT_EQ(Store.FixIntervalMs, 161300);
    EXPECT_EQ(Store.TimeZoneHours, -7);
    EXPECT_EQ(Store.FixAverageN, 31);
    EXPECT_EQ(Store.DrawEveryN, 43);
    EXPECT_EQ(TimingValuesFromStore(), (TTimingValues{{2, 41, 3}, -7, 31, 43}));
}

}  // namespace
