#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/files.h"
#include "base/line_reader.h"
#include "test_support.h"

TEST(Files, CaseInsensitiveLookupPrefersTheExactName) {
    TempFolder dir;
    WriteAll(dir / "SOLENT.WPS", "dos");
    EXPECT_EQ(FindFile(dir / "solent.wps"), dir / "SOLENT.WPS");
    WriteAll(dir / "solent.wps", "std");
    EXPECT_EQ(FindFile(dir / "solent.wps"), dir / "solent.wps");
    EXPECT_EQ(FindFile(dir / "absent.cfg"), dir / "absent.cfg");
    EXPECT_EQ(FindFile(dir / "nofolder/x.cfg"), dir / "nofolder/x.cfg");
}

TEST(Files, LinesEndInCrLfOrLf) {
    auto lines = SplitLines("a\r\nb\nc\r\n\r\nlast");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "last");
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("x\r\n").size(), 1u);
    EXPECT_EQ(TextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(SplitLines(TextLines({"a", "", "b"})), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Files, AppendedLinesNeverGlueOntoALastLineWithoutItsEnd) {
    TempFolder dir;
    const std::string f = dir / "log.txt";
    const std::pair<std::string, std::string> cases[] = {
        {"", "x\r\n"}, {"t\r\n", "t\r\nx\r\n"}, {"t\n", "t\nx\r\n"}, {"t", "t\r\nx\r\n"}, {"t\r", "t\r\nx\r\n"}};
    for (const auto& [before, after] : cases) {
        WriteAll(f, before);
        ASSERT_TRUE(AppendTextLines(f, "x\r\n"));
        EXPECT_EQ(ReadAll(f), after) << before;
    }
}

TEST(Files, SafeReplaceWritesTheWholeFile) {
    TempFolder dir;
    std::string f = dir / "chart.cht";
    WriteAll(f, "old");
    ASSERT_TRUE(SafeReplaceFile(f, "new contents"));
    EXPECT_EQ(ReadAll(f), "new contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Files, SafeReplaceLeavesTheOldFileWholeWhenAWriteFails) {
    TempFolder dir;
    std::string f = dir / "redur.cfg";
    WriteAll(f, "the old configuration");
    // A file size limit makes the write itself fail part way, as a full disk would.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = SafeReplaceFile(f, std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(f), "the old configuration");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    // A folder that does not exist fails before anything is written.
    EXPECT_FALSE(SafeReplaceFile(dir / "missing/x.cfg", "x"));
}

TEST(Files, AppendAddsToTheEnd) {
    TempFolder dir;
    std::string f = dir / "log.txt";
    ASSERT_TRUE(AppendToFile(f, "a\r\n"));
    ASSERT_TRUE(AppendToFile(f, "b\r\n"));
    EXPECT_EQ(ReadAll(f), "a\r\nb\r\n");
    EXPECT_FALSE(AppendToFile(dir / "none/log.txt", "x"));
}

TEST(Files, AnAppendThatFailsPartWayLeavesNoFragment) {
    TempFolder dir;
    std::string f = dir / "log.txt";
    WriteAll(f, "a\r\n");
    bool ok = true;
    // Room for 5 of the 20 bytes: the write stops part-way, as on a full disk.
    WithFileSizeLimit(8, [&] { ok = AppendToFile(f, std::string(18, 'x') + "\r\n"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(f), "a\r\n");
    ASSERT_TRUE(AppendToFile(f, "b\r\n"));
    EXPECT_EQ(ReadAll(f), "a\r\nb\r\n");
}

namespace {

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Runs fn under the given umask.
void WithUmask(mode_t mask, const std::function<void()>& fn) {
    mode_t old = ::umask(mask);
    fn();
    ::umask(old);
}

}  // namespace

TEST(Files, SafeReplaceKeepsThePermissionsOrGivesTheUsualMode) {
    TempFolder dir;
    WithUmask(027, [&] {
        ASSERT_TRUE(SafeReplaceFile(dir / "new.cfg", "new"));
        EXPECT_EQ(ModeOf(dir / "new.cfg"), 0640u);  // 0666 under the umask
        for (mode_t mode : {0600u, 0644u, 0660u}) {
            WriteAll(dir / "old.cfg", "old");
            ASSERT_EQ(::chmod((dir / "old.cfg").c_str(), mode), 0);
            ASSERT_TRUE(SafeReplaceFile(dir / "old.cfg", "replaced"));
            EXPECT_EQ(ReadAll(dir / "old.cfg"), "replaced");
            EXPECT_EQ(ModeOf(dir / "old.cfg"), mode);
        }
    });
}

TEST(Files, SafeReplaceThroughALinkReplacesTheFileItPointsTo) {
    namespace fs = std::filesystem;
    TempFolder dir;
    fs::create_directory(dir / "charts");
    WriteAll(dir / "charts/solent.cfg", "old");
    ASSERT_EQ(::chmod((dir / "charts/solent.cfg").c_str(), 0600), 0);
    // A relative link, and a link to that link.
    fs::create_symlink("charts/solent.cfg", dir / "solent.cfg");
    fs::create_symlink(dir / "solent.cfg", dir / "again.cfg");
    // A link whose file is not there yet.
    fs::create_symlink("charts/portsmouth.cfg", dir / "portsmouth.cfg");

    ASSERT_TRUE(SafeReplaceFile(dir / "solent.cfg", "one"));
    ASSERT_TRUE(SafeReplaceFile(dir / "again.cfg", "two"));
    ASSERT_TRUE(SafeReplaceFile(dir / "portsmouth.cfg", "three"));

    EXPECT_EQ(fs::read_symlink(dir / "solent.cfg"), "charts/solent.cfg");
    EXPECT_EQ(fs::read_symlink(dir / "again.cfg"), dir / "solent.cfg");
    EXPECT_EQ(fs::read_symlink(dir / "portsmouth.cfg"), "charts/portsmouth.cfg");
    EXPECT_EQ(ReadAll(dir / "charts/solent.cfg"), "two");
    EXPECT_EQ(ModeOf(dir / "charts/solent.cfg"), 0600u);
    EXPECT_EQ(ReadAll(dir / "charts/portsmouth.cfg"), "three");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "charts/portsmouth.cfg")));
    EXPECT_EQ(EntriesIn(dir.Path()), 4u);  // the three links and the folder: no temporary left
    EXPECT_EQ(EntriesIn(dir / "charts"), 2u);

    // Links that point at each other name no file: nothing is replaced.
    fs::create_symlink("loop-b.cfg", dir / "loop-a.cfg");
    fs::create_symlink("loop-a.cfg", dir / "loop-b.cfg");
    EXPECT_FALSE(SafeReplaceFile(dir / "loop-a.cfg", "four"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.cfg"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-b.cfg"));
    EXPECT_EQ(EntriesIn(dir.Path()), 6u);
}

namespace {

// What a replace gave back: whether it replaced, and errno where it did not.
struct TReplaceOutcome {
    bool Replaced = false;
    int Error = 0;
};

constexpr int kReplacedExit = 200;
constexpr int kCannotShowExit = 201;
constexpr uid_t kNobody = 65534;

// A replace as an ordinary user, who may write only what the permissions let them. Where the
// tests run as root (CI does), that is a child process that has become nobody: root may
// write any file. Empty where the child cannot become nobody or reach the folder.
std::optional<TReplaceOutcome> ReplaceAsOrdinaryUser(const std::string& file, const std::string& bytes) {
    if (::geteuid() != 0) {
        errno = 0;
        const bool ok = SafeReplaceFile(file, bytes);
        return TReplaceOutcome{ok, ok ? 0 : errno};
    }
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::access(std::filesystem::path(file).parent_path().c_str(), X_OK) != 0)
            ::_exit(kCannotShowExit);
        errno = 0;
        const bool ok = SafeReplaceFile(file, bytes);
        ::_exit(ok ? kReplacedExit : errno & 0x7f);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    const int code = WEXITSTATUS(status);
    if (code == kCannotShowExit) return std::nullopt;
    return TReplaceOutcome{code == kReplacedExit, code == kReplacedExit ? 0 : code};
}

}  // namespace

