// One position sentence per read of the port, as a receiver hands them over: the main window
// opens its serial interface on a pseudo-terminal, and a receiver thread sends GGA
// sentences one at a time, each a write of its own 2 ms after the one before ("line"), or
// each in 8-byte pieces, as a UART delivers them: 1 ms apart ("pieces_8", a short run) and
// 17 ms apart ("pieces_8_17ms", the pace of a real 4800-baud line). What is paid per read,
// not per byte, is what this measures: the event loop's wake-up, the port's notifier and
// read, its trigger scan, the characters-available and line-end events, the watchdog's
// restart, the line assembly and routing, and the fix timer's parse once a second.
// Reported: the program's own CPU time per sentence (its GUI thread's user and system time,
// the receiver thread's excluded), how many reads of the port and how many wake-ups of the
// thread it took per sentence. Before the count starts the program takes one sentence and
// one fix tick, so that what a run pays once (the status line's first text loads its font)
// is left out.
//
// Beside it, fed the same way, each through a pseudo-terminal of its own:
// - gpsdecode ("gpsdecode_line", "gpsdecode_pieces_8", ...; its CPU time from wait4; left
//   out when gpsdecode is not on the PATH);
// - a bare reader ("bare_read_line", ...): a thread that blocks in read() on a raw terminal,
//   as the port's is, and does nothing with what it gets, the least any reader that wakes
//   for each read pays on this machine.
// Five rounds, the three cases of a feed next to each other, so that a machine's changing
// load falls on them alike: take the median of the rounds' ratios, program over gpsdecode.
// The program, like every reader of a raw terminal, wakes once per piece that comes on its
// own: each piece is a read of its own, a line in pieces costs it about as many reads as
// the line has pieces.
//
// WICK_BENCH_SMOKE set in the environment: a few sentences and one round, to see it run.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/nmea_serial_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_smoke.h"
#include "bench_support.h"
#include "main_form.h"
#include "nmea/templates.h"
#include "serial_port.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

using namespace bench_serial;
using std::chrono::microseconds;

struct TFeed {
    std::size_t PieceSize;  // 0: one sentence per write
    microseconds Gap;
    int Sentences;  // in a measured run
};
constexpr TFeed kLineFeed{0, microseconds(2000), 2000};
constexpr TFeed kPieceFeed{8, microseconds(1000), 400};
// A sentence takes about 170 ms at this pace: fewer of them.
constexpr TFeed kUartFeed{8, microseconds(17000), 60};

int Sentences(const TFeed& feed) { return BenchWorkload(feed.Sentences, 5); }

std::string Sentence(int n) {
    const int s = 36000 + n;  // seconds since midnight, one fix a second
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
    const std::string body = "$GPGGA," + std::string(time) + ",5047.000,N,00106.000,W,1,08,1.0,12.0,M,47.0,M,,";
    return body + NmeaChecksum(body, 2);
}

// The writes of the feed, sentences first to first + count - 1.
std::vector<std::string> Pieces(const TFeed& feed, int first, int count) {
    std::vector<std::string> pieces;
    for (int n = first; n < first + count; ++n) {
        const std::string line = Sentence(n) + "\r\n";
        if (feed.PieceSize == 0) {
            pieces.push_back(line);
            continue;
        }
        for (std::size_t at = 0; at < line.size(); at += feed.PieceSize) pieces.push_back(line.substr(at, feed.PieceSize));
    }
    return pieces;
}

void Report(benchmark::State& state, double cpu, long wakes, int sentences) {
    state.SetIterationTime(cpu);
    state.counters["cpu_us_per_sentence"] = cpu * 1e6 / sentences;
    state.counters["wakes_per_sentence"] = static_cast<double>(wakes) / sentences;
}

long WakesOfThread() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

void PumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;  // so that waiting for events ends in time
    wake.start(10);
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RunProgram(benchmark::State& state, const TFeed& feed) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const int sentences = Sentences(feed);
    // Sentence 0 is the warm-up; the last one is the end mark.
    const std::vector<std::string> warmUp = Pieces(feed, 0, 1);
    const std::vector<std::string> pieces = Pieces(feed, 1, sentences);
    const std::string mark = Sentence(sentences);
    for (auto _ : state) {
        const std::string home = FreshHome("nmeaserial");
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
        Store.FixIntervalMs = 1000;
        TRawPty pty;
        std::filesystem::create_symlink(pty.Name, home + "/COM1");
        {
            TMainForm form;
            form.NMEAServerOnOffClick();
            if (!Store.NmeaOpen) std::abort();
            StartPacedReceiver(pty.Master, warmUp, feed.Gap).join();
            PumpFor(BenchWorkload(1200, 10));
            int reads = 0;
            QObject::connect(form.ApdComPort2->findChild<QSerialPort*>(), &QSerialPort::readyRead, [&] { ++reads; });
            const double before = CpuSecondsOfThread();
            const long wakesBefore = WakesOfThread();
            std::thread receiver = StartPacedReceiver(pty.Master, pieces, feed.Gap);
            while (Store.NmeaInputLine != mark) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double cpu = CpuSecondsOfThread() - before;
            const long wakes = WakesOfThread() - wakesBefore;
            receiver.join();
            Report(state, cpu, wakes, sentences);
            state.counters["reads_per_sentence"] = static_cast<double>(reads) / sentences;
            Store.NmeaOpen = false;
        }
        std::filesystem::remove_all(home);
    }
}

void RunBareRead(benchmark::State& state, const TFeed& feed) {
    const int sentences = Sentences(feed);
    const std::vector<std::string> pieces = Pieces(feed, 1, sentences);
    std::size_t total = 0;
    for (const std::string& piece : pieces) total += piece.size();
    for (auto _ : state) {
        TRawPty pty;
        double cpu = 0;
        long wakes = 0;
        std::thread reader([&] {
            const double before = CpuSecondsOfThread();
            const long wakesBefore = WakesOfThread();
            char buffer[TApdComPort::kBufferSize];
            for (std::size_t got = 0; got < total;) {
                const ssize_t n = read(pty.Slave, buffer, sizeof buffer);
                if (n <= 0) std::abort();
                got += static_cast<std::size_t>(n);
            }
            cpu = CpuSecondsOfThread() - before;
            wakes = WakesOfThread() - wakesBefore;
        });
        StartPacedReceiver(pty.Master, pieces, feed.Gap).join();
        reader.join();
        Report(state, cpu, wakes, sentences);
    }
}

void RunGpsdecode(benchmark::State& state, const TFeed& feed) {
    const int sentences = Sentences(feed);
    const std::vector<std::string> pieces = Pieces(feed, 1, sentences);
    for (auto _ : state) {
        long wakes = 0;
        const double cpu = GpsdecodeCpuSeconds(
            [&](int master) { StartPacedReceiver(master, pieces, feed.Gap).join(); }, &wakes);
        if (cpu < 0) {
            state.SkipWithError("gpsdecode did not run");
            return;
        }
        Report(state, cpu, wakes, sentences);
    }
}

const bool kRegistered = [] {
    const bool gpsdecode = OnPath("gpsdecode");
    const int rounds = BenchWorkload(5, 1);
    for (int round = 1; round <= rounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        std::vector<benchmark::internal::Benchmark*> cases;
        // The cases of a feed next to each other, so that a change of load falls on all.
        for (const auto& [name, feed] : {std::pair{"line", &kLineFeed}, std::pair{"pieces_8", &kPieceFeed},
                                  std::pair{"pieces_8_17ms", &kUartFeed}}) {
            const std::string tail = std::string(name) + suffix;
            cases.push_back(benchmark::RegisterBenchmark(("BM_NmeaSerial_" + tail).c_str(),
                                                         [feed](benchmark::State& s) { RunProgram(s, *feed); }));
            cases.push_back(benchmark::RegisterBenchmark(("BM_bare_read_" + tail).c_str(),
                                                         [feed](benchmark::State& s) { RunBareRead(s, *feed); }));
            if (gpsdecode)
                cases.push_back(benchmark::RegisterBenchmark(("BM_gpsdecode_" + tail).c_str(),
                                                             [feed](benchmark::State& s) { RunGpsdecode(s, *feed); }));
        }
        for (auto* b : cases) b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

WICK_QT_BENCHMARK_MAIN()
