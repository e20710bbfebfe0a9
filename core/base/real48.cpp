#include "base/real48.h"

#include <cmath>

double Real48ToDouble(const TReal48& r) {
    const auto& b = r.Bytes;
    if (b[0] == 0) return 0.0;
    std::uint64_t frac = 0;
    for (int i = 4; i >= 1; --i) frac = (frac << 8) | b[i];
    frac |= static_cast<std::uint64_t>(b[5] & 0x7F) << 32;
    double mant = 1.0 + std::ldexp(static_cast<double>(frac), -39);
    double v = std::ldexp(mant, static_cast<int>(b[0]) - 129);
    return (b[5] & 0x80) ? -v : v;
}

std::optional<TReal48> DoubleToReal48(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    TReal48 r;
    if (x == 0.0) return r;
    bool neg = std::signbit(x);
    double a = std::fabs(x);
    int e2 = 0;
    double m = std::frexp(a, &e2);  // a = m * 2^e2, m in [0.5, 1)
    // Scale to a 53-bit integer significand, then keep 40 bits with the first dropped bit added.
    std::uint64_t sig = static_cast<std::uint64_t>(std::ldexp(m, 53));
    std::uint64_t kept = (sig >> 13) + ((sig >> 12) & 1u);
    int exp = e2 - 1;  // value = 1.f * 2^exp
    if (kept >> 40) {  // carry out of the significand
        kept >>= 1;
        ++exp;
    }
    if (exp < -128) return r;  // below 2^-128: stored as zero
    if (exp >= 127) return std::nullopt;
    std::uint64_t frac = kept & ((std::uint64_t(1) << 39) - 1);
    r.Bytes[0] = static_cast<std::uint8_t>(exp + 129);
    for (int i = 1; i <= 4; ++i) r.Bytes[i] = static_cast<std::uint8_t>(frac >> (8 * (i - 1)));
    r.Bytes[5] = static_cast<std::uint8_t>((frac >> 32) & 0x7F) | (neg ? 0x80 : 0);
    return r;
}
