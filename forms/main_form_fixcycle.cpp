#include "main_form.h"

void TMainForm::CreateFixCycleControls() {
    // No ticks until the NMEA interface opens or dead reckoning starts.
    FixTimer = new TTimer(this);
    FixTimer->setObjectName("FixTimer");
    FixTimer->SetEnabled(false);
    FixTimer->SetInterval(0);
    FixTimer->OnTimer = [this] { FixTimerTimer(); };
}

// The fix tick and the fix cycle land with their own work; the manual fix and the
// position input already call them here.
void TMainForm::FixTimerTimer() {}

void TMainForm::FixBtnClick() {}
