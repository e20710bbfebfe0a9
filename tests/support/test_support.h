// Test doubles for the desktop services and a fixture that gives every case a fresh store.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

// Records every box, dialog and sound; answers from scripts (Yes by default for
// confirmations that have no scripted answer is never assumed: the default is No).
class ScriptedDialogs : public IDialogService {
public:
    struct Shown {
        TMsgKind Kind;
        std::string Text;
        std::string Caption;                // boxes with given buttons only
        TMsgButtons Buttons = TMsgButtons::OK;
        int HelpTopic = 0;
    };
    std::vector<Shown> Messages;            // boxes and confirmations, in order
    std::vector<TFileDialogRequest> FileRequests;
    std::vector<TSystemSound> Sounds;
    std::deque<bool> Answers;               // next answers to Confirm
    std::deque<TModalResult> BoxAnswers;    // next answers to MessageDlg; Cancel when none is left
    std::deque<std::optional<std::string>> Files;  // next answers to ChooseFile
    // A form's stand-in user, by form name: sets the form's controls and answers for it.
    // A form without one is not shown and answers Cancel.
    std::map<std::string, std::function<TModalResult()>> FormResponders;
    std::vector<std::string> ModalForms;    // forms asked for modally, by name, in order

    void ShowMessage(TMsgKind kind, const std::string& text) override { Messages.push_back({kind, text, "", TMsgButtons::OK, 0}); }
    bool Confirm(TMsgKind kind, const std::string& text) override {
        Messages.push_back({kind, text, "", TMsgButtons::OK, 0});
        if (Answers.empty()) return false;
        bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseFile(const TFileDialogRequest& request) override {
        FileRequests.push_back(request);
        if (Files.empty()) return std::nullopt;
        auto f = Files.front();
        Files.pop_front();
        return f;
    }
    TModalResult MessageDlg(const TMessageBox& box) override {
        Messages.push_back({box.Kind, box.Text, box.Caption, box.Buttons, box.HelpTopic});
        if (BoxAnswers.empty()) return mrCancel;
        TModalResult a = BoxAnswers.front();
        BoxAnswers.pop_front();
        return a;
    }
    void Beep(TSystemSound sound) override { Sounds.push_back(sound); }
    TModalResult ShowModalForm(const std::string& formName, const std::function<TModalResult()>&) override {
        ModalForms.push_back(formName);
        auto responder = FormResponders.find(formName);
        return responder == FormResponders.end() ? mrCancel : responder->second();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : Messages) t.push_back(m.Text);
        return t;
    }
};

// Runs an action while the next box is open, as a fix timer that ticks under a modal box.
class ReentrantDialogs : public ScriptedDialogs {
public:
    std::function<void()> WhileShown;
    void ShowMessage(TMsgKind kind, const std::string& text) override {
        ScriptedDialogs::ShowMessage(kind, text);
        if (auto action = std::exchange(WhileShown, nullptr)) action();
    }
};

class FixedClock : public IClock {
public:
    TDateTime Time{2026, 12, 15, 10, 30, 0, 0};
    TDateTime Now() override { return Time; }
};

class RecordingPlayer : public IMediaPlayer {
public:
    std::vector<std::string> Played;
    bool EndAtOnce = true;
    bool Playing() const override { return playing_; }
    void Play(const std::string& file) override {
        Played.push_back(file);
        playing_ = !EndAtOnce;
        if (EndAtOnce && OnEnd) OnEnd();
    }
    void Stop() override {
        playing_ = false;
        if (OnEnd) OnEnd();
    }

private:
    bool playing_ = false;
};

// A folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
// A file's permission bits (and set-id and sticky bits); a file that is not there fails the test.
unsigned ModeOf(const std::string& path);
std::string HexBytes(const std::uint8_t* p, std::size_t n);
std::string FixturePath(const std::string& relative);  // under tests/
// A sentence as a checksumming receiver sends it: the line up to any "*" it has, then the
// checksum of that, as the program's own sentences carry it.
std::string Signed(const std::string& line);
// The id of a process that has ended, as a program killed earlier left in its file names:
// one above the largest id the system can give, so that no process ever has it.
int EndedProcessId();
// A file of `bytes` NUL bytes that takes no room on the disk (a hole), for readers given a
// file far larger than what they keep.
void MakeSparseFile(const std::string& path, std::uint64_t bytes);
constexpr std::uint64_t kSparseFileBytes = std::uint64_t{2} << 30;
// The bytes the files layer read while fn ran.
std::uint64_t BytesReadBy(const std::function<void()>& fn);
// Runs fn while a file may grow to at most `bytes`: a write past that fails, as on a full disk.
void WithFileSizeLimit(std::size_t bytes, const std::function<void()>& fn);

// Disk faults for one test: the permissions that make them where those hold, and where they
// do not (a test run as root reads and writes whatever the modes say) the files layer's
// injected fault in their place, so that the assertions run either way. The modes are put
// back and the faults taken away with the object.
class DiskFaults {
public:
    DiskFaults();
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;
    void Unreadable(const std::string& file);
    void ReadOnlyFolder(const std::string& folder);
    // A disk with `room` bytes left for all writes together (always injected).
    void Full(std::size_t room = 0) { faults_.DiskRoom = room; }

private:
    TFileFaults faults_;
    std::vector<std::pair<std::string, std::filesystem::perms>> modes_;
};

// Each case starts from a zeroed store and settings, with the doubles installed.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedDialogs dialogs;
    FixedClock clock;
    RecordingPlayer player;
};

// The program's start folder: a folder of its own, made the current one, with charts/,
// routes/ and logs/, on a screen of the given size; the current folder and the screen are
// given back afterwards.
class StartFolderTest : public StoreTest {
protected:
    explicit StartFolderTest(TScreenSize screen = {1920, 1080}) : screen_(screen) {}
    void SetUp() override;
    void TearDown() override;
    // The sample world chart (.cht and .cfg) in charts/ under `name`.
    void AddSampleChart(const std::string& name);
    TempFolder home;
    std::string startFolder = CurrentFolder();

private:
    TScreenSize screen_;
};
