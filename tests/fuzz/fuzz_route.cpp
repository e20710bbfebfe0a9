// A route file (".rte", or the DOS ".prn" when the first byte is odd): read into the route,
// saved as a route file; what was saved reads back and saves the same.
#include "fuzz_support.h"
#include "waypoints/routes.h"
#include "state/store.h"

namespace {

std::string ReadAndWrite(const std::string& home, const std::string& name, std::string_view bytes) {
    FreshHome();
    PutFile(home + "/routes/" + name, bytes);
    ReadRouteFile(home + "/routes/" + name);
    Require(WriteRouteFile(home + "/routes/written.rte"), "the route could not be written");
    return FileText(home + "/routes/written.rte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string name = (in.Take<std::uint8_t>() & 1) ? "fuzz.prn" : "fuzz.rte";
    const std::string once = ReadAndWrite(home, name, in.Rest());
    RequireSame("route file", once, ReadAndWrite(home, "again.rte", once));
    return 0;
}
