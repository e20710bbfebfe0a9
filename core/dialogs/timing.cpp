/*
 * Splits a fix interval in milliseconds into the dialog's minutes, seconds and tenths, and joins
 * them back.
 */
#include "dialogs/timing.h"

TFixIntervalParts SplitFixInterval(std::int32_t ms) {
    const std::int64_t total = std::int64_t{ms} + 1;
    TFixIntervalParts p;
    p.Mins = TimingRange::FixMins.Clamp(std::int64_t{ms} / 60000);
    // For 1999 ms the total of 2000 gives 0 min, 2 s, 0 tenths; without the added millisecond it
    // would give 1 s and 9 tenths.
    p.Secs = TimingRange::FixSecs.Clamp((total - p.Mins * 60000LL) / 1000);
    p.DeciSecs = TimingRange::FixDeciSecs.Clamp((total - p.Mins * 60000LL - p.Secs * 1000LL) / 100);
    return p;
}

std::int32_t JoinFixInterval(const TFixIntervalParts& parts) {
    return parts.Mins * 60000 + parts.Secs * 1000 + parts.DeciSecs * 100;
}