// A user who made a file read-only meant to keep it; Linux itself would let the rename
// replace it, as only the folder's permissions count there.
TEST(Files, SafeReplaceNeverReplacesAFileTheUserMayNotWrite) {
    namespace fs = std::filesystem;
    struct TCase {
        const char* What;
        mode_t FileMode;
        mode_t FolderMode;
        bool OrdinaryUser;  // run as a user who is not root (nobody, where the tests run as root)
        bool ThroughLink;
        bool Replaced;
    };
    const TCase cases[] = {
        {"read-only for all", 0444, 0700, false, false, false},
        {"read-only for its owner alone", 0400, 0700, false, false, false},
        {"read-only, named by a link", 0444, 0700, false, true, false},
        {"writable by its group but not by this user", 0464, 0777, true, false, false},
        {"writable, in a folder this user may not write", 0666, 0555, true, false, false},
        {"writable by this user", 0644, 0700, false, false, true},
        {"writable by everyone, as an ordinary user", 0666, 0777, true, false, true},
    };
    std::vector<std::string> notShown;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string folder = dir / "charts";
        const std::string file = folder + "/redur.cfg";
        fs::create_directory(folder);
        WriteAll(file, "the old contents");
        ASSERT_EQ(::chmod(file.c_str(), c.FileMode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.FolderMode), 0);
        if (c.ThroughLink) fs::create_symlink("charts/redur.cfg", dir / "redur.cfg");
        const std::string named = c.ThroughLink ? dir / "redur.cfg" : file;

        std::optional<TReplaceOutcome> outcome;
        if (c.OrdinaryUser) {
            outcome = ReplaceAsOrdinaryUser(named, "new contents");
        } else {
            errno = 0;
            const bool ok = SafeReplaceFile(named, "new contents");
            outcome = TReplaceOutcome{ok, ok ? 0 : errno};
        }
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        if (!outcome) {
            notShown.push_back(c.What);
            continue;
        }
        EXPECT_EQ(outcome->Replaced, c.Replaced);
        EXPECT_EQ(ReadAll(file), c.Replaced ? "new contents" : "the old contents");
        EXPECT_EQ(ModeOf(file), c.FileMode);
        EXPECT_EQ(EntriesIn(folder), 1u);  // no temporary file left beside it
        EXPECT_EQ(fs::is_symlink(dir / "redur.cfg"), c.ThroughLink);
        if (!c.Replaced) {
            EXPECT_EQ(outcome->Error, EACCES);
            EXPECT_STREQ(std::strerror(outcome->Error), "Permission denied");
        }
    }
    if (!notShown.empty()) {
        std::string list;
        for (const std::string& what : notShown) list += "\n  " + what;
        GTEST_SKIP() << "every other case passed; these need an ordinary user, which root cannot become here:" << list;
    }
}

