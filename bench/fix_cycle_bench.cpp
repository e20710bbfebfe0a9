// One fix cycle with no view open: a GPS fix along a 40-waypoint route with a full track
// (every fix thins it), a full tidal atlas, every output sentence, the tow rows, the daily
// fix log and a text log line. The logs go to a folder on a memory file system (/dev/shm);
// the two file writes are timed on their own, so that the computation is the difference
// (target: under 50 microseconds).
// Run by hand: build/<config>/bench/fix_cycle_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_voyage.h"
#include "files.h"
#include "fix_cycle.h"
#include "real48.h"
#include "settings.h"
#include "store.h"
#include "text_log.h"
#include "track.h"

namespace {

// The main window with no view: the port takes whatever the cycle writes.
class NoViewHost : public IFixCycleHost {
public:
    void ShowDeadReckoning() override {}
    void UpdateMenuItems() override {}
    void FollowFix() override {}
    void AutoChartClick() override {}
    void ShowTrip(const std::string&) override {}
    bool NavigationDataShown() override { return true; }
    void ShowNavPanel(const TNavPanel&) override {}
    int OutBuffFree() override { return 4096; }
    void PutString(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
};

std::string LogFolder() {
    static std::string folder = [] {
        char name[] = "/dev/shm/wickbench-XXXXXX";
        if (!mkdtemp(name)) {
            std::fprintf(stderr, "cannot make a folder in /dev/shm\n");
            std::exit(1);
        }
        return std::string(name) + "/";
    }();
    return folder;
}

void SetUpVoyage() {
    ResetStore();
    ResetSettings();
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    Store.HomeDir = LogFolder().substr(0, LogFolder().size() - 1);
    Store.LogDir = LogFolder();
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

void BM_FixCycle(benchmark::State& state) {
    SetUpVoyage();
    NoViewHost host;
    int step = 0;
    for (auto _ : state) {
        NextGpsPosition(++step);
        benchmark::DoNotOptimize(RunFixCycle(host));
    }
    state.counters["output bytes"] = static_cast<double>(Store.NmeaOutSentence.size());
}
BENCHMARK(BM_FixCycle);

// The cycle's two file writes alone: the daily fix log replaced whole and one text log line.
void BM_FixCycleFileWrites(benchmark::State& state) {
    SetUpVoyage();
    NoViewHost host;
    NextGpsPosition(1);
    RunFixCycle(host);
    const std::string fixLog = Store.LogDir + Store.LogDate + ".log";
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFixLog(fixLog));
        benchmark::DoNotOptimize(WriteTextLogLine(false));
    }
}
BENCHMARK(BM_FixCycleFileWrites);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(LogFolder(), ec);
    return 0;
}
