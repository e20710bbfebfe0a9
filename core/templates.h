// Text templates: plain text with "@" codes replaced by current values from the store.
// The log expander makes text log lines, remarks and waypoint upload lines; the NMEA
// expander makes output sentences, with their checksums and its final character pass.
#pragma once

#include <string>
#include <string_view>

std::string ExpandLogTemplate(std::string_view templ);
std::string ExpandNmeaTemplate(std::string_view templ);

// Characters start..start+count-1 (1-based, as far as they exist) of the first 33 characters
// of s, without trailing blanks and "@" characters.
std::string ShortField(std::string_view s, int start, int count);

// "*" and two upper-case hex digits: the exclusive-or of text's characters from the 1-based
// position start to its end.
std::string NmeaChecksum(std::string_view text, int start);
