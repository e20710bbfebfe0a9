/*
 * Writes and reads the fixed-column position texts: degree digits, the degree sign, eight columns
 * of minutes and the hemisphere letter, with latitude clamped to 80 S .. 84 N both ways.
 * NormaliseLatLongText fills short typed texts out to those columns and LatLongTypingAid adds the
 * sign and point while typing.
 */
#include "lat_long_text.h"

#include <cctype>
#include <cmath>

#include "numbers.h"

namespace {

constexpr char kDegree = '\xB0';
constexpr double kNorthLimit = 84.0;
constexpr double kSouthLimit = -80.0;

int DegreeDigits(TLatLongField field) { return field == TLatLongField::Latitude ? 2 : 3; }

std::string FormatPart(double value, int degreeDigits, char positive, char negative) {
    // The sign stays on trunc's degrees and the minutes use the size of the fraction: 50.1208333
    // writes 50 degrees and 7.25 minutes, "50°07.25000N".
    const double degrees = std::trunc(value);
    const double minutes = std::fabs(value - degrees) * 60.0;
    return ZeroFill(FormatReal(std::fabs(degrees), degreeDigits, 0) + kDegree + FormatReal(minutes, 8, 5) +
                    (value >= 0 ? positive : negative));
}

// Characters from..from+count-1 (1-based) as far as the text has them.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
    if (from > text.size()) return {};
    return text.substr(from - 1, count);
}

double ParsePart(std::string_view text, std::size_t degreeDigits, char negative) {
    // The minutes are the eight columns after the degree sign, added as a sixtieth of a degree
    // each.
    double value = LeadingNumber(Slice(text, 1, degreeDigits)) + LeadingNumber(Slice(text, degreeDigits + 2, 8)) / 60.0;
    const std::size_t letter = degreeDigits + 10;
    // Only the negative letter, in either case, makes the value negative; a text too short to have
    // a letter stays positive.
    if (text.size() >= letter && std::toupper(static_cast<unsigned char>(text[letter - 1])) == negative) value = -value;
    return value;
}

}  // namespace

TLatLongText FormatLatLong(double lat, double lon) {
    if (lat > kNorthLimit) lat = kNorthLimit;
    if (lat < kSouthLimit) lat = kSouthLimit;
    return {FormatPart(lat, 2, 'N', 'S'), FormatPart(lon, 3, 'W', 'E')};
}

TLatLong ParseLatLong(std::string_view latText, std::string_view longText) {
    double lat = ParsePart(latText, 2, 'S');
    if (lat > kNorthLimit) lat = kNorthLimit;
    if (lat < kSouthLimit) lat = kSouthLimit;
    return {lat, ParsePart(longText, 3, 'E')};
}

std::string NormaliseLatLongText(std::string_view text, TLatLongField field) {
    if (text.empty()) return field == TLatLongField::Latitude ? "00\xB0" "00.00000N" : "00\xB0" "000.00000W";
    if (text.size() >= 13) return std::string(text);
    const char letter = text.back();
    std::string body(text.substr(0, text.size() - 1));
    // The zeros must land after the minutes' point: minutes without one would otherwise
    // read as a huge number ("50°07" + zeros is 7000000 minutes).
    const std::size_t degree = body.find(kDegree);
    const std::size_t minutesFrom = degree == std::string::npos ? 0 : degree + 1;
    // A point is added only when the minutes after the degree sign have none, so the padding zeros
    // stay fractional.
    if (body.find('.', minutesFrom) == std::string::npos) body += '.';
    body += "000000000000";
    body.resize(static_cast<std::size_t>(DegreeDigits(field)) + 9);
    return body + letter;
}

std::string LatLongTypingAid(std::string_view text, TLatLongField field) {
    const std::size_t degrees = static_cast<std::size_t>(DegreeDigits(field));
    std::string shown(text);
    // After the degree digits the sign is appended; three characters later, the degrees, sign and
    // two minute digits, the point.
    if (shown.size() == degrees) shown += kDegree;
    else if (shown.size() == degrees + 3) shown += '.';
    return shown;
}
