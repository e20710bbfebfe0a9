// Trackmill's conversion of a MapSource export, each line alone and the whole input both
// ways. What must hold of any input:
// - a waypoint line it writes is a 57-column line that the navigation program reads back at
//   the export's position, a track line one of the text log's lines at that position;
// - an export in another datum than WGS 84 is refused and the old output left as it was;
//   one without a point line (a line whose whole record word is the type's) leaves the old
//   output as it was, or writes the empty output where there was none; otherwise the output
//   is the track's date and template lines and data lines numbered from 000001, each point
//   line either written or counted as passed over, each written without date and time counted;
// - a track line keeps the export's altitude without its thousands separators, and its eight
//   fields where the altitude holds no other comma; a time zone after a point's time changes
//   nothing, nor does a byte-order mark before the export;
// - an export without Header lines, whose slash dates can all be read day first, gives the
//   lines that its lines give one by one (each export is tried so, its Header lines left out);
// - columns are found by their Header: the fields of every Header and point line reordered
//   alike, under a Header that names the default places so reordered, give the same output;
// - the conversion reads its lines twice at most: the same input followed by a hole of 2 GB
//   is given up at its first overlong line.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "base/line_reader.h"
#include "base/files.h"
#include "fuzz_support.h"
#include "trackmill.h"
#include "waypoints/waypoint_line.h"

