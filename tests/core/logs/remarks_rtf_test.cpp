// The day's remarks document as the program finds it again: continued when the program
// wrote it, left whole beside the new one otherwise, and read no further than that takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "base/files.h"
#include "logs/remarks_rtf.h"
#include "test_support.h"

namespace {

// The program's own document holding one remark.
std::string OwnDocument(const std::string& folder) {
    const auto fresh = ChooseRemarksFile(folder + "/new.doc");
    return fresh ? RtfFile(*fresh, "morning\\par\r\n") : std::string();
}

}  // namespace

// A document past the size the program continues, or one of 2 GB (a hole that costs no disk)
// whatever it begins with, is left whole and the next name taken, having read only where
// the program's header would stand; one of the program's own up to that size is continued.
TEST(RemarksRtf, ADocumentOfAnySizeIsReadOnlyAsFarAsContinuingItTakes) {
    TempFolder logs;
    const std::string day = logs / "14-12-26.doc", next = logs / "14-12-26-2.doc";
    const std::string own = OwnDocument(logs.Path());
    ASSERT_FALSE(own.empty());
    const std::string header = own.substr(0, own.find("morning"));
    // The program's document grown to a size by a hole before its closing brace.
    auto grown = [&](std::uintmax_t size) {
        WriteAll(day, own.substr(0, own.size() - 3));
        std::filesystem::resize_file(day, size - 3);
        AppendToFile(day, "}\r\n");
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string path;           // the file chosen
        std::uint64_t mostRead;     // bytes read at most
    };
    const Case cases[] = {
        {"2 GB of nothing", [&] { MakeSparseFile(day, kSparseFileBytes); }, next, header.size()},
        {"its own, 2 GB", [&] { grown(kSparseFileBytes); }, next, header.size()},
        {"its own, one byte past the size continued", [&] { grown(kMostContinuedBytes + 1); }, next, header.size()},
        {"its own, at the size continued", [&] { grown(kMostContinuedBytes); }, day,
         header.size() + kMostContinuedBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::uintmax_t size = std::filesystem::file_size(day);
        std::optional<TRemarksFile> chosen;
        EXPECT_LE(BytesReadBy([&] { chosen = ChooseRemarksFile(day); }), c.mostRead);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->Path, c.path);
        EXPECT_EQ(std::filesystem::file_size(day), size);  // never touched
        if (c.path == next) {
            EXPECT_EQ(chosen->Prefix, header);
        } else {
            EXPECT_EQ(chosen->Prefix.size(), size - 3);
            EXPECT_EQ(chosen->Prefix.compare(0, header.size(), header), 0);
        }
    }
}
