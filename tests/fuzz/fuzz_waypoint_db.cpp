// A chart's waypoint database (".wpt", or the DOS ".WPS" when the first byte is odd):
// loaded beside its chart, saved in its own layout; what was saved loads and saves the same.
#include "fuzz_support.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"

namespace {

std::string LoadAndSave(const std::string& home, TWaypointLayout layout, std::string_view bytes) {
    FreshHome();
    const std::string file = home + "/charts/fuzz" + (layout == TWaypointLayout::Standard ? ".wpt" : ".WPS");
    PutFile(file, bytes);
    LoadWaypointDatabase("fuzz");
    Require(SaveWaypointDatabaseFile(home + "/written", layout), "the waypoint database could not be written");
    return FileText(home + "/written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const TWaypointLayout layout = (in.Take<std::uint8_t>() & 1) ? TWaypointLayout::DOS : TWaypointLayout::Standard;
    const std::string once = LoadAndSave(home, layout, in.Rest());
    RequireSame("waypoint database", once, LoadAndSave(home, layout, once));
    return 0;
}
