/*
 * Creates the Track menu actions and handles them. Log1 purges the automatic track after the user
 * confirms. DRMode1 switches dead reckoning and the fix timer. AutoFix1 and FixBtn both take a
 * manual fix by running the fix timer's handler at once.
 */
#include "action_wiring.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/store.h"
#include "nav/track.h"

void TMainForm::CreateTrackControls() {
    Log1 = NewAction(this, "Log1");
    OnTriggered(Log1, this, &TMainForm::Log1Click);

    DRMode1 = NewAction(this, "DRMode1");
    BindCheckItem(DRMode1, &Store.DRMode, this, [this] { DRMode1Click(); });

    AutoFix1 = NewAction(this, "AutoFix1");
    OnTriggered(AutoFix1, this, &TMainForm::ManualFix);

    FixBtn = NewAction(this, "FixBtn");
    OnTriggered(FixBtn, this, &TMainForm::ManualFix);
}

void TMainForm::Log1Click() {
    if (!Confirm("This will remove the automatic track! - Are you sure?")) return;
    PurgeTrack();
    Trip->setText(ToQt(TripText()));
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::DRMode1Click() {
    Store.DRMode = !Store.DRMode;
    if (Store.DRMode) {
        FixTimer->SetInterval(Store.FixIntervalMs);
        FixTimer->SetEnabled(true);
        StatusLine->setText("Dead Reckoning Mode !");
    } else {
        FixTimer->SetInterval(0);
        GPSIndicator->setText("");
        StatusLine->setText("");
        // GPS fixes resume at the fix interval.
        if (Store.NmeaOpen) FixTimer->SetInterval(Store.FixIntervalMs);
    }
    UpdateMenuItems();
}

void TMainForm::ManualFix() {
    Store.FixSource = "MAN";
    // The flag is set only for this one synchronous call. The fix timer's own ticks, before and
    // after, see it false.
    Store.ManualFixFlag = true;
    FixTimerTimer();
    Store.ManualFixFlag = false;
    ShowRemarkEditor();
}
