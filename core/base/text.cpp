/*
 * Implements the ASCII-only text helpers. The trimming and field functions return views into the
 * caller's text, which are valid only while that text lives.
 */
#include "base/text.h"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!IsDigit(c)) return false;
    // An empty text holds no digit, so it does not count as all digits.
    return !s.empty();
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view TrimLeft(std::string_view s, std::string_view chars) {
    const std::size_t first = s.find_first_not_of(chars);
    // A text made only of trimmed characters gives an empty view.
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view TrimRight(std::string_view s, std::string_view chars) {
    const std::size_t last = s.find_last_not_of(chars);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string_view Trim(std::string_view s, std::string_view chars) { return TrimRight(TrimLeft(s, chars), chars); }

// Skips n separators from the left. For the line "a,b,,c", n = 2 gives the empty field between the
// two commas, and n = 4 gives empty because the line has only three separators.
std::string_view FieldOf(std::string_view line, int n, char separator) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const std::size_t end = line.find(separator, start);
    // The last field runs to the end of the line, so a trailing separator yields an empty final
    // field.
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Copies the field, so the result outlives the line.
std::string GetTabField(std::string_view line, int n) { return std::string(FieldOf(line, n, '\t')); }

std::string_view CommaField(std::string_view line, int n) { return FieldOf(line, n, ','); }
