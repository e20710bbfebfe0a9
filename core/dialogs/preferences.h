// The arithmetic behind the preferences dialog: the ranges of its number fields, the unit
// and colour tables, and the conversions between stored values and what the fields show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/colours.h"

// An integer field's range; a value outside it is shown (and so stored back) at the end.
struct TSpinRange {
    int Min = 0;
    int Max = 0;
    int Clamp(std::int64_t value) const;
};

namespace PrefsRange {
constexpr TSpinRange CapDist{0, 100}, Deadband{0, 100};     // 0.01 nm
constexpr TSpinRange Vspeed{0, 1000};                       // knots
constexpr TSpinRange ChartOffset{-10000, 10000};            // 0.001 minute
constexpr TSpinRange ViewAngle{0, 359}, HUPdeadB{0, 90};    // degrees
constexpr TSpinRange RepRate{1, 100}, PBspeed{1, 50};
// The text log's fix and event numbers are 16-bit counters written as five digits: a larger
// entry would restart the numbering.
constexpr TSpinRange TextLogNumber{0, 65535};
constexpr TSpinRange Variation{-40, 40};
constexpr TSpinRange COMno{1, 15};
constexpr TSpinRange HWhour{0, 23}, HWMin{0, 59};
constexpr TSpinRange Tset{0, 360}, TDrift{0, 100};
}  // namespace PrefsRange

// The characters the text edits hold: the custom sentence far more than the 82 of any NMEA
// sentence, the log format and the viewer program what a text edit has always held.
constexpr std::size_t kCustomSentenceLength = 1000;
constexpr std::size_t kTextEditLength = 32767;

// What a field shows for a stored value: value x scale to the nearest integer, clamped.
int ShownValue(double value, double scale, TSpinRange range);

// The distance units and their factors to nautical miles' display.
enum class TDistUnit { Nautical, Kilometres, Statute };
double DistUnitFactorOf(TDistUnit unit);
// The unit button a factor opens on (1.0 nautical, 1.852 kilometres, 1.15081 statute).
TDistUnit DistUnitOfFactor(double factor);

// The colour grid's 16 colours, index 0-15; an index outside gives black.
TColor GridColour(std::int64_t index);

// The colour schemes of the "Coastline / Background Colour" group, items 0-3 (item 4,
// Custom, keeps the indexes and toggles the grid instead).
constexpr int kCustomScheme = 4;
struct TColourScheme {
    int Background = 0;
    int Foreground = 0;
    bool FGBoxes = false;  // the three "=FG" boxes
};
TColourScheme ColourSchemeOf(int item);

// The standard port's high-water hour: the minutes round the hour up from 30, with no wrap.
int HighWaterTimeOf(int hour, int minute);
// The hull speed a whole-knot entry gives; 0 would stall dead reckoning.
double HullSpeedOf(int knots);