// The line reader gives what SplitLines gives, each line cut to what is kept, also where a
// line or its CR LF straddles the reader's 64 KB buffer.
TEST(Files, TheLineReaderGivesTheLinesOfSplitLinesCutToWhatIsKept) {
    TempFolder dir;
    const std::string longLine(70000, 'x');
    const std::string texts[] = {
        "",
        "\n",
        "one\r\ntwo\nthree",
        "a\r\n\r\n\r\nb\r\n",
        "cr\ronly\r",
        std::string(65535, 'y') + "\r\nnext\r\n",
        std::string(65536, 'z') + "\r\n" + longLine + "\r\nlast",
    };
    const std::size_t keeps[] = {0, 1, 2, 5, 65536, TLineReader::kWhole};
    for (const std::string& text : texts) {
        WriteAll(dir / "lines.txt", text);
        for (std::size_t keep : keeps) {
            std::vector<std::string> expected = SplitLines(text);
            for (std::string& line : expected) line = line.substr(0, keep);
            TLineReader reader;
            ASSERT_TRUE(reader.Open(dir / "lines.txt"));
            std::vector<std::string> got;
            std::string line;
            while (reader.Next(line, keep)) got.push_back(line);
            EXPECT_EQ(got, expected) << text.size() << " bytes, keep " << keep;
            EXPECT_FALSE(reader.Failed());
        }
    }
    TLineReader reader;
    EXPECT_FALSE(reader.Open(dir / "absent.txt"));
    EXPECT_FALSE(reader.Open(dir.Path()));  // a folder opens but does not read
}

