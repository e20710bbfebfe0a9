// Text templates: plain text with "@" codes replaced by current values from the store.
// The log expander makes text log lines, remarks and waypoint upload lines; the NMEA
// expander makes output sentences, with their checksums and its final character pass.
#pragma once

#include <string>
#include <string_view>

#include "base/short_field.h"

std::string ExpandLogTemplate(std::string_view templ);
std::string ExpandNmeaTemplate(std::string_view templ);

// The exclusive-or of text's characters from the 1-based position start to its end, and
// as text: "*" and two upper-case hex digits.
unsigned char NmeaChecksumValue(std::string_view text, int start);
std::string NmeaChecksum(std::string_view text, int start);
