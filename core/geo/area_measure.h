// The area of a region of the chart picture counted in pixels, in the display units.
#pragma once

#include <cstdint>
#include <string>

// "Area = " with the area and its unit for `pixels` pixels of a picture at `zoom`, by
// DistUnitFactor, CosLat and AreaFactor: square nautical miles, hectares or acres, and
// square metres or square feet for small hectare and acre areas.
std::string AreaText(std::int64_t pixels, double zoom);
