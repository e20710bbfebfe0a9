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
