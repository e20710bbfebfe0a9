#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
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

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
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

namespace {

// The file a name stands for: a symbolic link is followed, link by link, to the name of
// the file it points to (which need not exist yet), so that replacing it keeps the link.
// Empty for a chain of links that does not end (a loop) or cannot be read.
std::optional<fs::path> LinkTarget(const fs::path& path) {
    // The system itself gives up on a chain this long.
    constexpr int kMaxLinks = 40;
    fs::path p = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path next = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace

bool SafeReplaceFile(const std::string& path, std::string_view bytes) {
    std::optional<fs::path> link = LinkTarget(path);
    if (!link) return false;
    const fs::path& target = *link;
    fs::path dir = target.parent_path();
    std::string tmpName = ".";
    tmpName += target.filename().string();
    tmpName += ".tmp";
    tmpName += std::to_string(::getpid());
    std::string tmp = (dir / tmpName).string();
    // The new file keeps the old one's permissions (a private file stays private); a file
    // that is new gets the usual mode under the umask.
    struct stat old{};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0) return false;
    bool ok = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk before a power cut can be survived.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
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
    ok = (::close(fd) == 0) && ok;
    if (ok) index = static_cast<std::size_t>(offset / size);
    return ok;
}

bool AppendToExistingFile(const std::string& path, std::string_view bytes) { return Append(path, bytes, false, true); }

bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while (bytes.size() < maxBytes && (n = std::fread(buf, 1, std::min(sizeof buf, maxBytes - bytes.size()), f)) > 0)
        bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteToDescriptor(int fd, std::string_view bytes) { return WriteAll(fd, bytes); }

std::string_view LineEndMissing(int fd, std::int64_t size) { return MissingLineEnd(fd, static_cast<off_t>(size)); }

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    // A folder opens but does not read.
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (ok) bytes.resize(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // A file that shrank while it was read ends where its bytes ended; one that grew is
    // read to the size it had when opened.
    bytes.resize(done);
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}
