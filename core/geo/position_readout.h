// The position read-out of the chart cursor: latitude and longitude in degrees and minutes
// (decimal minutes or minutes and seconds), or a grid reference, as the views show it.
#pragma once

#include <string>

// "50\xB030.0000N 001\xB015.0000W" with decimal minutes, "50\xB030'00.0N 001\xB015'00.0W"
// with seconds (truncated to tenths). Longitude west-positive. Decimal minutes carry
// `decimals` places, right-aligned in decimals + 3 characters.
std::string LatLongReadout(double lat, double lon, bool minutesDecimal, int decimals = 4);

// The read-out the settings ask for (GridReadout, PosnDisplayMode, MinutesDecimal of the
// store): latitude and longitude; the OS National Grid, lettered ("TG 51409 13177") or
// as "E651409.90 N313177.27"; or UTM, "30U 0633890 5629305".
std::string PositionReadout(double lat, double lon, int decimals = 4);
