// The text of one AIS target as the target data window shows it, line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// An AIS text field as it is shown: trailing blanks and "@" padding dropped, at most
// `maxChars` characters.
std::string AISFieldText(std::string_view field, std::size_t maxChars);

// The lines of target `index` (1-based), with its age and the "Date:" row taken at `now`
// (days since 30 December 1899). Range and bearing are measured from the navigation origin
// to the newest track point and leave the route alone. Empty outside 1..AISTargetCount.
std::vector<std::string> FormatAISTargetInfo(int index, double now);
