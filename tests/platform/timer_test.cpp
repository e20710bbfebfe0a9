#include <gtest/gtest.h>

#include "qt_pump.h"
#include "timer.h"

namespace {
// Counts the ticks of t while a running timer beside it ticks `ticks` times. Both are Qt's
// timers on the real clock, which is what is tested; the one beside it stands for the time
// that passed, however slowly the machine runs the event loop.
int TicksWhileAnotherTicks(TTimer& t, int ticks) {
    int counted = 0, beside = 0;
    t.OnTimer = [&] { ++counted; };
    TTimer other;
    other.SetInterval(5);
    other.OnTimer = [&] { ++beside; };
    other.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return beside >= ticks; }));
    t.OnTimer = nullptr;
    return counted;
}
}  // namespace

TEST(Timer, DoesNotRunAtIntervalZeroOrBelow) {
    TTimer t;
    t.SetInterval(0);
    t.SetEnabled(true);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(TicksWhileAnotherTicks(t, 5), 0);
    t.SetInterval(-5);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(TicksWhileAnotherTicks(t, 5), 0);
}

TEST(Timer, RunsOnlyWhileEnabledWithAPositiveInterval) {
    TTimer t;
    t.SetEnabled(false);
    t.SetInterval(5);
    EXPECT_FALSE(t.Running());
    t.SetEnabled(true);
    EXPECT_TRUE(t.Running());
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; })) << "the first tick";
    t.SetEnabled(false);
    EXPECT_EQ(TicksWhileAnotherTicks(t, 5), 0);
}
