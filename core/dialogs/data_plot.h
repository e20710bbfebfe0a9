// The data trend panel's arithmetic: which text-log record a column of the plot stands for,
// and what the gain control shows.
#pragma once

#include <string>

constexpr int kDataPlotWidth = 117;
constexpr int kDataPlotHeight = 86;

// The record a press or release at column x marks: fixNumber x x div the plot's width.
int PlotRecordAt(int fixNumber, int x);

struct TDataGain {
    int Value;      // the gain, never below 1
    int Increment;  // the control's step: fine up to 99, coarse above
    std::string Hint;
};
TDataGain DataGainFor(int value);

// The gain control's hint before it is first changed.
inline constexpr char kDataGainStartHint[] = "Full Scale= 22.5|";
