#include "main_form.h"

void TMainForm::CreateLogControls() {}
