// The chart portfolio: the chart configuration files of the chart folder (the parts of the
// input, one file each) scanned for their reference positions, then the nearest chart
// chosen from a present position at the front of the input. The first file is the first
// part's first line running on into a gigabyte of hole: the scan reads no file further than
// its first three lines, none of them longer than a value line can be.
#include <filesystem>

#include "base/files.h"
#include "charts/portfolio.h"
#include "charts/value_lines.h"
#include "fuzz_support.h"
#include "state/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    Store.PresentLat = in.Take<double>();
    Store.PresentLong = in.Take<double>();
    Store.CosLat = in.Take<double>();
    Store.ChartName = "world";
    const auto parts = InputParts(in.Rest(), 8);
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) PutFile(home + "/charts/chart" + std::to_string(i) + ".cfg", parts[i]);
    // The first part's first line runs on into the hole.
    const std::string_view first = std::string_view(parts[0]).substr(0, parts[0].find_first_of("\r\n"));
    PutFile(home + "/charts/chart0.cfg", first);
    std::filesystem::resize_file(home + "/charts/chart0.cfg", first.size() + (std::uintmax_t{1} << 30));
    const std::uint64_t before = BytesRead();
    ScanPortfolio();
    Require(BytesRead() - before <= parts.size() * kValueFileReadBound, "the portfolio scan read a file past its lines");
    const std::string nearest = NearestChart();
    Require(nearest == "world" || nearest.rfind("chart", 0) == 0, "the nearest chart is none of the folder's");
    return 0;
}
