// Text files read a line at a time, for files that may be far larger than what is kept of
// them: only the part of each line the caller asks for is held, and reading stops where
// the caller stops. Lines end as SplitLines ends them (CR LF or LF; a last line without
// its end counts).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class TLineReader {
public:
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
    // What one read from the file takes: a reader that stops early has read at most this
    // much past what it kept.
    static constexpr std::size_t kReadBytes = 64 * 1024;

    TLineReader() = default;
    ~TLineReader();
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;

    // False when the file cannot be opened or its first bytes cannot be read (a folder).
    bool Open(const std::string& path);
    // The next line's first `keep` characters (without its end) into line; false past the
    // last line, or once a read has failed. A line that runs past `longest` characters (its
    // CR not counted) is not read to its end: no layout holds it, so reading stops there,
    // Next gives false and TooLong() says why; a file of gigabytes without a line end is
    // not scanned through.
    bool Next(std::string& line, std::size_t keep = kWhole, std::size_t longest = kWhole);
    bool Failed() const { return failed_; }
    bool TooLong() const { return tooLong_; }

private:
    bool Fill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, len_ = 0;
    bool failed_ = false;
    bool tooLong_ = false;
};
