/*
 * Runs PulseAudio's tools as child processes to tell whether a sound server answers and how many
 * streams play on it, and starts, signals and stops a private pulseaudio whose socket, cookie,
 * runtime and state files all live in one folder under WICK_TEST_PULSE_DIR. The constructor points
 * PULSE_SERVER and PULSE_COOKIE at that folder before anything starts. Start forks the server and
 * polls `pactl info` until it answers, and every later pactl call reaches it through those
 * variables. The destructor kills the server, puts both variables back as they were and removes
 * the folder. Every wait is bounded by the hang guard.
 */
#include "sound_servers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

// Only keeps a broken test from hanging; no test measures time with it.
constexpr auto kHangGuard = std::chrono::seconds(30);

// The pointers point into `strings`, so the strings must outlive the result and must not be
// resized meanwhile; the closing nullptr is what exec expects at the end of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Runs a program with its output in `out`; its exit status, or -1 when it did not end within
// the hang guard (it is killed) or could not be started.
int Run(std::vector<std::string> argv, std::string& out) {
    // `argv` is this function's own copy, so these pointers stay valid until exec.
    std::vector<char*> args = Pointers(argv);
    int pipeFds[2];
    // Both ends are close-on-exec, so the program keeps only the dup2'd copy on its stdout. The
    // parent must close its write end after the fork, or read would never see end of file.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        // What the tools say of a server that does not answer is the test's answer, not noise.
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) ::dup2(quiet, 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const auto until = std::chrono::steady_clock::now() + kHangGuard;
    out.clear();
    char buffer[4096];
    for (;;) {
        // The 100 ms poll timeout lets the deadline be checked even while the program writes
        // nothing.
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            // A read of 0 means every holder of the write end has closed it, normally because the
            // program ended.
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        // After the kill the loop ends, and waitpid below reaps the child; a child ended by a
        // signal is not WIFEXITED, so it yields -1.
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// pactl's short lists print one line per item, so this counts items; a last line without a newline
// is not counted.
int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// A variable that was absent is unset again, not left set to an empty value.
void Restore(const char* name, bool had, const std::string& value) {
    if (had)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

}  // namespace

bool AudioOutputAvailable() {
    std::string sinks;
    return Run({"pactl", "list", "short", "sinks"}, sinks) == 0 && Lines(sinks) > 0;
}

int PlayingStreams() {
    std::string streams;
    // -1 tells a server that does not answer apart from one with no streams.
    return Run({"pactl", "list", "short", "sink-inputs"}, streams) == 0 ? Lines(streams) : -1;
}

TPrivateSoundServer::TPrivateSoundServer() {
    static int made = 0;
    // The pid plus a per-process counter gives each server its own folder, e.g. the second one in
    // process 4321 gets "own-4321-2"; remove_all clears what an earlier process with the same id
    // left.
    folder_ = std::string(WICK_TEST_PULSE_DIR) + "/own-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    // The old values are kept before they are overwritten, for the destructor to put back.
    if (const char* s = std::getenv("PULSE_SERVER")) hadServer_ = true, oldServer_ = s;
    if (const char* s = std::getenv("PULSE_COOKIE")) hadCookie_ = true, oldCookie_ = s;
    ::setenv("PULSE_SERVER", ("unix:" + folder_ + "/native").c_str(), 1);
    // The server lets any client of its socket in; a cookie named here keeps the clients from
    // making one in the home folder.
    ::setenv("PULSE_COOKIE", (folder_ + "/cookie").c_str(), 1);
}

TPrivateSoundServer::~TPrivateSoundServer() {
    // The server is ended before the folder holding its socket is removed.
    Kill(SIGKILL);
    Restore("PULSE_SERVER", hadServer_, oldServer_);
    Restore("PULSE_COOKIE", hadCookie_, oldCookie_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

bool TPrivateSoundServer::Start() {
    // A running server is kept as it is.
    if (pid_ > 0) return true;
    std::vector<std::string> argv = {
        "pulseaudio", "-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1", "--use-pid-file=no",
        "-L", "module-null-sink sink_name=tests",
        "-L", "module-native-protocol-unix socket=" + folder_ + "/native auth-anonymous=1",
    };
    std::vector<std::string> env;
    // The server gets only these variables and PATH, so its configuration, state and runtime files
    // all go into the folder rather than under the user's home.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
        env.push_back(std::string(name) + "=" + folder_);
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> args = Pointers(argv), envp = Pointers(env);
    const std::string log = folder_ + "/log";
    // Taken before the fork: if the parent died before prctl ran, the death signal would never
    // come, so the child checks getppid and gives up.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // A test that dies, however, takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        // When the log cannot be opened, the server writes to the inherited stdout and stderr.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + kHangGuard;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // A server that already ended, e.g. on a bad module argument, is reaped and reported as
        // not started.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        // Pactl reaches this server through the PULSE_SERVER set in the constructor; success means
        // its socket answers. After the guard, pid_ stays set, so the destructor still kills the
        // server.
        if (Pactl({"info"})) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void TPrivateSoundServer::Kill(int signal) {
    // Also a no-op after a failed start, which left pid_ at -1.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);  // a stopped server takes no SIGTERM
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The child is reaped and pid_ cleared, so Start can start a fresh server.
    pid_ = -1;
}

void TPrivateSoundServer::Pause() {
    // No wait: SIGSTOP cannot be caught, so the server stops where it stands.
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void TPrivateSoundServer::Resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

bool TPrivateSoundServer::Pactl(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"pactl"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    // The output is dropped; only the exit status counts.
    return Run(argv, out) == 0;
}
