// The one way the dialogs make their controls: each control named as the program names it
// (its objectName), its caption converted from the code page, placed where the dialog lays it
// out by hand when it gives a rectangle.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSpinBox>
#include <QToolButton>

#include "dialogs/preferences.h"

// The control with its objectName set.
template <typename Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// The control placed at a fixed rectangle of its parent.
template <typename Control>
Control* At(Control* control, const QRect& at) {
    control->setGeometry(at);
    return control;
}

// A spin edit clamped to its range, its arrows moving by step.
QSpinBox* NewSpin(QWidget* parent, const char* name, TSpinRange range, int value, int step = 1);
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked);
QRadioButton* NewRadio(QWidget* parent, const char* name, const char* caption);
QLabel* NewLabel(QWidget* parent, const char* name, const char* caption);
// An edit field; a maxLength of 0 leaves its length free.
QLineEdit* NewField(QWidget* parent, const char* name, int maxLength = 0);
// A flat button of a tool bar or a group, with its hint.
QToolButton* NewSpeedButton(QWidget* parent, const char* name, const char* caption, const char* hint = "");

// Whether a push button takes Return while it has the focus. Most dialogs keep Return for
// their default button; the waypoint editor, the survey grid and the chartlet reference
// dialog have always let the focused button take it.
enum class TAutoDefault { Off, On };
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, TAutoDefault autoDefault = TAutoDefault::Off);

// Puts a window in the middle of the screen.
void CentreOnScreen(QWidget* window);

// A dialog at the size it was laid out for, grown where its controls need more room in the
// system's font (so every caption shows whole).
void FixSizeAtLeast(QWidget* dialog, QSize laidOut);
