#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>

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

// What is left of a count, read against a clock started beside the timer: a count that went
// on is at most the interval less the time since that clock started; one started afresh is
// at least the interval less the time since the change. QTimer rounds what is left up to
// the millisecond, QElapsedTimer what has passed down: hence the one millisecond each way.
namespace {
constexpr int kLong = 60000;  // no tick comes while a case runs

struct SetCase {
    const char* name;
    std::function<void(TTimer&)> set;
};

// A timer that has been counting, since the clock beside it started, for a while: long
// enough that a count started afresh stands apart from one that went on even when a loaded
// machine under the sanitizers holds the test up between its readings for tens of
// milliseconds.
void StartCounting(TTimer& t, QElapsedTimer& since) {
    t.SetEnabled(false);
    t.SetInterval(kLong);
    t.SetEnabled(true);
    since.start();
    ASSERT_TRUE(PumpUntil([&] { return since.elapsed() >= 200; }));
}
}  // namespace

TEST(Timer, SettingWhatItAlreadyHasLeavesTheCountGoingOn) {
    const SetCase cases[] = {
        {"enabled again", [](TTimer& t) { t.SetEnabled(true); }},
        {"the same interval", [](TTimer& t) { t.SetInterval(kLong); }},
        {"both, many times", [](TTimer& t) {
             for (int i = 0; i < 100; ++i) {
                 t.SetInterval(kLong);
                 t.SetEnabled(true);
             }
         }},
    };
    for (const SetCase& c : cases) {
        TTimer t;
        QElapsedTimer since;
        ASSERT_NO_FATAL_FAILURE(StartCounting(t, since));
        c.set(t);
        const qint64 passed = since.elapsed();
        EXPECT_LE(t.RemainingMs(), kLong - passed + 1) << c.name;
        EXPECT_TRUE(t.Running()) << c.name;
    }
}

TEST(Timer, AChangeStartsTheCountAfresh) {
    const SetCase cases[] = {
        {"a new interval", [](TTimer& t) { t.SetInterval(kLong + 1000); }},
        {"disabled and enabled", [](TTimer& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         }},
        {"interval 0 and back", [](TTimer& t) {
             t.SetInterval(0);
             t.SetInterval(kLong);
         }},
    };
    for (const SetCase& c : cases) {
        TTimer t;
        QElapsedTimer since;
        ASSERT_NO_FATAL_FAILURE(StartCounting(t, since));
        QElapsedTimer sinceChange;
        sinceChange.start();
        c.set(t);
        const int remaining = t.RemainingMs();
        EXPECT_GE(remaining, t.Interval() - sinceChange.elapsed() - 1) << c.name;
    }
}
