// Opening files far larger than what is kept of them: a waypoint database of 1,000,000 lines
// (600 kept), a route of 1,000,000 lines (40 kept), a text log of 2,000,000 lines (its
// template and line count kept), and the AIS database index of 100,000 records (every record
// needed). Each file is made once in a temporary folder; max_rss_mb is the process's peak so
// far (the benchmarks run in this order, so a growth shows at the one that caused it; the
// AIS database index holds its 82 MB file in one buffer while it is built).
//
// Run: build/<release>/bench/file_readers_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ais/ais_database.h"
#include "ais/ais_target.h"
#include "bench_smoke.h"
#include "bench_support.h"
#include "base/files.h"
#include "waypoints/routes.h"
#include "base/services.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "waypoints/waypoint_db.h"

namespace {

// The folder of the files, made on the first use and removed with the program (the tests
// run this bench at every build). Its name lives in the object that removes it.
struct TFiles {
    ~TFiles() {
        if (!Folder.empty()) std::filesystem::remove_all(Folder);
    }
    std::string Folder;
} gFiles;

const std::string& Folder() {
    if (!gFiles.Folder.empty()) return gFiles.Folder;
    gFiles.Folder = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "readersbench-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        // Made in pieces, so that making them leaves the peak to the readers.
        auto repeat = [&](const std::string& name, const std::string& head, const std::string& line, int count) {
            AppendToFile(templ + name, head);
            std::string piece;
            for (int i = 0; i < 10000; ++i) piece += line;
            for (int i = 0; i < count / 10000; ++i) AppendToFile(templ + name, piece);
        };
        const std::string waypoint = "Buoy                    19   S 05.07.50000  W000.12.34500\r\n";
        repeat("/huge.wpt", "", waypoint, BenchWorkload(1000000, 10000));
        repeat("/huge.rte", "", waypoint, BenchWorkload(1000000, 10000));
        repeat("/15-12-26.txt", "Log Date : 15-12-26\r\n@f,@t,@p\r\n", "00001,12:00:00,N 50.30.000 W001.30.000\r\n",
               BenchWorkload(2000000, 20000));
        std::uint8_t record[kAISTargetBytes];
        for (std::uint32_t i = 0; i < BenchWorkload(100000u, 1000u); ++i) {
            TAISTarget r;
            r.MMSI = 200000000u + i;
            r.ShipName = "VESSEL " + std::to_string(i);
            WriteAISTarget(r, record);
            AppendToFile(templ + "/VIRAD.ADB", std::string_view(reinterpret_cast<const char*>(record), sizeof record));
        }
        return templ;
    }();
    return gFiles.Folder;
}

void Prepare() {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    ResetStore();
    Store.ChartDir = Folder() + "/";
    Store.LogDir = Folder() + "/";
    Store.HomeDir = Folder();
    Store.SessionLogName = "15-12-26";
}

void Report(benchmark::State& state, double kept) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["max_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024;
    state.counters["kept"] = kept;
}

void BM_WaypointDatabase(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        Store.WPDBCount = 0;
        LoadWaypointDatabase("huge");
    }
    Report(state, Store.WPDBCount);
}

void BM_Route(benchmark::State& state) {
    Prepare();
    for (auto _ : state) ReadRouteFile(Folder() + "/huge.rte");
    Report(state, Store.RouteCount);
}

void BM_TextLog(benchmark::State& state) {
    Prepare();
    for (auto _ : state) UseTextLog(false);
    Report(state, Store.FixNumber);
}

void BM_AISDatabaseIndex(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        Store.AISDBIndex = TAISDBIndex{};
        OpenAISDatabase();
    }
    Report(state, Store.AISDBCount);
}

BENCHMARK(BM_WaypointDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AISDatabaseIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
