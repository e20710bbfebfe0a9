/*
 * Turns positions into the fixed-column field texts and back, completes partly typed texts and
 * says why a typed text is refused. All routines share one layout: degree digits, the degree sign,
 * eight columns of minutes, then the hemisphere letter; LatLongTextFault normalises a text before
 * checking it.
 */
#include "geo/lat_long_text.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace {

constexpr char kDegree = '\xB0';
// Formatting and parsing both clamp latitude to these two limits.
constexpr double kNorthLimit = 84.0;
constexpr double kSouthLimit = -80.0;

int DegreeDigits(TLatLongField field) { return field == TLatLongField::Latitude ? 2 : 3; }

std::string FormatPart(double value, int degreeDigits, char positive, char negative) {
    // A size of 10^degreeDigits or more, or a NaN, gives asterisks: longitude 1000 writes
    // "***°**.*****W".
    if (!(std::fabs(value) < std::pow(10.0, degreeDigits)))
        return std::string(static_cast<std::size_t>(degreeDigits), '*') + kDegree + "**.*****" +
               (value >= 0 ? positive : negative);
    const double degrees = std::trunc(value);
    // trunc keeps the sign, so the minutes use the size of the fraction: -1.5 gives degrees -1 and
    // 30 minutes, "001°30.00000E".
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
    // Degrees come from columns 1..degreeDigits and minutes from the eight after the sign:
    // "50°07.25000N" reads 50 + 7.25 / 60.
    double value = LeadingNumber(Slice(text, 1, degreeDigits)) + LeadingNumber(Slice(text, degreeDigits + 2, 8)) / 60.0;
    const std::size_t letter = degreeDigits + 10;
    // Only the negative letter flips the sign; any other letter, or a text too short to hold one,
    // stays positive.
    if (text.size() >= letter && Upper(text[letter - 1]) == negative) value = -value;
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
    // A point is looked for only after the degree sign; with no sign the whole body is searched.
    const std::size_t minutesFrom = degree == std::string::npos ? 0 : degree + 1;
    if (body.find('.', minutesFrom) == std::string::npos) body += '.';
    body += "000000000000";
    // Cutting to degreeDigits + 9 leaves 11 columns for a latitude and 12 for a longitude before
    // the letter.
    body.resize(static_cast<std::size_t>(DegreeDigits(field)) + 9);
    return body + letter;
}

std::string LatLongTypingAid(std::string_view text, TLatLongField field) {
    const std::size_t degrees = static_cast<std::size_t>(DegreeDigits(field));
    std::string shown(text);
    // Sizes count bytes, the degree sign being one: latitude "50" becomes "50°" and "50°07"
    // becomes "50°07.".
    if (shown.size() == degrees) shown += kDegree;
    else if (shown.size() == degrees + 3) shown += '.';
    return shown;
}

namespace {

// Leading blanks, then at least one digit; with `point`, at most one point among the digits.
bool Digits(std::string_view slice, bool point) {
    std::size_t i = slice.find_first_not_of(' ');
    // An empty or all-blank slice fails, as does a later blank, a sign or a second point.
    if (i == std::string_view::npos) return false;
    bool digit = false, pointSeen = false;
    for (; i < slice.size(); ++i) {
        if (IsDigit(slice[i]))
            digit = true;
        else if (point && slice[i] == '.' && !pointSeen)
            pointSeen = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

std::string LatLongTextFault(std::string_view text, TLatLongField field, bool onGlobe) {
    const bool lat = field == TLatLongField::Latitude;
    // An empty field is the zero position (whose longitude text stands in columns of its own).
    if (text.empty() || text == NormaliseLatLongText("", field)) return {};
    const std::string full = NormaliseLatLongText(text, field);
    const std::size_t degrees = static_cast<std::size_t>(DegreeDigits(field));
    const char letter = full.size() == degrees + 10 ? Upper(full.back()) : 0;
    // A one-digit degree fails here: "5°07.25N" fills to "5°07.250000N", whose first two columns
    // "5°" are not digits.
    const bool columns = full.size() == degrees + 10 && Digits(Slice(full, 1, degrees), false) &&
                         full[degrees] == kDegree && Digits(Slice(full, degrees + 2, 8), true) &&
                         (lat ? letter == 'N' || letter == 'S' : letter == 'W' || letter == 'E');
    if (!columns)
        return lat ? "Invalid Latitude " + std::string(text) + " - type dd\xB0mm.mmmmm and N or S"
                   : "Invalid Longitude " + std::string(text) + " - type ddd\xB0mm.mmmmm and W or E";
    // The size is tested, so past 180 either way is refused, minutes included: "180°30.00000W"
    // reads 180.5.
    if (!lat && onGlobe && std::fabs(ParsePart(full, degrees, 'E')) > 180)
        return "Longitude " + std::string(text) + " is beyond 180\xB0 - type at most 180\xB0" "00.00000";
    return {};
}
