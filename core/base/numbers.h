// Number rules shared by every part of the program: rounding and the fixed text forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Nearest integer, a tie going to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
// Defined for every double: values beyond the 64-bit range saturate at its ends, NaN gives
// 0. The readers refuse such values first; this is only the last guard.
std::int64_t Round(double x);
// Drops the fraction; saturates and treats NaN as Round does.
std::int64_t Trunc(double x);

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
