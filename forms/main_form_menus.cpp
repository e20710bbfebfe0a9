/*
 * Creates the GPS status label, reading "GPS ?" with a tooltip; the other three method bodies are
 * empty.
 */
#include "main_form.h"

void TMainForm::CreateMenuControls() {
    GPSIndicator = new QLabel("GPS ?", this);
    GPSIndicator->setObjectName("GPSIndicator");
    GPSIndicator->setToolTip("GPS and position data status");
}

void TMainForm::UpdateMenuItems() {}

void TMainForm::RefreshViews() {}

void TMainForm::ClearNavReadouts() {}
