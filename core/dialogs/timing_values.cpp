/*
 * Copies the timing settings between the store and the dialog's fields, clamping on the way in and
 * storing the field values unchanged on the way out.
 */
#include "dialogs/timing_values.h"

#include "base/numbers.h"
#include "state/store.h"

TTimingValues TimingValuesFromStore() {
    TTimingValues v;
    v.Interval = SplitFixInterval(Store.FixIntervalMs);
    // The stored hours are rounded to a whole hour and then clamped to -12 to 12.
    v.TimeZone = TimingRange::TimeZone.Clamp(Round(Store.TimeZoneHours));
    v.AverageN = TimingRange::AverageN.Clamp(Store.FixAverageN);
    v.DrawN = TimingRange::DrawN.Clamp(Store.DrawEveryN);
    return v;
}

void StoreTimingValues(const TTimingValues& v) {
    Store.FixIntervalMs = JoinFixInterval(v.Interval);
    Store.TimeZoneHours = v.TimeZone;
    Store.FixAverageN = v.AverageN;
    Store.DrawEveryN = v.DrawN;
}
