#include "main_form.h"

void TMainForm::CreateFixCycleControls() {
    // No ticks until the NMEA interface opens or dead reckoning starts.
    FixTimer = new TTimer(this);
    FixTimer->setObjectName("FixTimer");
    FixTimer->SetInterval(0);
    FixTimer->SetEnabled(false);
    FixTimer->OnTimer = [this] { FixTimerTimer(); };
}

void TMainForm::FixTimerTimer() {}

// The fix cycle lands with its own work; the position input already calls it here.
void TMainForm::FixBtnClick() {}
