// A chart configuration file: read as the chart loads, its position shown in the read-outs,
// then written as the view leaves it; what was written reads back and writes the same. The
// same file followed by a gigabyte of hole is read no further than its value lines.
#include <filesystem>

#include "base/files.h"
#include "charts/chart_config.h"
#include "charts/value_lines.h"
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

// The input without the end of its last line, so that the line runs on into the hole.
void ReadHuge(const std::string& home, std::string_view bytes) {
    FreshHome();
    const std::string file = home + "/charts/fuzz.cfg";
    bytes = bytes.substr(0, bytes.find_last_not_of("\r\n") + 1);
    PutFile(file, bytes);
    std::filesystem::resize_file(file, bytes.size() + (std::uintmax_t{1} << 30));
    const std::uint64_t before = BytesRead();
    ReadChartConfig(home + "/charts/fuzz.cht");
    Require(BytesRead() - before <= kValueFileReadBound, "the chart configuration was read past its value lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadHuge(home, input);
    const std::string once = ReadAndWrite(home, input);
    if (once.empty()) return 0;
    RequireSame("chart configuration", once, ReadAndWrite(home, once));
    return 0;
}
