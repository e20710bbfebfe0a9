// The preferences and timing dialogs as the main window opens them: the stored values go
// into the controls, and on OK come back with their follow-on effects.
#include "action_wiring.h"
#include "state/config_file.h"
#include "form_controls.h"
#include "ais/ais_log.h"
#include "main_form.h"
#include "raster_viewer.h"
#include "qt_services.h"
#include "preferences_dialog.h"
#include "state/store.h"
#include "nav/tides.h"
#include "timing_dialog.h"

void TMainForm::CreatePreferencesControls() {
    Preferences1 = NewAction(this, "Preferences1");
    GlobalView = NewAction(this, "GlobalView");
    Alarms1 = NewAction(this, "Alarms1");
    TimeBtn = NewAction(this, "TimeBtn");
    for (QAction* a : {Preferences1, GlobalView})
        OnTriggered(a, this, &TMainForm::GlobalViewClick);
    for (QAction* a : {Alarms1, TimeBtn})
        OnTriggered(a, this, &TMainForm::Alarms1Click);
}

void TMainForm::GlobalViewClick() {
    // The program entry creates the dialog at start; a window made on its own makes it here.
    if (!GlobalDlg) GlobalDlg = new TGlobalDlg(this);
    TGlobalDlg& d = *GlobalDlg;
    d.RefreshViews = [this] { RefreshViews(); };
    d.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    d.Load(PreferencesValuesFromStore());
    // What the click handlers did at once stays after Cancel; nothing below happens then.
    if (ShowModal("GlobalDlg", &d) != mrOk) return;

    TPreferencesValues values;
    d.StoreInto(values);
    StorePreferencesValues(values, {ApdComPort2->ComNumber, ApdComPort2->Baud});
    AISLog->AISplayTime->SetInterval(AISPlayIntervalMs(Store.AISPlaybackSpeed));
    SetTextLogging(Store.TextLogOn);
    for (TMDIChild* view : Views()) view->Picture.TowShapeOn = view->Picture.VesselOn && Store.VesselShapeOn;
    SetTowFromAntenna();
    TideHourFromClock();
    RefreshViews();
}

void TMainForm::Alarms1Click() {
    if (!AlarmDialog) AlarmDialog = new TAlarmDialog(this);
    TAlarmDialog& d = *AlarmDialog;
    d.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    d.Load(TimingValuesFromStore());
    if (ShowModal("AlarmDialog", &d) != mrOk) return;

    TTimingValues values;
    d.StoreInto(values);
    StoreTimingValues(values);
    // An interval of 0 stops the timed fixes.
    FixTimer->SetInterval(Store.FixIntervalMs);
    if (Cviewer) Cviewer->Timer1->SetInterval(Store.FixIntervalMs);  // the viewer's track follows the fixes
    if (Store.TideCount > 0) {
        TideHourFromClock();
        RefreshViews();
    }
}
