// The AIS feed through the live program: the main window opens its serial interface on a
// pseudo-terminal, and a receiver process sends the recorded AIS feed (a position sentence
// every tenth line) as fast as the line takes it, 20,000 AIS sentences. Reported: the
// program's own CPU time per AIS sentence (user and system, the receiver's excluded), with
// the day's AIS log recording on ("recording") and with no day's log ("no_log"). Compare
// with gpsdecode over the same lines: `gpsdecode < feed > /dev/null` under `time`.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/ais_serial_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_ais_feed.h"
#include "bench_support.h"
#include "base/files.h"
#include "main_form.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

constexpr int kSentences = 20000;

std::string Feed() {
    const std::vector<std::string> ais = ReadAISFeed();
    std::string bytes;
    for (int n = 0; n < kSentences; ++n) {
        if (n % 10 == 0)
            bytes += "$GPGGA," + std::to_string(100000 + n / 10) + ",5047.000,N,00106.000,W,1,08,1.0,,M,,M,,*4D\r\n";
        bytes += ais[static_cast<std::size_t>(n) % ais.size()] + "\r\n";
    }
    return bytes;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Run(benchmark::State& state, bool withLog) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const std::string feed = Feed();
    const std::string mark = "!AIVDM,1,1,,A,end,0*00";
    for (auto _ : state) {
        ResetStore();
        ResetSettings();
        std::string home = (std::filesystem::temp_directory_path() / "aisserial-XXXXXX").string();
        if (!mkdtemp(home.data())) std::abort();
        std::filesystem::create_directory(home + "/logs");
        Store.HomeDir = home;
        Store.LogDir = home + "/logs/";
        Store.SessionLogName = "15-12-26";
        if (withLog) SafeReplaceFile(Store.LogDir + "15-12-26.AIS", "AIS Log Date : 15-12-26\r\n");
        // A log folder as it stands at sea: unchanged for a while.
        std::filesystem::last_write_time(home + "/logs",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 38400;
        Store.FixIntervalMs = 1000;
        int master = -1, slave = -1;
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master, &slave, name, &raw, nullptr) != 0) std::abort();
        std::filesystem::create_symlink(name, home + "/COM1");
        {
            TMainForm form;
            form.NMEAServerOnOffClick();
            if (!Store.NmeaOpen) std::abort();
            const double before = CpuSeconds();
            pid_t receiver = fork();
            if (receiver == 0) {
                const std::string bytes = feed + mark + "\r\n";
                std::size_t done = 0;
                while (done < bytes.size()) {
                    ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
                    if (n <= 0) _exit(1);
                    done += static_cast<std::size_t>(n);
                }
                _exit(0);
            }
            while (Store.AISInputLine != mark) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            const double cpu = CpuSeconds() - before;
            waitpid(receiver, nullptr, 0);
            state.SetIterationTime(cpu);
            state.counters["cpu_us_per_sentence"] = cpu * 1e6 / kSentences;
            state.counters["log_bytes"] = static_cast<double>(
                withLog ? std::filesystem::file_size(Store.LogDir + "15-12-26.AIS") : 0);
            Store.NmeaOpen = false;
        }
        close(master);
        close(slave);
        std::filesystem::remove_all(home);
    }
}

void BM_AISSerialFeed_recording(benchmark::State& state) { Run(state, true); }
void BM_AISSerialFeed_no_log(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_AISSerialFeed_recording)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AISSerialFeed_no_log)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

WICK_QT_BENCHMARK_MAIN()
