#include "trackmill.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/line_reader.h"
#include "base/numbers.h"

const char* const kTrackDateLine = "Log Date : see data";
const char* const kTrackTemplateLine = "@f,@t,@p:3,@a,@d";

namespace {

const char* const kSettingsFile = "TKM.CFG";

std::string_view Chars(std::string_view s, std::size_t from, std::size_t to) {
    if (from > s.size()) return {};
    return s.substr(from - 1, to - from + 1);
}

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Minutes as MapSource writes them, mm or mm.mmm: two digits, then decimals after a point,
// no sign and no exponent, so that the text stands in the output's ddmm.mmm as it is.
bool PlainMinutes(std::string_view text, double& minutes) {
    bool layout = text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1]) && (text.size() == 2 || text[2] == '.');
    for (std::size_t i = 3; layout && i < text.size(); ++i) layout = IsDigit(text[i]);
    return layout && ParseReal(text, minutes) && minutes < 60;
}

// One half "N51" + "28.123"; degrees of one digit up to `digits` digits are padded with
// zeros in front (MapSource writes "N5 28.123" without a leading zero).
bool ParseHalf(std::string_view letterDegrees, std::string_view minutes, std::size_t digits, double maxDegrees,
               TLineCoord& coord, std::string& text) {
    if (letterDegrees.size() < 2 || letterDegrees.size() > digits + 1) return false;
    std::string_view degrees = letterDegrees.substr(1);
    for (char c : degrees)
        if (!IsDigit(c)) return false;
    if (!PlainMinutes(minutes, coord.Minutes)) return false;
    coord.Letter = letterDegrees[0];
    coord.Degrees = std::stod(std::string(degrees));
    if (coord.Degrees + coord.Minutes / 60 > maxDegrees) return false;
    text = std::string(digits - degrees.size(), '0') + std::string(degrees) + std::string(minutes);
    return true;
}

// The date and the time of a track point's date and time field. A two-digit year puts them
// in the field's fixed slices; current exports write a four-digit year, whose date is cut
// to dd/mm/yy and whose time starts after its blank, so that both give the same line.
struct TDateAndTime {
    std::string Date, Time;
};
TDateAndTime SplitDateTime(std::string_view field) {
    constexpr std::string_view kFourDigitYear = "99/99/9999 ";  // 9 stands for any digit
    bool fourDigitYear = field.size() > kFourDigitYear.size();
    for (std::size_t i = 0; fourDigitYear && i < kFourDigitYear.size(); ++i)
        fourDigitYear = kFourDigitYear[i] == '9' ? IsDigit(field[i]) : field[i] == kFourDigitYear[i];
    if (!fourDigitYear) return {std::string(Chars(field, 1, 8)), std::string(Chars(field, 10, 27))};
    return {std::string(Chars(field, 1, 6)) + std::string(Chars(field, 9, 10)), std::string(Chars(field, 12, 29))};
}

std::string SystemErrorText() {
    return std::strerror(errno != 0 ? errno : EIO);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string GetTabField(std::string_view line, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    std::size_t end = line.find('\t', start);
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::optional<TMapSourcePosition> ParseMapSourcePosition(std::string_view field) {
    std::vector<std::string_view> w = Words(field);
    TMapSourcePosition p;
    if (w.size() != 4 || !ParseHalf(w[0], w[1], 2, 90, p.Lat, p.LatText) ||
        !ParseHalf(w[2], w[3], 3, 180, p.Long, p.LongText))
        return std::nullopt;
    return p;
}

bool IsPointLine(std::string_view line, TConversionType type) {
    return line.starts_with(type == TConversionType::Track ? "Trackpoint" : "Waypoint");
}

std::string ConvertTrackLine(std::string_view line, int counter) {
    if (!IsPointLine(line, TConversionType::Track)) return {};
    auto pos = ParseMapSourcePosition(GetTabField(line, 1));
    if (!pos) return {};
    TDateAndTime when = SplitDateTime(GetTabField(line, 2));
    return ZeroFill(FormatInt(counter, 6)) + "," + when.Time + "," + pos->LatText + "," + pos->Lat.Letter + "," +
           pos->LongText + "," + pos->Long.Letter + "," + GetTabField(line, 3) + "," + when.Date;
}

std::string ConvertWaypointLine(std::string_view line) {
    if (!IsPointLine(line, TConversionType::Waypoint)) return {};
    auto pos = ParseMapSourcePosition(GetTabField(line, 4));
    if (!pos) return {};
    std::string name = (GetTabField(line, 1) + " " + GetTabField(line, 2)).substr(0, 24);
    name.resize(24, ' ');
    return ComposeWaypointLine(name + "00   ", pos->Lat, pos->Long, TWaypointLayout::Standard);
}

std::string UnreadablePointsText(int count) {
    return std::to_string(count) + (count == 1 ? " point" : " points") +
           " could not be read: positions must be in degrees and decimal minutes (hddd\xB0mm.mmm')";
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
    std::string line;
    int lineNumber = 0;
    while (lines.Next(line, kLongestExportLine, kLongestExportLine)) {
        ++lineNumber;
        std::string out = type == TConversionType::Track ? ConvertTrackLine(line, r.Counter) : ConvertWaypointLine(line);
        if (out.empty()) {
            if (IsPointLine(line, type)) ++r.Unreadable;
            continue;
        }
        put(out, r.Counter <= kListedLines);
        ++r.Counter;
    }
    if (lines.Failed() || lines.TooLong()) {
        r.Error = lines.TooLong() ? TooLongLineText(lineNumber + 1) : SystemErrorText();
        return r;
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