// A line longer than its layout holds stops the reader there, also where its CR LF or its
// last character straddles the 64 KB buffer; a line of exactly that length is read.
TEST(Files, TheLineReaderGivesUpALineLongerThanItsLongest) {
    TempFolder dir;
    struct Case {
        std::string text;
        std::size_t longest;
        std::vector<std::string> lines;  // read before the reader stops
        bool tooLong;
    };
    const std::string edge(65535, 'e');
    const Case cases[] = {
        {"abc\r\nabcd\r\nx", 4, {"abc", "abcd", "x"}, false},
        {"abcd\nabcde\nx", 4, {"abcd"}, true},
        {"abcd\r", 4, {"abcd"}, false},
        {"abcde", 4, {}, true},
        {edge + "\r\nnext", 65535, {edge, "next"}, false},   // CR ends the first read, LF the second
        {edge + "e\r\n", 65535, {}, true},
        {edge + "\rx\n", 65535, {}, true},                   // a CR inside the line counts
        {edge + "\n" + edge + "e", 65535, {edge}, true},
    };
    for (const Case& c : cases) {
        WriteAll(dir / "lines.txt", c.text);
        TLineReader reader;
        ASSERT_TRUE(reader.Open(dir / "lines.txt"));
        std::vector<std::string> got;
        std::string line;
        while (reader.Next(line, 3, c.longest)) got.push_back(line);
        std::vector<std::string> expected = c.lines;
        for (std::string& e : expected) e = e.substr(0, 3);
        EXPECT_EQ(got, expected) << c.text.size() << " bytes";
        EXPECT_EQ(reader.TooLong(), c.tooLong) << c.text.size() << " bytes";
        EXPECT_FALSE(reader.Next(line, 3, c.longest));
    }
}

// The readers take from a file only what they keep: a file of gigabytes, a hole that costs
// no disk, is not read through, and what is read is counted.
TEST(Files, ReadersOfAHugeFileReadOnlyWhatTheyKeep) {
    TempFolder dir;
    MakeSparseFile(dir / "huge.bin", kSparseFileBytes);
    std::string bytes;
    EXPECT_EQ(BytesReadBy([&] { ASSERT_TRUE(ReadFileHead(dir / "huge.bin", 1793, bytes)); }), 1793u);
    EXPECT_EQ(bytes, std::string(1793, '\0'));
    TLineReader reader;
    std::string line;
    const std::uint64_t read = BytesReadBy([&] {
        ASSERT_TRUE(reader.Open(dir / "huge.bin"));
        EXPECT_FALSE(reader.Next(line, 10, 100));
    });
    EXPECT_TRUE(reader.TooLong());
    EXPECT_LE(read, TLineReader::kReadBytes);
}

TEST(Files, AWholeFileIsReadAsItStands) {
    TempFolder dir;
    std::string bytes;
    for (const std::string& text : {std::string(), std::string("abc"), std::string(200000, '\x01')}) {
        WriteAll(dir / "whole.bin", text);
        ASSERT_TRUE(ReadFileBytes(dir / "whole.bin", bytes));
        EXPECT_EQ(bytes, text);
    }
    EXPECT_FALSE(ReadFileBytes(dir / "absent.bin", bytes));
    EXPECT_FALSE(ReadFileBytes(dir.Path(), bytes));
}

TEST(CodePage1252, RoundTripsThroughUtf8) {
    std::string cp = "St. Mary\x92s \xB0 \x80 caf\xE9";
    std::string utf8 = Cp1252ToUtf8(cp);
    EXPECT_EQ(utf8, "St. Mary\xE2\x80\x99s \xC2\xB0 \xE2\x82\xAC caf\xC3\xA9");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp);
    EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83"), "?");  // a snowman has no place in 1252
}

