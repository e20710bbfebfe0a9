/*
 * Builds sixteen tool buttons in a four-column grid, each painted with its grid colour. A left
 * click sets the foreground index through the button's clicked signal, while the grid's event
 * filter catches right presses on the cells and sets the background index. Both setters redraw the
 * FG/BG/FB marks and run OnChange only when the index really changes.
 */
#include "colour_grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>

#include "dialogs/preferences.h"
#include "qt_colours.h"

TColorGrid::TColorGrid(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < 16; ++i) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QString("%1Cell%2").arg(name).arg(i));
        cell->setFixedSize(32, 24);
        QColor c = ToQColor(GridColour(i));
        // Marks are black on light cells (lightness over 128) and white on dark ones, so they stay
        // readable.
        QColor text = c.lightness() > 128 ? Qt::black : Qt::white;
        cell->setStyleSheet(QString("background-color: %1; color: %2;").arg(c.name(), text.name()));
        cell->installEventFilter(this);
        connect(cell, &QToolButton::clicked, this, [this, i] { SetForegroundIndex(i); });
        cells_[static_cast<std::size_t>(i)] = cell;
        layout->addWidget(cell, i / 4, i % 4);
    }
    ShowMarks();
}

bool TColorGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        for (int i = 0; i < 16; ++i)
            if (watched == cells_[static_cast<std::size_t>(i)] && isEnabled()) {
                SetBackgroundIndex(i);
                // Consumed, so the button never sees the right press; a disabled grid ignores
                // right presses.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TColorGrid::SetForegroundIndex(int index) {
    if (index == fg_) return;
    fg_ = index;
    ShowMarks();
    if (OnChange) OnChange();
}

void TColorGrid::SetBackgroundIndex(int index) {
    if (index == bg_) return;
    bg_ = index;
    ShowMarks();
    if (OnChange) OnChange();
}

void TColorGrid::ShowMarks() {
    for (int i = 0; i < 16; ++i) {
        // FB marks a cell that holds both indexes; with the defaults fg 15 and bg 4, cell 15 reads
        // FG and cell 4 reads BG.
        QString mark = i == fg_ && i == bg_ ? "FB" : i == fg_ ? "FG" : i == bg_ ? "BG" : "";
        cells_[static_cast<std::size_t>(i)]->setText(mark);
    }
}
