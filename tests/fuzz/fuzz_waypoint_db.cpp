// A chart's waypoint database (".wpt", or the DOS ".WPS" when the first byte is odd; followed
// by a hole of gigabytes when its second bit is set): loaded beside its chart, saved in its
// own layout; what was saved loads and saves the same, and the reader takes no more of a
// file than the 600 lines of a full database at their longest, the line it gives up on and
// one block of read-ahead.
#include <filesystem>

#include "base/line_reader.h"
#include "fuzz_support.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"

namespace {

constexpr std::uint64_t kReadAhead = TLineReader::kReadBytes;
constexpr std::uint64_t kHoleBytes = std::uint64_t{2} << 30;

std::string LoadAndSave(const std::string& home, TWaypointLayout layout, std::string_view bytes, bool hole) {
    FreshHome();
    const std::string file = home + "/charts/fuzz" + (layout == TWaypointLayout::Standard ? ".wpt" : ".WPS");
    PutFile(file, bytes);
    if (hole) std::filesystem::resize_file(file, bytes.size() + kHoleBytes);
    const std::uint64_t before = BytesRead();
    LoadWaypointDatabase("fuzz");
    Require(BytesRead() - before <= WaypointLinesBytes(kMaxWPDB) + kReadAhead,
            "the waypoint database reader read past its bound");
    Require(SaveWaypointDatabaseFile(home + "/written", layout), "the waypoint database could not be written");
    return FileText(home + "/written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::uint8_t flags = in.Take<std::uint8_t>();
    const TWaypointLayout layout = (flags & 1) ? TWaypointLayout::DOS : TWaypointLayout::Standard;
    const std::string once = LoadAndSave(home, layout, in.Rest(), (flags & 2) != 0);
    RequireSame("waypoint database", once, LoadAndSave(home, layout, once, false));
    return 0;
}
