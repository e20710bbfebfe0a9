// A configuration the user made read-only is kept at quit: the program says it could not
// write it and still ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/files.h"
#include "main_form.h"
#include "state/config_file.h"
#include "test_support.h"

namespace {

class ReadOnlyConfigTest : public StartFolderTest {};

}  // namespace

TEST_F(ReadOnlyConfigTest, AReadOnlyConfigurationIsReportedAtQuitAndKept) {
    AddSampleChart("world");
    Store.HomeDir = home.Path();
    ReadConfig(home / "none.cfg");
    ASSERT_TRUE(WriteConfig(home / "redur.cfg"));
    const std::string config = ReadAll(home / "redur.cfg");
    ASSERT_EQ(::chmod((home / "redur.cfg").c_str(), 0444), 0);
    ResetStore();

    TMainForm form;
    form.FormCreate();
    form.SecsTimerTimer();
    Store.FixIntervalMs = 5000;  // a setting changed in the session, which the old file lacks
    dialogs.Messages.clear();
    dialogs.Answers.push_back(true);
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Quit Tarnwick - Are you sure?", "Error creating config file !"}));
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Error);
    EXPECT_EQ(ReadAll(home / "redur.cfg"), config);
    EXPECT_EQ(ModeOf(home / "redur.cfg"), 0444u);
}
