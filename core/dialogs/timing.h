// The fix interval as the timing dialog shows it: minutes, seconds and tenths.
#pragma once

#include <cstdint>

#include "dialogs/preferences.h"

namespace TimingRange {
constexpr TSpinRange FixMins{0, 60}, FixSecs{0, 59}, FixDeciSecs{0, 10};
constexpr TSpinRange AverageN{1, 99}, DrawN{1, 99};
constexpr TSpinRange TimeZone{-12, 12};
}  // namespace TimingRange

struct TFixIntervalParts {
    int Mins = 0;
    int Secs = 0;
    int DeciSecs = 0;
    bool operator==(const TFixIntervalParts&) const = default;
};

// Each part clamped to its field and taken from the clamped parts before it; the added
// millisecond lets a 999 remainder carry into the next second.
TFixIntervalParts SplitFixInterval(std::int32_t ms);
std::int32_t JoinFixInterval(const TFixIntervalParts& parts);
