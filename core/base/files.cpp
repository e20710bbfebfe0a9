#include "base/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "base/date_time.h"
#include "base/replacing_file.h"
#include "base/services.h"
#include "base/text.h"

namespace fs = std::filesystem;

namespace {

TFileFaults* gFaults = nullptr;
std::uint64_t gBytesRead = 0;

std::string Normal(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string FolderOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    return Normal(dir.empty() ? "." : dir.string());
}

bool Listed(const std::set<std::string>& names, const std::string& path) {
    const std::string normal = Normal(path);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Normal(n) == normal; });
}

bool FolderReadOnly(const std::string& folder) { return gFaults && Listed(gFaults->ReadOnlyFolders, folder); }

// The bytes a write may put down before a full disk stops it.
std::size_t DiskRoomFor(std::size_t wanted) {
    if (!gFaults || !gFaults->DiskRoom) return wanted;
    std::size_t n = std::min(wanted, *gFaults->DiskRoom);
    *gFaults->DiskRoom -= n;
    return n;
}
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const std::size_t room = DiskRoomFor(left);
        if (room == 0) {
            errno = ENOSPC;
            return false;
        }
        ssize_t n = ::write(fd, p, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::string FindFile(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    fs::path p(path);
    fs::path dir = p.parent_path();
    std::string want = p.filename().string();
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return path;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, want)) return (dir / name).string();
    }
    return path;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FolderWritable(const std::string& folder) {
    if (FolderReadOnly(folder)) return false;
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

void InstallFileFaults(TFileFaults* faults) { gFaults = faults; }

bool ReadFaulty(const std::string& path) { return gFaults && Listed(gFaults->Unreadable, path); }

std::uint64_t BytesRead() { return gBytesRead; }

void CountBytesRead(std::size_t bytes) { gBytesRead += bytes; }

bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    if (ReadFaulty(path)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    // A folder opens but does not read.
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    // One buffer of the file's size; what does not say its size (a device, a file that grows
    // while it is read) takes more room as it comes.
    if (ok) bytes.resize(std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), maxBytes));
    std::size_t done = 0;
    char more[65536];
    while (ok && done < maxBytes) {
        // Past the stated size the end is sought in a small buffer first, so that a file that
        // said its size right is never copied into a larger one.
        const bool filled = done == bytes.size();
        char* into = filled ? more : bytes.data() + done;
        const std::size_t room = filled ? std::min(sizeof more, maxBytes - done) : bytes.size() - done;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        CountBytesRead(static_cast<std::size_t>(n));
        if (filled) bytes.append(more, static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    return ReadFileHead(path, std::numeric_limits<std::size_t>::max(), bytes);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.substr(start, stop - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

bool SafeReplaceFile(const std::string& path, std::string_view bytes) {
    TReplacingFile file;
    return file.Open(path) && file.Write(bytes) && file.Commit();
}

namespace {

// What a file's last line lacks of its CR LF, read through the descriptor that appends:
// nothing for an empty file, a whole line, or a file that cannot be read.
std::string_view MissingLineEnd(int fd, off_t size) {
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
    if (last == '\n') return {};
    return last == '\r' ? "\n" : "\r\n";
}

// One open for the whole append: the size before it is where a failed write is cut back to
// and where the last line is looked at.
bool Append(const std::string& path, std::string_view bytes, bool create, bool wholeLines) {
    const int flags = O_APPEND | O_CLOEXEC | (create ? O_CREAT : 0);
    if (create && FolderReadOnly(FolderOf(path)) && !PathExists(path)) return false;
    int fd = wholeLines ? ::open(path.c_str(), flags | O_RDWR, 0666) : -1;
    if (fd < 0) fd = ::open(path.c_str(), flags | O_WRONLY, 0666);
    if (fd < 0) return false;
    struct stat before{};
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        return false;
    }
    const std::string_view lineEnd = wholeLines ? MissingLineEnd(fd, before.st_size) : std::string_view();
    bool ok = WriteAll(fd, lineEnd) && WriteAll(fd, bytes);
    if (!ok) {
        // A fragment left by a write that failed part-way (a full disk) would have the next
        // good line glued to it: the file goes back to what it held. Should even that fail,
        // the append is reported as failed all the same.
        const int cut = ::ftruncate(fd, before.st_size);
        static_cast<void>(cut);
    }
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

bool AppendToFile(const std::string& path, std::string_view bytes) { return Append(path, bytes, true, false); }

bool AppendTextLines(const std::string& path, std::string_view lines) { return Append(path, lines, true, true); }

std::string CurrentFolder() {
    std::error_code ec;
    auto p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool SetCurrentFolder(const std::string& path) {
    std::error_code ec;
    fs::current_path(path, ec);
    return !ec;
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder.push_back('/');
    return folder;
}

std::string TextLine(std::string_view text) { return std::string(text) + "\r\n"; }

std::string TextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += TextLine(line);
    return text;
}

bool AppendWholeRecord(const std::string& path, std::string_view record, std::size_t& index) {
    if (record.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    const off_t size = static_cast<off_t>(record.size());
    const off_t offset = end / size * size;
    bool ok = end >= 0 && ::lseek(fd, offset, SEEK_SET) == offset && WriteAll(fd, record);
    if (!ok && end >= 0) {
        // A record cut short by a full disk is cut off again: the file holds whole records.
        const int cut = ::ftruncate(fd, offset);
        static_cast<void>(cut);
    }
    ok = (::close(fd) == 0) && ok;
    if (ok) index = static_cast<std::size_t>(offset / size);
    return ok;
}

bool AppendToExistingFile(const std::string& path, std::string_view bytes) { return Append(path, bytes, false, true); }

bool WriteToDescriptor(int fd, std::string_view bytes) { return WriteAll(fd, bytes); }

std::string_view LineEndMissing(int fd, std::int64_t size) { return MissingLineEnd(fd, static_cast<off_t>(size)); }

bool MoveFile(const std::string& from, const std::string& to) {
    if (FolderReadOnly(FolderOf(from)) || FolderReadOnly(FolderOf(to))) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string MoveFileAside(const std::string& path, const std::string& suffix) {
    if (FolderReadOnly(FolderOf(path))) return std::string();
    for (int n = 1; n < 1000; ++n) {
        std::string to = path + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        // Never over a file that is there: the name is taken by a hard link first, then the
        // old name goes. A file system without hard links takes a rename to a free name.
        if (::link(path.c_str(), to.c_str()) == 0) {
            ::unlink(path.c_str());
            return to;
        }
        if (errno == EEXIST) continue;
        if (PathExists(to)) continue;
        return std::rename(path.c_str(), to.c_str()) == 0 ? to : std::string();
    }
    return std::string();
}

namespace {

// The process id of a temporary file's name ".<name>.tmp<pid>", as SafeReplaceFile writes
// it (decimal, no leading zero); 0 for any other name.
pid_t TempFileOwner(const std::string& name) {
    const std::size_t tmp = name.rfind(".tmp");
    if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp < 2) return 0;
    const std::string digits = name.substr(tmp + 4);
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') return 0;
    long long pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

void RemoveStaleTempFiles(const std::string& folder) {
    if (FolderReadOnly(folder)) return;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return;
    for (const auto& entry : it) {
        // Only the plain files this program made; a link or folder of such a name is left.
        if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
        const pid_t pid = TempFileOwner(entry.path().filename().string());
        if (pid > 0 && ProcessGone(pid)) fs::remove(entry.path(), ec);
    }
}

namespace {
bool SameTime(const std::timespec& a, const std::timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
// A folder's time stamps can be as coarse as two seconds (a FAT stick): a change within the
// same tick as a search would not show, so a search is trusted only this long after the
// folder's last change.
constexpr long kSettledSeconds = 3;
constexpr std::int64_t kLookAgainMs = 1000;
std::int64_t ClockMs() { return std::llround(DateTimeToDays(Clock().Now()) * 86400000.0); }
}  // namespace

bool TMissingFile::StillMissing(const std::string& name) {
    const std::int64_t now = ClockMs();
    if (name == name_ && now >= lookedAtMs_ && now - lookedAtMs_ < kLookAgainMs) return true;
    lookedAtMs_ = now;
    std::string folder = fs::path(name).parent_path().string();
    if (folder.empty()) folder = ".";
    struct stat dir{};
    if (::stat(folder.c_str(), &dir) != 0) {
        // Not searched, and looked at again in a second; once it is there it is searched.
        name_ = name;
        settled_ = false;
        return true;
    }
    seenTime_ = dir.st_mtim;
    return settled_ && name == name_ && SameTime(dir.st_mtim, folderTime_);
}

void TMissingFile::Missing(const std::string& name) {
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    name_ = name;
    folderTime_ = seenTime_;
    settled_ = now.tv_sec - seenTime_.tv_sec > kSettledSeconds;
}
