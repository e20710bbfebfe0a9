// The fix timer's beat against the receiver: the main window opens its serial interface on a
// pseudo-terminal with the Solent chart in a view and the day's logs open, and a receiver
// thread sends GGA, RMC and GSV at every step of its own clock, with 20 AIS reports spread
// over each second. Every tick runs the whole fix cycle (parse, track, view redraw, fix log
// and text log, menu enabling).
// - "1Hz_fix_1000ms": a 1 Hz receiver at 5 knots and fixes every second. Reported: the mean
//   period of the ticks ("period_ms", the first tick to the last over the ticks between), how
//   late a tick came on average ("late_ms_per_tick"), and what the user sees of it: the
//   receiver's positions between the first fix and the last that were never fixed
//   ("positions_missed") and those fixed twice ("positions_fixed_twice"). A timer that keeps
//   its beat shows the interval and at most one of either over the run, where the receiver's
//   clock and the machine's part by less than the interval.
// - "2Hz_30kn_fix_500ms", "1Hz_30kn_fix_500ms" and "2Hz_30kn_fix_1000ms": a receiver at 30
//   knots; the speeds over ground the fixes gave, counted by the nearest of 0, 15, 30 and 45
//   knots ("sog_0", ... "sog_other" for none within 2 knots), with the slowest and the
//   fastest, as the time between fixes is counted in whole seconds of the receiver's time. The receiver's steps come half-way between the ticks,
//   and in "..._on_the_ticks" with them, where a few milliseconds either way decide which
//   step a tick takes.
// "fixes" counts the cycles run.
//
// WICK_BENCH_SMOKE set in the environment: three ticks each at a tenth of the intervals, to
// see it run.
//
// Run (about eleven minutes): QT_QPA_PLATFORM=offscreen build/<release>/bench/fix_timer_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_ais_feed.h"
#include "bench_smoke.h"
#include "bench_support.h"
#include "logs/text_log.h"
#include "main_form.h"
#include "nmea/templates.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

using namespace bench_serial;
using Clock = std::chrono::steady_clock;

constexpr int kAISPerSecond = 20;
constexpr int kFirstSecond = 10 * 3600;

struct TRun {
    int IntervalMs;
    int ReceiverHz;
    double Knots;
    int PhaseMs;  // the receiver's steps after the interface's opening, within a step
    int Ticks;    // in a measured run
};
// The receiver's steps half-way between the ticks, where a timer that keeps its beat takes
// each one as it comes; and on the ticks, where it takes what a few milliseconds either way
// decide.
constexpr TRun kBeat{1000, 1, 5, 500, 180};
constexpr TRun kFastFixes{500, 2, 30, 250, 240};
constexpr TRun kFastFixesSlowReceiver{500, 1, 30, 250, 240};
constexpr TRun kFastReceiver{1000, 2, 30, 250, 120};
constexpr TRun kFastReceiverOnTheTicks{1000, 2, 30, 0, 120};

std::string Sentence(const std::string& body) { return body + NmeaChecksum(body, 2) + "\r\n"; }

// The time field of a receiver step, with hundredths past 1 Hz.
std::string TimeOfStep(const TRun& run, int step) {
    const int s = kFirstSecond + step / run.ReceiverHz;
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    if (run.ReceiverHz == 1) return time;
    char hundredths[16];
    std::snprintf(hundredths, sizeof hundredths, ".%02d", step % run.ReceiverHz * 100 / run.ReceiverHz);
    return time + std::string(hundredths);
}

// The receiver step of a GGA time field, -1 for none.
int StepOf(const TRun& run, const std::string& time) {
    if (time.size() < 6) return -1;
    const int s = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(2, 2)) * 60 + std::stoi(time.substr(4, 2));
    const int part = time.size() > 7 ? std::stoi(time.substr(7)) * run.ReceiverHz / 100 : 0;
    return (s - kFirstSecond) * run.ReceiverHz + part;
}

// One receiver step: the position in both sentences and the satellites, due north from the
// Solent at the run's speed.
std::string ReceiverStep(const TRun& run, int step) {
    const std::string time = TimeOfStep(run, step);
    const double minutes = 46.8 + run.Knots / 3600 * step / run.ReceiverHz;
    char lat[32];
    std::snprintf(lat, sizeof lat, "%02d%08.5f", 50 + static_cast<int>(minutes / 60), std::fmod(minutes, 60));
    const std::string lon = "00118.00000";
    return Sentence("$GPGGA," + time + "," + lat + ",N," + lon + ",W,1,09,0.9,12.3,M,47.1,M,,") +
           Sentence("$GPRMC," + time + ",A," + lat + ",N," + lon + ",W," + std::to_string(run.Knots) +
                    ",000.0,151225,2.1,W,A") +
           Sentence("$GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,244,45,12,36,063,44");
}

