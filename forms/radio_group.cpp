/*
 * Builds the group's radio buttons, each with an id equal to its item index, and runs OnClick
 * after a user click or after SetItemIndex changes the item.
 */
#include "radio_group.h"

#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const char* name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QString("%1Item%2").arg(name).arg(i));
        // With ids equal to indexes, ItemIndex reads the checked item straight from checkedId,
        // which gives -1 when none is checked.
        buttons_.addButton(b, i);
        layout->addWidget(b);
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick) OnClick();
    });
}

QRadioButton* TRadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(buttons_.button(index)); }

void TRadioGroup::SetItemIndex(int index) {
    // Choosing the current item again, -1 included, returns without running OnClick.
    if (index == ItemIndex()) return;
    if (QAbstractButton* b = buttons_.button(index)) {
        b->setChecked(true);
    } else {
        // An exclusive group keeps one button checked; let go of it to show no item.
        buttons_.setExclusive(false);
        if (QAbstractButton* c = buttons_.checkedButton()) c->setChecked(false);
        buttons_.setExclusive(true);
    }
    if (OnClick) OnClick();
}

void TRadioGroup::ClickItem(int index) {
    // click() emits idClicked, so OnClick runs through the constructor's connection; an index with
    // no button does nothing.
    if (QAbstractButton* b = buttons_.button(index)) b->click();
}
