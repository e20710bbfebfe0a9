/*
 * Implements the support helpers: a temporary folder made with mkdtemp and removed with its
 * object, whole-file reads and writes, permission bits, checksummed sentences, hex dumps, sparse
 * files and a lowered file-size limit, plus the fixtures that install the doubles. DiskFaults
 * installs its TFileFaults into the files layer when made. Each of its fault methods records the
 * path's old mode first, then changes the mode, and adds the path to the injected faults only when
 * the new mode did not take effect. StoreTest resets the store and settings before installing the
 * dialog, clock and player doubles, and uninstalls them before the final reset.
 */
#include "test_support.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "nmea/templates.h"

TempFolder::TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "wicktest-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so the template is copied into a writable,
    // NUL-terminated buffer.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    // No test can go on without its folder, so failure aborts.
    if (!mkdtemp(buf.data())) std::abort();
    path_ = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened leaves the result empty.
    ss << in.rdbuf();
    return ss.str();
}

unsigned ModeOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask keeps the permission, set-id and sticky bits and drops the file type, e.g. a
    // regular file's 0100644 gives 0644; after a failed stat the zeroed struct gives 0.
    return st.st_mode & 07777;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Signed(const std::string& line) {
    // With no '*', find gives npos and substr keeps the whole line.
    const std::string sentence = line.substr(0, line.find('*'));
    return sentence + NmeaChecksum(sentence, 2);
}

std::string HexBytes(const std::uint8_t* p, std::size_t n) {
    std::string s;
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        // The first byte goes without a leading space, so {0x0A, 0xFF} gives "0A FF"; the 4-byte
        // buffer holds space, two digits and the NUL.
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
        s += b;
    }
    return s;
}

std::string FixturePath(const std::string& relative) { return std::string(WICK_TEST_FIXTURES) + "/" + relative; }

int EndedProcessId() {
    // The kernel never gives an id at or above PID_MAX_LIMIT (2^22), whatever pid_max says,
    // so this one cannot belong to a process that started since, as a forked child's could.
    return (1 << 22) + 1;
}

void MakeSparseFile(const std::string& path, std::uint64_t bytes) {
    // WriteAll makes or empties the file; truncate then extends it with a hole, e.g.
    // kSparseFileBytes is 2 GiB.
    WriteAll(path, "");
    if (::truncate(path.c_str(), static_cast<off_t>(bytes)) != 0) std::abort();
}

std::uint64_t BytesReadBy(const std::function<void()>& fn) {
    const std::uint64_t before = BytesRead();
    fn();
    // The difference of the files layer's counter, so it includes reads by anything else that runs
    // during fn.
    return BytesRead() - before;
}

void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& fn) {
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so setrlimit can raise it back afterwards.
    small.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) std::abort();
    fn();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

// The files layer holds a pointer to faults_, so it is uninstalled first in the destructor.
DiskFaults::DiskFaults() { InstallFileFaults(&faults_); }

DiskFaults::~DiskFaults() {
    InstallFileFaults(nullptr);
    // Newest first, so when a path was recorded twice its oldest mode, the one it had before the
    // test, is applied last.
    for (auto it = modes_.rbegin(); it != modes_.rend(); ++it) {
        std::error_code ec;
        std::filesystem::permissions(it->first, it->second, ec);
    }
}

void DiskFaults::Unreadable(const std::string& file) {
    std::error_code ec;
    modes_.emplace_back(file, std::filesystem::status(file, ec).permissions());
    std::filesystem::permissions(file, std::filesystem::perms::none, ec);
    // Still readable after the mode change means the modes do not bind this user, so the fault is
    // injected instead.
    if (::access(file.c_str(), R_OK) == 0) faults_.Unreadable.insert(file);
}

void DiskFaults::ReadOnlyFolder(const std::string& folder) {
    std::error_code ec;
    modes_.emplace_back(folder, std::filesystem::status(folder, ec).permissions());
    using std::filesystem::perms;
    // r-x for owner, group and others: mode 0555.
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read | perms::others_exec, ec);
    if (::access(folder.c_str(), W_OK) == 0) faults_.ReadOnlyFolders.insert(folder);
}

void StoreTest::SetUp() {
    // The store and settings are zeroed before the doubles go in, so no earlier case's state
    // reaches them.
    ResetStore();
    ResetSettings();
    InstallDialogService(&dialogs);
    InstallClock(&clock);
    InstallMediaPlayer(&player);
}

void StoreTest::TearDown() {
    InstallDialogService(nullptr);
    InstallClock(nullptr);
    InstallMediaPlayer(nullptr);
    ResetStore();
}

void StartFolderTest::SetUp() {
    StoreTest::SetUp();
    // startFolder was taken in the member initializer, before this change, so TearDown can return
    // to it.
    SetCurrentFolder(home.Path());
    SetScreenSize(screen_);
    for (const char* sub : {"charts", "routes", "logs"}) std::filesystem::create_directory(home / sub);
}

void StartFolderTest::TearDown() {
    SetScreenSize({});
    SetCurrentFolder(startFolder);
    StoreTest::TearDown();
}

void StartFolderTest::AddSampleChart(const std::string& name) {
    // copy_file with default options fails if the target exists, so each name is added once per
    // case.
    for (const char* ext : {".cht", ".cfg"})
        std::filesystem::copy_file(std::string(WICK_SOURCE_DIR) + "/examples/home/charts/world" + ext,
                                   home / ("charts/" + name + ext));
}
