/*
 * Draws a half-dial needle gauge for progress_ within min_ to max_. Each setter stores its value
 * and asks for a repaint only when the value changes, and paintEvent draws from the stored state.
 */
#include "gauge.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "qt_colours.h"

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetRange(int minValue, int maxValue) {
    min_ = minValue;
    // A maximum below the minimum is raised to it, so SetRange(10, 5) gives the range 10 to 10.
    max_ = std::max(minValue, maxValue);
    // Re-clamps the current progress into the new range.
    SetProgress(progress_);
}

void TGauge::SetProgress(int value) {
    int v = std::clamp(value, min_, max_);
    if (v == progress_) return;
    progress_ = v;
    update();
}

void TGauge::SetBackColor(TColor colour) {
    if (colour == back_) return;
    back_ = colour;
    update();
}

void TGauge::SetForeColor(TColor colour) {
    if (colour == fore_) return;
    fore_ = colour;
    update();
}

void TGauge::SetColor(TColor colour) {
    if (colour == color_) return;
    color_ = colour;
    update();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.fillRect(rect(), ToQColor(color_));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
    // The dial's centre sits on the bottom edge; the needle sweeps 180 degrees.
    const QPointF centre(r.center().x(), r.bottom() - 2);
    // The radius must fit half the width and the full height, less a margin; for the 120x64 hint,
    // r is 118x62, giving min(59, 62) - 4 = 55.
    const double radius = std::min(r.width() / 2, r.height()) - 4;
    p.setBrush(ToQColor(back_));
    p.drawPie(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, 180 * 16);
    // An empty range counts as a span of 1, so the division is never by zero.
    const double span = max_ > min_ ? max_ - min_ : 1;
    // Progress at the minimum gives pi (needle to the left), at the maximum 0 (to the right), and
    // halfway pi/2, straight up.
    const double angle = std::numbers::pi * (1.0 - (progress_ - min_) / span);
    const QPointF tip(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
    p.setPen(QPen(ToQColor(fore_), 2));
    p.drawLine(centre, tip);
}
