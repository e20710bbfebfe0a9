/*
 * Builds each dialog control with its objectName set through Named and its caption passed through
 * ToQt, then applies the settings the caller gives. CentreOnScreen and FixSizeAtLeast place and
 * size the finished dialog.
 */
#include "dialog_controls.h"

#include "hints.h"
#include "qt_text.h"
#include "base/services.h"

QSpinBox* NewSpin(QWidget* parent, const char* name, TSpinRange range, int value, int step) {
    auto* s = Named(new QSpinBox(parent), name);
    s->setRange(range.Min, range.Max);
    s->setSingleStep(step);
    // The range is set before the value so that setValue clamps into the caller's range; done the
    // other way, QSpinBox's default 0 to 99 would apply first, and 500 would become 99.
    s->setValue(value);
    return s;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* c = Named(new QCheckBox(ToQt(caption), parent), name);
    c->setChecked(checked);
    return c;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const char* caption) {
    return Named(new QRadioButton(ToQt(caption), parent), name);
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(ToQt(caption), parent), name);
}

QLineEdit* NewField(QWidget* parent, const char* name, int maxLength) {
    auto* field = Named(new QLineEdit(parent), name);
    if (maxLength > 0) field->setMaxLength(maxLength);
    return field;
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QToolButton(parent), name);
    b->setText(ToQt(caption));
    // Only a non-empty hint is handed to SetHint, so an empty one leaves the button without a
    // tooltip or status tip.
    if (*hint) SetHint(b, hint);
    return b;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, TAutoDefault autoDefault) {
    auto* b = Named(new QPushButton(ToQt(caption), parent), name);
    b->setAutoDefault(autoDefault == TAutoDefault::On);
    return b;
}

void CentreOnScreen(QWidget* window) {
    const TScreenSize screen = ScreenSize();
    const QSize size = window->frameGeometry().size();
    // frameGeometry includes the window frame, so the whole window is centred; a 1920x1080 screen
    // and a 400x300 frame move it to (760, 390).
    window->move((screen.Width - size.width()) / 2, (screen.Height - size.height()) / 2);
}

// expandedTo takes the larger width and the larger height separately: laid out at 300x200 with a
// size hint of 280x240, the dialog is fixed at 300x240.
void FixSizeAtLeast(QWidget* dialog, QSize laidOut) { dialog->setFixedSize(laidOut.expandedTo(dialog->sizeHint())); }
