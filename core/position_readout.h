// The position read-out of the chart cursor: latitude and longitude in degrees and minutes
// (decimal minutes or minutes and seconds), or a grid reference, as the views show it.
#pragma once

#include <string>

// "50\xB030.0000N 001\xB015.0000W" with decimal minutes, "50\xB030'00.0N 001\xB015'00.0W"
// with seconds (truncated to tenths). Longitude west-positive.
std::string LatLongReadout(double lat, double lon, bool minutesDecimal);

// The read-out the settings ask for: latitude and longitude, the OS National Grid or UTM
// (GridReadout, PosnDisplayMode, MinutesDecimal of the store).
std::string PositionReadout(double lat, double lon);
