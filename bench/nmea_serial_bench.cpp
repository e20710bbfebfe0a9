// One position sentence per read of the port, as a receiver hands them over: the main window
// opens its serial interface on a pseudo-terminal, and a receiver thread sends GGA
// sentences one at a time, each a write of its own 2 ms after the one before ("line"), or
// each in 8-byte pieces 1 ms apart, as a 4800-baud UART delivers them ("pieces_8"). What is
// paid per read, not per byte, is what this measures: the event loop's wake-up, the port's
// notifier and read, its trigger scan, the characters-available and line-end events, the
// watchdog's restart, the line assembly and routing, and the fix timer's parse once a
// second. Reported: the program's own CPU time per sentence (its GUI thread's user and
// system time, the receiver thread's excluded) and how many reads of the port it took per
// sentence (a loaded machine joins some). Compare with gpsdecode fed the same way through
// a pseudo-terminal of its own ("gpsdecode_line", "gpsdecode_pieces_8", its CPU time from
// wait4; left out when gpsdecode is not on the PATH). Five rounds, each program case next
// to gpsdecode's, so that a machine's changing load falls on both alike: take the median
// of the rounds' ratios, program over gpsdecode. The 1 ms between pieces, where a 4800-baud
// line takes 17 ms for 8 bytes, only keeps the run short: each piece is still a read.
//
// WICK_BENCH_SMOKE set in the environment: a few sentences and one round, to see it run.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/nmea_serial_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSerialPort>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "main_form.h"
#include "nmea/templates.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

using namespace bench_serial;
using std::chrono::microseconds;

bool SmokeRun() { return std::getenv("WICK_BENCH_SMOKE") != nullptr; }
int Sentences(std::size_t pieceSize) {
    if (SmokeRun()) return 5;
    return pieceSize == 0 ? 2000 : 400;
}

struct TFeed {
    std::size_t PieceSize;  // 0: one sentence per write
    microseconds Gap;
};
constexpr TFeed kLineFeed{0, microseconds(2000)};
constexpr TFeed kPieceFeed{8, microseconds(1000)};

std::string Sentence(int n) {
    const int s = 36000 + n;  // seconds since midnight, one fix a second
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
    const std::string body = "$GPGGA," + std::string(time) + ",5047.000,N,00106.000,W,1,08,1.0,12.0,M,47.0,M,,";
    return body + NmeaChecksum(body, 2);
}

// The writes of the feed; the last sentence is the end mark.
std::vector<std::string> Pieces(const TFeed& feed, int sentences) {
    std::vector<std::string> pieces;
    for (int n = 0; n < sentences; ++n) {
        const std::string line = Sentence(n) + "\r\n";
        if (feed.PieceSize == 0) {
            pieces.push_back(line);
            continue;
        }
        for (std::size_t at = 0; at < line.size(); at += feed.PieceSize) pieces.push_back(line.substr(at, feed.PieceSize));
    }
    return pieces;
}

void RunProgram(benchmark::State& state, const TFeed& feed) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const int sentences = Sentences(feed.PieceSize);
    const std::vector<std::string> pieces = Pieces(feed, sentences);
    const std::string mark = Sentence(sentences - 1);
    for (auto _ : state) {
        ResetStore();
        ResetSettings();
        std::string home = (std::filesystem::temp_directory_path() / "nmeaserial-XXXXXX").string();
        if (!mkdtemp(home.data())) std::abort();
        std::filesystem::create_directory(home + "/logs");
        Store.HomeDir = home;
        Store.LogDir = home + "/logs/";
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
        Store.FixIntervalMs = 1000;
        TRawPty pty;
        std::filesystem::create_symlink(pty.Name, home + "/COM1");
        {
            TMainForm form;
            form.NMEAServerOnOffClick();
            if (!Store.NmeaOpen) std::abort();
            int reads = 0;
            QObject::connect(form.ApdComPort2->findChild<QSerialPort*>(), &QSerialPort::readyRead, [&] { ++reads; });
            const double before = CpuSecondsOfThread();
            std::thread receiver = StartPacedReceiver(pty.Master, pieces, feed.Gap);
            while (Store.NmeaInputLine != mark) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double cpu = CpuSecondsOfThread() - before;
            receiver.join();
            state.SetIterationTime(cpu);
            state.counters["cpu_us_per_sentence"] = cpu * 1e6 / sentences;
            state.counters["reads_per_sentence"] = static_cast<double>(reads) / sentences;
            Store.NmeaOpen = false;
        }
        std::filesystem::remove_all(home);
    }
}

void RunGpsdecode(benchmark::State& state, const TFeed& feed) {
    const int sentences = Sentences(feed.PieceSize);
    const std::vector<std::string> pieces = Pieces(feed, sentences);
    for (auto _ : state) {
        const double cpu = GpsdecodeCpuSeconds([&](int master) { StartPacedReceiver(master, pieces, feed.Gap).join(); });
        if (cpu < 0) {
            state.SkipWithError("gpsdecode did not run");
            return;
        }
        state.SetIterationTime(cpu);
        state.counters["cpu_us_per_sentence"] = cpu * 1e6 / sentences;
    }
}

const bool kRegistered = [] {
    const bool gpsdecode = OnPath("gpsdecode");
    const int rounds = SmokeRun() ? 1 : 5;
    for (int round = 1; round <= rounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        std::vector<benchmark::internal::Benchmark*> cases;
        // Each program case next to gpsdecode's, so that a change of load falls on both.
        for (const auto& [name, feed] : {std::pair{"line", &kLineFeed}, std::pair{"pieces_8", &kPieceFeed}}) {
            cases.push_back(benchmark::RegisterBenchmark(("BM_NmeaSerial_" + std::string(name) + suffix).c_str(),
                                                         [feed](benchmark::State& s) { RunProgram(s, *feed); }));
            if (gpsdecode)
                cases.push_back(benchmark::RegisterBenchmark(("BM_gpsdecode_" + std::string(name) + suffix).c_str(),
                                                             [feed](benchmark::State& s) { RunGpsdecode(s, *feed); }));
        }
        for (auto* b : cases) b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

WICK_QT_BENCHMARK_MAIN()
