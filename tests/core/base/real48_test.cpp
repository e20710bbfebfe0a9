/*
 * Checks the two conversions between doubles and the six-byte TReal48. DoubleToReal48 returns an
 * optional that is empty when the format cannot hold the value, and Real48ToDouble reads the bytes
 * back. Encodings are compared as hex strings built by Hex. FromHex builds a TReal48 from literal
 * bytes, so decoding can also be tried on byte patterns the encoder would never produce.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/real48.h"
#include "test_support.h"

namespace {
std::string Hex(const TReal48& r) { return HexBytes(r.Bytes.data(), 6); }

// Copies the listed values into Bytes in order from index 0, one per byte, so callers pass at most
// six values.
TReal48 FromHex(std::initializer_list<int> b) {
    TReal48 r;
    int i = 0;
    for (int v : b) r.Bytes[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(v);
    return r;
}
}  // namespace

TEST(Real48, EncodesKnownValues) {
    struct Case { double value; const char* bytes; };
    const Case cases[] = {
        {0.0, "00 00 00 00 00 00"},   {-0.0, "00 00 00 00 00 00"},  {1.0, "81 00 00 00 00 00"},
        {-1.0, "81 00 00 00 00 80"},  {0.5, "80 00 00 00 00 00"},   {200.0, "88 00 00 00 00 48"},
        {250.5, "88 00 00 00 80 7A"}, {0.1, "7D CD CC CC CC 4C"},  {50.5, "86 00 00 00 00 4A"},
        {1.25, "81 00 00 00 00 20"},  {600.0, "8A 00 00 00 00 16"}, {1e-40, "00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        auto r = DoubleToReal48(c.value);
        ASSERT_TRUE(r.has_value()) << c.value;
        EXPECT_EQ(Hex(*r), c.bytes) << c.value;
    }
}

TEST(Real48, DecodesExactlyAndIgnoresOtherBytesWhenExponentIsZero) {
    // 0.1 has no exact six-byte form, so the round trip gives the nearest value the format holds,
    // and it is compared exactly, not within a tolerance.
    EXPECT_EQ(Real48ToDouble(*DoubleToReal48(0.1)), 0.10000000000002274);
    EXPECT_EQ(Real48ToDouble(FromHex({0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF})), 0.0);
    EXPECT_EQ(Real48ToDouble(FromHex({0x88, 0, 0, 0, 0x80, 0x7A})), 250.5);
}

TEST(Real48, RoundsTiesAwayFromZeroAndCarriesIntoTheExponent) {
    // 1 + 2^-40 lies exactly half way between two 40-bit values: it rounds up.
    auto tie = DoubleToReal48(1.0 + std::ldexp(1.0, -40));
    EXPECT_EQ(Hex(*tie), "81 01 00 00 00 00");
    auto negTie = DoubleToReal48(-(1.0 + std::ldexp(1.0, -40)));
    EXPECT_EQ(Hex(*negTie), "81 01 00 00 00 80");
    // Just below 2: every kept bit is one and the dropped bit carries into the exponent.
    auto carry = DoubleToReal48(2.0 - std::ldexp(1.0, -41));
    EXPECT_EQ(Hex(*carry), "82 00 00 00 00 00");
}

TEST(Real48, RefusesWhatItCannotHold) {
    EXPECT_FALSE(DoubleToReal48(2e38).has_value());
    EXPECT_FALSE(DoubleToReal48(std::ldexp(1.0, 127)).has_value());
    EXPECT_FALSE(DoubleToReal48(INFINITY).has_value());
    EXPECT_FALSE(DoubleToReal48(NAN).has_value());
    // The largest magnitude kept: all 39 fraction bits set, scaled by 2^126. It reads back without
    // loss, while 2^127 (two lines up) is refused.
    double largest = (2.0 - std::ldexp(1.0, -39)) * std::ldexp(1.0, 126);
    auto r = DoubleToReal48(largest);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(Real48ToDouble(*r), largest);
    // Just under 2^-128 after rounding is zero; 2^-128 itself is the smallest value kept.
    EXPECT_EQ(Hex(*DoubleToReal48(std::ldexp(1.0, -129))), "00 00 00 00 00 00");
    EXPECT_EQ(Hex(*DoubleToReal48(std::ldexp(1.0, -128))), "01 00 00 00 00 00");
}
