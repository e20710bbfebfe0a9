// The desktop services the program needs (message boxes, file dialogs, system sounds,
// clock, screen, wave clips), reached through one place so that every behaviour runs
// headless in tests. The windows install the real ones at start; tests install doubles.
#pragma once

#include <functional>
#include <optional>
#include <string>

enum class TMsgKind { Warning, Error, Information, Confirmation };
enum class TSystemSound { Default, Asterisk, Exclamation };

// How a modal form or a box was closed.
enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };
using enum TModalResult;

// The buttons of a box that is more than a plain message or a Yes/No question. Help opens
// the box's help topic and leaves the box open.
enum class TMsgButtons { OK, OKCancel, OKCancelHelp };

struct TMessageBox {
    TMsgKind Kind = TMsgKind::Information;
    std::string Text;
    std::string Caption;      // empty: the application's title
    TMsgButtons Buttons = TMsgButtons::OK;
    int HelpTopic = 0;        // 0: none
};

struct TFileDialogRequest {
    std::string DialogName;   // the dialog control's name, e.g. "OpenDialog1"
    bool Save = false;
    std::string Title;
    std::string InitialDir;
    std::string FileName;
    std::string Filter;       // "Charts (*.cht)|*.cht|All files (*.*)|*.*"
    std::string DefaultExt;
    int FilterIndex = 1;      // the filter the dialog starts on, 1-based
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // A box with OK. Texts are code page 1252.
    virtual void ShowMessage(TMsgKind kind, const std::string& text) = 0;
    // A box with Yes and No; true for Yes.
    virtual bool Confirm(TMsgKind kind, const std::string& text) = 0;
    // The chosen file, or empty on cancel.
    virtual std::optional<std::string> ChooseFile(const TFileDialogRequest& request) = 0;
    // A box with the given buttons; mrOk or mrCancel.
    virtual TModalResult MessageDlg(const TMessageBox& box) = 0;
    virtual void Beep(TSystemSound sound) = 0;
    // Shows one of the program's own forms modally: `show` runs it and returns how it
    // closed (the timers keep running meanwhile). Tests answer for the form instead.
    virtual TModalResult ShowModalForm(const std::string& /*formName*/, const std::function<TModalResult()>& show) {
        return show();
    }
};

struct TDateTime {
    int Year = 2000, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() = 0;
};

// Wave clips. Every end of a clip (played out, stopped, failed to open) calls OnEnd once.
class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;
    virtual void Play(const std::string& file) = 0;
    virtual void Stop() = 0;
    // A clip has started and has not ended yet.
    virtual bool Playing() const = 0;
    std::function<void()> OnEnd;
};

IDialogService& Dialogs();
IClock& Clock();
IMediaPlayer& MediaPlayer();

// Installs a service; nullptr puts back the built-in one (no windows: boxes answer No or
// Cancel, dialogs and forms cancel, sounds are silent, the clock is the system's, clips end at once).
void InstallDialogService(IDialogService* service);
void InstallClock(IClock* clock);
void InstallMediaPlayer(IMediaPlayer* player);

// Short forms for the callers.
inline void ShowMessage(TMsgKind kind, const std::string& text) { Dialogs().ShowMessage(kind, text); }
inline bool Confirm(const std::string& text) { return Dialogs().Confirm(TMsgKind::Confirmation, text); }
inline TModalResult MessageDlg(const TMessageBox& box) { return Dialogs().MessageDlg(box); }
inline void Beep(TSystemSound sound = TSystemSound::Default) { Dialogs().Beep(sound); }
// Shows the dialog and, when a file was chosen, makes its folder current, as the
// desktop's own file dialogs did.
std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest& request);

// The screen's size in pixels, as the windows found it (tests set it).
struct TScreenSize {
    int Width = 1024;
    int Height = 768;
};
TScreenSize ScreenSize();
void SetScreenSize(TScreenSize size);
