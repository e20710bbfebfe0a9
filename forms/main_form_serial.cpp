/*
 * Runs the NMEA serial link. Opening the port installs a line-end data trigger and two watchdog
 * timer triggers, whose handles are kept in Store, and the port's callbacks pass characters,
 * finished lines and timer ticks to the handlers below. Each finished line is routed by kind and
 * restarts the watchdogs, and AIS lines are recorded and processed. ProcessNmeaInput turns a taken
 * position into a fix and an update of the GPS indicator. The open and close command ties the port
 * to the fix timer, the AIS playback button and the read-outs, and it treats a trigger length
 * above 0 as an open port.
 */
#include "base/files.h"
#include "ais/ais_log.h"
#include "ais/ais_targets.h"
#include "main_form.h"
#include "form_controls.h"
#include "qt_colours.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {
// The no-data watchdog in the port's ticks: 15 s to the first report, then every 10 s. A
// pending position line goes stale after the same 15 s without a position sentence taken.
constexpr int kWatchdogTicks = 273;
// After the first silence report, the watchdog is rearmed with this shorter count.
constexpr int kSilenceRepeatTicks = 182;
// The data trigger fires at each carriage return, so a line is handled only once it is complete.
const std::string kLineEnd = "\r";

// The AIS lines of one read of the port reach the log in one write: the first one holds the
// recording, and the write follows once the read has been handled.
void RecordReceivedAISLine(QObject* form) {
    // Only the first AIS line of a hold starts the hold and queues the flush. Later lines from the
    // same read just join it, because the queued call runs after the current handler returns.
    if (!AISLogLinesHeld()) {
        HoldAISLogLines();
        QMetaObject::invokeMethod(form, [] { FlushAISLogLines(); }, Qt::QueuedConnection);
    }
    RecordAISLogLine();
}
}  // namespace

void TMainForm::CreateSerialControls() {
    ApdComPort2 = new TApdComPort(this);
    ApdComPort2->setObjectName("ApdComPort2");
    // The port's three callbacks go to the member handlers: available data passes a byte count,
    // while data and timer triggers pass a trigger handle.
    ApdComPort2->OnTriggerAvail = [this](int count) { ApdComPort2TriggerAvail(count); };
    ApdComPort2->OnTriggerData = [this](std::uint16_t handle) { ApdComPort2TriggerData(handle); };
    ApdComPort2->OnTriggerTimer = [this](std::uint16_t handle) { ApdComPort2TriggerTimer(handle); };

    NMEAServerOnOff = new QToolButton(this);
    NMEAServerOnOff->setObjectName("NMEAServerOnOff");
    connect(NMEAServerOnOff, &QToolButton::clicked, this, [this] { NMEAServerOnOffClick(); });

    PlayAISlog = new QToolButton(this);
    PlayAISlog->setObjectName("PlayAISlog");

    Nserver = NewAction(this, "Nserver");
    BindCheckItem(Nserver, &Store.NmeaOpen, this, [this] { NMEAServerOnOffClick(); });

    ShowNMEA = NewAction(this, "ShowNMEA");
}

bool TMainForm::OpenComPort() {
    // A port number of 0 or below means no port is set, and then nothing is opened or shown.
    if (Store.ComPortNumber <= 0) return false;
    ApdComPort2->ComNumber = Store.ComPortNumber;
    ApdComPort2->Baud = Store.ComBaudRate;
    ApdComPort2->LinkFolder = Store.HomeDir;
    // On failure CloseComPort also runs and leaves the trigger length at 0, which
    // NMEAServerOnOffClick reads as not open.
    if (!ApdComPort2->SetOpen(true)) {
        ShowMessage(TMsgKind::Error, "COM Port not availible or does not exist! Click OK and try Again");
        CloseComPort();
        return false;
    }
    ApdComPort2->SetTriggerLength(1);
    // The handles go into Store so the trigger handlers can tell the line trigger and the two
    // timers apart. Both timers start at the first-report count.
    Store.NmeaDataTriggerHandle = ApdComPort2->AddDataTrigger(kLineEnd);
    Store.NmeaTimerHandle = ApdComPort2->AddTimerTrigger();
    ApdComPort2->SetTimerTrigger(Store.NmeaTimerHandle, kWatchdogTicks, true);
    Store.NmeaPositionTimerHandle = ApdComPort2->AddTimerTrigger();
    ApdComPort2->SetTimerTrigger(Store.NmeaPositionTimerHandle, kWatchdogTicks, true);
    // Set so that the first silence report beeps.
    Store.NmeaDataSeen = true;
    return true;
}

void TMainForm::CloseComPort() {
    // Held AIS lines are written before the port closes.
    FlushAISLogLines();
    ApdComPort2->SetOpen(false);
    // Every handle stored in Store goes stale here; OpenComPort adds fresh ones.
    ApdComPort2->RemoveAllTriggers();
    ApdComPort2->SetTriggerLength(0);
}