namespace {

// One read of the line reader beyond what it needed: the most it may take past a line.
constexpr std::uint64_t kOneRead = TLineReader::kReadBytes;
// The fields of a line that the reordered export turns round; the default columns of both
// conversions stand among them.
constexpr std::size_t kReordered = 5;
const char* const kOldOutput = "the old output";
const std::string_view kByteOrderMark = "\xEF\xBB\xBF";

double Signed(const TLineCoord& c, char negative) {
    const double deg = c.Degrees + c.Minutes / 60.0;
    return c.Letter == negative ? -deg : deg;
}

bool Digits(std::string_view s) { return AllDigits(s); }

int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// "dd.ddddd" or "dd.ddd" minutes below 60, as a number; empty when it is not.
std::optional<double> MinutesOf(std::string_view text, std::size_t decimals) {
    if (text.size() != 3 + decimals || text[2] != '.' || !Digits(text.substr(0, 2)) || !Digits(text.substr(3)))
        return std::nullopt;
    const double m = Number(text.substr(0, 2)) + Number(text.substr(3)) / std::pow(10.0, decimals);
    if (m >= 60) return std::nullopt;
    return m;
}

// Degrees of `digits` digits and minutes, within `limit` degrees; empty when not.
std::optional<double> CoordOf(std::string_view degrees, std::string_view minutes, std::size_t decimals, int limit) {
    auto m = MinutesOf(minutes, decimals);
    if (!Digits(degrees) || !m) return std::nullopt;
    const double v = Number(degrees) + *m / 60;
    if (v > limit) return std::nullopt;
    return v;
}

// A waypoint line as Trackmill writes it: name columns, symbol 00, and both halves with
// their minutes of five decimals below 60, read back by the navigation program's reader.
TWaypointLine CheckWaypointOutput(const std::string& out) {
    Require(out.size() == kWaypointLineColumns, "a converted waypoint line is not 57 columns wide");
    Require(out.substr(24, 5) == "00   ", "a converted waypoint line has no symbol 00");
    const std::string_view o = out;
    Require(o[30] == ' ' && CoordOf(o.substr(31, 2), o.substr(34, 8), 5, 90) && o[33] == '.' &&
                o.substr(42, 2) == "  " && CoordOf(o.substr(45, 3), o.substr(49, 8), 5, 180) && o[48] == '.',
            "a converted waypoint line's position is out of its columns");
    const TWaypointLine back = ParseWaypointLine(out, TWaypointLayout::Standard);
    Require(!back.FormatError, "a converted waypoint line does not read back");
    return back;
}

// Rounding to `decimals` of the minutes moves a position by half a unit of the last one at most.
bool Near(double back, double exported, int decimals) {
    return std::fabs(back - exported) <= 0.5 * std::pow(10.0, -decimals) / 60 + 1e-11;
}

void CheckWaypointLine(const std::string& line) {
    const std::string out = ConvertWaypointLine(line);
    if (out.empty()) return;
    const auto pos = ParseMapSourcePosition(GetTabField(line, 4));
    Require(pos.has_value(), "a waypoint was converted from a position that does not read");
    const TWaypointLine back = CheckWaypointOutput(out);
    std::string name = (GetTabField(line, 1) + " " + GetTabField(line, 2)).substr(0, 24);
    name.resize(24, ' ');
    Require(out.substr(0, 24) == name, "a converted waypoint line does not hold the name and description");
    Require(Near(back.Pos.Lat, Signed(pos->Lat, 'S'), 5) && Near(back.Pos.Long, Signed(pos->Long, 'E'), 5),
            "a converted waypoint line reads back at another position");
}

// A data line of the track output: number, time, latitude ddmm.mmm and its letter,
// longitude dddmm.mmm and its letter, altitude, date. The letters and the altitude are the
// export's, whatever they hold; the rest is read by its layout.
struct TTrackData {
    int Number = 0;
    std::string Time, Altitude, Date;
    double Lat = 0, Long = 0;
    char LatLetter = 0, LongLetter = 0;
};

bool ValidTime(std::string_view t) {
    return t.size() == 8 && t[2] == ':' && t[5] == ':' && Digits(t.substr(0, 2)) && Digits(t.substr(3, 2)) &&
           Digits(t.substr(6, 2)) && Number(t.substr(0, 2)) <= 23 && Number(t.substr(3, 2)) <= 59 &&
           Number(t.substr(6, 2)) <= 59;
}

bool ValidDate(std::string_view d) {
    if (d.size() != 8 || d[2] != '/' || d[5] != '/' || !Digits(d.substr(0, 2)) || !Digits(d.substr(3, 2)) ||
        !Digits(d.substr(6, 2)))
        return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int day = Number(d.substr(0, 2)), month = Number(d.substr(3, 2)), year = Number(d.substr(6, 2));
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    // 29 February only in a leap year; of two-digit years, only those divisible by 4 can be.
    return !(month == 2 && day == 29 && year % 4 != 0);
}

TTrackData CheckTrackOutput(const std::string& out) {
    TTrackData d;
    const std::string_view o = out;
    Require(o.size() >= 7 && Digits(o.substr(0, 6)) && o[6] == ',', "a track line does not start with its number");
    d.Number = Number(o.substr(0, 6));
    const std::size_t timeEnd = o.find(',', 7);
    Require(timeEnd != std::string_view::npos, "a track line ends after its time");
    d.Time = o.substr(7, timeEnd - 7);
    // "ddmm.mmm,L,dddmm.mmm,L,"
    const std::string_view pos = o.substr(timeEnd + 1, 23);
    Require(pos.size() == 23 && pos[8] == ',' && pos[10] == ',' && pos[20] == ',' && pos[22] == ',',
            "a track line's position is out of its fields");
    auto lat = CoordOf(pos.substr(0, 2), pos.substr(2, 6), 3, 90);
    auto lon = CoordOf(pos.substr(11, 3), pos.substr(14, 6), 3, 180);
    Require(lat && lon, "a track line's position is not degrees and minutes of three decimals below 60");
    d.Lat = *lat;
    d.Long = *lon;
    d.LatLetter = pos[9];
    d.LongLetter = pos[21];
    const std::string_view rest = o.substr(timeEnd + 1 + 23);
    const std::size_t dateStart = rest.rfind(',');
    Require(dateStart != std::string_view::npos, "a track line has no date field");
    d.Altitude = rest.substr(0, dateStart);
    d.Date = rest.substr(dateStart + 1);
    Require(d.Time.empty() ? d.Date.empty() : !d.Date.empty(), "a track line has a time without a date or so");
    Require(d.Time.empty() || ValidTime(d.Time), "a track line's time is no hh:mm:ss");
    Require(d.Date.empty() || ValidDate(d.Date), "a track line's date is no dd/mm/yy");
    return d;
}

// The altitude as the track line must hold it: the field without the ",", ".", blank or
// no-break blank that stands between a digit and a group of exactly three digits.
std::string WithoutThousands(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool separator = std::string_view(",. \xA0").find(field[i]) != std::string_view::npos;
        const std::string_view group = field.substr(i + 1, 4);
        const bool betweenGroups = i > 0 && IsDigit(field[i - 1]) && group.size() >= 3 && Digits(group.substr(0, 3)) &&
                                   (group.size() == 3 || !IsDigit(group[3]));
        if (!(separator && betweenGroups)) out += field[i];
    }
    return out;
}

