/*
 * Defines the global TSettings object, Settings, with static storage duration.
 */
#include "settings.h"

TSettings Settings;
