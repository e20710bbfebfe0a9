#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "base/replacing_file.h"
#include "test_support.h"

namespace {

std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

// The pieces go to a file beside the old one, which stays as it was until the new one is
// committed whole: then it takes the old one's place and permission bits.
TEST(ReplacingFile, ReplacesTheOldFileOnlyWhenCommittedWhole) {
    TempFolder dir;
    const std::string f = dir / "track.txg";
    WriteAll(f, "old");
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    const std::string piece(TReplacingFile::kPiece / 2 + 1, 'x');
    {
        TReplacingFile out;
        ASSERT_TRUE(out.Open(f));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(out.Write(piece));
        EXPECT_EQ(ReadAll(f), "old");
        EXPECT_EQ(FilesIn(dir.Path()), 2u);
        // What is not on the disk yet is less than a piece: the memory does not grow with the file.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            if (entry.path() == f) continue;
            EXPECT_GT(entry.file_size() + TReplacingFile::kPiece, 5 * piece.size());
        }
        ASSERT_TRUE(out.Commit());
    }
    EXPECT_EQ(ReadAll(f), std::string(5 * piece.size(), 'x'));
    EXPECT_EQ(ModeOf(f), 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    // Never committed (a conversion that stopped half-way): the old file, and nothing beside it.
    {
        TReplacingFile out;
        ASSERT_TRUE(out.Open(f));
        ASSERT_TRUE(out.Write("half"));
    }
    EXPECT_EQ(ReadAll(f), std::string(5 * piece.size(), 'x'));
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    // A link is followed to the file it points to, and stays a link.
    std::filesystem::create_symlink("track.txg", dir / "link.txg");
    TReplacingFile out;
    ASSERT_TRUE(out.Open(dir / "link.txg") && out.Write("new") && out.Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txg"));
    EXPECT_EQ(ReadAll(f), "new");
}

// A disk that fills up, a folder that is not there, a file made read-only: the old file stays
// as it was, nothing is left beside it, and errno says why.
TEST(ReplacingFile, AFailureLeavesTheOldFile) {
    TempFolder dir;
    const std::string f = dir / "marks.wpt";
    struct Case {
        const char* what;
        mode_t mode;
        std::size_t room;  // of the disk, for all writes
        int error;
    } cases[] = {
        {"a disk full in the first piece", 0644, 10, ENOSPC},
        {"a disk full in a later piece", 0644, TReplacingFile::kPiece + 10, ENOSPC},
        {"a file without write permission", 0444, 1 << 30, EACCES},
        {"a file its owner may only read", 0400, 1 << 30, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(f);
        WriteAll(f, "the old waypoints");
        ASSERT_EQ(::chmod(f.c_str(), c.mode), 0);
        {
            DiskFaults faults;
            faults.Full(c.room);
            TReplacingFile out;
            errno = 0;
            bool ok = out.Open(f);
            for (int i = 0; ok && i < 3; ++i) ok = out.Write(std::string(TReplacingFile::kPiece, 'y'));
            ok = ok && out.Commit();
            EXPECT_FALSE(ok);
            EXPECT_EQ(errno, c.error);
        }
        EXPECT_EQ(ReadAll(f), "the old waypoints");
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
    }
    TReplacingFile out;
    errno = 0;
    EXPECT_FALSE(out.Open(dir / "missing/marks.wpt"));
    EXPECT_EQ(errno, ENOENT);
}
