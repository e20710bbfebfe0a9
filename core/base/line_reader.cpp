#include "base/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/files.h"

namespace {
constexpr std::size_t kBufferBytes = TLineReader::kReadBytes;
}

TLineReader::~TLineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TLineReader::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    pos_ = len_ = 0;
    failed_ = tooLong_ = false;
    fd_ = ReadFaulty(path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferBytes);
    if (!Fill() && failed_) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool TLineReader::Fill() {
    pos_ = len_ = 0;
    if (failed_) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get(), kBufferBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        if (n <= 0) return false;
        CountBytesRead(static_cast<std::size_t>(n));
        len_ = static_cast<std::size_t>(n);
        return true;
    }
}

bool TLineReader::Next(std::string& line, std::size_t keep, std::size_t longest) {
    line.clear();
    if (fd_ < 0 || tooLong_) return false;
    // One more than asked for, so that the CR of a line that fits is seen and dropped.
    const std::size_t hold = keep == kWhole ? kWhole : keep + 1;
    std::size_t length = 0;
    char last = '\0';
    bool started = false;
    for (;;) {
        if (pos_ == len_ && !Fill()) {
            if (!started) return false;
            break;
        }
        started = true;
        const char* from = buffer_.get() + pos_;
        const std::size_t avail = len_ - pos_;
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
        const std::size_t n = lf ? static_cast<std::size_t>(lf - from) : avail;
        if (line.size() < hold) line.append(from, std::min(n, hold - line.size()));
        length += n;
        pos_ += n;
        if (n > 0) last = from[n - 1];
        // The CR before a line end is not part of the line; one that may yet be followed
        // by its LF in the next read is given the benefit of the doubt.
        const std::size_t cr = last == '\r' ? 1 : 0;
        if (longest != kWhole && (lf ? length - cr > longest : length > longest + cr)) {
            tooLong_ = true;
            line.clear();
            return false;
        }
        if (lf) {
            ++pos_;
            break;
        }
    }
    if (line.size() == length && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > keep) line.resize(keep);
    return true;
}
