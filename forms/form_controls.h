// Small helpers every area of the main window and the dialogs use to make their controls.
#pragma once

#include <QAction>
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "check_item.h"
#include "hints.h"
#include "qt_text.h"

// A menu item or toolbar command named as the program names it (also its objectName). Its
// caption, hint and shortcut come from the menu bar's table when the menu bar is built.
QAction* NewAction(QObject* parent, const char* name);

// The clock's time of day in the system's long time format, without the zone (the time panel).
QString TimeOfDay();