// The line with " (UTC+05:30)" after its time field, as MapSource writes the zone; empty for a
// line without a time field or whose time field ends in ")" already.
std::string WithZone(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        const std::size_t to = line.find('\t', from);
        fields.push_back(line.substr(from, to == std::string::npos ? to : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    if (fields.size() < 3 || TrimRight(fields[2]).ends_with(")")) return {};
    fields[2] += " (UTC+05:30)";
    std::string out = fields[0];
    for (std::size_t n = 1; n < fields.size(); ++n) out += "\t" + fields[n];
    return out;
}

void CheckTrackLine(const std::string& line) {
    const std::string out = ConvertTrackLine(line, 1);
    if (const std::string zoned = WithZone(line); !zoned.empty())
        RequireSame("the line with a time zone after its time", ConvertTrackLine(zoned, 1), out);
    if (out.empty()) return;
    const auto pos = ParseMapSourcePosition(GetTabField(line, 1));
    Require(pos.has_value(), "a track point was converted from a position that does not read");
    const TTrackData d = CheckTrackOutput(out);
    Require(d.Number == 1, "a track line does not carry its number");
    Require(d.LatLetter == pos->Lat.Letter && d.LongLetter == pos->Long.Letter,
            "a track line does not keep the export's hemisphere letters");
    Require(Near(d.Lat, pos->Lat.Degrees + pos->Lat.Minutes / 60, 3) &&
                Near(d.Long, pos->Long.Degrees + pos->Long.Minutes / 60, 3),
            "a track line is at another position than its point");
    const std::string altitude = GetTabField(line, 3);
    Require(d.Altitude == WithoutThousands(altitude), "a track line does not keep the export's altitude");
    if (WithoutThousands(altitude).find(',') == std::string::npos)
        Require(std::count(out.begin(), out.end(), ',') == 7, "a track line does not keep its eight fields");
}

// A name with its blanks left out and its capitals made small: how "WGS 84" is told apart
// from "wgs84", and a Header's titles from each other.
std::string Folded(std::string_view name) {
    std::string letters;
    for (char c : name)
        if (c != ' ') letters += Lower(c);
    return letters;
}
bool IsWGS84Name(std::string_view name) {
    // A Datum line that names nothing says no more than none.
    return Folded(name).empty() || Folded(name) == "wgs84";
}
// The error with which a conversion of these lines stops: at the first overlong line, or
// at a Datum line that names another datum. Empty when it runs through. markBytes: the
// byte-order mark before the first line, which counts to its length.
std::optional<std::string> StopOf(const std::vector<std::string>& lines, std::size_t markBytes = 0) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() + (i == 0 ? markBytes : 0) > kLongestExportLine) return TooLongLineText(static_cast<int>(i) + 1);
        if (GetTabField(lines[i], 0) != "Datum") continue;
        std::string name = GetTabField(lines[i], 1);
        const std::size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
        if (!IsWGS84Name(name)) return OtherDatumText(name);
    }
    return std::nullopt;
}

// The output the lines give one by one, and the counter after them.
std::string OutputOfLines(const std::vector<std::string>& lines, TConversionType type, int& counter) {
    std::string out = type == TConversionType::Track ? TextLines({kTrackDateLine, kTrackTemplateLine}) : "";
    counter = 1;
    for (const std::string& line : lines) {
        const std::string converted =
            type == TConversionType::Track ? ConvertTrackLine(line, counter) : ConvertWaypointLine(line);
        if (converted.empty()) continue;
        out += TextLine(converted);
        ++counter;
    }
    return out;
}

bool StartsHeader(std::string_view line) { return line.starts_with("Header"); }

// The point lines of a type: those whose record word, the text before the first TAB, is the
// type's whole.
long PointLines(const std::vector<std::string>& lines, TConversionType type) {
    const std::string word = type == TConversionType::Track ? "Trackpoint" : "Waypoint";
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.substr(0, l.find('\t')) == word; });
}

// The lines of an export as the conversion reads them: a byte-order mark before the first
// is no part of it.
std::vector<std::string> ExportLines(std::string_view input) {
    if (input.starts_with(kByteOrderMark)) input.remove_prefix(kByteOrderMark.size());
    return SplitLines(input);
}

// A slash between digits that could stand for a month first: "/13/" and up. Any such run
// in a point line counts, wherever it stands.
bool MayBeMonthFirst(std::string_view line) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != '/') continue;
        std::size_t end = i + 1;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
        if (end == i + 1 || end >= line.size() || line[end] != '/') continue;
        if (end - i - 1 > 2 || Number(line.substr(i + 1, end - i - 1)) > 12) return true;
    }
    return false;
}

