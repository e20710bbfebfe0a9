#include "base/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/files.h"

namespace fs = std::filesystem;

namespace {

// The file a name stands for: a symbolic link is followed, link by link, to the name of the
// file it points to (which need not exist yet). Empty for a chain of links that does not
// end (a loop) or cannot be read.
std::optional<fs::path> LinkTarget(const fs::path& path) {
    constexpr int kMaxLinks = 40;  // the system itself gives up on a chain this long
    fs::path p = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path next = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace

TReplacingFile::~TReplacingFile() { Abandon(); }

bool TReplacingFile::Open(const std::string& path) {
    Abandon();
    failed_ = false;
    held_.clear();
    const std::optional<fs::path> link = LinkTarget(path);
    if (!link) return false;
    const fs::path dir = link->parent_path();
    target_ = link->string();
    temp_ = (dir / ("." + link->filename().string() + ".tmp" + std::to_string(::getpid()))).string();
    struct stat old{};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    // A file the user made read-only is one they meant to keep, yet Linux lets a rename
    // replace it: no write bit set refuses it for everyone, root too, and a file this user may
    // not write is refused as writing it in place would be.
    if (replacing && (old.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    if (replacing && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return false;
    errno = 0;
    if (!FolderWritable(dir.empty() ? "." : dir.string())) return false;
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd_ < 0) return false;
    // The new file keeps the old one's permissions (a private file stays private).
    if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0) {
        Abandon();
        return false;
    }
    return true;
}

bool TReplacingFile::Flush() {
    if (!failed_ && !held_.empty()) failed_ = fd_ < 0 || !WriteToDescriptor(fd_, held_);
    held_.clear();
    return !failed_;
}

bool TReplacingFile::Write(std::string_view bytes) {
    if (failed_ || fd_ < 0) return false;
    // Bytes of a piece or more go down as they are, with what was held before them.
    if (held_.size() + bytes.size() < kPiece) {
        held_ += bytes;
        return true;
    }
    if (!Flush()) return false;
    failed_ = !WriteToDescriptor(fd_, bytes);
    return !failed_;
}

bool TReplacingFile::Commit() {
    if (fd_ < 0) return false;
    bool ok = Flush() && ::fsync(fd_) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Abandon();
        errno = error != 0 ? error : EIO;
        return false;
    }
    temp_.clear();
    // The rename itself must reach the disk before a power cut can be survived.
    const fs::path dir = fs::path(target_).parent_path();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void TReplacingFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        const int saved = errno;
        ::unlink(temp_.c_str());
        errno = saved;
    }
    temp_.clear();
    held_.clear();
}
