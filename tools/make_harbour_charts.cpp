// Makes the sample start folder's harbour charts: a Portsmouth harbour chart with two layer
// files, its configuration and its waypoint database, and a Solent chart around it, so that
// the chart portfolio and the automatic loading of the nearest chart can be seen.
//
// The coastlines are simplified outlines drawn by hand for this sample, not survey data:
// never navigate by them.
//
// Build and run from the repository root:
//   cmake --build build/test --target make_harbour_charts
//   build/test/make_harbour_charts examples/home/charts
//
// It writes through the program's own writers (chart file, chart configuration, waypoint
// database), so the files are exactly what the program itself would save.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "charts/chart_config.h"
#include "charts/chart_files.h"
#include "base/files.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"

namespace {

// Line types: 0 coastline, 1 drying edge, 2 channel or leading line, 3 and 5 depth contours.
struct TLine {
    int Type;
    std::vector<TLatLong> Points;  // latitude north, longitude west positive
};

struct TMark {
    std::string Description;  // up to 24 characters
    const char* Symbol;       // two digits
    double Lat, Long;
};

bool WriteChart(const std::string& file, const std::vector<TLine>& lines) {
    ClearChartStore();
    int slot = 0;
    for (const TLine& line : lines) {
        (*Store.ChartStore)[++slot] = EmptyChartPoint;  // every line starts with the pen up
        for (const TLatLong& p : line.Points) (*Store.ChartStore)[++slot] = *MakeChartPoint(p.Lat, p.Long, line.Type);
    }
    Store.ChartPointCount = slot;
    return SafeReplaceFile(file, ChartFileImage(1).Bytes);
}

bool WriteConfig(const std::string& chartFile, double lat, double lon, double zoom) {
    Store.ViewLat = lat;
    Store.ViewLong = lon;
    Store.ViewScale = zoom;
    Store.ChartCfgInt = 0;
    Store.LatOffset = Store.LongOffset = 0;
    return WriteChartConfig(chartFile);
}

bool WriteMarks(const std::string& file, std::initializer_list<TMark> marks) {
    Store.WPDBCount = 0;
    for (const TMark& m : marks) {
        ++Store.WPDBCount;
        // The name field: the description in 24 columns, the symbol, no radius.
        Store.WPDBName[Store.WPDBCount] = (m.Description + std::string(24 - m.Description.size(), ' ')) + m.Symbol + "  ";
        Store.WPDB[Store.WPDBCount] = {m.Lat, m.Long};
    }
    return SaveWaypointDatabaseFile(file, TWaypointLayout::Standard);
}

// Shores both charts show, so that the harbour chart and the Solent chart agree.
const TLine kPortseaIsland = {0, {{50.838, 1.090}, {50.830, 1.098}, {50.822, 1.103}, {50.815, 1.105},
                                  {50.806, 1.107}, {50.798, 1.108}, {50.793, 1.106}, {50.7905, 1.1045},
                                  {50.787, 1.100}, {50.781, 1.090}, {50.779, 1.080}, {50.781, 1.060},
                                  {50.784, 1.045}, {50.787, 1.030}, {50.793, 1.027}, {50.805, 1.035},
                                  {50.820, 1.045}, {50.835, 1.055}, {50.840, 1.070}, {50.838, 1.090}}};
const TLine kGosport = {0, {{50.845, 1.100}, {50.848, 1.115}, {50.846, 1.130}, {50.852, 1.150}, {50.855, 1.170},
                            {50.845, 1.160}, {50.835, 1.145}, {50.825, 1.135}, {50.815, 1.130}, {50.805, 1.120},
                            {50.797, 1.115}, {50.792, 1.110}, {50.7895, 1.1085}, {50.784, 1.112}, {50.779, 1.120},
                            {50.774, 1.140}, {50.777, 1.160}, {50.783, 1.180}, {50.795, 1.200}, {50.805, 1.215},
                            {50.822, 1.250}}};
const TLine kHayling = {0, {{50.820, 1.010}, {50.805, 1.015}, {50.792, 1.020}, {50.788, 1.000}, {50.785, 0.980},
                            {50.783, 0.950}}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <charts folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = WithSlash(argv[1]);
    AllocateChartStore();
    bool ok = true;

    // Portsmouth harbour: the chart, its drying banks and channel, its depth contours.
    const std::string harbour = dir + "portsmouth.cht";
    ok = WriteChart(harbour, {kPortseaIsland, kGosport, kHayling,
                              {0, {{50.740, 1.220}, {50.730, 1.160}, {50.722, 1.120}, {50.715, 1.090}}}}) && ok;
    ok = WriteChart(dir + "portsmouth.000",
                    {{2, {{50.789, 1.1080}, {50.783, 1.1095}, {50.775, 1.1120}, {50.765, 1.1150}, {50.755, 1.1130}}},
                     {2, {{50.789, 1.1050}, {50.783, 1.1060}, {50.775, 1.1080}, {50.765, 1.1105}, {50.755, 1.1090}}},
                     {1, {{50.780, 1.098}, {50.772, 1.100}, {50.768, 1.095}, {50.776, 1.088}, {50.781, 1.090}}},
                     {1, {{50.830, 1.120}, {50.835, 1.110}, {50.838, 1.100}, {50.832, 1.095}, {50.825, 1.110},
                          {50.830, 1.120}}},
                     {1, {{50.800, 1.040}, {50.812, 1.030}, {50.825, 1.040}, {50.815, 1.050}, {50.800, 1.040}}}}) &&
         ok;
    ok = WriteChart(dir + "portsmouth.001",
                    {{3, {{50.775, 1.130}, {50.770, 1.100}, {50.772, 1.070}, {50.776, 1.040}, {50.780, 1.020}}},
                     {5, {{50.760, 1.140}, {50.755, 1.100}, {50.758, 1.060}, {50.762, 1.020}}}}) &&
         ok;
    ok = WriteConfig(harbour, 50.80, 1.11, 40) && ok;
    ok = WriteMarks(dir + "portsmouth.wpt", {{"Harbour entrance", "13", 50.7900, 1.1065},
                                             {"Round Tower", "05", 50.7907, 1.1040},
                                             {"Fort Blockhouse", "05", 50.7893, 1.1090},
                                             {"Ballast", "08", 50.7800, 1.1110},
                                             {"Boyne", "07", 50.7760, 1.1075},
                                             {"Outer Spit", "06", 50.7620, 1.1000},
                                             {"Spit Sand Fort", "29", 50.7700, 1.1000},
                                             {"Horse Sand Fort", "29", 50.7500, 1.0720},
                                             {"No Man's Land Fort", "29", 50.7400, 1.0950},
                                             {"Gilkicker Point", "05", 50.7740, 1.1400},
                                             {"Gosport marina", "24", 50.7950, 1.1150},
                                             {"Spithead anchorage", "22", 50.7650, 1.0600}}) &&
         ok;

    // The Solent: the mainland from Portsmouth to Keyhaven with Southampton Water, and the Isle of Wight.
    const std::string solent = dir + "solent.cht";
    ok = WriteChart(solent,
                    {kPortseaIsland, kGosport,
                     {0, {{50.822, 1.250}, {50.845, 1.300}, {50.870, 1.330}, {50.900, 1.380}, {50.895, 1.400},
                          {50.860, 1.360}, {50.830, 1.330}, {50.815, 1.310}, {50.800, 1.330}, {50.780, 1.380},
                          {50.760, 1.450}, {50.745, 1.520}, {50.730, 1.560}, {50.715, 1.600}, {50.705, 1.650},
                          {50.712, 1.700}}},
                     {0, {{50.700, 1.060}, {50.715, 1.090}, {50.722, 1.120}, {50.730, 1.160}, {50.740, 1.220},
                          {50.760, 1.280}, {50.765, 1.300}, {50.755, 1.340}, {50.740, 1.400}, {50.720, 1.480},
                          {50.705, 1.530}, {50.670, 1.580}, {50.650, 1.500}, {50.620, 1.400}, {50.590, 1.300},
                          {50.600, 1.200}, {50.630, 1.150}, {50.670, 1.080}, {50.700, 1.060}}}}) &&
         ok;
    ok = WriteConfig(solent, 50.77, 1.30, 12) && ok;
    ok = WriteMarks(dir + "solent.wpt", {{"Cowes harbour", "13", 50.7680, 1.2990},
                                         {"Bramble Bank", "12", 50.7900, 1.2900},
                                         {"Calshot Spit", "05", 50.8140, 1.3100},
                                         {"Hamble entrance", "19", 50.8450, 1.3050}}) &&
         ok;

    if (!ok) std::fprintf(stderr, "could not write every file in %s\n", dir.c_str());
    return ok ? 0 : 1;
}
