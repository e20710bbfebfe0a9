// Small helpers every area of the main window and the dialogs use to make their controls.
#pragma once

#include <QAction>
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "hints.h"
#include "qt_text.h"

// A menu item or toolbar command named as the program names it (also its objectName).
QAction* NewAction(QObject* parent, const char* name, const char* caption, const char* hint);

// A check item whose handler moves the check mark itself, as a call by name does: the menu
// has already moved it when it reports the click, so the connection moves it back first.
void ConnectCheckItem(QAction* item, QObject* owner, std::function<void()> handler);

// The clock's time of day in the system's long time format, without the zone (the time panel).
QString TimeOfDay();
