#include "main_form.h"

void TMainForm::CreateFixCycleControls() {
    FixTimer = new TTimer(this);
    FixTimer->setObjectName("FixTimer");
    FixTimer->SetEnabled(false);
    FixTimer->SetInterval(0);
}

// The fix cycle lands with its own work; the position input already calls it here.
void TMainForm::FixBtnClick() {}
