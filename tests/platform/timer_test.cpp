#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "timer.h"

namespace {
int TicksWithin(TTimer& t, int ms) {
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return ticks;
}
}  // namespace

TEST(Timer, DoesNotRunAtIntervalZeroOrBelow) {
    TTimer t;
    t.SetInterval(0);
    t.SetEnabled(true);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(TicksWithin(t, 50), 0);
    t.SetInterval(-5);
    EXPECT_FALSE(t.Running());
}

TEST(Timer, RunsOnlyWhileEnabledWithAPositiveInterval) {
    TTimer t;
    t.SetEnabled(false);
    t.SetInterval(5);
    EXPECT_FALSE(t.Running());
    t.SetEnabled(true);
    EXPECT_TRUE(t.Running());
    EXPECT_GT(TicksWithin(t, 60), 0);
    t.SetEnabled(false);
    EXPECT_EQ(TicksWithin(t, 30), 0);
}
