// Date-times as the program keeps them in its records: days since 30 December 1899, the
// fraction being the time of day.
#pragma once

#include "base/services.h"

double DateTimeToDays(const TDateTime& t);
