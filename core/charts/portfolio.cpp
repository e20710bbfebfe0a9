#include "charts/portfolio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "charts/chart_config.h"
#include "base/file_names.h"
#include "geo/range_bearing.h"
#include "state/store.h"

namespace fs = std::filesystem;

namespace {

bool IsConfigFileName(const std::string& name) {
    // Hidden files (a replace in progress leaves one) are not charts.
    return name.size() > 4 && name[0] != '.' && UpperCase(name.substr(name.size() - 4)) == ".CFG";
}

double DistanceNm(double lat, double lon) {
    return FlatDistanceNm({Store.PresentLat, Store.PresentLong}, {lat, lon}, Store.CosLat);
}

}  // namespace

bool IsPortfolioChart(const std::string& chartName) { return UpperCase(chartName) == "PORTFOLIO"; }

void ScanPortfolio() {
    Store.PortfolioCount = 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Store.ChartDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsConfigFileName(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (Store.PortfolioCount == kMaxPortfolio) break;
        if (name == "redur.cfg" || UpperCase(name) == "PORTFOLIO.CFG") continue;
        // The entry keeps at most 40 characters of its name, and is read under that name.
        // Only its first three lines are read: a huge file costs the scan no more than a
        // small one, and the files after it are read as ever.
        ShortString<40> kept = name;
        TChartRef ref;
        if (!ReadChartRef(Store.ChartDir + kept.str(), ref)) continue;
        ++Store.PortfolioCount;
        Store.PortfolioName[Store.PortfolioCount] = kept;
        Store.PortfolioPos[Store.PortfolioCount] = ref;
    }
}

std::string NearestChart() {
    int best = 0;
    double bestDist = IsPortfolioChart(Store.ChartName) ? 99999.0 : DistanceNm(Store.ChartRefLat, Store.ChartRefLong);
    for (int i = 1; i <= Store.PortfolioCount; ++i) {
        double d = DistanceNm(Store.PortfolioPos[i].Lat, Store.PortfolioPos[i].Long);
        if (d <= bestDist) {
            best = i;
            bestDist = d;
        }
    }
    if (best == 0) return Store.ChartName;
    std::string name = Store.PortfolioName[best].str();
    return name.substr(0, name.find('.'));
}

std::string PortfolioLookup(bool scan) {
    if (!scan) return NearestChart();
    ScanPortfolio();
    return {};
}
