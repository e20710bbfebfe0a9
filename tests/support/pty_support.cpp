/*
 * Lets a test act as the device end of a serial line through a pseudo-terminal. The program under
 * test opens the slave path. Send writes bytes for it to read, and Received drains what it wrote.
 * HangUp closes both ends so the line drops for the program. OpenedByProcess counts this process's
 * open descriptors on the slave device.
 */
#include "pty_support.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

PseudoTerminal::PseudoTerminal() {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    // The line starts in raw mode, so the terminal neither echoes nor rewrites CR and LF in the
    // bytes the tests feed.
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) std::abort();
    slavePath_ = name;
    // The master is non-blocking, so Received stops once nothing is left to read instead of
    // waiting for more.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    HangUp();
    if (slave_ >= 0) close(slave_);
}

void PseudoTerminal::Send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

std::string PseudoTerminal::Received() {
    std::string out;
    char buf[512];
    for (;;) {
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

void PseudoTerminal::HangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    // Our own slave descriptor would keep the line from hanging up for the program.
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
}

termios PseudoTerminal::LineSettings() const {
    termios t{};
    // The settings are read and set through the slave, the side the program configures.
    if (tcgetattr(slave_, &t) != 0) std::abort();
    return t;
}

void PseudoTerminal::SetLineSettings(const termios& settings) {
    if (tcsetattr(slave_, TCSANOW, &settings) != 0) std::abort();
}

int PseudoTerminal::OpenedByProcess() const {
    namespace fs = std::filesystem;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        // Once the receiver has gone, the device's node is removed and its name so marked.
        const std::string target = fs::read_symlink(entry.path(), linkError).string();
        if (!linkError && (target == slavePath_ || target == slavePath_ + " (deleted)")) ++count;
    }
    // Our own descriptor on it is not the program's.
    return slave_ >= 0 ? count - 1 : count;
}
