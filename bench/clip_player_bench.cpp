// What a spoken cue costs: the main window's player plays the sample start folder's
// approach.wav (1.24 s) through the sound server, one clip after the other as the cues wait
// for the sound to be free. Reported per clip: the wake-ups of the player's sound thread
// ("sound_thread_wakeups"), the process's CPU time ("cpu_ms", the window's thread waiting in
// its event loop included), and how long after the clip's length its end came
// ("end_after_length_ms", the server's latency).
//
// Needs a sound server (PULSE_SERVER, or the desktop's); without one every clip ends at once
// and the figures say nothing. WICK_BENCH_SMOKE set: one clip.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/clip_player_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_smoke.h"
#include "bench_support.h"
#include "media_player.h"

namespace {

// The context switches of the player's sound thread so far; 0 before it has started.
long SoundThreadSwitches() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "wave clips") continue;
        std::ifstream status(task.path() / "status");
        long switches = 0;
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos) switches += std::stol(line.substr(line.find(':') + 1));
        return switches;
    }
    return 0;
}

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_ClipPlayer_Cue(benchmark::State& state) {
    const std::string clip = std::string(WICK_EXAMPLE_HOME) + "/approach.wav";
    const double lengthMs = static_cast<double>(ReadWaveClip(clip).Clip->LengthUs()) / 1000;
    const int clips = BenchWorkload(20, 1);
    for (auto _ : state) {
        TMediaPlayer player;
        bool ended = false;
        player.OnEnd = [&] { ended = true; };
        auto playToEnd = [&] {
            ended = false;
            player.Play(clip);
            while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        };
        playToEnd();  // the sound thread starts with the first clip
        const long switches = SoundThreadSwitches();
        const double cpu = CpuMs();
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < clips; ++i) playToEnd();
        const double ms = static_cast<double>(wall.elapsed());
        state.SetIterationTime(ms / 1000);
        state.counters["sound_thread_wakeups"] = static_cast<double>(SoundThreadSwitches() - switches) / clips;
        state.counters["cpu_ms"] = (CpuMs() - cpu) / clips;
        state.counters["end_after_length_ms"] = ms / clips - lengthMs;
    }
}
BENCHMARK(BM_ClipPlayer_Cue)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

WICK_QT_BENCHMARK_MAIN()
