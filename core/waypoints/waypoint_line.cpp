#include "waypoints/waypoint_line.h"

#include <cmath>

#include "base/numbers.h"

namespace {

// The minutes' width and decimals of a layout; every other column follows from them.
struct TMinutesFormat {
    int Width;
    int Decimals;
};
TMinutesFormat MinutesFormat(TWaypointLayout layout) {
    return layout == TWaypointLayout::Standard ? TMinutesFormat{8, 5} : TMinutesFormat{5, 2};
}

constexpr std::size_t kNameColumns = 29;

// Letter, degrees right-aligned in 3, ".", minutes; the blanks after the first `keep`
// characters behind the letter become "0".
std::string CoordText(const TLineCoord& c, TMinutesFormat f, std::size_t keep) {
    std::string text = FormatReal(c.Degrees, 3, 0) + "." + FormatReal(c.Minutes, f.Width, f.Decimals);
    return std::string(1, c.Letter) + text.substr(0, keep) + ZeroFill(text.substr(keep));
}

TLineCoord ToLineCoord(double value, char positive, char negative) {
    TLineCoord c;
    c.Letter = value >= 0 ? positive : negative;
    double a = std::fabs(value);
    c.Degrees = std::trunc(a);
    c.Minutes = (a - c.Degrees) * 60.0;
    return c;
}

// Characters from..to (1-based, both included) as far as the line has them.
std::string_view Slice(std::string_view line, std::size_t from, std::size_t to) {
    if (from > line.size()) return {};
    return line.substr(from - 1, to - from + 1);
}

char Column(std::string_view line, std::size_t col) { return col <= line.size() ? line[col - 1] : '\0'; }

// Degrees and minutes as one coordinate; beyond `limit` degrees it is off the globe, as
// unreadable as a slice that is not a number, and counts as 0.
double Coordinate(double degrees, double minutes, double limit, bool& formatError) {
    double v = degrees + minutes / 60.0;
    if (std::fabs(v) <= limit) return v;
    formatError = true;
    return 0;
}

// A slice as a decimal number: leading blanks, a sign, digits, a point, an exponent.
// Anything else (an empty or blank slice, trailing blanks, letters) is unreadable and counts as 0.
double SliceValue(std::string_view slice, bool& formatError) {
    double x = 0;
    if (slice.empty() || slice.back() == ' ' || slice.back() == '\t' || !ParseReal(slice, x)) {
        formatError = true;
        return 0;
    }
    return x;
}

}  // namespace

std::string ComposeWaypointLine(std::string_view nameField, const TLineCoord& lat, const TLineCoord& lon,
                                TWaypointLayout layout) {
    TMinutesFormat f = MinutesFormat(layout);
    std::string line(nameField.substr(0, kNameColumns));
    if (line.size() < kNameColumns) line.append(kNameColumns - line.size(), ' ');
    // The first degree column of the latitude keeps its blank; the longitude's does not.
    line += CoordText(lat, f, 1);
    line += "  ";
    line += CoordText(lon, f, 0);
    return line;
}

std::optional<std::string> FormatWaypointLine(std::string_view nameField, const TLatLong& pos, TWaypointLayout layout) {
    // Three degree columns and minutes below 60 hold every position on the globe, and no
    // more; a NaN fails the test too.
    if (!(std::fabs(pos.Lat) <= 90 && std::fabs(pos.Long) <= 180)) return std::nullopt;
    return ComposeWaypointLine(nameField, ToLineCoord(pos.Lat, 'N', 'S'), ToLineCoord(pos.Long, 'W', 'E'), layout);
}

TWaypointLine ParseWaypointLine(std::string_view line, TWaypointLayout layout) {
    TMinutesFormat f = MinutesFormat(layout);
    const std::size_t w = static_cast<std::size_t>(f.Width);
    const std::size_t latMinutesFrom = 35, latMinutesTo = latMinutesFrom + w - 1;
    const std::size_t lonLetter = latMinutesTo + 3;
    const std::size_t lonMinutesFrom = lonLetter + 5;

    TWaypointLine r;
    r.Name = Slice(line, 1, kNameColumns);
    bool err = false;
    double lat = Coordinate(SliceValue(Slice(line, 31, 33), err),
                            SliceValue(Slice(line, latMinutesFrom, latMinutesTo), err), 90, err);
    double lon = Coordinate(SliceValue(Slice(line, lonLetter + 1, lonLetter + 3), err),
                            SliceValue(Slice(line, lonMinutesFrom, lonMinutesFrom + w - 1), err), 180, err);
    if (Column(line, 30) == 'S') lat = -lat;
    if (Column(line, lonLetter) == 'E') lon = -lon;
    r.Pos = {lat, lon};
    r.FormatError = err;
    return r;
}
