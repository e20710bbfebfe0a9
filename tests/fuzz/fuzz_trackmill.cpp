// Trackmill's conversion of a MapSource export: each line converted as a track point and
// as a waypoint, and the whole input converted both ways, a line at a time, to the bytes
// that its lines give one by one. A waypoint line it writes is one the navigation program
// reads back at the position the export gave. The conversion never reads more than its
// lines: the same input followed by a hole of 2 GB is given up at its first overlong line.
#include <cmath>
#include <filesystem>

#include "base/line_reader.h"
#include "base/files.h"
#include "fuzz_support.h"
#include "trackmill.h"
#include "waypoints/waypoint_line.h"

namespace {

// One read of the line reader beyond what it needed: the most it may take past a line.
constexpr std::uint64_t kOneRead = TLineReader::kReadBytes;

double Signed(const TLineCoord& c, char negative) {
    const double deg = c.Degrees + c.Minutes / 60.0;
    return c.Letter == negative ? -deg : deg;
}

void CheckWaypointLine(const std::string& line) {
    const std::string out = ConvertWaypointLine(line);
    if (out.empty()) return;
    const auto pos = ParseMapSourcePosition(GetTabField(line, 4));
    Require(pos.has_value(), "a waypoint was converted from a position that does not read");
    Require(out.size() == 57, "a converted waypoint line is not 57 columns wide");
    const TWaypointLine back = ParseWaypointLine(out, TWaypointLayout::Standard);
    Require(!back.FormatError, "a converted waypoint line does not read back");
    // The line keeps five decimals of the minutes.
    const double tolerance = 1e-5 / 60 + 1e-9;
    Require(std::fabs(back.Pos.Lat - Signed(pos->Lat, 'S')) <= tolerance &&
                std::fabs(back.Pos.Long - Signed(pos->Long, 'E')) <= tolerance,
            "a converted waypoint line reads back at another position");
}

// The number of the first line longer than an export line can be, 0 when there is none.
int FirstOverlongLine(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > kLongestExportLine) return static_cast<int>(i) + 1;
    return 0;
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

// Converts and gives the bytes the files layer read meanwhile.
std::uint64_t ConvertCounted(const std::string& in, const std::string& out, TConversionType type, TConversionResult& r) {
    const std::uint64_t before = BytesRead();
    r = ConvertFile(in, out, type);
    return BytesRead() - before;
}

void CheckConversion(const std::string& home, std::string_view input, TConversionType type) {
    const std::string in = home + "/export.txt", out = home + "/converted";
    const std::vector<std::string> lines = SplitLines(input);
    PutFile(in, input);
    PutFile(out, "the old output");
    TConversionResult r;
    std::uint64_t read = ConvertCounted(in, out, type, r);
    Require(read <= input.size(), "the conversion read more than the export holds");
    if (const int overlong = FirstOverlongLine(lines)) {
        Require(!r.Ok && r.Error == TooLongLineText(overlong), "an overlong line did not stop the conversion");
        Require(FileText(out) == "the old output", "a conversion that stopped replaced the output");
    } else {
        int counter = 0;
        const std::string expected = OutputOfLines(lines, type, counter);
        Require(r.Ok && r.Counter == counter, "the conversion differs from its lines'");
        RequireSame("the output", FileText(out), expected);
    }

    // The same export followed by a hole of 2 GB: its NUL bytes make a line no export holds.
    std::filesystem::resize_file(in, std::uint64_t{2} << 30);
    read = ConvertCounted(in, out, type, r);
    Require(read <= input.size() + kLongestExportLine + 2 + kOneRead, "a huge export was read past its bound");
    const int overlong = FirstOverlongLine(SplitLines(std::string(input) + std::string(kLongestExportLine + 1, '\0')));
    Require(!r.Ok && r.Error == TooLongLineText(overlong), "a huge export was not given up at its overlong line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SplitLines(input)) CheckWaypointLine(line);
    CheckConversion(home, input, TConversionType::Track);
    CheckConversion(home, input, TConversionType::Waypoint);
    return 0;
}
