// The 16-colour grid of the preferences: a foreground index (chosen with the left button)
// and a background index (the right button); a change of either runs OnChange.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>

class TColorGrid : public QWidget {
    Q_OBJECT
public:
    TColorGrid(const char* name, QWidget* parent = nullptr);

    int ForegroundIndex() const { return fg_; }
    int BackgroundIndex() const { return bg_; }
    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    QToolButton* Cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }

    std::function<void()> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMarks();
    std::array<QToolButton*, 16> cells_{};
    int fg_ = 15;
    int bg_ = 4;
};
