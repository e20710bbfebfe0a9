// Remarks mode as the main window runs it: a remark not saved yet when the document closes,
// and the document's saves after a save that failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/files.h"
#include "document_double.h"
#include "main_form.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

const char* const kRemarkQuestion = "Save the remark before the document is closed ?";

class RemarksFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        clock.Time = {2026, 12, 14, 9, 30, 0, 0};
        Store.HomeDir = home.Path();
        Store.LogDir = home.Path() + "/logs/";
        std::filesystem::create_directory(Store.LogDir);
        Store.SessionLogName = "14-12-26";
        Store.LogDate = "14-12-26";
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        Store.TextLogOn = true;
        AllocateChartStore();
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        form.reset();
        StoreTest::TearDown();
    }
    // A manual fix in remarks mode, and the user's remark typed after its text.
    void TypeRemark(const std::string& remark) {
        form->ManualFix();
        form->Remarks->RemarkEditor->moveCursor(QTextCursor::End);
        form->Remarks->RemarkEditor->insertPlainText(ToQt(remark));
    }
    // A main window as a new run of the program has it, remarks mode off.
    void NewForm() {
        form.reset();
        Settings.RemarksMode = false;
        AllocateChartStore();  // a quit released it
        form = std::make_unique<TMainForm>();
    }
    bool EditorShown() const { return form->Remarks->RemarkEditor->isVisibleTo(form.get()); }
    std::string Document() const { return ReadAll(Store.LogDir + "14-12-26.doc"); }
    TempFolder home;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

// Ending remarks mode and quitting ask about a remark still in the editor: Yes types it as
// Save Remark does, No drops it; then the document is saved and closed as before. An editor
// that is hidden, or emptied by the user, asks nothing.
TEST_F(RemarksFormTest, ARemarkNotYetSavedIsAskedAboutWhenTheDocumentCloses) {
    struct Case {
        const char* what;
        bool quit;     // else remarks mode is ended
        bool emptied;  // the user cleared the editor
        bool answer;
    };
    const Case cases[] = {
        {"ending remarks mode, Yes", false, false, true},
        {"ending remarks mode, No", false, false, false},
        {"quitting, Yes", true, false, true},
        {"quitting, No", true, false, false},
        {"an emptied editor", false, true, true},
    };
    RecordingDocuments documents;
    const std::string saved = "SaveAs " + Store.LogDir + "14-12-26.doc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewForm();
        form->RemarksModeClick();
        TypeRemark("buoy unlit");
        if (c.emptied) form->Remarks->RemarkEditor->clear();
        documents.Log.Calls.clear();
        dialogs.Messages.clear();
        dialogs.Answers.clear();
        if (c.quit) dialogs.Answers.push_back(true);  // Quit Tarnwick - Are you sure?
        dialogs.Answers.push_back(c.answer);
        if (c.quit)
            EXPECT_TRUE(form->FormCloseQuery());
        else
            form->RemarksModeClick();

        std::vector<std::string> asked;
        if (c.quit) asked.push_back("Quit Tarnwick - Are you sure?");
        if (!c.emptied) asked.push_back(kRemarkQuestion);
        EXPECT_EQ(dialogs.Texts(), asked);
        for (const auto& m : dialogs.Messages) EXPECT_EQ(m.Kind, TMsgKind::Confirmation);
        std::vector<std::string> calls = {saved, "Quit"};
        if (c.answer && !c.emptied) calls.insert(calls.begin(), {"TypeText", "TypeText \r\n\r\n"});
        ASSERT_EQ(documents.Log.Calls.size(), calls.size());
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(documents.Log.Calls[i].substr(0, calls[i].size()), calls[i]) << i;
        if (calls.size() == 4) {
            EXPECT_NE(documents.Log.Calls[0].find("\r\nRemarks: buoy unlit"), std::string::npos);
        }
        if (!c.emptied) {
            EXPECT_FALSE(EditorShown());
        }
        EXPECT_FALSE(Settings.RemarksMode);
    }

    // A remark that cannot be typed any more stops remarks mode as Save Remark does; the
    // document is left as it is, neither saved nor closed.
    NewForm();
    form->RemarksModeClick();
    TypeRemark("buoy unlit");
    documents.Log.Calls.clear();
    documents.Log.Failing = {"TypeText"};
    dialogs.Messages.clear();
    dialogs.Answers = {true};
    form->RemarksModeClick();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{kRemarkQuestion, "Word is not running! - Remarks mode stopped."}));
    EXPECT_EQ(documents.Log.Calls.size(), 1u);
    EXPECT_FALSE(Settings.RemarksMode);
    EXPECT_TRUE(form->Remarks->WordApp);
}

