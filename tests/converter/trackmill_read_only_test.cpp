// A file the user made read-only is never replaced by Trackmill: the conversion's output and
// the settings file written at exit are refused with the system's text in an error box.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/files.h"
#include "test_support.h"
#include "trackmill_form.h"

using namespace trackmill;

namespace {

// The start folder, made the current one, is where the conversion's files lie.
class TrackmillReadOnlyTest : public StartFolderTest {};

const char* kTrack =
    "Header\tPosition\tTime\tAltitude\r\n"
    "\r\n"
    "Trackpoint\tN51 28.123 W0 12.345\t12/05/04 10:15:23\t15 m\r\n"
    "Trackpoint\tN51 28.200 W0 12.600\t12/05/04 10:16:23\t14 m\r\n";

}  // namespace

// The mode's write bits are all clear, so even root (CI) is refused.
TEST_F(TrackmillReadOnlyTest, AReadOnlyOutputIsRefusedAndKept) {
    WriteAll(home / "track.txt", kTrack);
    WriteAll(home / "track.txg", "the old output\r\n");
    ASSERT_EQ(::chmod((home / "track.txg").c_str(), 0444), 0);
    TForm1 form;
    form.INFile->setText("track.txt");
    form.Opfile->setText("track.txg");
    form.startClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Permission denied"});
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(dialogs.Sounds.empty());
    EXPECT_EQ(ReadAll(home / "track.txg"), "the old output\r\n");
    EXPECT_EQ(ModeOf(home / "track.txg"), 0444u);

    // Made writable again, the same conversion replaces it.
    ASSERT_EQ(::chmod((home / "track.txg").c_str(), 0644), 0);
    dialogs.Messages.clear();
    form.startClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File successfully converted"});
    EXPECT_EQ(SplitLines(ReadAll(home / "track.txg")).size(), 4u);
}

TEST_F(TrackmillReadOnlyTest, AReadOnlySettingsFileIsReportedAtExitAndKept) {
    WriteAll(home / "TKM.CFG", "kept.txt\r\nkept.txg\r\n\r\n\r\n");
    ASSERT_EQ(::chmod((home / "TKM.CFG").c_str(), 0444), 0);
    TForm1 form;
    form.FormActivate();
    form.INFile->setText("other.txt");
    form.ExitClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Permission denied"});
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(ReadAll(home / "TKM.CFG"), "kept.txt\r\nkept.txg\r\n\r\n\r\n");
    EXPECT_EQ(ModeOf(home / "TKM.CFG"), 0444u);
}
