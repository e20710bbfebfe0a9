#include "main_form.h"

void TMainForm::CreateMenuControls() {}

void TMainForm::ClearNavReadouts() {}