// Once a failed call has stopped remarks mode, the document it leaves behind is not used
// again, even where it would answer now: Save Remark and Show / Hide Document report the
// stop again, a copy only fills the clipboard, and Remarks starts a document of its own.
TEST_F(RemarksFormTest, AfterRemarksModeStoppedTheCommandsLeaveItsDocumentAlone) {
    RecordingDocuments documents;
    form->RemarksModeClick();
    documents.Log.Failing = {"Visible"};
    form->ShowHideDocument1Click();
    ASSERT_FALSE(Settings.RemarksMode);
    ASSERT_TRUE(form->Remarks->WordApp);
    documents.Log.Failing.clear();
    documents.Log.Calls.clear();
    const std::vector<std::string> stopped = {"Word is not running! - Remarks mode stopped."};
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> messages;
    } commands[] = {
        {"Save Remark", [&] { form->Remarks->SaveRemark1->trigger(); }, stopped},
        {"Show / Hide Document", [&] { form->ShowHideDocument1Click(); }, stopped},
        {"Copy Plot to Clipboard", [&] { form->CopyPlottoClipboard1Click(); }, {}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        dialogs.Messages.clear();
        c.act();
        EXPECT_EQ(dialogs.Texts(), c.messages);
        EXPECT_EQ(documents.Log.Calls, std::vector<std::string>{});
        EXPECT_FALSE(Settings.RemarksMode);
    }
    form->RemarksModeClick();
    EXPECT_TRUE(Settings.RemarksMode);
    EXPECT_EQ(documents.Log.Started, 2);
}

// The remark typed after a manual fix reaches the saved document when the user quits.
TEST_F(RemarksFormTest, QuittingWithARemarkInTheEditorKeepsItInTheSavedDocument) {
    InstallDocumentStarter({});  // the program's own document window, writing the file
    form->RemarksModeClick();
    TypeRemark("anchored off the spit");
    dialogs.Answers = {true, true};
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_NE(Document().find("Remarks: anchored off the spit"), std::string::npos);
}

// A save of the document that failed, on a full disk or in a folder that cannot be written,
// loses nothing: the next save, once the cause is gone, holds every remark of the day, and a
// rescue file made at one exit is continued by the next.
TEST_F(RemarksFormTest, AfterAFailedSaveTheNextSaveHoldsEveryRemark) {
    InstallDocumentStarter({});
    const std::string doc = Store.LogDir + "14-12-26.doc";
    // Two periods of remarks mode, each ended first on a full disk, then freed.
    for (const char* remark : {"left the berth", "passed the fort"}) {
        SCOPED_TRACE(remark);
        const std::string before = ReadAll(doc);
        form->RemarksModeClick();
        ASSERT_TRUE(form->Remarks->WordApp->TypeText(std::string(remark) + "\r\n"));
        dialogs.Messages.clear();
        {
            DiskFaults faults;
            faults.Full(10);
            form->RemarksModeClick();
        }
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error sutting down word"});
        EXPECT_TRUE(Settings.RemarksMode);
        EXPECT_EQ(ReadAll(doc), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Store.LogDir), {}), before.empty() ? 0 : 1);
        form->RemarksModeClick();
        EXPECT_FALSE(Settings.RemarksMode);
    }
    EXPECT_NE(Document().find("left the berth"), std::string::npos);
    EXPECT_NE(Document().find("passed the fort"), std::string::npos);

    // Two exits whose log folder cannot be written: the second adds to the first's rescue.
    const std::string rescued = home / "14-12-26-remarks-rescued.doc";
    for (const char* remark : {"anchored", "weighed anchor"}) {
        SCOPED_TRACE(remark);
        form->RemarksModeClick();
        ASSERT_TRUE(form->Remarks->WordApp->TypeText(std::string(remark) + "\r\n"));
        dialogs.Messages.clear();
        {
            DiskFaults faults;
            faults.ReadOnlyFolder(Store.LogDir);
            form->EndRemarksAtExit();
        }
        EXPECT_EQ(dialogs.Texts().back(), "The remarks could not be saved in " + doc + ". They are kept in " + rescued + ".");
    }
    const std::string kept = ReadAll(rescued);
    EXPECT_NE(kept.find("anchored"), std::string::npos);
    EXPECT_NE(kept.find("weighed anchor"), std::string::npos);
    EXPECT_EQ(Document().find("anchored"), std::string::npos);
}
