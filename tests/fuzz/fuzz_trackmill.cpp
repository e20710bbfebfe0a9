// Trackmill's conversion of a MapSource export: each line converted as a track point and
// as a waypoint, and the whole input converted both ways. A waypoint line it writes is one
// the navigation program reads back at the position the export gave.
#include <cmath>

#include "base/files.h"
#include "fuzz_support.h"
#include "trackmill.h"
#include "waypoints/waypoint_line.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    int counter = 1;
    for (const std::string& line : SplitLines(input)) {
        if (!ConvertTrackLine(line, counter).empty()) ++counter;
        CheckWaypointLine(line);
    }
    PutFile(home + "/export.txt", input);
    const TConversionResult track = ConvertFile(home + "/export.txt", home + "/track.txg", TConversionType::Track);
    Require(track.Ok && track.Counter == counter, "the track conversion differs from its lines'");
    ConvertFile(home + "/export.txt", home + "/waypoints.wpt", TConversionType::Waypoint);
    return 0;
}
