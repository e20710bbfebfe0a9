// Small helpers every area of the main window and the dialogs use to make their controls.
#pragma once

#include <QAction>
#include <QObject>
#include <QWidget>
#include <string>

#include "hints.h"
#include "qt_text.h"

// A menu item or toolbar command named as the program names it (also its objectName).
QAction* NewAction(QObject* parent, const char* name, const char* caption, const char* hint);
