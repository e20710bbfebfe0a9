/*
 * Splits paths at the last "/" or "\"; a bare name is taken to have one leading character to drop.
 */
#include "base/file_names.h"

#include "base/text.h"

namespace {
std::string NamePart(const std::string& s) {
    auto pos = s.find_last_of("/\\");
    if (pos != std::string::npos) return s.substr(pos + 1);
    return s.empty() ? std::string() : s.substr(1);
}
}  // namespace

std::string PathOf(const std::string& s) {
    auto pos = s.find_last_of("/\\");
    if (pos != std::string::npos) return s.substr(0, pos + 1);
    return s.substr(0, 1);
}

std::string BaseNameOf(const std::string& s) {
    std::string n = NamePart(s);
    // "\DATA\LOG.2.AIS" gives base "LOG" and extension "2.AIS", both split at the first dot.
    return n.substr(0, n.find('.'));
}

std::string ExtOf(const std::string& s) {
    std::string n = NamePart(s);
    auto dot = n.find('.');
    return dot == std::string::npos ? std::string() : n.substr(dot + 1);
}

std::string UpperCase(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}
