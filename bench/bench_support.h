// What the window benchmarks share: boxes answered without showing, a receiver on a
// pseudo-terminal, and a main() with the offscreen application.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "view_host.h"

// Every box is answered OK (or Yes) without showing.
class TSilentDialogs : public IDialogService {
public:
    void ShowMessage(TMsgKind, const std::string&) override {}
    bool Confirm(TMsgKind, const std::string&) override { return true; }
    std::optional<std::string> ChooseFile(const TFileDialogRequest&) override { return std::nullopt; }
    TModalResult MessageDlg(const TMessageBox&) override { return TModalResult::mrOk; }
    void Beep(TSystemSound) override {}
};

// ---- a receiver on a pseudo-terminal, and gpsdecode fed as the program is ----
namespace bench_serial {

inline double Seconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The CPU time of the calling thread, user and system: the program's own when the GUI
// thread asks, without a receiver thread's.
inline double CpuSecondsOfThread() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return Seconds(u);
}

// The same for the whole process, when the receiver is a process of its own.
inline double CpuSecondsOfProcess() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return Seconds(u);
}

// A start folder of its own with its logs/ folder, the store and settings reset and pointed
// at it; the caller removes it.
inline std::string FreshHome(const std::string& prefix) {
    ResetStore();
    ResetSettings();
    std::string home = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(home.data())) std::abort();
    std::filesystem::create_directory(home + "/logs");
    Store.HomeDir = home;
    Store.LogDir = home + "/logs/";
    return home;
}

inline void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Whether a program of that name is on the PATH (gpsdecode is not on every machine).
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::string folder(rest.substr(0, colon));  // an empty one is the current folder
        if (access(((folder.empty() ? "." : folder) + "/" + program).c_str(), X_OK) == 0) return true;
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return false;
}

// A pseudo-terminal in raw mode: Master is the receiver's side, Name the device to open.
struct TRawPty {
    int Master = -1;
    int Slave = -1;
    std::string Name;
    TRawPty() {
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&Master, &Slave, name, &raw, nullptr) != 0) std::abort();
        Name = name;
    }
    ~TRawPty() {
        if (Master >= 0) close(Master);
        if (Slave >= 0) close(Slave);
    }
    TRawPty(const TRawPty&) = delete;
    TRawPty& operator=(const TRawPty&) = delete;
};

// A receiver that writes each piece in a write of its own, `gap` after the one before, as a
// receiver's line hands its characters over. A thread, not a process: a fork would leave
// the program paying for copying the pages it writes to.
inline std::thread StartPacedReceiver(int fd, const std::vector<std::string>& pieces, std::chrono::microseconds gap) {
    return std::thread([fd, &pieces, gap] {
        for (const std::string& piece : pieces) {
            WriteAll(fd, piece);
            std::this_thread::sleep_for(gap);
        }
    });
}

// gpsdecode's CPU seconds while `send` writes to the master side of the pseudo-terminal
// its input is; -1 when gpsdecode did not run (it is not on the PATH). In wakes, when
// given, how often it went to sleep waiting.
inline double GpsdecodeCpuSeconds(const std::function<void(int master)>& send, long* wakes = nullptr) {
    TRawPty pty;
    pid_t decoder = fork();
    if (decoder == 0) {
        dup2(pty.Slave, 0);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(pty.Master);
        execlp("gpsdecode", "gpsdecode", static_cast<char*>(nullptr));
        _exit(127);
    }
    send(pty.Master);
    // Hang up once the decoder has taken everything: its next read ends its input.
    int waiting = 1;
    while (ioctl(pty.Slave, FIONREAD, &waiting) == 0 && waiting > 0) usleep(1000);
    usleep(50000);
    close(pty.Master);
    pty.Master = -1;
    int status = 0;
    rusage u{};
    wait4(decoder, &status, 0, &u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    if (wakes) *wakes = u.ru_nvcsw;
    return Seconds(u);
}

}  // namespace bench_serial

// The benchmarks' main() for programs that make windows.
#define WICK_QT_BENCHMARK_MAIN()                          \
    int main(int argc, char** argv) {                     \
        qputenv("QT_QPA_PLATFORM", "offscreen");          \
        QApplication app(argc, argv);                     \
        benchmark::Initialize(&argc, argv);               \
        benchmark::RunSpecifiedBenchmarks();              \
        benchmark::Shutdown();                            \
        return 0;                                         \
    }
