/*
 * Builds the spin button: two auto-repeating arrow buttons in a margin-free, spacing-free box,
 * each click passed on only when its handler is set.
 */
#include "spin_button.h"

#include <QBoxLayout>

TSpinButton::TSpinButton(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    const bool horizontal = orientation == Qt::Horizontal;
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                              : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    down_->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
    for (auto* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // Both orientations come to 26 by 22 overall: 13 by 22 twice side by side, or 26 by 11
        // twice stacked.
        b->setFixedSize(horizontal ? 13 : 26, horizontal ? 22 : 11);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { if (OnUpClick) OnUpClick(); });
    connect(down_, &QToolButton::clicked, this, [this] { if (OnDownClick) OnDownClick(); });
}
