// A slice of a name field for showing: waypoint names and identifiers without their padding.
#pragma once

#include <string>
#include <string_view>

// Characters start..start+count-1 (1-based, as far as they exist) of the first 33
// characters of s, without trailing blanks and "@" characters.
std::string ShortField(std::string_view s, int start, int count);
