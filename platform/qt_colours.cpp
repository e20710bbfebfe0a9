/*
 * Converts between the program's 0x00BBGGRR colours and QColor, and sets or reads a control's text
 * colour through its palette.
 */
#include "qt_colours.h"

#include <QPalette>
#include <QWidget>

QColor ToQColor(TColor colour) {
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

TColor FromQColor(const QColor& colour) {
    return static_cast<TColor>(colour.red()) | static_cast<TColor>(colour.green()) << 8 |
           static_cast<TColor>(colour.blue()) << 16;
}

void SetFontColor(QWidget* control, TColor colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    // ButtonText is set as well so that buttons and check boxes show the colour; FontColorOf reads
    // WindowText alone.
    palette.setColor(QPalette::ButtonText, ToQColor(colour));
    control->setPalette(palette);
}

TColor FontColorOf(const QWidget* control) { return FromQColor(control->palette().color(QPalette::WindowText)); }
