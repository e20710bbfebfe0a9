#include "mapsource_export.h"

#include <utility>

#include "base/numbers.h"

namespace {

// The next word of a text of words between blanks, taken off its front; empty when none is left.
std::string_view NextWord(std::string_view& rest) {
    rest = TrimLeft(rest);
    const std::size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// Minutes as MapSource writes them, mm or mm.mmm: two digits, then decimals after a point,
// no sign and no exponent, up to 60 (an exporter that rounds 59.9996 to three decimals
// writes 60.000).
bool PlainMinutes(std::string_view text, double& minutes) {
    bool layout = text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1]) && (text.size() == 2 || text[2] == '.');
    for (std::size_t i = 3; layout && i < text.size(); ++i) layout = IsDigit(text[i]);
    return layout && ParseReal(text, minutes) && minutes <= 60;
}

// One half "N51" + "28.123"; MapSource writes the degrees without leading zeros, up to
// `digits` of them. The letter must be one of the half's two: the navigation program takes
// any letter but S or E as north or west, so a stray one would put the point elsewhere.
bool ParseHalf(std::string_view letterDegrees, std::string_view minutes, std::size_t digits, double maxDegrees,
               std::string_view letters, TMapSourceHalf& half) {
    if (letterDegrees.size() < 2 || letterDegrees.size() > digits + 1) return false;
    if (letters.find(letterDegrees[0]) == std::string_view::npos) return false;
    std::string_view degrees = letterDegrees.substr(1);
    if (!AllDigits(degrees) || !PlainMinutes(minutes, half.Minutes)) return false;
    half.Letter = letterDegrees[0];
    half.Degrees = Number(degrees);
    if (half.Degrees + half.Minutes / 60 > maxDegrees) return false;
    half.MinutesText = std::string(minutes);
    return true;
}

bool IsDay(int day, int month, bool leap) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The parts of a text between its separators, as many as `parts` holds; false when it has
// more or fewer, or one that is not all digits.
template <std::size_t N>
bool DigitParts(std::string_view text, char separator, std::string_view (&parts)[N], std::size_t& count) {
    count = 0;
    for (std::size_t from = 0;;) {
        const std::size_t to = text.find(separator, from);
        if (count == N) return false;
        parts[count++] = text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
        if (!AllDigits(parts[count - 1])) return false;
        if (to == std::string_view::npos) return true;
        from = to + 1;
    }
}

bool ReadDate(std::string_view text, TPointTime& t) {
    const std::size_t sep = text.find_first_of("/.-");
    if (sep == std::string_view::npos) return false;
    std::string_view parts[3];
    std::size_t count = 0;
    if (!DigitParts(text, text[sep], parts, count) || count != 3) return false;
    const bool yearFirst = parts[0].size() == 4;
    const std::string_view year = yearFirst ? parts[0] : parts[2];
    const std::string_view day = yearFirst ? parts[2] : parts[0];  // or the month, for a slash date
    if ((year.size() != 2 && year.size() != 4) || day.size() > 2 || parts[1].size() > 2) return false;
    // Two-digit years are those of the 2000s.
    const int y = Number(year) + (year.size() == 2 ? 2000 : 0);
    t.Year = y % 100;
    t.Leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    t.First = Number(day);
    t.Middle = Number(parts[1]);
    t.Slash = text[sep] == '/' && !yearFirst;
    return IsDay(t.First, t.Middle, t.Leap) || (t.Slash && IsDay(t.Middle, t.First, t.Leap));
}

bool ReadTime(std::string_view text, std::string_view marker, TPointTime& t) {
    std::string_view parts[3];
    std::size_t count = 0;
    if (!DigitParts(text, ':', parts, count) || count < 2 || parts[0].size() > 2) return false;
    for (std::size_t i = 1; i < count; ++i)
        if (parts[i].size() != 2) return false;
    int h = Number(parts[0]);
    t.Minute = Number(parts[1]);
    t.Second = count == 3 ? Number(parts[2]) : 0;
    if (t.Minute > 59 || t.Second > 59 || h > 23) return false;
    // 12 AM is midnight and 12 PM noon; exporters that write the 24-hour hour with the
    // marker (00:00:01 AM, 15:02:47 PM) are taken at their hour.
    if (SameIgnoringCase(marker, "am")) {
        if (h > 12) return false;
        if (h == 12) h = 0;
    } else if (SameIgnoringCase(marker, "pm")) {
        if (h == 0) return false;
        if (h < 12) h += 12;
    }
    t.Hour = h;
    return true;
}

bool IsMarker(std::string_view word) { return SameIgnoringCase(word, "am") || SameIgnoringCase(word, "pm"); }

// The field without the time zone MapSource writes after the time, "(UTC-7)" or
// "(UTC+05:30)": the last word, in parentheses.
std::string_view WithoutZone(std::string_view field) {
    field = TrimRight(field);
    const std::size_t open = field.rfind('(');
    if (field.empty() || field.back() != ')' || open == std::string_view::npos ||
        field.find(' ', open) != std::string_view::npos)
        return field;
    return field.substr(0, open);
}

bool IsSeparatorAt(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c != ',' && c != '.' && c != ' ' && c != '\xA0') return false;
    if (i == 0 || !IsDigit(s[i - 1]) || s.size() < i + 4) return false;
    return IsDigit(s[i + 1]) && IsDigit(s[i + 2]) && IsDigit(s[i + 3]) && (i + 4 == s.size() || !IsDigit(s[i + 4]));
}

}  // namespace

