/*
 * Holds the process-wide service pointers, each of which starts at a built-in headless
 * implementation, and hands them out by reference. Installing nullptr puts the built-in back, so
 * Dialogs, Clock and MediaPlayer never dereference null. The built-ins answer No or Cancel, read
 * the system clock in local time and end clips at once.
 */
#include "base/services.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "base/files.h"

namespace {

class HeadlessDialogs : public IDialogService {
public:
    void ShowMessage(TMsgKind, const std::string&) override {}
    bool Confirm(TMsgKind, const std::string&) override { return false; }
    std::optional<std::string> ChooseFile(const TFileDialogRequest&) override { return std::nullopt; }
    TModalResult MessageDlg(const TMessageBox&) override { return mrCancel; }
    void Beep(TSystemSound) override {}
    TModalResult ShowModalForm(const std::string&, const std::function<TModalResult()>&) override { return mrCancel; }
};

class SystemClock : public IClock {
public:
    TDateTime Now() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t t = system_clock::to_time_t(now);
        std::tm tm{};
        // localtime_r converts to the local time zone into tm, without using the shared static
        // buffer that localtime uses.
        localtime_r(&t, &tm);
        TDateTime d;
        d.Year = tm.tm_year + 1900;
        d.Month = tm.tm_mon + 1;
        d.Day = tm.tm_mday;
        d.Hour = tm.tm_hour;
        d.Minute = tm.tm_min;
        d.Second = tm.tm_sec;
        // The milliseconds come from the same time point as the seconds, as the remainder of the
        // milliseconds since the epoch.
        d.Millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        return d;
    }
};

class SilentPlayer : public IMediaPlayer {
public:
    // OnEnd runs inside Play, before Play returns, so a caller that waits for a clip to end goes
    // on at once; Playing stays false.
    void Play(const std::string&) override {
        if (OnEnd) OnEnd();
    }
    void Stop() override {}
    bool Playing() const override { return false; }
};

HeadlessDialogs gHeadlessDialogs;
SystemClock gSystemClock;
SilentPlayer gSilentPlayer;
IDialogService* gDialogs = &gHeadlessDialogs;
IClock* gClock = &gSystemClock;
IMediaPlayer* gPlayer = &gSilentPlayer;
// Holds TScreenSize's defaults until SetScreenSize replaces them.
TScreenSize gScreen;

}  // namespace

IDialogService& Dialogs() { return *gDialogs; }
IClock& Clock() { return *gClock; }
IMediaPlayer& MediaPlayer() { return *gPlayer; }

void InstallDialogService(IDialogService* service) { gDialogs = service ? service : &gHeadlessDialogs; }
void InstallClock(IClock* clock) { gClock = clock ? clock : &gSystemClock; }
void InstallMediaPlayer(IMediaPlayer* player) { gPlayer = player ? player : &gSilentPlayer; }

std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest& request) {
    auto chosen = Dialogs().ChooseFile(request);
    if (chosen) {
        auto folder = std::filesystem::path(*chosen).parent_path();
        // A chosen path with no folder part, such as a bare name, leaves the current folder
        // unchanged.
        if (!folder.empty()) SetCurrentFolder(folder.string());
    }
    return chosen;
}

TScreenSize ScreenSize() { return gScreen; }
void SetScreenSize(TScreenSize size) { gScreen = size; }