TEST(Files, TemporaryFilesOfAKilledSaveAreRemovedAndNothingElse) {
    TempFolder dir;
    const std::string dead = std::to_string(EndedProcessId());
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> removed = {".redur.cfg.tmp" + dead, ".15-12-26.log.tmp" + dead};
    const std::vector<std::string> kept = {
        ".redur.cfg.tmp" + alive,   // a save going on now
        "redur.cfg.tmp" + dead,     // not hidden: not one of ours
        ".tmp" + dead,              // no name before it
        ".redur.cfg.tmp0" + dead,   // a leading zero is never written
        ".redur.cfg.tmp" + dead + "x",
        ".redur.cfg.tmp",
        "redur.cfg",
    };
    for (const auto& n : removed) WriteAll(dir / n, "half a file");
    for (const auto& n : kept) WriteAll(dir / n, "keep");
    std::filesystem::create_directory(dir / (".charts.tmp" + dead));
    std::filesystem::create_symlink(dir / "redur.cfg", dir / (".link.tmp" + dead));

    RemoveStaleTempFiles(dir.Path());
    for (const auto& n : removed) EXPECT_FALSE(PathExists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_EQ(ReadAll(dir / n), "keep") << n;
    EXPECT_TRUE(FolderExists(dir / (".charts.tmp" + dead)));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / (".link.tmp" + dead)));
}

TEST(Files, MovingAsideNeverReplacesAndMovingDoes) {
    TempFolder dir;
    WriteAll(dir / "a.log", "first");
    EXPECT_EQ(MoveFileAside(dir / "a.log", ".damaged"), dir / "a.log.damaged");
    WriteAll(dir / "a.log", "second");
    EXPECT_EQ(MoveFileAside(dir / "a.log", ".damaged"), dir / "a.log.damaged-2");
    EXPECT_EQ(ReadAll(dir / "a.log.damaged"), "first");
    EXPECT_EQ(ReadAll(dir / "a.log.damaged-2"), "second");
    EXPECT_FALSE(PathExists(dir / "a.log"));
    EXPECT_EQ(MoveFileAside(dir / "a.log", ".damaged"), "");  // nothing to move

    WriteAll(dir / "b.cfg", "new");
    WriteAll(dir / "b.cfg.bak", "old");
    EXPECT_TRUE(MoveFile(dir / "b.cfg", dir / "b.cfg.bak"));
    EXPECT_EQ(ReadAll(dir / "b.cfg.bak"), "new");
}

// Each writer after a write that failed: the next write, once the disk has room again, is
// whole and nothing of the failed one is left; so again when the disk fills up a second time.
TEST(FilesAfterAFailure, TheNextWriteIsWholeAlsoOnADiskFilledAgain) {
    TempFolder dir;
    const std::string f = dir / "file";
    std::size_t index = 0;
    struct Writer {
        const char* what;
        std::string before;
        std::function<bool(int round)> write;  // round 1 and 2 each write a new piece
        std::string after[3];                  // the file as the writes before round 1, 2, then both leave it
    };
    const Writer writers[] = {
        {"SafeReplaceFile", "old",
         [&](int round) { return SafeReplaceFile(f, "new contents " + std::to_string(round)); },
         {"old", "new contents 1", "new contents 2"}},
        {"AppendToFile", "a\r\n",
         [&](int round) { return AppendToFile(f, "line " + std::to_string(round) + "\r\n"); },
         {"a\r\n", "a\r\nline 1\r\n", "a\r\nline 1\r\nline 2\r\n"}},
        {"AppendTextLines", "a",  // a last line without its end: the end comes with the first append
         [&](int round) { return AppendTextLines(f, "line " + std::to_string(round) + "\r\n"); },
         {"a", "a\r\nline 1\r\n", "a\r\nline 1\r\nline 2\r\n"}},
        {"AppendWholeRecord", "AAA",
         [&](int round) { return AppendWholeRecord(f, "R" + std::to_string(round) + "x", index); },
         {"AAA", "AAAR1x", "AAAR1xR2x"}},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        WriteAll(f, w.before);
        for (int round = 1; round <= 2; ++round) {
            {
                DiskFaults faults;
                faults.Full(2);  // room for a part of the write only
                EXPECT_FALSE(w.write(round));
            }
            EXPECT_EQ(ReadAll(f), w.after[round - 1]);
            EXPECT_EQ(EntriesIn(dir.Path()), 1u);
            EXPECT_TRUE(w.write(round));
            EXPECT_EQ(ReadAll(f), w.after[round]);
        }
    }
    EXPECT_EQ(index, 2u);

    // A move aside refused by a folder that cannot be written leaves no name taken: the next
    // one takes the first name, then the one after it.
    for (const char* aside : {".damaged", ".damaged-2"}) {
        SCOPED_TRACE(aside);
        WriteAll(dir / "a.log", aside);
        {
            DiskFaults faults;
            faults.ReadOnlyFolder(dir.Path());
            EXPECT_EQ(MoveFileAside(dir / "a.log", ".damaged"), "");
        }
        EXPECT_EQ(ReadAll(dir / "a.log"), aside);
        EXPECT_EQ(MoveFileAside(dir / "a.log", ".damaged"), dir / ("a.log" + std::string(aside)));
        EXPECT_EQ(ReadAll(dir / ("a.log" + std::string(aside))), aside);
        EXPECT_FALSE(PathExists(dir / "a.log"));
    }
}