void TMainForm::NMEAServerOnOffClick() {
    if (!Store.NmeaOpen) {
        SetCurrentFolder(Store.HomeDir);
        OpenComPort();
        // OpenComPort's result is not used. A trigger length above 0 shows that the port opened,
        // and if it did not, nothing below changes.
        if (ApdComPort2->TriggerLength() > 0) {
            SetHint(NMEAServerOnOff, "Close NMEA interface|");
            FixTimer->SetInterval(Store.FixIntervalMs);
            FixTimer->SetEnabled(true);
            Store.NmeaOpen = true;
            UpdateMenuItems();
            // A live interface ends dead reckoning and blocks AIS log playback until it is closed.
            Store.DRMode = false;
            StatusLine->clear();
            PlayAISlog->setEnabled(false);
            ShowMessage(TMsgKind::Information, "NMEA Interface Open!");
        }
        return;
    }
    if (!Confirm("Close NMEA interface! - Are you sure?")) return;
    SetHint(NMEAServerOnOff, "Open NMEA interface|");
    StatusLine->clear();
    // Setting the interval to 0 and disabling the timer both stop the timed fixes.
    FixTimer->SetInterval(0);
    FixTimer->SetEnabled(false);
    CloseComPort();
    Store.NmeaOpen = false;
    ShowCheckState(Nserver);
    ClearNavReadouts();
    Beep(TSystemSound::Default);
    PlayAISlog->setEnabled(true);
    ShowMessage(TMsgKind::Information, "NMEA Interface Closed!");
    // The indicator goes back to its starting silver "GPS ?" look.
    SetFontColor(GPSIndicator, clSilver);
    GPSIndicator->setText("GPS ?");
}

void TMainForm::ApdComPort2TriggerAvail(int Count) {
    // Whenever AssembleNmeaChars returns true for the block read, the silence watchdog restarts at
    // its full count.
    if (AssembleNmeaChars(ApdComPort2->GetBlock(Count))) ApdComPort2->SetTimerTrigger(Store.NmeaTimerHandle, kWatchdogTicks, true);
}

void TMainForm::ApdComPort2TriggerData(std::uint16_t Handle) {
    // Only the current line trigger counts, and its handle changes with every line, as shown
    // below.
    if (Handle != Store.NmeaDataTriggerHandle) return;
    const TNmeaLineKind kind = RouteNmeaLine(Settings.Sent);
    // Only position lines restart the position timer, so a steady stream of other lines still lets
    // the pending position go stale.
    if (kind == TNmeaLineKind::Position) ApdComPort2->SetTimerTrigger(Store.NmeaPositionTimerHandle, kWatchdogTicks, true);
    // AIS lines are used only while ProcAis is on. Each one is shown in the status line when
    // ShowNMEA is set, then recorded, then processed.
    if (kind == TNmeaLineKind::AIS && Settings.ProcAis) {
        if (Settings.ShowNMEA) StatusLine->setText(ToQt(Store.AISInputLine));
        RecordReceivedAISLine(this);
        ProcessAISSentence(Store.AISInputLine);
    }
    // The line trigger is replaced after each line, which gives a new handle that is stored for
    // the check above.
    ApdComPort2->RemoveTrigger(Store.NmeaDataTriggerHandle);
    Store.NmeaDataTriggerHandle = ApdComPort2->AddDataTrigger(kLineEnd);
    // Any finished line, of any kind, restarts the silence watchdog.
    ApdComPort2->SetTimerTrigger(Store.NmeaTimerHandle, kWatchdogTicks, true);
}

void TMainForm::ApdComPort2TriggerTimer(std::uint16_t Handle) {
    // A receiver that talks but sends no position taken (every one damaged on the line, or
    // of another talker) must not have its last position fixed and steered on for ever. The
    // lines still come, so the silence's message and beep are not this one's.
    if (Handle == Store.NmeaPositionTimerHandle) {
        // Only the pending line is dropped; there is no message and no beep.
        Store.NmeaInputLine.clear();
        return;
    }
    if (Handle != Store.NmeaTimerHandle) return;
    StatusLine->setText(ToQt("No NMEA data on COM" + std::to_string(ApdComPort2->ComNumber)));
    Store.NmeaInputLine.clear();
    // The beep sounds only while NmeaDataSeen is true. It is cleared below, so the 10 s repeats
    // are silent.
    if (Store.NmeaDataSeen) Beep(TSystemSound::Exclamation);
    ApdComPort2->SetTimerTrigger(Store.NmeaTimerHandle, kSilenceRepeatTicks, true);
    Store.NmeaDataSeen = false;
}

// The caption is always set. The colour, the hint and the AIS monitor change only when the
// indicator carries them, and here the monitor is only ever switched on.
void TMainForm::ShowGpsIndicator(const TGpsIndicator& indicator) {
    GPSIndicator->setText(ToQt(indicator.Caption));
    if (indicator.FontColor) SetFontColor(GPSIndicator, *indicator.FontColor);
    if (indicator.Hint) SetHint(GPSIndicator, *indicator.Hint);
    if (indicator.CheckAISMonitor) SetAISMonitor(true);
}

bool TMainForm::ProcessNmeaInput() {
    TGpsIndicator indicator;
    // Passes whether any view window is open.
    TNmeaInputOutcome outcome = TakeNmeaPosition(!MdiArea->subWindowList().isEmpty(), indicator);
    // A malformed line leaves the indicator untouched and returns false; every other outcome
    // returns true.
    if (outcome == TNmeaInputOutcome::Malformed) return false;
    ShowGpsIndicator(indicator);
    switch (outcome) {
        case TNmeaInputOutcome::Fix:
            FixBtnClick();
            break;
        // The fix is taken first, then the event ends and its mark point is added.
        case TNmeaInputOutcome::EventFix:
            FixBtnClick();
            EndEventFix();
            AddEventMarkPoint();
            break;
        case TNmeaInputOutcome::NoPosition:
            // These steps override the caption just shown: the read-outs are emptied, the label
            // shows a red "GPS" and the asterisk sound plays.
            ClearNavReadouts();
            GPSIndicator->setText("GPS");
            Beep(TSystemSound::Asterisk);
            SetFontColor(GPSIndicator, clRed);
            break;
        default:
            break;
    }
    return true;
}
