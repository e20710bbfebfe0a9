// The tidal atlas records: a diamond's position and its stream table, with the byte layouts
// of the atlas files (little-endian, six-byte reals for the position).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/real48.h"

struct TDiamondPos {
    TReal48 Lat;   // north positive
    TReal48 Long;  // west positive
};
constexpr std::size_t kDiamondPosBytes = 12;

// 13 (set, rate) pairs for high water -6 to +6 hours: index 0 is six hours before.
struct TTidalFlow {
    std::array<std::int16_t, 13> Set{};   // whole degrees true, the direction the stream runs to
    std::array<std::int16_t, 13> Rate{};  // tenths of a knot
};
constexpr std::size_t kTidalFlowBytes = 52;

TDiamondPos ReadDiamondPos(const std::uint8_t* in);
void WriteDiamondPos(const TDiamondPos& d, std::uint8_t* out);
TTidalFlow ReadTidalFlow(const std::uint8_t* in);
void WriteTidalFlow(const TTidalFlow& f, std::uint8_t* out);