// The whole output against what must hold of it, whatever the export's columns and dates.
void CheckOutput(const std::vector<std::string>& lines, TConversionType type, const TConversionResult& r,
                 const std::string& output) {
    const std::vector<std::string> outLines = SplitLines(output);
    Require(output == TextLines(outLines), "the output's lines do not end in CR LF");
    const std::size_t heads = type == TConversionType::Track ? 2 : 0;
    Require(outLines.size() >= heads, "the track output lacks its date and template lines");
    if (type == TConversionType::Track)
        Require(outLines[0] == kTrackDateLine && outLines[1] == kTrackTemplateLine,
                "the track output does not start with its date and template lines");
    const std::size_t data = outLines.size() - heads;
    Require(r.Counter == static_cast<int>(data) + 1, "the counter is not one more than the lines written");
    const std::size_t listed = heads + std::min<std::size_t>(data, kListedLines);
    Require(r.Listed == std::vector<std::string>(outLines.begin(), outLines.begin() + listed),
            "the list is not the output's first lines");
    const auto points = PointLines(lines, type);
    Require(static_cast<long>(data) + r.Unreadable == points, "point lines were lost without being counted");
    Require(r.NoPoints == (points == 0), "an export without point lines was not told so, or one with them was");
    int withoutTime = 0;
    for (std::size_t i = heads; i < outLines.size(); ++i) {
        if (type == TConversionType::Waypoint) {
            CheckWaypointOutput(outLines[i]);
            continue;
        }
        const TTrackData d = CheckTrackOutput(outLines[i]);
        Require(d.Number == static_cast<int>(i - heads) + 1, "the track lines are not numbered one after another");
        if (d.Time.empty()) ++withoutTime;
    }
    Require(r.NoTime == withoutTime, "the points written without a time are not the points counted so");
}

// The export without its Header lines, whose slash dates can all be read day first, converts
// to the lines that its lines give one by one.
void CheckLineByLine(const std::string& in, const std::string& out, const std::vector<std::string>& lines,
                     TConversionType type) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (StartsHeader(line)) continue;
        if (type == TConversionType::Track && IsPointLine(line, type) && MayBeMonthFirst(line)) return;
        kept.push_back(line);
    }
    // A mark that a Header line hid would come first: the conversion passes it over.
    if (StopOf(kept) || (!kept.empty() && kept[0].starts_with(kByteOrderMark))) return;
    PutFile(in, TextLines(kept));
    PutFile(out, kOldOutput);
    const TConversionResult r = ConvertFile(in, out, type);
    int counter = 0;
    const std::string expected = PointLines(kept, type) == 0 ? std::string(kOldOutput) : OutputOfLines(kept, type, counter);
    if (PointLines(kept, type) == 0) counter = 1;
    Require(r.Ok && r.Counter == counter, "the conversion's count differs from its lines'");
    RequireSame("the output of the export without its Header lines", FileText(out), expected);
}

// The export with fields 1 to 5 of every Header and point line turned round, under a first
// Header that names the default columns where they then stand. Empty where the reordering
// could change what is read: a line that would grow too long, or a Header that names a
// column twice (the first of them counts, and the reordering changes which is first).
std::optional<std::string> Reordered(const std::vector<std::string>& lines, TConversionType type) {
    const std::string defaults = type == TConversionType::Track ? "Header\tPosition\tTime\tAltitude"
                                                                : "Header\tName\tDescription\tType\tPosition";
    for (const std::string& line : lines)
        if (line.size() + kReordered > kLongestExportLine) return std::nullopt;
    auto turned = [](const std::string& line) {
        std::vector<std::string> fields;
        for (int n = 0; n <= static_cast<int>(kReordered); ++n) fields.push_back(GetTabField(line, n));
        std::string out = fields[0];
        for (std::size_t n = kReordered; n >= 1; --n) out += "\t" + fields[n];
        // The fields after the turned ones, as they stood.
        std::size_t at = 0;
        for (std::size_t n = 0; n <= kReordered && at != std::string::npos; ++n) {
            at = line.find('\t', at);
            if (at != std::string::npos) ++at;
        }
        if (at != std::string::npos) out += "\t" + line.substr(at);
        return out;
    };
    std::string text = TextLine(turned(defaults));
    for (const std::string& line : lines) {
        if (StartsHeader(line)) {
            std::set<std::string> titles;
            for (std::size_t n = 1; n <= kReordered; ++n) {
                const std::string t = Folded(GetTabField(line, static_cast<int>(n)));
                if (!t.empty() && !titles.insert(t).second) return std::nullopt;
            }
        }
        text += TextLine(StartsHeader(line) || IsPointLine(line, type) ? turned(line) : line);
    }
    return text;
}

