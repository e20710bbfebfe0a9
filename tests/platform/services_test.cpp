#include <gtest/gtest.h>

#include <filesystem>

#include "files.h"
#include "qt_services.h"
#include "qt_text.h"
#include "test_support.h"

namespace {
TFileDialogRequest Request() {
    TFileDialogRequest r;
    r.DialogName = "OpenDialog1";
    return r;
}
}  // namespace

class Services : public StoreTest {};

TEST_F(Services, ScriptedAnswersAreGivenInOrderAndRecorded) {
    dialogs.Answers = {true, false};
    EXPECT_TRUE(Confirm("Quit Tarnwick - Are you sure?"));
    EXPECT_FALSE(Confirm("Save the modified chart before exit ?"));
    EXPECT_FALSE(Confirm("unscripted"));  // no answer left: No
    ShowMessage(TMsgKind::Error, "Non existant File");
    Beep();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Quit Tarnwick - Are you sure?",
                                                         "Save the modified chart before exit ?", "unscripted",
                                                         "Non existant File"}));
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Error);
    EXPECT_EQ(dialogs.Sounds.size(), 1u);
}

TEST_F(Services, AChosenFileMakesItsFolderCurrent) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "charts");
    std::string before = CurrentFolder();
    dialogs.Files = {std::nullopt, dir / "charts/solent.cht"};
    EXPECT_FALSE(ExecuteFileDialog(Request()).has_value());
    EXPECT_EQ(CurrentFolder(), before);
    auto chosen = ExecuteFileDialog(Request());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::canonical(CurrentFolder()), std::filesystem::canonical(dir / "charts"));
    EXPECT_EQ(dialogs.FileRequests.size(), 2u);
    SetCurrentFolder(before);
}

TEST(QtEdge, ConvertsTextAndFilters) {
    EXPECT_EQ(ToQt("caf\xE9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(FromQt(QString::fromUtf8("\xE2\x82\xAC")), "\x80");
    EXPECT_EQ(ToQtFilter("Charts (*.cht)|*.cht|All|*.*"), "Charts (*.cht);;All (*.*)");
}
