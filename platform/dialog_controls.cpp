#include "dialog_controls.h"

#include "qt_text.h"
#include "base/services.h"

QSpinBox* NewSpin(QWidget* parent, const char* name, TSpinRange range, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(range.Min, range.Max);
    s->setValue(value);
    return s;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* c = new QCheckBox(ToQt(caption), parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(ToQt(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void CentreOnScreen(QWidget* window) {
    const TScreenSize screen = ScreenSize();
    const QSize size = window->frameGeometry().size();
    window->move((screen.Width - size.width()) / 2, (screen.Height - size.height()) / 2);
}

void FixSizeAtLeast(QWidget* dialog, QSize laidOut) { dialog->setFixedSize(laidOut.expandedTo(dialog->sizeHint())); }
