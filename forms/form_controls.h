// Small helpers every area of the main window and the dialogs use to make their controls.
#pragma once

#include <QAction>
#include <QObject>
#include <QWidget>
#include <string>

#include "qt_text.h"

// A hint "short|long": the short part is the tooltip, the long part the status line text
// (a hint without "|" is both; one ending in "|" leaves the status line empty).
template <typename T>
void SetHint(T* control, const std::string& hint) {
    QString h = ToQt(hint);
    int bar = h.indexOf('|');
    control->setToolTip(bar < 0 ? h : h.left(bar));
    control->setStatusTip(bar < 0 ? h : h.mid(bar + 1));
}

// A menu item or toolbar command named as the program names it (also its objectName).
QAction* NewAction(QObject* parent, const char* name, const char* caption, const char* hint);