namespace {

// A caller of TMissingFile, as the AIS database and the AIS log are: it asks first and looks
// in the folder only when the name may be there.
class MissingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallClock(&clock);
        SetFolderTime(kLongAgo);  // a folder as it stands at sea: unchanged for a while
    }
    void TearDown() override { InstallClock(nullptr); }

    // The program's clock, `ms` milliseconds after the hour.
    void At(int ms) { clock.Time = {2026, 12, 15, 10, ms / 60000, ms / 1000 % 60, ms % 1000}; }
    bool Look(const std::string& name) {
        if (missing.StillMissing(name)) return false;
        if (FileExists(FindFile(name))) {
            missing.Found();
            return true;
        }
        missing.Missing(name);
        return false;
    }
    static constexpr timespec kLongAgo = {1000000000, 0};
    static constexpr timespec kNow = {0, UTIME_NOW};
    void SetFolderTime(timespec t) {
        const timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path().c_str(), times, 0), 0);
    }

    FixedClock clock;
    TempFolder folder;
    TMissingFile missing;
};

}  // namespace

TEST_F(MissingFileTest, ANameFoundMissingIsLookedForAgainAtMostOnceASecondAndOnlyInAChangedFolder) {
    const std::string name = folder / "VIRAD.ADB";
    struct Step {
        const char* What;
        int AtMs;
        std::function<void()> Before;
        bool Found;
    };
    const Step steps[] = {
        {"missing", 0, nullptr, false},
        {"made by another hand, within the second: not looked for", 999,
         [&] { WriteAll(folder / "virad.adb", ""); }, false},
        {"a second after the last look, in its other letter case", 1000, nullptr, true},
        {"removed: a name found is looked for at once", 1000, [&] {
             std::filesystem::remove(folder / "virad.adb");
             SetFolderTime(kLongAgo);
         }, false},
        {"made again, in a folder whose time does not show it: not sought", 2000, [&] {
             WriteAll(name, "");
             SetFolderTime(kLongAgo);
         }, false},
        {"the clock set back, the folder changed: no second to wait", 1500, [&] { SetFolderTime(kNow); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        if (s.Before) s.Before();
        At(s.AtMs);
        EXPECT_EQ(Look(name), s.Found);
    }
}

TEST_F(MissingFileTest, AFolderThatCannotBeReachedIsLookedAtAgainASecondLater) {
    const std::string drive = folder / "stick";
    const std::string name = drive + "/VIRAD.ADB";
    At(0);
    EXPECT_FALSE(Look(name));
    std::filesystem::create_directory(drive);
    WriteAll(name, "");
    At(999);
    EXPECT_FALSE(Look(name));
    At(1000);
    EXPECT_TRUE(Look(name));
}
