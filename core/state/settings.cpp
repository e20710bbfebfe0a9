/*
 * Holds the one process-wide settings object, starting from its members' defaults.
 */
#include "state/settings.h"

TSettings Settings;
