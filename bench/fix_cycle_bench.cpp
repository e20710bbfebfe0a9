// One fix cycle with no view open: a GPS fix along a 40-waypoint route with a full track
// (every fix thins it), a full tidal atlas, every output sentence, the tow rows, the daily
// fix log and a text log line. Each benchmark runs with the logs in a folder on a memory file
// system (/dev/shm) and in a folder in the current folder, as the program keeps its logs in
// its start folder: there the fix log's safe replace waits for the disk (fsync), which is
// most of a real cycle. The two file writes are also timed on their own, so that the
// computation is the difference (target: under 50 microseconds).
// Run by hand, from a folder on the disk the program runs from:
// build/<config>/bench/fix_cycle_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_voyage.h"
#include "base/files.h"
#include "nav/fix_cycle.h"
#include "base/real48.h"
#include "state/settings.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace {

// The main window with no view: the port takes whatever the cycle writes.
class NoViewHost : public TSilentFixCycleHost {
public:
    void PutString(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
};

enum TLogDisk { InMemory, OnDisk };

std::string gLogFolders[2];

// A folder for the logs, made on the first use and removed at the end.
std::string LogFolder(TLogDisk disk) {
    std::string& folder = gLogFolders[disk];
    if (folder.empty()) {
        std::string name = (disk == InMemory ? std::string("/dev/shm") : CurrentFolder()) + "/wickbench-XXXXXX";
        if (!mkdtemp(name.data())) {
            std::fprintf(stderr, "cannot make a folder for the logs: %s\n", name.c_str());
            std::exit(1);
        }
        folder = name + "/";
    }
    return folder;
}

void RemoveLogFolders() {
    for (const std::string& folder : gLogFolders) {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
}

void SetUpVoyage(TLogDisk disk) {
    ResetStore();
    ResetSettings();
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    Store.LogDir = LogFolder(disk);
    Store.HomeDir = Store.LogDir.substr(0, Store.LogDir.size() - 1);
    Store.CosLat = 0.632;
    Store.HullSpeedKn = 6;
    Store.FixAverageN = 6;
    Store.NmeaOpen = Store.NmeaOutputEnabled = Store.PositionValid = true;
    Store.GpsTimeText = "101500";
    FillBenchVoyage();
    Store.TextLogOn = true;
    Store.LogFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    OpenDailyLogs();
    // The cue clips are where the start folder keeps them.
    for (const char* clip : {kLeftClip, kRightClip, kOnTrackClip, kApproachClip, kSelectClip})
        SafeReplaceFile(Store.HomeDir + "/" + clip, "");
    Settings.Voice = Settings.WPVoice = true;
}

// The parser's part: the next GPS position, creeping north-east.
void NextGpsPosition(int step) {
    Store.FixSource = "GGA";
    Store.PresentLat = 50.75 + (step % 1000) * 0.00001;
    Store.PresentLong = 1.07 - (step % 1000) * 0.00001;
    Store.ActiveWP = 1;  // no arrival: the waypoint stays ahead
}

TLogDisk DiskOf(const benchmark::State& state) { return state.range(0) ? OnDisk : InMemory; }

void BM_FixCycle(benchmark::State& state) {
    SetUpVoyage(DiskOf(state));
    NoViewHost host;
    int step = 0;
    for (auto _ : state) {
        NextGpsPosition(++step);
        benchmark::DoNotOptimize(RunFixCycle(host));
    }
    state.counters["output bytes"] = static_cast<double>(Store.NmeaOutSentence.size());
}
BENCHMARK(BM_FixCycle)->ArgName("disk")->Arg(InMemory)->Arg(OnDisk)->Unit(benchmark::kMicrosecond);

// The cycle's two file writes alone: the daily fix log replaced whole and one text log line.
void BM_FixCycleFileWrites(benchmark::State& state) {
    SetUpVoyage(DiskOf(state));
    NoViewHost host;
    NextGpsPosition(1);
    RunFixCycle(host);
    const std::string fixLog = Store.LogDir + Store.LogDate + ".log";
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFixLog(fixLog));
        benchmark::DoNotOptimize(WriteTextLogLine(false));
    }
}
BENCHMARK(BM_FixCycleFileWrites)->ArgName("disk")->Arg(InMemory)->Arg(OnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveLogFolders();
    return 0;
}
