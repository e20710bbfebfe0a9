// The main window's answers to its chart views that belong to no other area.
#include "main_form.h"

// The views' own count, which a closing view leaves at once (its frame goes later): the
// same count that makes the first view the AIS view.
int TMainForm::OpenViewCount() const { return static_cast<int>(TMDIChild::OpenViews().size()); }
