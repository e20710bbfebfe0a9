#include "trackmill.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/replacing_file.h"

const char* const kTrackDateLine = "Log Date : see data";
const char* const kTrackTemplateLine = "@f,@t,@p:3,@a,@d";

namespace {

TRecordKind PointKind(TConversionType type) {
    return type == TConversionType::Track ? TRecordKind::Trackpoint : TRecordKind::Waypoint;
}

// n (not negative) in at least `width` digits, with leading zeros.
void AppendDigits(std::string& out, std::int64_t n, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i) out += '0';
    while (count > 0) out += digits[--count];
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
    std::int64_t units = (text[0] - '0') * 10 + (text[1] - '0'), scale = 1;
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

// The track line's ddmm.mmm or dddmm.mmm and its letter: three decimals, as its template
// line "@p:3" says.
void AppendTrackHalf(std::string& out, const TMapSourceHalf& h, int degreeDigits) {
    const TRoundedHalf r = Rounded(h, 3);
    AppendDigits(out, r.Degrees, degreeDigits);
    AppendDigits(out, r.Units / 1000, 2);
    out += '.';
    AppendDigits(out, r.Units % 1000, 3);
    out += ',';
    out += h.Letter;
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

// The track line of a point, put after what out holds; false (and nothing put) for a point
// whose position cannot be read. `timeRead` false when its date and time are left empty.
bool AppendTrackLine(std::string& out, std::string_view position, std::string_view time, std::string_view altitude,
                     int counter, bool monthFirst, bool& timeRead) {
    const auto pos = ParseMapSourcePosition(position);
    if (!pos) return false;
    const std::optional<TTimeTexts> when = TimeTexts(ReadPointTime(time), monthFirst);
    timeRead = when.has_value();
    AppendDigits(out, counter, 6);
    out += ',';
    if (when) out += when->Time;
    out += ',';
    AppendTrackHalf(out, pos->Lat, 2);
    out += ',';
    AppendTrackHalf(out, pos->Long, 3);
    out += ',';
    out += AltitudeWithoutSeparators(altitude);
    out += ',';
    if (when) out += when->Date;
    return true;
}

// The waypoint line of a point; empty for a point whose position cannot be read.
std::string WaypointLine(std::string_view name, std::string_view description, std::string_view position) {
    const auto pos = ParseMapSourcePosition(position);
    if (!pos) return {};
    std::string text = (std::string(name) + " " + std::string(description)).substr(0, 24);
    text.resize(24, ' ');
    return ComposeWaypointLine(text + "00   ", WaypointCoord(pos->Lat), WaypointCoord(pos->Long),
                               TWaypointLayout::Standard);
}

std::string SystemErrorText() { return std::strerror(errno != 0 ? errno : EIO); }

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Reads an export through, giving each point line of the kind to `point`, which says whether
// to read on. False, with the error, where the conversion stops: at another datum than WGS
// 84, a line longer than an export holds, a read error, or where `point` stopped (and said why).
template <class F>
bool ReadThrough(TMapSourceExport& in, TRecordKind kind, std::string& error, F&& point) {
    while (in.Next()) {
        if (in.Kind() == TRecordKind::Datum && !IsWGS84(in.Datum())) {
            error = OtherDatumText(in.Datum());
            return false;
        }
        if (in.Kind() == kind && !point()) return false;
    }
    if (in.TooLong() || in.Failed()) {
        error = in.TooLong() ? TooLongLineText(in.LineNumber() + 1) : SystemErrorText();
        return false;
    }
    return true;
}

}  // namespace

bool IsPointLine(std::string_view line, TConversionType type) { return RecordKindOf(line) == PointKind(type); }

std::string ConvertTrackLine(std::string_view line, int counter) {
    if (!IsPointLine(line, TConversionType::Track)) return {};
    const TPointColumns c = DefaultColumns(TRecordKind::Trackpoint);
    const std::string_view time = FieldOf(line, c.Time, '\t');
    std::string out;
    bool timeRead = false;
    if (!AppendTrackLine(out, FieldOf(line, c.Position, '\t'), time, FieldOf(line, c.Altitude, '\t'), counter,
                         ShowsMonthFirst(ReadPointTime(time)), timeRead))
        return {};
    return out;
}

std::string ConvertWaypointLine(std::string_view line) {
    if (!IsPointLine(line, TConversionType::Waypoint)) return {};
    const TPointColumns c = DefaultColumns(TRecordKind::Waypoint);
    return WaypointLine(FieldOf(line, c.Name, '\t'), FieldOf(line, c.Description, '\t'), FieldOf(line, c.Position, '\t'));
}

std::string UnreadablePointsText(int count) {
    return std::to_string(count) + (count == 1 ? " point" : " points") +
           " could not be read: positions must be in degrees and decimal minutes (hddd\xB0mm.mmm')";
}

std::string UnreadableTimesText(int count) {
    return std::to_string(count) + (count == 1 ? " point was" : " points were") +
           " written without date and time: their date or time is missing or in a layout that cannot be read";
}

std::string NoPointsText(TConversionType type, bool outputKept) {
    return std::string(type == TConversionType::Track ? "No track point" : "No waypoint") +
           " was found in the input file" + (outputKept ? ": the output file was left as it was" : "");
}

std::string ConversionWarning(const TConversionResult& r) {
    std::string text;
    auto add = [&](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    if (r.NoPoints) add(NoPointsText(r.Type, r.OutputKept));
    if (r.Unreadable > 0) add(UnreadablePointsText(r.Unreadable));
    if (r.NoTime > 0) add(UnreadableTimesText(r.NoTime));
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
    r.Type = type;
    const TRecordKind kind = PointKind(type);
    TMapSourceExport in;
    errno = 0;
    if (!in.Open(inName, kind)) {
        r.Error = SystemErrorText();
        return r;
    }
    // Creating the output would empty the input before a line of it was read.
    if (SameFile(inName, outName)) {
        r.Error = "Input and output are the same file!";
        return r;
    }

    // The first reading finds what decides the conversion before a byte is written: only the
    // whole export tells how its slash dates are to be read.
    bool monthFirst = false;
    int points = 0;
    if (!ReadThrough(in, kind, r.Error, [&] {
            ++points;
            if (kind == TRecordKind::Trackpoint && !monthFirst)
                monthFirst = ShowsMonthFirst(ReadPointTime(in.PointField(&TPointColumns::Time)));
            return true;
        }))
        return r;
    r.NoPoints = points == 0;
    // A wrong choice of type or file must not cost the user the output of an earlier conversion.
    if (r.NoPoints && PathExists(outName)) {
        r.OutputKept = true;
        r.Ok = true;
        return r;
    }

    // The second reading converts, the output written as it comes; a conversion that stops
    // half-way leaves the old output as it was.
    errno = 0;
    if (!in.Open(inName, kind)) {
        r.Error = SystemErrorText();
        return r;
    }
    TReplacingFile out;
    errno = 0;
    if (!out.Open(outName)) {
        r.Error = SystemErrorText();
        return r;
    }
    auto put = [&](std::string_view line, bool listed) {
        if (listed) r.Listed.emplace_back(line);
        if (out.Write(line) && out.Write("\r\n")) return true;
        r.Error = SystemErrorText();
        return false;
    };
    if (type == TConversionType::Track && !(put(kTrackDateLine, true) && put(kTrackTemplateLine, true))) return r;
    std::string line;
    const bool read = ReadThrough(in, kind, r.Error, [&] {
        bool timeRead = true;
        line.clear();
        if (kind == TRecordKind::Trackpoint) {
            if (!AppendTrackLine(line, in.PointField(&TPointColumns::Position), in.PointField(&TPointColumns::Time),
                                 in.PointField(&TPointColumns::Altitude), r.Counter, monthFirst, timeRead))
                line.clear();
        } else {
            line = WaypointLine(in.PointField(&TPointColumns::Name), in.PointField(&TPointColumns::Description),
                                in.PointField(&TPointColumns::Position));
        }
        if (line.empty()) {
            ++r.Unreadable;
            return true;
        }
        if (!timeRead) ++r.NoTime;
        if (!put(line, r.Counter <= kListedLines)) return false;
        ++r.Counter;
        return true;
    });
    if (!read) return r;
    errno = 0;
    if (!out.Commit()) {
        r.Error = SystemErrorText();
        return r;
    }
    r.Ok = true;
    return r;
}
