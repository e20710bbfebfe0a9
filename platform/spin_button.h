// An up/down spin button: two small arrow buttons side by side or stacked, each with its
// own click handler, as the forms' spin buttons are.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <functional>

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    // Horizontal: left arrow (the "up" click) and right arrow; vertical: up and down.
    explicit TSpinButton(Qt::Orientation orientation, QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

private:
    QToolButton* up_;
    QToolButton* down_;
};
