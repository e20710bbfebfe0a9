// The tidal atlas records: a diamond's position and its stream table.
#pragma once

#include <array>
#include <cstdint>

#include "real48.h"

struct TDiamondPos {
    TReal48 Lat;   // north positive
    TReal48 Long;  // west positive
};

// 13 (set, rate) pairs for high water -6 to +6 hours: index 0 is six hours before.
struct TTidalFlow {
    std::array<std::int16_t, 13> Set{};   // whole degrees true, the direction the stream runs to
    std::array<std::int16_t, 13> Rate{};  // tenths of a knot
};
