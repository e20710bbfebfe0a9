/*
 * Pins down the helpers in base/numbers.h by exact results: ties to even in Round and RoundInt,
 * conversions that clamp to the int64 range, ties away from zero in FormatReal, the fixed
 * 23-character exponent form, strict parsing, and where FormatGeneral switches to an exponent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numbers>

#include "base/numbers.h"

// 2.5000001 is no tie, so it goes up to 3; Trunc drops the fraction toward zero, so -2.9 gives -2.
TEST(Numbers, RoundGoesToTheEvenNeighbourOnATie) {
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.5000001), 3);
    EXPECT_EQ(Trunc(-2.9), -2);
}

TEST(Numbers, RoundIntTiesToEvenAsRoundDoes) {
    // -3.5 lies between -4 and -3 and goes to -4, the even one.
    EXPECT_EQ(RoundInt(2.5), 2);
    EXPECT_EQ(RoundInt(-3.5), -4);
    EXPECT_EQ(RoundInt(99.6), 100);
}

// The two ways of turning degrees into radians round differently in the last bit (at 3
// degrees, for one), and the stored values and drawn pixels were made with each in its
// place: neither may become the other.
TEST(Numbers, DegreesAndRadiansKeepTheirOrderOfRounding) {
    // The checks use exact equality, so each right-hand side must round in the same order as the
    // helper does, not merely come close.
    constexpr double pi = std::numbers::pi;
    constexpr long double piL = std::numbers::pi_v<long double>;
    for (int deg : {3, 6, 12, 19, 23, 45, 90, 180, 270}) {
        const double x = deg;
        // kRadPerDeg is pi/180 taken once, while Radians multiplies by pi before dividing by 180;
        // the last check below shows they part at 3 degrees.
        EXPECT_EQ(x * kRadPerDeg, x * (pi / 180.0)) << deg;
        EXPECT_EQ(Radians(x), x * pi / 180.0) << deg;
        EXPECT_EQ(Radians(deg), x * pi / 180.0) << deg;  // an int argument is taken as a double
        EXPECT_EQ(Radians<long double>(x), piL * x / 180) << deg;
        EXPECT_EQ(Degrees<long double>(Radians<long double>(x)), 180 * Radians<long double>(x) / piL) << deg;
        EXPECT_EQ(Radians(x) * kDegPerRad, Radians(x) * (180.0 / pi)) << deg;
    }
    EXPECT_NE(Radians(3.0), 3.0 * kRadPerDeg);
}

TEST(Numbers, RoundAndTruncAreDefinedForEveryDouble) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x; std::int64_t round, trunc; };
    // Near 2^63 doubles lie 1024 apart, so 9223372036854774784 is 2^63 - 1024 and fits exactly;
    // -7.5 rounds to the even -8 but truncates to -7.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {1e28, kMax, kMax},
        {-1e28, kMin, kMin},
        {inf, kMax, kMax},
        {-inf, kMin, kMin},
        {9223372036854775808.0, kMax, kMax},     // 2^63, the first value past the range
        {-9223372036854775808.0, kMin, kMin},    // -2^63 itself fits
        {9223372036854774784.0, 9223372036854774784, 9223372036854774784},  // the largest double below 2^63
        {-7.5, -8, -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.x), c.round) << c.x;
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
    }
}

TEST(Numbers, FormatRealRoundsTiesAwayFromZeroAndPads) {
    struct Case { double x; int w, d; const char* text; };
    // Rounding works on the stored double: 2.675, 1.005 and 9.995 sit just below their ties and
    // round down, while 0.125 is exact and goes away from zero; the width only pads, so 123456.8
    // overflows 3 uncut, and -0.001 loses its sign at zero.
    const Case cases[] = {
        {0.125, 0, 2, "0.13"},  {-0.125, 0, 2, "-0.13"}, {2.5, 0, 0, "3"},      {2.675, 0, 2, "2.67"},
        {1.005, 7, 2, "   1.00"}, {9.995, 0, 2, "9.99"}, {9.9951, 6, 2, " 10.00"}, {0.0, 5, 1, "  0.0"},
        {-0.001, 0, 2, "0.00"}, {123456.789, 3, 1, "123456.8"}, {0.00049, 0, 3, "0.000"}, {0.0005, 0, 3, "0.001"},
        {59.99999, 0, 2, "60.00"}, {7.0, 4, 0, "   7"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatReal(c.x, c.w, c.d), c.text) << c.x << ":" << c.w << ":" << c.d;
}

TEST(Numbers, IntegersAndZeroFill) {
    // The width pads with spaces and never cuts, so -12 at width 2 stays whole; ZeroFill turns the
    // padding spaces into zeros.
    EXPECT_EQ(FormatInt(7, 3), "  7");
    EXPECT_EQ(FormatInt(-12, 2), "-12");
    EXPECT_EQ(ZeroFill(FormatInt(7, 3)), "007");
}

TEST(Numbers, Real23ForTheTextFiles) {
    // A sign place that holds a space for positive values, 15 significant digits, then E, the
    // exponent's sign and four exponent digits make 23 characters.
    EXPECT_EQ(FormatReal23(0.0), " 0.00000000000000E+0000");
    EXPECT_EQ(FormatReal23(1.0), " 1.00000000000000E+0000");
    EXPECT_EQ(FormatReal23(-50.5), "-5.05000000000000E+0001");
    EXPECT_EQ(FormatReal23(0.2), " 2.00000000000000E-0001");
    // Rounded to 15 digits, 9.999999999999999 carries into the next power of ten.
    EXPECT_EQ(FormatReal23(9.999999999999999), " 1.00000000000000E+0001");
    EXPECT_EQ(FormatReal23(1.25e-7).size(), 23u);
    double x = 0;
    EXPECT_TRUE(ParseReal(FormatReal23(-50.123456789), x));
    EXPECT_DOUBLE_EQ(x, -50.123456789);
}

TEST(Numbers, ParsingRefusesWhatIsNotANumber) {
    // Spaces around a number are allowed, and a refused parse leaves x at 0 rather than its old
    // value.
    double x = 1;
    EXPECT_TRUE(ParseReal("  12.5 ", x));
    EXPECT_EQ(x, 12.5);
    // Inf, nan and hex are refused although the C library's strtod reads them.
    for (const char* bad : {"", "  ", "12a", "inf", "nan", "0x10", "1.2.3"}) {
        EXPECT_FALSE(ParseReal(bad, x)) << bad;
        EXPECT_EQ(x, 0.0);
    }
    std::int64_t n = 5;
    EXPECT_TRUE(ParseInteger(" -42 ", n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(ParseInteger("4.2", n));
    EXPECT_FALSE(ParseInteger("-", n));
}

TEST(Numbers, GeneralFormatSwitchesToAnExponentBelowOneHundredThousandthAndFromTenToTheFifteenth) {
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {0.0, "0"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {100.0, "100"}, {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"}, {123456.789, "123456.789"},
        // the small side: 0.00001 is the last fixed value
        {0.00001, "0.00001"}, {4.4996400333e-5, "0.000044996400333"}, {9.99999999999999e-6, "9.99999999999999E-6"},
        {9.999999999999999e-6, "0.00001"}, {-4.5e-6, "-4.5E-6"}, {1.25e-10, "1.25E-10"},
        // the large side: 15 digits before the point are still fixed
        {999999999999999.0, "999999999999999"}, {1e15, "1E15"}, {-1.25e20, "-1.25E20"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.x), c.text) << c.x;
}
