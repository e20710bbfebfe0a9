#include "timer.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) OnTimer();
    });
    Apply();
}

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    Apply();
}

void TTimer::SetInterval(int ms) {
    interval_ = ms;
    Apply();
}

void TTimer::Apply() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // restarting counts the interval afresh, as a changed timer did
    else
        timer_.stop();
}
