#include "main_form.h"

void TMainForm::CreateLogControls() {
    Trip = new QLabel("Trip", this);
    Trip->setObjectName("Trip");
    Trip->setToolTip("Trip Distance (Double Click to Reset)");
}
