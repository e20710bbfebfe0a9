/*
 * Tests the file helpers: case-insensitive lookup, splitting and joining CR LF lines, replacing a
 * file so that a failed write keeps the old contents, appending, and conversion between code page
 * 1252 and UTF-8.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "cp1252.h"
#include "files.h"
#include "test_support.h"

// FindFile returns the exact-case name when it exists, otherwise a case-differing match. When
// there is no match, or no folder at all, it returns the path as given.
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
    // Empty text gives no lines, and a final terminator does not add an empty line. TextLines ends
    // every line, including the last, with CR LF, so the two functions round-trip.
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("x\r\n").size(), 1u);
    EXPECT_EQ(TextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(SplitLines(TextLines({"a", "", "b"})), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Files, SafeReplaceWritesTheWholeFile) {
    TempFolder dir;
    std::string f = dir / "chart.cht";
    WriteAll(f, "old");
    ASSERT_TRUE(SafeReplaceFile(f, "new contents"));
    EXPECT_EQ(ReadAll(f), "new contents");
    // A single entry in the folder shows that no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Files, SafeReplaceLeavesTheOldFileWholeWhenAWriteFails) {
    TempFolder dir;
    std::string f = dir / "redur.cfg";
    WriteAll(f, "the old configuration");
    // A file size limit makes the write itself fail part way, as a full disk would.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ is ignored so that going over the size limit makes the write fail instead of ending
    // the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // An 8-byte limit lets the 1000-byte write start and then fail part way.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = SafeReplaceFile(f, std::string(1000, 'x'));
    // The limit and handler are restored before any expectation runs, so later writes in the
    // process are not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(f), "the old configuration");
    // After the failed write the old text is intact and no partial or temporary file remains.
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
    // Appending creates the file on first use, but it does not create a missing folder.
    EXPECT_FALSE(AppendToFile(dir / "none/log.txt", "x"));
}

TEST(CodePage1252, RoundTripsThroughUtf8) {
    std::string cp = "St. Mary\x92s \xB0 \x80 caf\xE9";
    std::string utf8 = Cp1252ToUtf8(cp);
    EXPECT_EQ(utf8, "St. Mary\xE2\x80\x99s \xC2\xB0 \xE2\x82\xAC caf\xC3\xA9");
    EXPECT_EQ(Utf8ToCp1252(utf8), cp);
    // A character that code page 1252 cannot hold becomes '?'.
    EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83"), "?");  // a snowman has no place in 1252
}
