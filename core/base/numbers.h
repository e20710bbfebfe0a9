// Number rules shared by every part of the program: rounding and the fixed text forms.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <type_traits>

// Nearest integer, a tie going to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
// Defined for every double: values beyond the 64-bit range saturate at its ends, NaN gives
// 0. The readers refuse such values first; this is only the last guard.
std::int64_t Round(double x);
// Drops the fraction; saturates and treats NaN as Round does.
std::int64_t Trunc(double x);
// Round for a pixel or a count that the caller knows to lie in the int range.
int RoundInt(double x);

// Degrees and radians. x * kRadPerDeg and Radians(x) are rounded in different orders and
// can differ in the last bit; each result keeps the form it has always been computed in.
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// x * pi / 180 and x * 180 / pi, in that order; in double unless another type is named.
template <std::floating_point T = double>
constexpr T Radians(std::type_identity_t<T> degrees) {
    return degrees * std::numbers::pi_v<T> / 180;
}
template <std::floating_point T = double>
constexpr T Degrees(std::type_identity_t<T> radians) {
    return radians * 180 / std::numbers::pi_v<T>;
}
// The cosine of a latitude as the charts' east-west scale has always been taken: the angle
// as x * 2 * pi / 360, a rounding order of its own.
inline double CosOfLatitude(double degrees) { return std::cos(degrees * 2 * std::numbers::pi / 360); }

// An AIS target not heard for this long is old (in days: 15 minutes, as the program has
// always written it).
inline constexpr double kAISTimeout15 = 0.010417;

// A real "formatted w.d": d decimals, a tie rounded away from zero on the decimal value,
// right-aligned in at least w characters.
std::string FormatReal(double x, int w, int d);
// A real in the general format of up to 15 significant digits, trailing zeros dropped: in
// fixed form while the rounded value is at least 0.00001 and below 10^15 in size, otherwise
// as a mantissa and a power of ten ("4.5E-6", "1.25E15").
std::string FormatGeneral(double x);
// An integer "formatted w": right-aligned in at least w characters.
std::string FormatInt(std::int64_t n, int w);
// A zero-filled text: every blank turned into "0".
std::string ZeroFill(std::string s);

// The 23-character real of the positional text files: " 1.23456789012345E+0002".
std::string FormatReal23(double x);
// Reads a real as the text files hold it (blanks around it allowed). False when the
// text is not a number; x is then 0.
bool ParseReal(std::string_view text, double& x);
// Reads a whole number the same way (a sign and digits, blanks around them).
bool ParseInteger(std::string_view text, std::int64_t& n);

// The number at the start of a text, as the position and size fields are read: blanks
// before it are allowed, reading stops at the first character that cannot continue the
// number and the value read so far counts; 0 when no digit could be read.
double LeadingNumber(std::string_view text);
