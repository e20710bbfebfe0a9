// Controls of the settings dialogs, each named as the program names it (its objectName).
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/preferences.h"

// A spin edit clamped to its range.
QSpinBox* NewSpin(QWidget* parent, const char* name, TSpinRange range, int value);
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked);
// A button that is never the default one by accident.
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption);

// Puts a window in the middle of the screen.
void CentreOnScreen(QWidget* window);

// A dialog at the size it was laid out for, grown where its controls need more room in the
// system's font (so every caption shows whole).
void FixSizeAtLeast(QWidget* dialog, QSize laidOut);