std::optional<TMapSourcePosition> ParseMapSourcePosition(std::string_view field) {
    std::string_view rest = field;
    const std::string_view latDegrees = NextWord(rest), latMinutes = NextWord(rest);
    const std::string_view longDegrees = NextWord(rest), longMinutes = NextWord(rest);
    TMapSourcePosition p;
    if (!TrimLeft(rest).empty() || !ParseHalf(latDegrees, latMinutes, 2, 90, "NS", p.Lat) ||
        !ParseHalf(longDegrees, longMinutes, 3, 180, "EW", p.Long))
        return std::nullopt;
    return p;
}

TPointTime ReadPointTime(std::string_view field) {
    TPointTime t;
    std::string_view rest = WithoutZone(field), date, time, marker;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
        if (w.find(':') != std::string_view::npos) {
            if (!time.empty()) return t;
            time = w;
            // A marker written onto the time: 3:02:47PM.
            if (time.size() > 2 && IsMarker(time.substr(time.size() - 2))) {
                marker = time.substr(time.size() - 2);
                time.remove_suffix(2);
            } else {
                std::string_view after = rest;
                if (std::string_view next = NextWord(after); IsMarker(next)) {
                    marker = next;
                    rest = after;
                }
            }
        } else {
            if (!date.empty()) return t;
            date = w;
        }
    }
    t.Read = !date.empty() && !time.empty() && ReadDate(date, t) && ReadTime(time, marker, t);
    return t;
}

bool ShowsMonthFirst(const TPointTime& t) { return t.Read && t.Slash && t.Middle > 12; }

std::optional<TTimeTexts> TimeTexts(const TPointTime& t, bool monthFirst) {
    if (!t.Read) return std::nullopt;
    const bool swap = monthFirst && t.Slash;
    const int day = swap ? t.Middle : t.First, month = swap ? t.First : t.Middle;
    if (!IsDay(day, month, t.Leap)) return std::nullopt;
    auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
    return TTimeTexts{two(t.Hour) + ":" + two(t.Minute) + ":" + two(t.Second),
                      two(day) + "/" + two(month) + "/" + two(t.Year)};
}

std::string AltitudeWithoutSeparators(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
        if (!IsSeparatorAt(field, i)) out += field[i];
    return out;
}

bool IsWGS84(std::string_view datum) {
    std::string letters;
    for (char c : datum)
        if (c != ' ') letters += Lower(c);
    // A Datum line without a name says no more than no Datum line.
    return letters.empty() || letters == "wgs84";
}

TRecordKind RecordKindOf(std::string_view line) {
    const std::string_view word = FieldOf(line, 0, '\t');
    if (word == "Trackpoint") return TRecordKind::Trackpoint;
    if (word == "Waypoint") return TRecordKind::Waypoint;
    if (word == "Header") return TRecordKind::Header;
    if (word == "Datum") return TRecordKind::Datum;
    return TRecordKind::Other;
}

TPointColumns DefaultColumns(TRecordKind point) {
    TPointColumns c;
    if (point == TRecordKind::Trackpoint) {
        c.Position = 1;
        c.Time = 2;
        c.Altitude = 3;
    } else {
        c.Name = 1;
        c.Description = 2;
        c.Position = 4;
    }
    return c;
}

std::optional<TPointColumns> HeaderColumns(std::string_view line) {
    if (RecordKindOf(line) != TRecordKind::Header) return std::nullopt;
    TPointColumns c;
    const std::pair<const char*, int TPointColumns::*> names[] = {
        {"Name", &TPointColumns::Name},         {"Description", &TPointColumns::Description},
        {"Position", &TPointColumns::Position}, {"Time", &TPointColumns::Time},
        {"Altitude", &TPointColumns::Altitude},
    };
    // One walk along the line: a line of 64 KB of TABs is no header, but it is read at once.
    int n = 0;
    for (std::size_t from = 0;; ++n) {
        const std::size_t to = line.find('\t', from);
        const std::string_view title = Trim(line.substr(from, to == std::string_view::npos ? to : to - from));
        if (n > 0)
            for (const auto& [name, column] : names)
                if (c.*column == 0 && SameIgnoringCase(title, name)) c.*column = n;
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    if (c.Position == 0) return std::nullopt;
    return c;
}

bool TMapSourceExport::Open(const std::string& path, TRecordKind points) {
    columns_ = DefaultColumns(points);
    lineNumber_ = 0;
    return lines_.Open(path);
}

bool TMapSourceExport::Next() {
    if (!lines_.Next(line_, kLongestExportLine, kLongestExportLine)) return false;
    // A text editor that saved the export again may have put a byte-order mark before it.
    if (++lineNumber_ == 1 && line_.starts_with("\xEF\xBB\xBF")) line_.erase(0, 3);
    kind_ = RecordKindOf(line_);
    if (kind_ == TRecordKind::Header)
        if (auto named = HeaderColumns(line_)) columns_ = *named;
    return true;
}

std::string_view TMapSourceExport::PointField(int TPointColumns::* column) const {
    const int n = columns_.*column;
    return n > 0 ? Field(n) : std::string_view();
}
