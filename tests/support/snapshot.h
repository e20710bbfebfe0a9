// Values taken by name before and after a step, compared with a readable difference: what a
// dialog's round trip checks.
#pragma once

#include <map>
#include <sstream>
#include <string>

using TSnapshot = std::map<std::string, std::string>;

// A value as text, reals to every digit they hold.
template <typename T>
std::string Text(const T& v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// The values that differ, one line per name; empty when every wanted value is there as it was.
inline std::string Differences(const TSnapshot& want, const TSnapshot& got) {
    std::string out;
    for (const auto& [name, value] : want) {
        auto g = got.find(name);
        if (g == got.end() || g->second != value)
            out += name + ": want " + value + ", got " + (g == got.end() ? "(none)" : g->second) + "\n";
    }
    return out;
}
