/*
 * Tests the dialog services in two ways. The first uses the scripted dialogs of the StoreTest
 * fixture, which hand out queued answers, files and form results and record every text, sound,
 * file request and form name. The second uses QtDialogService, whose real message boxes are driven
 * by zero-delay timers that press buttons once the modal loop is running. The scripted cases check
 * the order in which queued answers are used and what is given once a queue is empty. The Qt cases
 * check button results, help handling, text capping, and that a modal form returns what its exec
 * gave.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "base/files.h"
#include "qt_services.h"
#include "qt_text.h"
#include "test_support.h"

namespace {
// Each call returns a fresh request that carries only a dialog name, so the two dialogs in the
// folder test share nothing.
TFileDialogRequest Request() {
    TFileDialogRequest r;
    r.DialogName = "OpenDialog1";
    return r;
}
}  // namespace

class Services : public StoreTest {};

TEST_F(Services, ScriptedAnswersAreGivenInOrderAndRecorded) {
    // Answers are used one per Confirm, front first. Every Confirm, answered or not, and every
    // ShowMessage appends its text to the record checked below.
    dialogs.Answers = {true, false};
    EXPECT_TRUE(Confirm("Quit Tarnwick - Are you sure?"));
    EXPECT_FALSE(Confirm("Save the modified chart before exit ?"));
    EXPECT_FALSE(Confirm("unscripted"));  // no answer left: No
    ShowMessage(TMsgKind::Error, "Non existant File");
    Beep();
    // Beep adds to Sounds and not to the texts, so the result is four texts and one sound.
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
    // The first dialog gives nothing and must leave the current folder alone. Only the second,
    // which yields a file, moves the current folder to that file's parent.
    dialogs.Files = {std::nullopt, dir / "charts/solent.cht"};
    EXPECT_FALSE(ExecuteFileDialog(Request()).has_value());
    EXPECT_EQ(CurrentFolder(), before);
    auto chosen = ExecuteFileDialog(Request());
    ASSERT_TRUE(chosen);
    // Both sides are made canonical so that two different spellings of the same folder compare
    // equal.
    EXPECT_EQ(std::filesystem::canonical(CurrentFolder()), std::filesystem::canonical(dir / "charts"));
    EXPECT_EQ(dialogs.FileRequests.size(), 2u);
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    SetCurrentFolder(before);
}

TEST_F(Services, BoxesWithButtonsAndFormsAnswerFromTheirScripts) {
    dialogs.BoxAnswers = {mrOk};
    const TMessageBox box{.Kind = TMsgKind::Confirmation, .Text = "Playback Paused - Stop playing current AIS log file ?",
                          .Caption = "Confirm", .Buttons = TMsgButtons::OKCancel, .HelpTopic = 0};
    // The one scripted box answer goes to this first box. The next box finds the queue empty and
    // gets mrCancel, while Kind, Caption, Buttons and HelpTopic of both boxes are kept in
    // Messages.
    EXPECT_EQ(MessageDlg(box), mrOk);
    EXPECT_EQ(MessageDlg({.Kind = TMsgKind::Information, .Text = "unscripted", .Caption = "",
                          .Buttons = TMsgButtons::OKCancelHelp, .HelpTopic = 26}),
              mrCancel);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.Messages[0].Buttons, TMsgButtons::OKCancel);
    EXPECT_EQ(dialogs.Messages[1].HelpTopic, 26);

    int grid = 0;
    // A responder runs in place of the named form, and its return value becomes the modal result.
    // The lambda given to ShowModalForm is never called here, which the check on shown confirms.
    dialogs.FormResponders["TSurveyGrid"] = [&] {
        grid = 5;  // the stand-in user sets a control before answering
        return mrOk;
    };
    bool shown = false;
    EXPECT_EQ(Dialogs().ShowModalForm("TSurveyGrid", [&] { return shown = true, mrCancel; }), mrOk);
    EXPECT_EQ(grid, 5);
    // A form with no responder answers mrCancel, yet its name is still added to ModalForms.
    EXPECT_EQ(Dialogs().ShowModalForm("TAlarmDialog", [&] { return shown = true, mrOk; }), mrCancel);
    EXPECT_FALSE(shown);  // no real form opens in a test
    EXPECT_EQ(dialogs.ModalForms, (std::vector<std::string>{"TSurveyGrid", "TAlarmDialog"}));
}

namespace {
// Presses the buttons of the next modal boxes in turn, as a user would.
void PressLater(std::vector<QMessageBox::StandardButton> buttons) {
    // A zero-delay single shot fires once the event loop runs, which here is inside the box's own
    // exec, so activeModalWidget is that box. After each click the rest of the list is scheduled
    // again, so a box kept open after Help gets the next press.
    QTimer::singleShot(0, [buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // QMessageBox::button gives null for a button the box lacks, so every listed button must
        // be one the box shows.
        box->button(buttons.front())->click();
        if (buttons.size() > 1) PressLater({buttons.begin() + 1, buttons.end()});
    });
}
}  // namespace

TEST(QtServices, TheBoxGivesTheButtonPressedAndHelpKeepsItOpen) {
    QtDialogService service;
    std::vector<int> topics;
    service.ShowHelp = [&](int topic) { topics.push_back(topic); };
    const TMessageBox box{.Kind = TMsgKind::Information, .Text = "The quick log will be cleared.", .Caption = "",
                          .Buttons = TMsgButtons::OKCancelHelp, .HelpTopic = 26};
    // Each of the two Help presses calls ShowHelp with topic 26 and leaves the box open. Only the
    // Ok press closes it, which gives mrOk.
    PressLater({QMessageBox::Help, QMessageBox::Help, QMessageBox::Ok});
    EXPECT_EQ(service.MessageDlg(box), mrOk);
    EXPECT_EQ(topics, (std::vector<int>{26, 26}));
    PressLater({QMessageBox::Cancel});
    EXPECT_EQ(service.MessageDlg(box), mrCancel);
}

TEST(QtServices, ABoxShowsAtMostAFewScreensOfAnyText) {
    const std::string name(5'000'000, 'x');
    const std::string tail = " not found in local chart directory. Quit and restart TW Zizuru";
    const std::string shown = BoxText("Chart File " + name + tail);
    // The over-long line keeps kBoxLineChars characters taken from its head and its tail, with one
    // ellipsis byte between them at index kBoxLineChars / 2. Both the 11-byte prefix and the whole
    // tail survive.
    EXPECT_EQ(shown.size(), kBoxLineChars + 1);
    EXPECT_EQ(shown.substr(0, 11), "Chart File ");
    EXPECT_EQ(shown[kBoxLineChars / 2], '\x85');  // the ellipsis where the name was cut
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail);
    // Short lines stay as they are; after the first screenful one ellipsis says there is more.
    EXPECT_EQ(BoxText("Editing current chart.\n\nChart Auto Load has been disabled!"),
              "Editing current chart.\n\nChart Auto Load has been disabled!");
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "line\n";
    // The input is 1000 lines of five bytes each. Only the first kBoxLines lines are kept, then
    // one ellipsis byte, so the size is kBoxLines * 5 + 1.
    EXPECT_EQ(BoxText(many).size(), kBoxLines * 5 + 1);
    EXPECT_EQ(BoxText(many).back(), '\x85');

    // The service's own boxes show the capped text.
    QtDialogService service;
    QString text;
    // Reads the text of the box the service opens, then closes it with Ok so that ShowMessage
    // returns.
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    service.ShowMessage(TMsgKind::Error, "Chart File " + name + tail);
    EXPECT_EQ(text, ToQt(shown));
}

TEST(QtServices, AModalFormGivesWhatItsExecGave) {
    QtDialogService service;
    // Installing the service routes the free ShowModal through it. The null install at the end
    // removes the pointer before the local service is destroyed.
    InstallDialogService(&service);
    QDialog dialog;
    // With the dialog as context, accept runs once the dialog's exec loop is running. Accept gives
    // mrOk and reject gives mrCancel.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(ShowModal("TGlobalDlg", &dialog), mrOk);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(ShowModal("TGlobalDlg", &dialog), mrCancel);
    InstallDialogService(nullptr);
}

TEST(QtEdge, ConvertsTextAndFilters) {
    EXPECT_EQ(ToQt("caf\xE9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(FromQt(QString::fromUtf8("\xE2\x82\xAC")), "\x80");
    // In the filter, a description that already shows its pattern stays as it is. Otherwise the
    // pattern is added in brackets, so "All|*.*" becomes "All (*.*)", and the pairs are joined
    // with ";;".
    EXPECT_EQ(ToQtFilter("Charts (*.cht)|*.cht|All|*.*"), "Charts (*.cht);;All (*.*)");
}
