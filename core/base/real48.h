// The six-byte real in which charts, tides and fixes are stored on disk and in the chart store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct TReal48 {
    std::array<std::uint8_t, 6> Bytes{};
    bool operator==(const TReal48&) const = default;
};

double Real48ToDouble(const TReal48& r);

// Empty when x cannot be stored (infinite, NaN, or 2^127 or more after rounding):
// a file writer reports a write error, a drawing caller skips the point.
std::optional<TReal48> DoubleToReal48(double x);
