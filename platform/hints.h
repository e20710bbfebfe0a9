// Hints as the forms give them: "short|long", the short part shown as the tooltip and the
// long part on the status line (a hint without "|" is both; one ending in "|" leaves the
// status line empty). Both programs' windows use it.
#pragma once

#include <QString>
#include <string>

#include "qt_text.h"

template <typename Control>  // a widget or an action
void SetHint(Control* control, const std::string& hint) {
    QString h = ToQt(hint);
    int bar = h.indexOf('|');
    control->setToolTip(bar < 0 ? h : h.left(bar));
    control->setStatusTip(bar < 0 ? h : h.mid(bar + 1));
}
