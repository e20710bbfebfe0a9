// The AIS feed through the live program: the main window opens its serial interface on a
// pseudo-terminal, and a receiver process sends the recorded AIS feed (a position sentence
// every tenth line) as fast as the line takes it, 20,000 AIS sentences. Reported: the
// program's own CPU time per AIS sentence (user and system, the receiver's excluded), with
// the day's AIS log recording on ("recording") and with no day's log ("no_log"). Compare
// with gpsdecode over the same lines through a pseudo-terminal of its own ("gpsdecode", its
// CPU time from wait4; skipped when gpsdecode is not on the PATH). They run one after
// the other, three rounds, so that a machine's changing load falls on all of them alike.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/ais_serial_bench
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_ais_feed.h"
#include "bench_smoke.h"
#include "bench_support.h"
#include "base/files.h"
#include "main_form.h"
#include "nmea/templates.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

using namespace bench_serial;

const int kSentences = BenchWorkload(20000, 200);

// With its checksum: a damaged sentence is dropped before it is routed.
std::string Sentence(const std::string& body) { return body + NmeaChecksum(body, 2) + "\r\n"; }

std::string Feed() {
    const std::vector<std::string> ais = ReadAISFeed();
    std::string bytes;
    for (int n = 0; n < kSentences; ++n) {
        if (n % 10 == 0)
            bytes += Sentence("$GPGGA," + std::to_string(100000 + n / 10) + ",5047.000,N,00106.000,W,1,08,1.0,,M,,M,,");
        bytes += ais[static_cast<std::size_t>(n) % ais.size()] + "\r\n";
    }
    return bytes;
}

// The feed ends with this AIS sentence: once it is routed, the program has handled it all.
const std::string kMarkBody = "!AIVDM,1,1,,A,end,0";

void Run(benchmark::State& state, bool withLog, bool withDatabase = false) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const std::string feed = Feed();
    const std::string mark = kMarkBody + NmeaChecksum(kMarkBody, 2);
    for (auto _ : state) {
        const std::string home = FreshHome("aisserial");
        Store.SessionLogName = "15-12-26";
        if (withLog) SafeReplaceFile(Store.LogDir + "15-12-26.AIS", "AIS Log Date : 15-12-26\r\n");
        // Without its AIS database the program looks again for one in the start folder now
        // and then; "recording_database" starts with an empty one.
        if (withDatabase) SafeReplaceFile(home + "/VIRAD.ADB", "");
        // A log folder as it stands at sea: unchanged for a while.
        std::filesystem::last_write_time(home + "/logs",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 38400;
        Store.FixIntervalMs = 1000;
        TRawPty pty;
        std::filesystem::create_symlink(pty.Name, home + "/COM1");
        {
            TMainForm form;
            form.NMEAServerOnOffClick();
            if (!Store.NmeaOpen) std::abort();
            const double before = CpuSecondsOfProcess();
            pid_t receiver = fork();
            if (receiver == 0) {
                WriteAll(pty.Master, feed + mark + "\r\n");
                _exit(0);
            }
            while (Store.AISInputLine != mark) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            const double cpu = CpuSecondsOfProcess() - before;
            waitpid(receiver, nullptr, 0);
            state.SetIterationTime(cpu);
            state.counters["cpu_us_per_sentence"] = cpu * 1e6 / kSentences;
            state.counters["log_bytes"] = static_cast<double>(
                withLog ? std::filesystem::file_size(Store.LogDir + "15-12-26.AIS") : 0);
            Store.NmeaOpen = false;
        }
        std::filesystem::remove_all(home);
    }
}

void RunGpsdecode(benchmark::State& state) {
    // Without a reader the feed would fill the pseudo-terminal and the write would wait for ever.
    if (!OnPath("gpsdecode")) {
        state.SkipWithError("gpsdecode is not on the PATH");
        return;
    }
    const std::string bytes = Feed() + Sentence(kMarkBody);
    for (auto _ : state) {
        const double cpu = GpsdecodeCpuSeconds([&](int master) { WriteAll(master, bytes); });
        if (cpu < 0) {
            state.SkipWithError("gpsdecode did not run");
            return;
        }
        state.SetIterationTime(cpu);
        state.counters["cpu_us_per_sentence"] = cpu * 1e6 / kSentences;
    }
}

const bool kRegistered = [] {
    const int rounds = BenchWorkload(3, 1);
    for (int round = 1; round <= rounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        for (auto* b : {benchmark::RegisterBenchmark(("BM_AISSerialFeed_recording" + suffix).c_str(),
                                                     [](benchmark::State& s) { Run(s, true); }),
                        benchmark::RegisterBenchmark(("BM_gpsdecode" + suffix).c_str(), RunGpsdecode),
                        benchmark::RegisterBenchmark(("BM_AISSerialFeed_recording_database" + suffix).c_str(),
                                                     [](benchmark::State& s) { Run(s, true, true); }),
                        benchmark::RegisterBenchmark(("BM_AISSerialFeed_no_log" + suffix).c_str(),
                                                     [](benchmark::State& s) { Run(s, false); })})
            b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

WICK_QT_BENCHMARK_MAIN()
