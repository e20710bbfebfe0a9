// A file that replaces another only once it is whole, written a piece at a time, so that an
// output too large to be held can be streamed (SafeReplaceFile in files.h writes bytes held
// whole through it). The pieces go to a temporary file beside the file they replace, which
// Commit flushes to the disk and renames over it; until then, and whenever a step fails, the
// old file stays as it was.
#pragma once

#include <string>
#include <string_view>

class TReplacingFile {
public:
    TReplacingFile() = default;
    ~TReplacingFile();  // a file never committed is abandoned
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // Makes the temporary file for path. False (errno saying why) when it cannot, and when
    // path is a file that must not be replaced: one whose write permission bits are all
    // clear, or that the user may not write (Permission denied). A path that is a symbolic
    // link replaces the file the link points to, and the link stays.
    bool Open(const std::string& path);
    // Adds bytes; they are written in pieces of kPiece at least. False once a write has failed.
    bool Write(std::string_view bytes);
    // Writes what is held, flushes the file to the disk and renames it over the old one, which
    // keeps the old one's permission bits (a new file gets 0666 under the umask). False (errno
    // saying why) when a step fails: the old file then stays as it was.
    bool Commit();
    // Removes the temporary file: the old file stays as it was.
    void Abandon();

    static constexpr std::size_t kPiece = 64 * 1024;

private:
    bool Flush();

    int fd_ = -1;
    bool failed_ = false;
    std::string target_, temp_, held_;
};
