#include "base/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/text.h"

namespace {

// A whole-valued double as a 64-bit integer, saturating outside its range; NaN gives 0.
std::int64_t ToInt64(double whole) {
    // -2^63 is exactly representable; 2^63 is the first value above the range.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(whole)) return 0;
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (whole < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t Round(double x) { return ToInt64(std::nearbyint(x)); }

std::int64_t Trunc(double x) { return ToInt64(std::trunc(x)); }

int RoundInt(double x) { return static_cast<int>(Round(x)); }

namespace {

// The value as 18 significant decimal digits (the precision the program's number
// conversion worked in) and the power of ten of the first digit.
struct Decimal {
    bool Negative = false;
    std::string Digits;  // 18 digits, the first non-zero unless the value is zero
    int Exp10 = 0;       // value = 0.d1d2... * 10^(Exp10 + 1)
};

Decimal ToDecimal(double x) {
    Decimal dec;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", x);
    const char* p = buf;
    if (*p == '-') { dec.Negative = true; ++p; }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') dec.Digits.push_back(*p);
    if (*p == 'e') dec.Exp10 = std::atoi(p + 1);
    return dec;
}

// Keeps the first `keep` digits (may be 0 or negative), rounding a half away from zero.
// Returns the kept digits; `carry` tells whether rounding added a leading digit.
std::string RoundDigits(const std::string& digits, int keep, bool& carry) {
    carry = false;
    if (keep < 0) return std::string();
    if (keep >= static_cast<int>(digits.size()))
        return digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '9') { kept[static_cast<std::size_t>(i)] = '0'; continue; }
            ++kept[static_cast<std::size_t>(i)];
            break;
        }
        if (i < 0) { kept.insert(kept.begin(), '1'); carry = true; }
    }
    return kept;
}

std::string PadLeft(std::string s, int w) {
    if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

}  // namespace

std::string FormatReal(double x, int w, int d) {
    if (d < 0) d = 0;
    if (std::isnan(x)) return PadLeft("Nan", w);
    if (std::isinf(x)) return PadLeft(x > 0 ? "+Inf" : "-Inf", w);
    Decimal dec = ToDecimal(x);
    std::string intPart, fracPart;
    if (x == 0.0) {
        intPart = "0";
        fracPart.assign(static_cast<std::size_t>(d), '0');
    } else {
        // The value times 10^d as a digit string, rounded at its last digit.
        bool carry = false;
        std::string scaled = RoundDigits(dec.Digits, dec.Exp10 + 1 + d, carry);
        if (scaled.empty()) scaled.push_back('0');
        if (static_cast<int>(scaled.size()) < d + 1)
            scaled.insert(0, static_cast<std::size_t>(d + 1) - scaled.size(), '0');
        intPart = scaled.substr(0, scaled.size() - static_cast<std::size_t>(d));
        fracPart = scaled.substr(scaled.size() - static_cast<std::size_t>(d));
    }
    bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                   fracPart.find_first_not_of('0') == std::string::npos;
    std::string s = (dec.Negative && !allZero) ? "-" : "";
    s += intPart;
    if (d > 0) {
        s += '.';
        s += fracPart;
    }
    return PadLeft(s, w);
}

std::string FormatGeneral(double x) {
    if (!std::isfinite(x)) return FormatReal(x, 0, 0);
    if (x == 0.0) return "0";
    constexpr int kDigits = 15;
    Decimal dec = ToDecimal(x);
    bool carry = false;
    std::string digits = RoundDigits(dec.Digits, kDigits, carry);
    int exp = dec.Exp10;
    if (carry) { ++exp; digits.pop_back(); }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string s = dec.Negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exp < -5 || exp >= kDigits) {
        s += digits[0];
        if (n > 1) s += "." + digits.substr(1);
        return s + "E" + std::to_string(exp);
    }
    if (exp < 0) return s + "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    if (n <= exp + 1) return s + digits + std::string(static_cast<std::size_t>(exp + 1 - n), '0');
    return s + digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." + digits.substr(static_cast<std::size_t>(exp + 1));
}

std::string FormatInt(std::int64_t n, int w) { return PadLeft(std::to_string(n), w); }

std::string ZeroFill(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '0';
    return s;
}

std::string FormatReal23(double x) {
    if (!std::isfinite(x)) return FormatReal(x, 23, 0);
    std::string out = std::signbit(x) && x != 0.0 ? "-" : " ";
    if (x == 0.0) return out + "0.00000000000000E+0000";
    Decimal dec = ToDecimal(x);
    bool carry = false;
    std::string kept = RoundDigits(dec.Digits, 15, carry);
    int exp = dec.Exp10;
    if (carry) { ++exp; kept.pop_back(); }
    out += kept[0];
    out += '.';
    out.append(kept, 1, 14);
    out += 'E';
    out += exp < 0 ? "-" : "+";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", exp < 0 ? -exp : exp);
    return out + buf;
}

namespace {
// Blanks and TABs before a number, and a line end left after it, are no part of it.
std::string_view Unpadded(std::string_view t) { return TrimRight(TrimLeft(t, " \t"), " \t\r\n"); }
}  // namespace

bool ParseReal(std::string_view text, double& x) {
    x = 0;
    std::string_view t = Unpadded(text);
    if (t.empty()) return false;
    // from_chars also takes inf and nan, which the program's files never hold; and unlike
    // strtod it reads a point whatever locale the windows set up.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    if (t.front() == '+') {
        t.remove_prefix(1);
        if (t.empty() || t.front() == '-') return false;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
    x = v;
    return true;
}

bool ParseInteger(std::string_view text, std::int64_t& n) {
    n = 0;
    std::string t(Unpadded(text));
    if (t.empty()) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
    errno = 0;
    long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    n = v;
    return true;
}

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    auto digitAt = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    auto takeDigits = [&](std::string& out) {
        while (digitAt(i)) out.push_back(text[i++]);
    };
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    std::string whole, fraction;
    takeDigits(whole);
    if (i < text.size() && text[i] == '.') {
        ++i;
        takeDigits(fraction);
    }
    if (whole.empty() && fraction.empty()) return 0;
    number += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    // An exponent counts only with a digit after it: "15E" is 15 and its letter ends the reading.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t sign = i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+') ? 1 : 0;
        if (digitAt(i + 1 + sign)) {
            number += 'e';
            if (sign && text[i + 1] == '-') number += '-';
            i += 1 + sign;
            takeDigits(number);
        }
    }
    double v = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    return ec == std::errc() && std::isfinite(v) ? v : 0;
}
