// One !AIVDM line after another through the line routing's AIS branch, assembly, decoding
// and the target table merge, with the default options (database update and search on)
// and an AIS database of a few hundred records. The feed is a recording of a real
// receiver on the Dutch coast (single and two-part messages, types 1, 3, 5, 8, 18, 24).
//
// Run: build/<release>/bench/ais_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ais/ais_database.h"
#include "bench_ais_feed.h"
#include "ais/ais_targets.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// A start folder whose database holds `records` vessels of its own.
std::string MakeHome(int records) {
    std::string templ = (std::filesystem::temp_directory_path() / "aisbench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        TAISTarget r;
        r.MMSI = 200000000u + static_cast<std::uint32_t>(i) * 7919u;
        r.ShipName = "VESSEL " + std::to_string(i);
        r.ToBow = 20;
        std::uint8_t b[kAISTargetBytes];
        WriteAISTarget(r, b);
        bytes.append(reinterpret_cast<const char*>(b), sizeof b);
    }
    std::ofstream(templ + "/VIRAD.ADB", std::ios::binary) << bytes;
    return templ;
}

// The routing's AIS branch: the line is kept and, while AIS processing is on, processed.
void RouteLine(const std::string& line) {
    if (line.compare(0, 6, "!AIVDM") != 0) return;
    Store.AISInputLine = line;
    if (Settings.ProcAis) ProcessAISSentence(Store.AISInputLine);
}

void BM_AISFeed(benchmark::State& state) {
    const auto feed = ReadAISFeed();
    ResetStore();
    ResetSettings();
    const std::string home = MakeHome(static_cast<int>(state.range(0)));
    Store.HomeDir = home;
    OpenAISDatabase();
    for (const auto& line : feed) RouteLine(line);  // the targets are known from here on

    std::size_t i = 0;
    for (auto _ : state) {
        RouteLine(feed[i]);
        if (++i == feed.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["targets"] = Store.AISTargetCount;
    state.counters["db_records"] = Store.AISDBCount;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_AISFeed)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
