/*
 * Sets a hint on any QObject as its tooltip and status tip, keeping the whole hint for HintOf. It
 * also holds the colour conversions between TColor and QColor and a control's text colour.
 */
#include "qt_controls.h"

#include <QWidget>

#include "qt_text.h"

namespace {
constexpr const char* kHintProperty = "hint";

// The parts of a hint before and after its first "|".
std::pair<QString, QString> HintParts(const std::string& hint) {
    std::size_t bar = hint.find('|');
    // Without a bar, both parts are the whole hint. "Zoom|Zoom in" gives "Zoom" and "Zoom in", and
    // "Zoom|" leaves the long part empty.
    if (bar == std::string::npos) return {ToQt(hint), ToQt(hint)};
    return {ToQt(hint.substr(0, bar)), ToQt(hint.substr(bar + 1))};
}
}  // namespace

void SetHint(QObject* control, const std::string& hint) {
    auto [shortHint, longHint] = HintParts(hint);
    // The whole hint is stored as its own property, so HintOf gives it back unsplit.
    control->setProperty(kHintProperty, ToQt(hint));
    // Widgets and menu items both carry these two as properties.
    control->setProperty("toolTip", shortHint);
    // Setting by name works on any QObject; on one without these properties, setProperty makes
    // them as dynamic properties.
    control->setProperty("statusTip", longHint);
}

// A control that was never given a hint has no such property, and its text comes back empty.
std::string HintOf(const QObject* control) { return FromQt(control->property(kHintProperty).toString()); }

// Red is the low byte of the colour, green the next and blue the third.
QColor ToQColor(TColor colour) {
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
    palette.setColor(QPalette::ButtonText, ToQColor(colour));
    control->setPalette(palette);
}

TColor FontColorOf(const QWidget* control) { return FromQColor(control->palette().color(QPalette::WindowText)); }
