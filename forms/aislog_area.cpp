/*
 * Runs AIS log playback and the AIS monitor mode for the main window through IAISLogHost. Choosing
 * a file clears the table and track, turns off the monitor mode and text logging, and selects the
 * UTC clock. A timer then passes one log line per tick to the NMEA or AIS handling until no line
 * is left. Pressing play during a playback pauses it and asks whether to stop.
 */
#include "aislog_area.h"

#include "ais/ais_log.h"
#include "ais/ais_targets.h"
#include "check_item.h"
#include "form_controls.h"
#include "qt_colours.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nav/track.h"

namespace {

// A question answered with OK or Cancel (and Help where it has a topic).
bool AskOkCancel(TMsgKind kind, const std::string& text, const char* caption, int helpTopic) {
    // The Help button appears only for a positive topic; any answer other than OK gives false.
    return MessageDlg({.Kind = kind,
                       .Text = text,
                       .Caption = caption,
                       .Buttons = helpTopic > 0 ? TMsgButtons::OKCancelHelp : TMsgButtons::OKCancel,
                       .HelpTopic = helpTopic}) == mrOk;
}

constexpr int kMonitorHelpTopic = 26;

}  // namespace

TAISLogArea::TAISLogArea(QObject* window, QToolButton* playButton, IAISLogHost& host)
    : QObject(window), PlayAISlog(playButton), host_(host) {
    // Runs only during a playback; its interval follows the playback speed.
    AISplayTime = new TTimer(this);
    AISplayTime->setObjectName("AISplayTime");
    AISplayTime->SetEnabled(false);
    AISplayTime->OnTimer = [this] { AISplayTimeTimer(); };

    connect(PlayAISlog, &QToolButton::clicked, this, [this] { PlayAISlogClick(); });
    OpenAISdlg = {.DialogName = "OpenAISdlg", .Save = false, .Title = "", .InitialDir = "", .FileName = "",
                  .Filter = "AIS Log Files|*.AIS|All Files|*.*", .DefaultExt = "AIS"};

    AISMonitor = NewAction(window, "AISMonitor");
    BindCheckItem(AISMonitor, &Settings.AISMonitor, this, [this] { AISMonitorClick(); });
}

void TAISLogArea::SetAISMonitor(bool on) {
    Settings.AISMonitor = on;
    ShowCheckState(AISMonitor);
}

void TAISLogArea::PlayAISlogClick() {
    if (Store.AISPlayback) {
        // The timer stays stopped while the question is open, so no line plays meanwhile; Cancel
        // resumes with the next line.
        AISplayTime->SetEnabled(false);
        if (AskOkCancel(TMsgKind::Confirmation, "Playback Paused - Stop playing current AIS log file ?", "Confirm", 0))
            StopAISPlayback();
        else
            AISplayTime->SetEnabled(true);
        return;
    }
    const auto chosen = ExecuteFileDialog(OpenAISdlg);
    if (!chosen) return;
    OpenAISdlg.FileName = *chosen;
    SetAISMonitor(false);
    Settings.UTCClock = true;
    ClearForAISPlayback();
    host_.ShowClearedForPlayback();
    // A file that cannot be read ends the command quietly, the table and track already empty.
    if (!StartAISPlayback(*chosen)) return;
    // The timer starts and the NMEA commands are disabled only after a playback has started, so a
    // failed start leaves those commands enabled.
    AISplayTime->SetEnabled(true);
    host_.EnableNmeaInterfaceCommands(false);
    SetHint(PlayAISlog, "Stop Playing the AIS Log|");
    // A replayed passage must not enter today's text log.
    if (Store.TextLogOn) host_.SetTextLogging(false);
}

void TAISLogArea::AISplayTimeTimer() {
    std::string line;
    if (!NextAISPlaybackLine(line)) {
        // When no further line comes, the playback ends the same way as a confirmed stop.
        StopAISPlayback();
        return;
    }
    if (Settings.ShowNMEA) host_.ShowStatusText(line);
    // A position line goes through the host as a received sentence; an AIS line goes to
    // ProcessAISSentence; any other line is only shown.
    switch (AISLogLineKind(line)) {
        case TAISLogLineKind::Position:
            Store.NmeaSentence = line;
            host_.ProcessNmeaInput();
            break;
        case TAISLogLineKind::AIS:
            // Played lines are never recorded again.
            Store.AISInputLine = line;
            ProcessAISSentence(line);
            break;
        case TAISLogLineKind::Other:
            break;
    }
}

void TAISLogArea::StopAISPlayback() {
    AISplayTime->SetEnabled(false);
    host_.EnableNmeaInterfaceCommands(true);
    SetHint(PlayAISlog, "Playback an AIS Log|");
    EndAISPlayback();
    host_.ShowGpsIndicator({.Caption = "GPS ?", .FontColor = clSilver, .Hint = std::nullopt, .CheckAISMonitor = false});
}

void TAISLogArea::AISMonitorClick() {
    // Turning the mode off needs no check; turning it on needs the NMEA link closed and the user's
    // OK.
    if (Settings.AISMonitor) {
        SetAISMonitor(false);
        return;
    }
    if (Store.NmeaOpen) {
        ShowMessage(TMsgKind::Information, "Turn NMEA server link OFF first !");
        return;
    }
    if (!AskOkCancel(TMsgKind::Information,
                     "The quick log will be cleared. Place Cursor on monitoring position and click FIX or press "
                     "CTRL + F. Then turn the NMEA Server link ON",
                     "", kMonitorHelpTopic))
        return;
    host_.Log1Click();
    // The mode turns on only if Log1Click left no fixes; the UTC clock is then turned off.
    if (Store.FixCount == 0) {
        SetAISMonitor(true);
        Settings.UTCClock = false;
    }
}
