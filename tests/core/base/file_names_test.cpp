/*
 * Checks how PathOf, BaseNameOf and ExtOf split a name: the path runs through the last slash or
 * backslash, either kind counting, and the extension starts at the first dot after it, so "a.b.c"
 * gives base "a" and extension "b.c".
 */
#include <gtest/gtest.h>

#include "base/file_names.h"

TEST(FileNames, SplitAsTheProgramsFilesNameThem) {
    struct Case { const char* in; const char* path; const char* base; const char* ext; };
    const Case cases[] = {
        {"C:\\charts\\solent.cht", "C:\\charts\\", "solent", "cht"},
        {"C:\\logs\\a.b.c", "C:\\logs\\", "a", "b.c"},
        {"C:\\x.y\\name", "C:\\x.y\\", "name", ""},
        {"C:\\charts\\.cfg", "C:\\charts\\", "", "cfg"},
        {"solent.cfg", "s", "olent", "cfg"},
        {" solent.cfg", " ", "solent", "cfg"},
        {"", "", "", ""},
        {"/home/user/charts/solent.cht", "/home/user/charts/", "solent", "cht"},
        {"/home/u\\old\\b.x", "/home/u\\old\\", "b", "x"},
    };
    // All three splitters see each case, and the streamed input names the failing one.
    for (const auto& c : cases) {
        EXPECT_EQ(PathOf(c.in), c.path) << c.in;
        EXPECT_EQ(BaseNameOf(c.in), c.base) << c.in;
        EXPECT_EQ(ExtOf(c.in), c.ext) << c.in;
    }
}
