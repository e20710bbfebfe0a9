// A route file (".rte", or the DOS ".prn" when the first byte is odd; followed by a hole of
// gigabytes when its second bit is set): read into the route, saved as a route file; what was
// saved reads back and saves the same, and the reader takes no more of a file than the 40
// lines of a route at their longest, the line it gives up on and one block of read-ahead.
#include <filesystem>

#include "base/line_reader.h"
#include "fuzz_support.h"
#include "waypoints/routes.h"
#include "waypoints/waypoint_line.h"
#include "state/store.h"

namespace {

constexpr std::uint64_t kReadAhead = TLineReader::kReadBytes;
constexpr std::uint64_t kHoleBytes = std::uint64_t{2} << 30;

std::string ReadAndWrite(const std::string& home, const std::string& name, std::string_view bytes, bool hole) {
    FreshHome();
    const std::string file = home + "/routes/" + name;
    PutFile(file, bytes);
    if (hole) std::filesystem::resize_file(file, bytes.size() + kHoleBytes);
    const std::uint64_t before = BytesRead();
    ReadRouteFile(file);
    Require(BytesRead() - before <= WaypointLinesBytes(kMaxRouteWP) + kReadAhead, "the route reader read past its bound");
    Require(WriteRouteFile(home + "/routes/written.rte"), "the route could not be written");
    return FileText(home + "/routes/written.rte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::uint8_t flags = in.Take<std::uint8_t>();
    const std::string name = (flags & 1) ? "fuzz.prn" : "fuzz.rte";
    const std::string once = ReadAndWrite(home, name, in.Rest(), (flags & 2) != 0);
    RequireSame("route file", once, ReadAndWrite(home, "again.rte", once, false));
    return 0;
}
