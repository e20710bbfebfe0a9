// What the timing dialog shows and hands back, and how it maps to the stored values.
#pragma once

#include "dialogs/timing.h"

struct TTimingValues {
    TFixIntervalParts Interval;
    int TimeZone = 0;
    int AverageN = 1;
    int DrawN = 1;
    bool operator==(const TTimingValues&) const = default;
};

// The stored values as the dialog's fields show them, each clamped to its field.
TTimingValues TimingValuesFromStore();
// The fields' values into the store; the timers that follow the interval are the caller's.
void StoreTimingValues(const TTimingValues& values);
