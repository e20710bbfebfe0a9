// AIS log playback and the AIS monitor mode. The recording of received lines is the serial
// handler's (core/ais_log.h does the work); a playback reads its own handle, one line a tick.
#include "ais/ais_log.h"
#include "ais/ais_targets.h"
#include "check_item.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_colours.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nav/track.h"

namespace {

// A question answered with OK or Cancel (and Help where it has a topic).
bool AskOkCancel(TMsgKind kind, const std::string& text, const char* caption, int helpTopic) {
    return MessageDlg({.Kind = kind,
                       .Text = text,
                       .Caption = caption,
                       .Buttons = helpTopic > 0 ? TMsgButtons::OKCancelHelp : TMsgButtons::OKCancel,
                       .HelpTopic = helpTopic}) == mrOk;
}

constexpr int kMonitorHelpTopic = 26;

}  // namespace

// The interface cannot open during a playback, from the menu no more than from the toolbar:
// live fixes would mix with the replayed ones in one track.
void TMainForm::EnableNmeaInterfaceCommands(bool on) {
    NMEAServerOnOff->setEnabled(on);
    Nserver->setEnabled(on);
}

void TMainForm::CreateAISLogControls() {
    // Runs only during a playback; its interval follows the playback speed.
    AISplayTime = new TTimer(this);
    AISplayTime->setObjectName("AISplayTime");
    AISplayTime->SetEnabled(false);
    AISplayTime->OnTimer = [this] { AISplayTimeTimer(); };

    connect(PlayAISlog, &QToolButton::clicked, this, [this] { PlayAISlogClick(); });
    OpenAISdlg = {.DialogName = "OpenAISdlg", .Save = false, .Title = "", .InitialDir = "", .FileName = "",
                  .Filter = "AIS Log Files|*.AIS|All Files|*.*", .DefaultExt = "AIS"};

    AISMonitor = NewAction(this, "AISMonitor");
    BindCheckItem(AISMonitor, &Settings.AISMonitor, this, [this] { AISMonitorClick(); });
}

void TMainForm::SetAISMonitor(bool on) {
    Settings.AISMonitor = on;
    ShowCheckState(AISMonitor);
}

void TMainForm::PlayAISlogClick() {
    if (Store.AISPlayback) {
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
    Trip->setText(ToQt(TripText()));
    RefreshViews();
    UpdateMenuItems();
    // A file that cannot be read ends the command quietly, the table and track already empty.
    if (!StartAISPlayback(*chosen)) return;
    AISplayTime->SetEnabled(true);
    EnableNmeaInterfaceCommands(false);
    SetHint(PlayAISlog, "Stop Playing the AIS Log|");
    // A replayed passage must not enter today's text log.
    if (Store.TextLogOn) SetTextLogging(false);
}

void TMainForm::AISplayTimeTimer() {
    std::string line;
    if (!NextAISPlaybackLine(line)) {
        StopAISPlayback();
        return;
    }
    if (Settings.ShowNMEA) StatusLine->setText(ToQt(line));
    switch (AISLogLineKind(line)) {
        case TAISLogLineKind::Position:
            Store.NmeaSentence = line;
            ProcessNmeaInput();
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

void TMainForm::StopAISPlayback() {
    AISplayTime->SetEnabled(false);
    EnableNmeaInterfaceCommands(true);
    SetHint(PlayAISlog, "Playback an AIS Log|");
    EndAISPlayback();
    GPSIndicator->setText("GPS ?");
    SetFontColor(GPSIndicator, clSilver);
}

void TMainForm::AISMonitorClick() {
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
    Log1Click();
    if (Store.FixCount == 0) {
        SetAISMonitor(true);
        Settings.UTCClock = false;
    }
}
