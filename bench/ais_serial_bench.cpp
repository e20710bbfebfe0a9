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

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void Run(benchmark::State& state, bool withLog, bool withDatabase = false) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const std::string feed = Feed();
    const std::string mark = kMarkBody + NmeaChecksum(kMarkBody, 2);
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
        // Without its AIS database the program looks again for one in the start folder now
        // and then; "recording_database" starts with an empty one.
        if (withDatabase) SafeReplaceFile(home + "/VIRAD.ADB", "");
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
                WriteAll(master, feed + mark + "\r\n");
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

// The program named, found as execlp finds it.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::string folder(rest.substr(0, colon));
        if (access(((folder.empty() ? "." : folder) + "/" + program).c_str(), X_OK) == 0) return true;
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return false;
}

void RunGpsdecode(benchmark::State& state) {
    // Without a reader the feed would fill the pseudo-terminal and the write would wait for ever.
    if (!OnPath("gpsdecode")) {
        state.SkipWithError("gpsdecode is not on the PATH");
        return;
    }
    const std::string bytes = Feed() + Sentence(kMarkBody);
    for (auto _ : state) {
        int master = -1, slave = -1;
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) std::abort();
        pid_t decoder = fork();
        if (decoder == 0) {
            dup2(slave, 0);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(master);
            execlp("gpsdecode", "gpsdecode", static_cast<char*>(nullptr));
            _exit(127);
        }
        WriteAll(master, bytes);
        // Hang up once the decoder has taken everything: its next read ends its input.
        int waiting = 1;
        while (ioctl(slave, FIONREAD, &waiting) == 0 && waiting > 0) usleep(1000);
        usleep(50000);
        close(master);
        int status = 0;
        rusage u{};
        wait4(decoder, &status, 0, &u);
        close(slave);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
            state.SkipWithError("gpsdecode did not run");
            return;
        }
        const double cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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