// Converts and gives the bytes the files layer read meanwhile.
std::uint64_t ConvertCounted(const std::string& in, const std::string& out, TConversionType type, TConversionResult& r) {
    const std::uint64_t before = BytesRead();
    r = ConvertFile(in, out, type);
    return BytesRead() - before;
}

void CheckConversion(const std::string& home, std::string_view input, TConversionType type) {
    const std::string in = home + "/export.txt", out = home + "/converted";
    const std::vector<std::string> lines = ExportLines(input);
    PutFile(in, input);
    PutFile(out, kOldOutput);
    TConversionResult r;
    std::uint64_t read = ConvertCounted(in, out, type, r);
    Require(read <= 2 * input.size(), "the conversion read more than the export holds, twice");
    const std::string output = FileText(out);
    const std::size_t mark = input.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    if (auto stop = StopOf(lines, mark)) {
        Require(!r.Ok && r.Error == *stop, "an overlong line or another datum did not stop the conversion");
        Require(output == kOldOutput, "a conversion that stopped replaced the output");
    } else if (PointLines(lines, type) == 0) {
        Require(r.Ok && r.NoPoints && r.OutputKept && output == kOldOutput,
                "an export without point lines replaced the output that was there");
        std::filesystem::remove(out);
        const TConversionResult none = ConvertFile(in, out, type);
        Require(none.Ok && none.NoPoints && !none.OutputKept &&
                    FileText(out) == (type == TConversionType::Track ? TextLines({kTrackDateLine, kTrackTemplateLine}) : ""),
                "an export without point lines did not write the empty output where there was none");
        PutFile(out, output);
    } else {
        Require(r.Ok, "a conversion that had to run through failed");
        CheckOutput(lines, type, r, output);
    }

    // Another export that must convert as this one does, over the same old output.
    auto convertsAlike = [&](const std::string& text, const std::string& what) {
        PutFile(in, text);
        PutFile(out, kOldOutput);
        const TConversionResult again = ConvertFile(in, out, type);
        Require(again.Ok == r.Ok && again.Error == r.Error && again.Counter == r.Counter &&
                    again.Unreadable == r.Unreadable && again.NoTime == r.NoTime && again.Listed == r.Listed &&
                    again.NoPoints == r.NoPoints && again.OutputKept == r.OutputKept,
                "the export " + what + " converts otherwise");
        RequireSame("the output of the export " + what, FileText(out), output);
    };
    // A byte-order mark before the export changes nothing (where the first line stays short
    // enough with it).
    if (!input.starts_with(kByteOrderMark) && (lines.empty() || lines[0].size() + 3 <= kLongestExportLine))
        convertsAlike(std::string(kByteOrderMark) + std::string(input), "with a byte-order mark");
    // The reordered export has no mark: its first line must not be the one the mark made too long.
    const bool markDecides = mark > 0 && !lines.empty() && lines[0].size() + mark + kReordered > kLongestExportLine;
    if (auto reordered = markDecides ? std::nullopt : Reordered(lines, type))
        convertsAlike(*reordered, "with its columns reordered under its Header");
    CheckLineByLine(in, out, lines, type);
    PutFile(in, input);
    PutFile(out, output);

    // The same export followed by a hole of 2 GB: its NUL bytes make a line no export holds.
    std::filesystem::resize_file(in, std::uint64_t{2} << 30);
    read = ConvertCounted(in, out, type, r);
    Require(read <= input.size() + kLongestExportLine + 2 + kOneRead, "a huge export was read past its bound");
    const auto stop = StopOf(ExportLines(std::string(input) + std::string(kLongestExportLine + 1, '\0')), mark);
    Require(stop && !r.Ok && r.Error == *stop, "a huge export was not given up at its overlong line");
    Require(FileText(out) == output, "a huge export that was given up replaced the output");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SplitLines(input)) {
        CheckWaypointLine(line);
        CheckTrackLine(line);
    }
    CheckConversion(home, input, TConversionType::Track);
    CheckConversion(home, input, TConversionType::Waypoint);
    return 0;
}
