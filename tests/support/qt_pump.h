// Runs the Qt event loop until a condition holds, for tests that wait on the serial line or
// on timers. The bound only keeps a broken test from hanging; no test measures time with it.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

template <typename Condition>
bool PumpUntil(Condition done, int boundMs = 10000) {
    QTimer wake;  // so that waiting for events never outlasts the bound
    wake.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for about ms milliseconds.
inline void PumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    PumpUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}
