// A chart configuration file: read as the chart loads, its position shown in the read-outs,
// then written as the view leaves it; what was written reads back and writes the same.
#include "charts/chart_config.h"
#include "fuzz_support.h"
#include "state/store.h"

namespace {

// The file written, or empty when the file was refused.
std::string ReadAndWrite(const std::string& home, std::string_view bytes) {
    FreshHome();
    PutFile(home + "/charts/fuzz.cfg", bytes);
    if (ReadChartConfig(home + "/charts/fuzz.cht") != TChartConfigResult::Read) return {};
    ShowEveryReadout(Store.PresentLat, Store.PresentLong);
    Require(WriteChartConfig(home + "/charts/fuzz.cht"), "the chart configuration could not be written");
    return FileText(home + "/charts/fuzz.cfg");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    const std::string once = ReadAndWrite(home, std::string_view(reinterpret_cast<const char*>(data), size));
    if (once.empty()) return 0;
    RequireSame("chart configuration", once, ReadAndWrite(home, once));
    return 0;
}
