/*
 * Converts between stored settings and the preferences dialog's controls: clamping to field
 * ranges, distance unit factors both ways, the colour grid and scheme tables, and the high-water
 * and hull speed rules.
 */
#include "dialogs/preferences.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"

int TSpinRange::Clamp(std::int64_t value) const {
    // The clamp is done in 64 bits before narrowing, so a huge stored value cannot wrap; both
    // range ends fit in an int.
    return static_cast<int>(std::clamp<std::int64_t>(value, Min, Max));
}

// An offset of 0.002 degrees at scale 60000 shows as 120.
int ShownValue(double value, double scale, TSpinRange range) { return range.Clamp(Round(value * scale)); }

double DistUnitFactorOf(TDistUnit unit) {
    switch (unit) {
        case TDistUnit::Kilometres: return 1.852;
        case TDistUnit::Statute: return 1.15081;
        case TDistUnit::Nautical: break;
    }
    return 1.0;
}

TDistUnit DistUnitOfFactor(double factor) {
    // Tested in this order; the last test that holds wins.
    TDistUnit unit = TDistUnit::Nautical;
    // Trace: 1.0 passes only the first test, 1.852 only the second and 1.15081 only the third; 1.5
    // passes the second and third and ends as Statute.
    if (factor < 1.1) unit = TDistUnit::Nautical;
    if (factor > 1.2) unit = TDistUnit::Kilometres;
    if (factor > 1.0 && factor < 1.8) unit = TDistUnit::Statute;
    return unit;
}

TColor GridColour(std::int64_t index) {
    static constexpr std::array<TColor, 16> kColours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // Any index outside 0 to 15, negative ones included, gives clBlack instead of reading past the
    // table.
    if (index < 0 || index >= 16) return clBlack;
    return kColours[static_cast<std::size_t>(index)];
}

TColourScheme ColourSchemeOf(int item) {
    switch (item) {
        case 1: return {0, 3, false};
        case 2: return {0, 15, false};
        case 3: return {15, 0, true};
        // Item 0 and any number other than 1 to 3 take this pair.
        default: return {4, 15, false};
    }
}

// 11:30 gives 12, and 23:45 gives 24 because there is no wrap.
int HighWaterTimeOf(int hour, int minute) { return minute > 29 ? hour + 1 : hour; }

// An entry of zero or below gives 0.001 knots.
double HullSpeedOf(int knots) { return knots > 0 ? knots : 0.001; }

