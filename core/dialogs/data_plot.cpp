/*
 * Maps a plot column to a text-log record and builds the gain control's settings.
 */
#include "dialogs/data_plot.h"

#include <cstdint>

#include "base/numbers.h"

int PlotRecordAt(int fixNumber, int x) {
    // Widened so the product cannot overflow int; fix 1000 at column 58 gives 58000 / 117 = record
    // 495.
    return static_cast<int>(static_cast<std::int64_t>(fixNumber) * x / kDataPlotWidth);
}

TDataGain DataGainFor(int value) {
    // A gain of 0 is taken as 1, so the full-scale division below never divides by zero.
    if (value == 0) value = 1;
    return {value, value <= 99 ? 1 : 100, "Full Scale=" + FormatReal(4500.0 / value, 0, 2) + "|"};
}
