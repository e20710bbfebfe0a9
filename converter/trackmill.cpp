#include "trackmill.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/files.h"
#include "base/line_reader.h"
#include "base/numbers.h"
#include "base/text.h"

const char* const kTrackDateLine = "Log Date : see data";
const char* const kTrackTemplateLine = "@f,@t,@p:3,@a,@d";

namespace {

const char* const kSettingsFile = "TKM.CFG";

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The parts of a text between its separators: "a:b:" gives "a", "b" and "".
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        std::size_t to = s.find(separator, from);
        parts.push_back(s.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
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

// A half with its minutes rounded to `decimals` places, a half up on the decimals the export
// wrote (no binary rounding in between), as a whole number of 10^-decimals minutes; minutes
// that reach 60 so carry into the degree.
struct TRoundedHalf {
    int Degrees = 0;
    std::int64_t Units = 0;
};
TRoundedHalf Rounded(const TMapSourceHalf& h, std::size_t decimals) {
    std::string_view text = h.MinutesText;
    std::string_view fraction = text.size() > 3 ? text.substr(3) : std::string_view();
    std::int64_t units = Number(text.substr(0, 2)), scale = 1;
    for (std::size_t i = 0; i < decimals; ++i) {
        units = units * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
        scale *= 10;
    }
    if (decimals < fraction.size() && fraction[decimals] >= '5') ++units;
    TRoundedHalf r{static_cast<int>(h.Degrees), units};
    if (r.Units >= 60 * scale) {
        r.Units -= 60 * scale;
        ++r.Degrees;
    }
    return r;
}

// The track line's ddmm.mmm or dddmm.mmm: three decimals, as its template line "@p:3" says.
std::string TrackCoordText(const TMapSourceHalf& h, int degreeDigits) {
    TRoundedHalf r = Rounded(h, 3);
    return ZeroFill(FormatInt(r.Degrees, degreeDigits) + FormatInt(r.Units / 1000, 2) + "." +
                    FormatInt(r.Units % 1000, 3));
}

// The waypoint line's half: minutes of five decimals, below 60.
TLineCoord WaypointCoord(const TMapSourceHalf& h) {
    TRoundedHalf r = Rounded(h, 5);
    TLineCoord c;
    c.Letter = h.Letter;
    c.Degrees = r.Degrees;
    c.Minutes = static_cast<double>(r.Units) / 100000;
    return c;
}

// A track point's date and time, as regional settings write them: a date of three numbers
// with "/", "." or "-" between them, year first when the first has four digits; a time
// h:mm or h:mm:ss, 24-hour or with AM or PM (in either case, after a blank or not). Each is
// found by its separators, in whatever place of the field.
struct TPointTime {
    bool Present = false;  // the field holds something
    bool Read = false;     // its date and time are in one of the layouts
    int Hour = 0, Minute = 0, Second = 0;
    int First = 0, Middle = 0, Year = 0;  // day and month as written, the year's last two digits
    bool Leap = false;                    // February of that year has 29 days
    bool Slash = false;                   // "/" between day and month: the export may write either first
};

bool IsDay(int day, int month, bool leap) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool ReadDate(std::string_view text, TPointTime& t) {
    std::size_t sep = text.find_first_of("/.-");
    if (sep == std::string_view::npos) return false;
    std::vector<std::string_view> parts = Split(text, text[sep]);
    if (parts.size() != 3) return false;
    for (std::string_view p : parts)
        if (!AllDigits(p)) return false;
    const bool yearFirst = parts[0].size() == 4;
    std::string_view year = yearFirst ? parts[0] : parts[2];
    std::string_view day = yearFirst ? parts[2] : parts[0];  // or the month, for a slash date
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
    std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3 || parts[0].size() > 2) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!AllDigits(parts[i]) || (i > 0 && parts[i].size() != 2)) return false;
    int h = Number(parts[0]);
    t.Minute = Number(parts[1]);
    t.Second = parts.size() == 3 ? Number(parts[2]) : 0;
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

TPointTime ReadPointTime(std::string_view field) {
    TPointTime t;
    std::vector<std::string_view> words = Words(field);
    t.Present = !words.empty();
    std::string_view date, time, marker;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view w = words[i];
        if (w.find(':') != std::string_view::npos) {
            if (!time.empty()) return t;
            time = w;
            // A marker written onto the time: 3:02:47PM.
            if (time.size() > 2 && IsMarker(time.substr(time.size() - 2))) {
                marker = time.substr(time.size() - 2);
                time.remove_suffix(2);
            } else if (i + 1 < words.size() && IsMarker(words[i + 1])) {
                marker = words[++i];
            }
        } else {
            if (!date.empty()) return t;
            date = w;
        }
    }
    t.Read = !date.empty() && !time.empty() && ReadDate(date, t) && ReadTime(time, marker, t);
    return t;
}

