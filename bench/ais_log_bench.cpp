// The AIS log recording step over a log on disk: each !AIVDM line of the recorded feed with
// the position line that is pending, its time moving on every tenth line, as the serial
// handler records it. The argument is the number of lines one read of the port brings
// (written in one write). BM_AISLogMissing: the same with no day's log in the folder.
//
// Run: build/<release>/bench/ais_log_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ais/ais_log.h"
#include "bench_ais_feed.h"
#include "base/files.h"
#include "state/store.h"

namespace {

std::string MakeFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "aislogbench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    return templ;
}

std::string Position(long n) {
    return "$GPGGA," + std::to_string(100000 + n) + ",5047.000,N,00106.000,W,1,08,1.0,,M,,M,,*4D";
}

void Record(benchmark::State& state, bool withLog) {
    const auto feed = ReadAISFeed();
    const long perRead = state.range(0);
    ResetStore();
    const std::string folder = MakeFolder();
    Store.LogDir = folder + "/";
    Store.SessionLogName = "15-12-26";
    if (withLog) SafeReplaceFile(Store.LogDir + "15-12-26.AIS", "AIS Log Date : 15-12-26\r\n");
    // A log folder as it stands at sea: unchanged for a while.
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::size_t i = 0;
    long n = 0;
    for (auto _ : state) {
        HoldAISLogLines();
        for (long k = 0; k < perRead; ++k, ++n) {
            if (n % 10 == 0) Store.NmeaInputLine = Position(n / 10);
            Store.AISInputLine = feed[i];
            if (++i == feed.size()) i = 0;
            RecordAISLogLine();
        }
        FlushAISLogLines();
    }
    state.SetItemsProcessed(n);
    ResetStore();
    std::filesystem::remove_all(folder);
}

void BM_AISLogRecording(benchmark::State& state) { Record(state, true); }
void BM_AISLogMissing(benchmark::State& state) { Record(state, false); }
BENCHMARK(BM_AISLogRecording)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_AISLogMissing)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
