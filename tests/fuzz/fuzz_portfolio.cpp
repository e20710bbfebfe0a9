// The chart portfolio: the chart configuration files of the chart folder (the parts of the
// input, one file each) scanned for their reference positions, then the nearest chart
// chosen from a present position at the front of the input.
#include "fuzz_support.h"
#include "charts/portfolio.h"
#include "state/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    Store.PresentLat = in.Take<double>();
    Store.PresentLong = in.Take<double>();
    Store.CosLat = in.Take<double>();
    Store.ChartName = "world";
    const auto parts = InputParts(in.Rest(), 8);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty()) PutFile(home + "/charts/chart" + std::to_string(i) + ".cfg", parts[i]);
    ScanPortfolio();
    const std::string nearest = NearestChart();
    Require(nearest == "world" || nearest.rfind("chart", 0) == 0, "the nearest chart is none of the folder's");
    return 0;
}
