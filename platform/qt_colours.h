// The program's 0x00BBGGRR colours on Qt controls.
#pragma once

#include <QColor>

#include "base/colours.h"

class QWidget;

QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);

// The colour of a control's text.
void SetFontColor(QWidget* control, TColor colour);
TColor FontColorOf(const QWidget* control);
