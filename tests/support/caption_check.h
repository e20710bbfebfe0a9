// Walks a window's controls and finds every caption that does not show whole: a label, check
// box or radio button (or the item a list box shows) whose text needs more room than its own
// font's metrics find in its geometry, a control that reaches out of its parent, and two
// sibling controls that overlap. Header only: the Qt test programs share it
// and the core tests link no Qt.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include <string>
#include <vector>

namespace caption_check {

inline std::string NameOf(const QWidget* w) {
    std::string name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) name = p->objectName().toStdString() + "." + name;
    return name;
}

// The text as drawn: a mnemonic's "&" is not shown, "&&" shows one.
inline QString Shown(QString text, bool mnemonic) {
    if (!mnemonic) return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

inline std::string Describe(const QWidget* w, const QString& text, QSize need, QSize room) {
    return NameOf(w) + " \"" + text.toStdString() + "\" needs " + std::to_string(need.width()) + "x" +
           std::to_string(need.height()) + ", has " + std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// The room the caption is drawn in and what its lines need, by the control's own font.
inline void CheckCaption(const QWidget* w, std::vector<std::string>& faults) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return;
        const QString text = Shown(label->text(), label->buddy() != nullptr);
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        QSize need;
        if (label->wordWrap()) {
            need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap | label->alignment(), text).size();
        } else {
            const QStringList lines = text.split('\n');
            for (const QString& line : lines) need.setWidth(std::max(need.width(), fm.horizontalAdvance(line)));
            need.setHeight(fm.height() + (static_cast<int>(lines.size()) - 1) * fm.lineSpacing());
        }
        if (need.width() > room.width() || need.height() > room.height()) faults.push_back(Describe(w, text, need, room.size()));
        return;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // The text a list box shows: the item chosen, in its edit field's room.
        if (combo->currentText().isEmpty() || combo->isEditable()) return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QSize need(fm.horizontalAdvance(combo->currentText()), fm.height());
        if (need.width() > room.width() || need.height() > room.height())
            faults.push_back(Describe(w, combo->currentText(), need, room.size()));
        return;
    }
    const bool check = qobject_cast<const QCheckBox*>(w), radio = qobject_cast<const QRadioButton*>(w);
    if (!check && !radio) return;
    const auto* button = static_cast<const QAbstractButton*>(w);
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                       &option, button);
    const QString text = Shown(button->text(), true);
    const QSize need(fm.horizontalAdvance(text), fm.height());
    if (need.width() > room.width() || need.height() > room.height()) faults.push_back(Describe(w, text, need, room.size()));
}

// Composite controls draw their own parts; their children are not the form's.
inline bool Composite(const QWidget* w) {
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QToolBar*>(w);
}

inline void Walk(QWidget* parent, std::vector<std::string>& faults);

// scrolled: the children of a scroll area's viewport, which may reach past it.
inline void WalkChildren(QWidget* parent, std::vector<std::string>& faults, bool scrolled = false) {
    std::vector<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible()) shown.push_back(child);
    if (!scrolled)
        for (QWidget* child : shown)
            if (!parent->rect().contains(child->geometry())) faults.push_back(NameOf(child) + " reaches out of its parent");
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults.push_back(NameOf(shown[i]) + " overlaps " + NameOf(shown[j]));
    for (QWidget* child : shown) Walk(child, faults);
}

inline void Walk(QWidget* w, std::vector<std::string>& faults) {
    CheckCaption(w, faults);
    if (auto* pages = qobject_cast<QStackedWidget*>(w)) {
        // Every page in turn, as the user would see it.
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            Walk(pages->widget(i), faults);
        }
        pages->setCurrentIndex(current);
        return;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        WalkChildren(area->viewport(), faults, true);
        return;
    }
    if (!Composite(w)) WalkChildren(w, faults);
}

}  // namespace caption_check

// Shows the window, walks it and hides it again: every caption fault found, one line each.
inline std::vector<std::string> CaptionFaults(QWidget* window) {
    const bool shown = window->isVisible();
    window->show();
    QApplication::processEvents();
    std::vector<std::string> faults;
    caption_check::Walk(window, faults);
    if (!shown) window->hide();
    return faults;
}
