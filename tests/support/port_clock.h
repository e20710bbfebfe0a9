// A clock of the test's own for a port's timer triggers (the no-data and position watchdogs):
// it moves only by Pass, so a watchdog cannot run out while a line is being routed, however
// slow the machine. Short ticks keep the port's own timer, which looks at that clock, waking
// often.
#pragma once

#include <chrono>

#include "serial_port.h"

class PortTestClock {
public:
    static constexpr double kTickMs = 0.5;

    void Drive(TApdComPort& port) {
        port.SetTickMs(kTickMs);
        port.SetClock([this] { return now_; });
    }
    void Pass(int ticks) {
        now_ += std::chrono::duration_cast<TApdComPort::Clock::duration>(
            std::chrono::duration<double, std::milli>(ticks * kTickMs));
    }

private:
    TApdComPort::Clock::time_point now_ = TApdComPort::Clock::now();
};
