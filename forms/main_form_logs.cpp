/*
 * Makes and handles the main window's log, measuring, tow and antenna commands. CreateLogControls
 * makes each action, binds the checkable ones to Store flags, and fills in the file dialog
 * descriptions for opening and saving logs. The handlers call core routines, then redraw the views
 * through RefreshViews and recompute the enabling where the state changed. The trip label gets a
 * double-click filter that resets the trip distance after the user confirms.
 */
#include <QEvent>

#include "action_wiring.h"
#include "base/file_names.h"
#include "base/files.h"
#include "form_controls.h"
#include "main_form.h"
#include "geo/measuring.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/tow.h"
#include "nav/track.h"

namespace {

// Runs an action when the watched control is double-clicked (the trip panel).
class TDoubleClickFilter : public QObject {
public:
    // The filter is parented to the label it watches, so it is destroyed together with the label.
    TDoubleClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a double-click is consumed. Every other event goes on to the base filter and so
        // reaches the label.
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

void TMainForm::CreateLogControls() {
    Trip = new QLabel(this);
    Trip->setObjectName("Trip");
    Trip->installEventFilter(new TDoubleClickFilter(Trip, [this] { TripDblClick(); }));

    Logs1 = NewAction(this, "Logs1");
    OnTriggered(Logs1, this, &TMainForm::Logs1Click);
    SaveLogAs1 = NewAction(this, "SaveLogAs1");
    OnTriggered(SaveLogAs1, this, &TMainForm::SaveLogAs1Click);

    // Down while text logging is off.
    TxtLogOnOff = NewAction(this, "TxtLogOnOff");
    // The binding is inverted: the item shows as checked while Store.TextLogOn is false.
    BindCheckItem(TxtLogOnOff, [] { return !Store.TextLogOn; }, this, [this] { TxtLogOnOffClick(); });

    MeasureMode = NewAction(this, "MeasureMode");
    BindCheckItem(MeasureMode, &Store.MarkOn, this, [this] { MeasureModeClick(); });
    // Totalising is a command: its button stays up, as nothing reads a down state of it.
    ExMeasure = NewAction(this, "ExMeasure");
    // ExMeasure, AccumulativeMeasure1 and Measure1 all run ExMeasureClick. ExMeasure starts
    // disabled until measure mode enables it.
    ExMeasure->setEnabled(false);
    OnTriggered(ExMeasure, this, &TMainForm::ExMeasureClick);
    AccumulativeMeasure1 = NewAction(this, "AccumulativeMeasure1");
    OnTriggered(AccumulativeMeasure1, this, &TMainForm::ExMeasureClick);
    Measure1 = NewAction(this, "Measure1");
    OnTriggered(Measure1, this, &TMainForm::ExMeasureClick);

    TowNavigation = NewAction(this, "TowNavigation");
    BindCheckItem(TowNavigation, &Store.TowNavigate, this, [this] { TowNavigationClick(); });
    LocateAntenna = NewAction(this, "LocateAntenna");
    LocateAntenna->setEnabled(false);
    OnTriggered(LocateAntenna, this, &TMainForm::Find_Antenna);

    // Each filter is written as "description|pattern" pairs. The open dialog offers only *.log,
    // while the save dialog also offers all files.
    OpenLogDialog = {.DialogName = "OpenLogDialog", .Save = false, .Title = "Open a log file", .InitialDir = "",
                     .FileName = "", .Filter = "TW Log Files (*.log)|*.log", .DefaultExt = "log"};
    SaveLogDlg = {.DialogName = "SaveLogDlg", .Save = true, .Title = "Save log as...", .InitialDir = "",
                  .FileName = "", .Filter = "TW Log files (*.log)|*.log|All Files (*.*)|*.*", .DefaultExt = "log"};
}

void TMainForm::WriteTextLogLine(bool event) { ::WriteTextLogLine(event); }

void TMainForm::Logs1Click() {
    // Until a log is opened the dialog starts in the logs folder below the current folder.
    if (OpenLogDialog.InitialDir.empty()) OpenLogDialog.InitialDir = WithSlash(CurrentFolder()) + "logs";
    auto chosen = ExecuteFileDialog(OpenLogDialog);
    // A cancelled dialog gives no file, and nothing else happens.
    if (!chosen) return;
    // After a successful open, the next dialog starts in Store.LogDir. After a failed open, the
    // folder stays as it was. The redraw and the enabling run in either case.
    if (OpenLogFile(*chosen)) OpenLogDialog.InitialDir = Store.LogDir;
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::SaveLogAs1Click() {
    auto chosen = ExecuteFileDialog(SaveLogDlg);
    if (!chosen) return;
    // Store.FixLog.Count is set from FixCount, converted to Real48 form, before the log is
    // written.
    Store.FixLog.Count = *DoubleToReal48(Store.FixCount);
    SaveFixLogAs(*chosen);
}

void TMainForm::TxtLogOnOffClick() { SetTextLogging(!Store.TextLogOn); }

// Called both by the toggle and by UpdateMenuItems, which keeps the mark and the hint in step with
// Store.TextLogOn.
void TMainForm::SetTextLogging(bool on) {
    Store.TextLogOn = on;
    ShowCheckState(TxtLogOnOff);
    SetHint(TxtLogOnOff, on ? "Press for Text Logs Off|" : "Release for Text Logs On|");
}

void TMainForm::MeasureModeClick() {
    // The new state is worked out before SetMeasuring runs, so the hint and the status line follow
    // it. Each toggle also re-reads TotaliseEnabled for both totalise items and sets the running
    // total back to 0.
    const bool on = !Store.MarkOn;
    SetMeasuring(on);
    SetHint(MeasureMode, on ? "Measure off|" : "Measure on|");
    if (!on) StatusLine->clear();
    RefreshViews();
    ExMeasure->setEnabled(TotaliseEnabled());
    AccumulativeMeasure1->setEnabled(TotaliseEnabled());
    Store.MarkTotalDist = 0;
}

void TMainForm::ExMeasureClick() {
    // Measure1 is never disabled here, so this guard is what stops it from totalising while
    // measure mode is off.
    if (!Store.MarkOn) return;
    TotaliseMeasure();
    RefreshViews();
}

void TMainForm::TripDblClick() {
    if (!Confirm("Reset the trip distance - Are you sure?")) return;
    ResetTrip();
    Trip->setText(ToQt(TripText()));
}

void TMainForm::TowNavigationClick() {
    Store.TowNavigate = !Store.TowNavigate;
}

void TMainForm::Find_Antenna() {
    // Allowed only with exactly one view and an empty track. These are the same conditions under
    // which UpdateMenuItems enables the item, apart from the DR and NMEA checks.
    if (ViewCount() != 1 || Store.FixCount != 0) return;
    ShowMessage(TMsgKind::Information, "Fix Position Of antenna relative to vessel, then Fix again to see result!");
    Views().first()->Picture.VesselOn = false;  // no hull is drawn from offsets that are being measured anew
    if (StartAntennaLocation()) RefreshViews();
}
