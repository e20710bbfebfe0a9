/*
 * Converts between code page 1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 to 0xFF have the
 * same code points in both, so only 0x80 to 0x9F go through the table kHigh, in both directions. A
 * byte the table leaves undefined passes through as the control code point of the same value, so
 * it survives a round trip.
 */
#include "base/cp1252.h"

#include <cstdint>

namespace {
// 0x80..0x9F; 0 marks the five bytes that code page 1252 leaves undefined.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Standard UTF-8 encoding in one to four bytes, chosen by the size of c: 0xE9 becomes C3 A9.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace

std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char b : s) {
        char32_t c = b;
        if (b >= 0x80 && b <= 0x9F) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : b;
        PutUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int len;
        if (b < 0x80) { c = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else { out.push_back('?'); ++i; continue; }
        // A sequence cut short by the end of the text gives one "?" and ends the conversion.
        if (i + static_cast<std::size_t>(len) > s.size()) { out.push_back('?'); break; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        // On a bad continuation byte only the lead byte is skipped; the bytes after it are read
        // again, and each continuation byte among them gives its own "?".
        if (!ok) { out.push_back('?'); ++i; continue; }
        i += static_cast<std::size_t>(len);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { out.push_back(static_cast<char>(c)); continue; }
        char mapped = '?';
        // The table is searched for the decoded code point; the c != 0 test keeps the undefined
        // entries from matching.
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == c && c != 0) { mapped = static_cast<char>(0x80 + k); break; }
        // Undefined bytes round-trip as the C1 control they were read as.
        if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) mapped = static_cast<char>(c);
        out.push_back(mapped);
    }
    return out;
}
