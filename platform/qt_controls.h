// Control properties as the program sets them: hints and font colours.
#pragma once

#include <QColor>
#include <QObject>
#include <string>

#include "colours.h"

class QWidget;

// A hint "short|long": the short part shows as the tooltip, the long part on the status
// line; a hint without "|" is both. The whole text stays readable with HintOf.
// Controls and menu items alike.
void SetHint(QObject* control, const std::string& hint);
std::string HintOf(const QObject* control);

QColor ToQColor(TColor colour);
TColor FromQColor(const QColor& colour);

void SetFontColor(QWidget* control, TColor colour);
TColor FontColorOf(const QWidget* control);