void RunFixTimer(benchmark::State& state, const TRun& run) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const std::vector<std::string> ais = ReadAISFeed();
    if (ais.empty()) std::abort();
    const int ticksWanted = BenchWorkload(run.Ticks, 3);
    // The smoke run keeps the shape on a tenth of the time.
    const int intervalMs = run.IntervalMs / BenchWorkload(1, 10);
    const auto stepLength = std::chrono::milliseconds(1000 / run.ReceiverHz / BenchWorkload(1, 10));
    for (auto _ : state) {
        const std::string home = FreshHome("fixtimer");
        std::filesystem::copy(WICK_EXAMPLE_HOME "/charts", home + "/charts");
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        Store.HomeDir = home;
        Store.ChartDir = home + "/charts/";
        Store.LogDir = home + "/logs/";
        Store.PlotWidth = 1024;
        Store.PlotHeight = 768;
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 38400;
        Store.FixIntervalMs = intervalMs;
        Store.FixAverageN = 1;  // the configuration's default: speed from the last two fixes
        Store.TextLogOn = true;
        Store.AutoLoadChart = false;
        OpenDailyLogs();
        TRawPty pty;
        std::filesystem::create_symlink(pty.Name, home + "/COM1");
        {
            TMainForm form;
            form.OpenChtDialog.ChartNamed(home + "/charts/solent.cht");
            if (!form.LoadChartFile()) std::abort();
            form.NMEAServerOnOffClick();
            const Clock::time_point opened = Clock::now();
            if (!Store.NmeaOpen || !form.FixTimer->Running()) std::abort();

            std::vector<Clock::time_point> ticks;
            std::vector<int> fixed;      // the receiver step each tick fixed, -1 for none
            std::vector<double> speeds;  // over ground, after each tick
            const auto tick = form.FixTimer->OnTimer;
            form.FixTimer->OnTimer = [&] {
                ticks.push_back(Clock::now());
                tick();
                fixed.push_back(StepOf(run, Store.GpsTimeText));
                speeds.push_back(Store.FixSog);
            };

            std::atomic<bool> stop = false;
            std::thread receiver([&] {
                const Clock::time_point start = opened + run.PhaseMs * stepLength * run.ReceiverHz / 1000;
                const int aisPerStep = kAISPerSecond / run.ReceiverHz;
                for (int n = 0; !stop; ++n) {
                    const Clock::time_point at = start + n * stepLength;
                    std::this_thread::sleep_until(at);
                    WriteAll(pty.Master, ReceiverStep(run, n));
                    for (int a = 0; a < aisPerStep && !stop; ++a) {
                        std::this_thread::sleep_until(at + std::chrono::milliseconds(25) + a * stepLength / aisPerStep);
                        WriteAll(pty.Master, ais[static_cast<std::size_t>(n * aisPerStep + a) % ais.size()] + "\r\n");
                    }
                }
            });
            // Past the first two fixes: the first may come before the receiver's first step,
            // and the second has no speed.
            while (static_cast<int>(ticks.size()) < ticksWanted + 3)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            stop = true;
            receiver.join();

            const std::size_t from = 2, to = ticks.size() - 1;
            const double seconds = std::chrono::duration<double>(ticks[to] - ticks[from]).count();
            const double periodMs = seconds * 1000 / static_cast<double>(to - from);
            // Fixes faster than the receiver take each of its steps more than once.
            const int stepsPerFix = std::max(1, run.IntervalMs * run.ReceiverHz / 1000);
            int missed = 0, twice = 0;
            int sog[5] = {};
            double slowest = speeds[from + 1], fastest = speeds[from + 1];
            for (std::size_t i = from + 1; i <= to; ++i) {
                const long nearest = std::lround(speeds[i] / 15);
                ++sog[nearest <= 3 && std::abs(speeds[i] - 15.0 * static_cast<double>(nearest)) <= 2 ? nearest : 4];
                slowest = std::min(slowest, speeds[i]);
                fastest = std::max(fastest, speeds[i]);
                if (fixed[i] < 0 || fixed[i - 1] < 0) continue;
                const int steps = fixed[i] - fixed[i - 1];
                if (steps == 0) ++twice;
                if (steps > stepsPerFix) missed += steps - stepsPerFix;
            }
            state.SetIterationTime(seconds);
            state.counters["ticks"] = static_cast<double>(to - from);
            state.counters["fixes"] = Store.FixNumber;
            state.counters["period_ms"] = periodMs;
            state.counters["late_ms_per_tick"] = periodMs - intervalMs;
            state.counters["positions_missed"] = missed;
            state.counters["positions_fixed_twice"] = twice;
            if (run.Knots >= 10) {
                const char* names[] = {"sog_0", "sog_15", "sog_30", "sog_45", "sog_other"};
                for (int k = 0; k < 5; ++k) state.counters[names[k]] = sog[k];
                state.counters["sog_slowest"] = slowest;
                state.counters["sog_fastest"] = fastest;
            }
            form.FixTimer->SetEnabled(false);
            Store.NmeaOpen = false;
        }
        std::filesystem::remove_all(home);
    }
}

const bool kRegistered = [] {
    for (const auto& [name, run] :
         {std::pair{"1Hz_fix_1000ms", &kBeat}, std::pair{"2Hz_30kn_fix_500ms", &kFastFixes},
          std::pair{"1Hz_30kn_fix_500ms", &kFastFixesSlowReceiver},
          std::pair{"2Hz_30kn_fix_1000ms", &kFastReceiver}, std::pair{"2Hz_30kn_fix_1000ms_on_the_ticks", &kFastReceiverOnTheTicks}})
        benchmark::RegisterBenchmark((std::string("BM_FixTimer_") + name).c_str(),
                                     [run](benchmark::State& s) { RunFixTimer(s, *run); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

WICK_QT_BENCHMARK_MAIN()
