// The fix cycle: once per fix, a position becomes a new point of the track and everything
// that depends on the position is brought up to date, in a fixed order (speed and course,
// dead reckoning, fix time and tidal hour, the track, the chart datum, the views, the daily
// fix log, chart loading, the tow rows, navigation, the antenna, the trip, the text log, the
// navigation panel with its cues, the output sentences and the head-up rotation).
#pragma once

#include <functional>
#include <string>

#include "nav/nav_panel.h"

// What the cycle asks of the main window; every call is pure, so the compiler lists what an
// implementer still has to answer.
class IFixCycleHost {
public:
    virtual ~IFixCycleHost() = default;
    // The GPS indicator shows a dead-reckoned fix ("DR", red).
    virtual void ShowDeadReckoning() = 0;
    virtual void UpdateMenuItems() = 0;
    // Every view that shows the track takes the present position as its cursor; those that
    // follow the fix are re-centred and redrawn.
    virtual void FollowFix() = 0;
    // Loads the nearest chart of the portfolio when it is not the chart loaded.
    virtual void AutoChartClick() = 0;
    virtual void ShowTrip(const std::string& text) = 0;
    virtual bool NavigationDataShown() = 0;
    virtual void ShowNavPanel(const TNavPanel& panel) = 0;
    // The serial port's free output space and its write.
    virtual int OutBuffFree() = 0;
    virtual void PutString(const std::string& text) = 0;
};

// A main window that shows nothing and takes every sentence: the cycle run without windows
// (benchmarks, fuzzing, tests that look only at the store). Override what is to be seen.
class TSilentFixCycleHost : public IFixCycleHost {
public:
    void ShowDeadReckoning() override {}
    void UpdateMenuItems() override {}
    void FollowFix() override {}
    void AutoChartClick() override {}
    void ShowTrip(const std::string&) override {}
    bool NavigationDataShown() override { return true; }
    void ShowNavPanel(const TNavPanel&) override {}
    int OutBuffFree() override { return 4096; }
    void PutString(const std::string&) override {}
};

// The monitor-mode position sentence the fix tick parses in place of the GPS's.
inline constexpr const char* kMonitorSentenceTemplate = "$TWGGA,@t,@p:3,5,07,0.0,0.0,M,,0000*MON";

// The sentence a fix tick hands to the position parser: the monitor sentence in AIS monitor
// mode, else the pending position line (which stays pending for the next tick).
std::string FixTickSentence(bool aisMonitor);

// One fix cycle. Never re-entered: while a cycle runs (a message box inside it runs the
// event loop) another request is skipped. No exception leaves it; an error is reported once
// until a cycle completes again. False when the cycle did not complete.
bool RunFixCycle(IFixCycleHost& host);

// Runs other fix-tick work under the same error rule as the cycle.
void RunReportingErrors(const std::function<void()>& work);

// The head-up step: the views turn to the course over ground unless it lies within the
// dead band of their rotation.
void HeadUpRotation();
