#include "main_form.h"

void TMainForm::CreateMenuControls() {}

void TMainForm::UpdateMenuItems() {}

void TMainForm::RefreshViews() {}

void TMainForm::ClearNavReadouts() {}
