/*
 * Cuts a 1-based slice from the first 33 characters of a name field and drops the trailing
 * padding.
 */
#include "base/short_field.h"

std::string ShortField(std::string_view s, int start, int count) {
    s = s.substr(0, 33);
    if (start < 1 || count < 1 || static_cast<std::size_t>(start) > s.size()) return {};
    std::string_view slice = s.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(count));
    // A slice made only of blanks and "@" gives an empty text.
    std::size_t end = slice.find_last_not_of(" @");
    return end == std::string_view::npos ? std::string() : std::string(slice.substr(0, end + 1));
}
