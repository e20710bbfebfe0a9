#include "timer.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) OnTimer();
    });
    Apply();
}

// Setting what the timer already has leaves its count alone: the fix cycle sets the fix
// timer enabled again at every fix, and a count restarted there would put each tick an
// interval after the cycle rather than after the tick before.
void TTimer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Apply();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Apply();
}

int TTimer::RemainingMs() const { return timer_.remainingTime(); }

void TTimer::Apply() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // a change counts the interval afresh
    else
        timer_.stop();
}
