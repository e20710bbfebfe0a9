// A needle gauge: a half dial from MinValue on the left to MaxValue on the right with the
// needle (ForeColor) at Progress; the dial's face is BackColor, the control around it Color.
// No text is drawn.
#pragma once

#include <QWidget>

#include "base/colours.h"

class TGauge : public QWidget {
public:
    explicit TGauge(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetRange(int minValue, int maxValue);
    int Progress() const { return progress_; }
    // Kept within the range.
    void SetProgress(int value);
    TColor BackColor() const { return back_; }
    void SetBackColor(TColor colour);
    TColor ForeColor() const { return fore_; }
    void SetForeColor(TColor colour);
    TColor Color() const { return color_; }
    void SetColor(TColor colour);

    QSize sizeHint() const override { return {120, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0, max_ = 100, progress_ = 0;
    TColor back_ = clWhite, fore_ = 0, color_ = clSilver;
};