// A slash date that reads only month first: its middle number is no month.
bool ShowsMonthFirst(const TPointTime& t) { return t.Read && t.Slash && t.Middle > 12; }

// The time hh:mm:ss and date dd/mm/yy of the track line, the date read month first when the
// export writes so; empty when they cannot be read in that order.
struct TTimeTexts {
    std::string Time, Date;
};
std::optional<TTimeTexts> TimeTexts(const TPointTime& t, bool monthFirst) {
    if (!t.Read) return std::nullopt;
    const bool swap = monthFirst && t.Slash;
    const int day = swap ? t.Middle : t.First, month = swap ? t.First : t.Middle;
    if (!IsDay(day, month, t.Leap)) return std::nullopt;
    auto two = [](int n) { return ZeroFill(FormatInt(n, 2)); };
    return TTimeTexts{two(t.Hour) + ":" + two(t.Minute) + ":" + two(t.Second),
                      two(day) + "/" + two(month) + "/" + two(t.Year)};
}

// The fields of a point line that a conversion takes, by their number in the line (field 0
// is the record word, so 0 stands for a column the export does not have).
struct TPointColumns {
    int Name = 0, Description = 0, Position = 0, Time = 0, Altitude = 0;
};

// The places MapSource gives the columns when no Header line names them.
TPointColumns DefaultColumns(TConversionType type) {
    TPointColumns c;
    if (type == TConversionType::Track) {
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

// The columns a "Header" line names for the point lines after it. Empty for any other line,
// and for the Header of a record that has no position (Track, Route): it does not name the
// points' columns.
std::optional<TPointColumns> HeaderColumns(std::string_view line) {
    if (GetTabField(line, 0) != "Header") return std::nullopt;
    TPointColumns c;
    const std::pair<const char*, int TPointColumns::*> names[] = {
        {"Name", &TPointColumns::Name},         {"Description", &TPointColumns::Description},
        {"Position", &TPointColumns::Position}, {"Time", &TPointColumns::Time},
        {"Altitude", &TPointColumns::Altitude},
    };
    // One walk along the line: a line of 64 KB of TABs is no header, but it is read at once.
    std::vector<std::string_view> titles = Split(line, '\t');
    for (std::size_t n = 1; n < titles.size(); ++n)
        for (const auto& [name, column] : names)
            if (c.*column == 0 && SameIgnoringCase(Trim(titles[n]), name)) c.*column = static_cast<int>(n);
    if (c.Position == 0) return std::nullopt;
    return c;
}

// A point line's field in a column, empty for a column the export does not have.
std::string Field(std::string_view line, int column) { return column > 0 ? GetTabField(line, column) : std::string(); }

// A Trackpoint line's fields as the track line takes them, the date and time still as read:
// whether a slash date is month first is known only from the whole export.
struct TTrackPoint {
    std::string Position;  // "5128.123,N,00012.345,W"
    std::string Altitude;
    TPointTime When;
};

std::optional<TTrackPoint> ParseTrackpoint(std::string_view line, const TPointColumns& columns) {
    auto pos = ParseMapSourcePosition(Field(line, columns.Position));
    if (!pos) return std::nullopt;
    TTrackPoint p;
    p.Position = TrackCoordText(pos->Lat, 2) + "," + pos->Lat.Letter + "," + TrackCoordText(pos->Long, 3) + "," +
                 pos->Long.Letter;
    p.Altitude = Field(line, columns.Altitude);
    p.When = ReadPointTime(Field(line, columns.Time));
    return p;
}

// The track line of a point; `timeRead` false when its date and time had to be left empty.
std::string TrackLine(const TTrackPoint& p, int counter, bool monthFirst, bool& timeRead) {
    std::optional<TTimeTexts> when = TimeTexts(p.When, monthFirst);
    timeRead = when.has_value() || !p.When.Present;
    if (!when) when = TTimeTexts{};
    return ZeroFill(FormatInt(counter, 6)) + "," + when->Time + "," + p.Position + "," + p.Altitude + "," + when->Date;
}

std::string ParseWaypoint(std::string_view line, const TPointColumns& columns) {
    auto pos = ParseMapSourcePosition(Field(line, columns.Position));
    if (!pos) return {};
    std::string name = (Field(line, columns.Name) + " " + Field(line, columns.Description)).substr(0, 24);
    name.resize(24, ' ');
    return ComposeWaypointLine(name + "00   ", WaypointCoord(pos->Lat), WaypointCoord(pos->Long),
                               TWaypointLayout::Standard);
}

// The datum a "Datum" line names; empty for any other line.
std::optional<std::string> DatumOf(std::string_view line) {
    if (GetTabField(line, 0) != "Datum") return std::nullopt;
    return std::string(Trim(GetTabField(line, 1)));
}

bool IsWGS84(std::string_view datum) {
    std::string letters;
    for (char c : datum)
        if (c != ' ') letters += Lower(c);
    // A Datum line without a name says no more than no Datum line.
    return letters.empty() || letters == "wgs84";
}

std::string SystemErrorText() {
    return std::strerror(errno != 0 ? errno : EIO);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::optional<TMapSourcePosition> ParseMapSourcePosition(std::string_view field) {
    std::vector<std::string_view> w = Words(field);
    TMapSourcePosition p;
    if (w.size() != 4 || !ParseHalf(w[0], w[1], 2, 90, "NS", p.Lat) || !ParseHalf(w[2], w[3], 3, 180, "EW", p.Long))
        return std::nullopt;
    return p;
}

bool IsPointLine(std::string_view line, TConversionType type) {
    return line.starts_with(type == TConversionType::Track ? "Trackpoint" : "Waypoint");
}

std::string ConvertTrackLine(std::string_view line, int counter) {
    if (!IsPointLine(line, TConversionType::Track)) return {};
    auto p = ParseTrackpoint(line, DefaultColumns(TConversionType::Track));
    if (!p) return {};
    bool timeRead = false;
    return TrackLine(*p, counter, ShowsMonthFirst(p->When), timeRead);
}

std::string ConvertWaypointLine(std::string_view line) {
    if (!IsPointLine(line, TConversionType::Waypoint)) return {};
    return ParseWaypoint(line, DefaultColumns(TConversionType::Waypoint));
}

std::string UnreadablePointsText(int count) {
    return std::to_string(count) + (count == 1 ? " point" : " points") +
           " could not be read: positions must be in degrees and decimal minutes (hddd\xB0mm.mmm')";
}

std::string UnreadableTimesText(int count) {
    return std::to_string(count) + (count == 1 ? " point was" : " points were") +
           " written without date and time: their date or time is in a layout that cannot be read";
}

std::string ConversionWarning(const TConversionResult& r) {
    std::string text;
    if (r.Unreadable > 0) text = UnreadablePointsText(r.Unreadable);
    if (r.NoTime > 0) text += (text.empty() ? "" : "\n") + UnreadableTimesText(r.NoTime);
    return text;
}

std::string OtherDatumText(std::string_view datum) {
    return "The input file is in the datum " + std::string(datum) +
           ": only WGS 84 positions can be converted. Export it again with WGS 84 as the datum.";
}

std::string TooLongLineText(int lineNumber) {
    return "Line " + std::to_string(lineNumber) + " of the input file is too long for a MapSource export!";
}

TConversionResult ConvertFile(const std::string& inName, const std::string& outName, TConversionType type) {
    TConversionResult r;
    TLineReader lines;
    errno = 0;
    if (!lines.Open(inName)) {
        r.Error = SystemErrorText();
        return r;
    }
    // Creating the output would empty the input before a line of it was read.
    if (SameFile(inName, outName)) {
        r.Error = "Input and output are the same file!";
        return r;
    }
    // The output is built whole before it replaces the old one: a conversion that stops
    // half-way leaves the old output as it was.
    std::string output;
    auto put = [&](const std::string& line, bool listed) {
        output += TextLine(line);
        if (listed) r.Listed.push_back(line);
    };
    if (type == TConversionType::Track) {
        put(kTrackDateLine, true);
        put(kTrackTemplateLine, true);
    }
    TPointColumns columns = DefaultColumns(type);
    // Track points wait for the end of the export, which alone tells how its slash dates are
    // to be read; a waypoint line is written as it comes.
    std::vector<TTrackPoint> points;
    bool monthFirst = false;
    std::string line;
    int lineNumber = 0;
    while (lines.Next(line, kLongestExportLine, kLongestExportLine)) {
        ++lineNumber;
        if (auto datum = DatumOf(line); datum && !IsWGS84(*datum)) {
            r.Error = OtherDatumText(*datum);
            return r;
        }
        if (auto named = HeaderColumns(line)) columns = *named;
        if (!IsPointLine(line, type)) continue;
        if (type == TConversionType::Track) {
            if (auto p = ParseTrackpoint(line, columns)) {
                monthFirst = monthFirst || ShowsMonthFirst(p->When);
                points.push_back(std::move(*p));
                continue;
            }
        } else if (std::string out = ParseWaypoint(line, columns); !out.empty()) {
            put(out, r.Counter <= kListedLines);
            ++r.Counter;
            continue;
        }
        ++r.Unreadable;
    }
    if (lines.Failed() || lines.TooLong()) {
        r.Error = lines.TooLong() ? TooLongLineText(lineNumber + 1) : SystemErrorText();
        return r;
    }
    for (const TTrackPoint& p : points) {
        bool timeRead = false;
        put(TrackLine(p, r.Counter, monthFirst, timeRead), r.Counter <= kListedLines);
        if (!timeRead) ++r.NoTime;
        ++r.Counter;
    }
    errno = 0;
    if (!SafeReplaceFile(outName, output)) {
        r.Error = SystemErrorText();
        return r;
    }
    r.Ok = true;
    return r;
}

std::optional<TTrackmillSettings> ReadTrackmillSettings(const std::string& folder) {
    TLineReader lines;
    if (!lines.Open(FindFile(WithSlash(folder) + kSettingsFile))) return std::nullopt;
    // Lines 3 and 4 hold nothing: only the two names are read, and a short file leaves the
    // missing ones empty.
    TTrackmillSettings s;
    if (lines.Next(s.InFile, kLongestFileName, kLongestFileName))
        lines.Next(s.OutFile, kLongestFileName, kLongestFileName);
    if (lines.Failed() || lines.TooLong()) return std::nullopt;
    return s;
}

std::string WriteTrackmillSettings(const std::string& folder, const TTrackmillSettings& settings) {
    errno = 0;
    if (SafeReplaceFile(WithSlash(folder) + kSettingsFile, TextLines({settings.InFile, settings.OutFile, "", ""})))
        return {};
    return SystemErrorText();
}

std::string EnterFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return ec ? ec.message() : std::string();
}

std::string EnterFolderOf(const std::string& nameText) {
    std::size_t sep = nameText.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : EnterFolder(nameText.substr(0, sep + 1));
}
