#include "nav/fix_cycle.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "nav/dead_reckoning.h"
#include "nav/navigation.h"
#include "base/numbers.h"
#include "base/real48.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nmea/templates.h"
#include "logs/text_log.h"
#include "nav/tides.h"
#include "nav/tow.h"
#include "nav/track.h"

namespace {

constexpr double kDegreesPerMetre = 0.000008999;

void ReportCycleError(const std::string& what) {
    if (Store.FixCycleErrorShown) return;
    Store.FixCycleErrorShown = true;
    ShowMessage(TMsgKind::Error, what.empty() ? std::string("Fix cycle error") : what);
}

TReal48 Stored(double value) {
    auto r = DoubleToReal48(value);
    if (!r) throw std::runtime_error("Invalid fix position");
    return *r;
}

// The speed and course of the track so far; dead reckoning keeps those of the last GPS
// cycle.
void LogMotion() {
    ComputeSOG();
    if (Store.DRMode) return;
    Store.LoggedSog = Store.FixSog > 0.01 && Store.FixCount > 1 ? Store.FixSog : Store.HullSpeedKn;
    Store.LoggedCog = ComputeCOG();
}

// The new fix goes to the track in the GPS datum, then the present position moves to the
// chart datum. A manual fix, and a dead-reckoning cycle that did not move, start from the
// chart datum.
void StoreFix(bool reckoned) {
    NextTrackSlot();
    double lat = Store.PresentLat, lon = Store.PresentLong;
    if (Store.FixSource == "MAN" || (Store.DRMode && !reckoned)) {
        lat -= Store.LatOffset;
        lon += Store.LongOffset;
    }
    Store.FixLog.Fix[Store.FixCount] = TFix{Stored(lat), Stored(lon), Stored(Store.FixMinutes)};
    Store.PresentLat = lat + Store.LatOffset;
    Store.PresentLong = lon - Store.LongOffset;
}

// The views follow from the fix after the first DrawEveryN.
void CountDraw(IFixCycleHost& host) {
    if (++Store.DrawCounter > Store.DrawEveryN) {
        host.FollowFix();
        Store.DrawCounter = 1;
    }
}

// The whole track goes to today's file on every fix.
void SaveDailyFixLog() {
    Store.FixLog.Count = Stored(Store.FixCount);
    Store.LogDate = TodayLogDate();
    // A replayed passage is not today's track: the day's file keeps the real one.
    if (Store.AISPlayback) return;
    SaveFixLog(Store.LogDir + Store.LogDate + ".log");
}

// The antenna command stored the hull reference point as the fix before this one. Without
// it (the track was purged since) the location stays pending.
void LocateAntenna() {
    if (!Store.FindAntennaPending || Store.FixCount < 2) return;
    const TLatLong p = FixPosition(Store.FixCount - 1);
    Store.AntennaAlongDeg = p.Lat - Store.PresentLat + Store.LatOffset;
    Store.AntennaAcrossDeg =
        (p.Long - Store.PresentLong - Store.LongOffset) * std::fabs(std::cos(Store.PresentLat * kRadPerDeg));
    Store.FindAntennaPending = false;
    Store.ShowVesselOutline = true;
    Store.TowAcrossDeg = Store.AntennaAcrossDeg;
    Store.TowAlongDeg = Store.AntennaAlongDeg - Store.TowDistC * kDegreesPerMetre;
}

// The trip grows by the distance between the two newest fixes, in nautical miles. (The last
// leg of the speed computation may be an old one and is in display units.)
void AddTrip(IFixCycleHost& host) {
    if (Store.FixCount >= 2) Store.TripDistance += FixDistanceNm(Store.FixCount, Store.FixCount - 1);
    host.ShowTrip(TripText());
}

// A text log line every RepRate fixes; a manual fix always logs one and leaves the count.
void LogText() {
    ++Store.TextLogRepeatCount;
    if (Settings.RepRate <= Store.TextLogRepeatCount || Store.ManualFixFlag) {
        WriteTextLogLine(Store.ManualFixFlag);
        if (!Store.ManualFixFlag) Store.TextLogRepeatCount = 0;
    }
}

// The output sentences go out whole or not at all; a full buffer skips this fix's.
void SendOutput(IFixCycleHost& host) {
    const std::string& out = Store.NmeaOutSentence;
    if (out.empty()) return;
    if (host.OutBuffFree() >= static_cast<int>(out.size())) host.PutString(out);
}

bool CycleSteps(IFixCycleHost& host) {
    LogMotion();
    bool reckoned = false;
    if (Store.DRMode && Store.RouteCount > 0 && Store.ActiveWP > 0) {
        DeadReckon();
        Store.PresentLat = Store.DrLat;
        Store.PresentLong = Store.DrLong;
        host.ShowDeadReckoning();
        reckoned = true;
    }
    if (Store.FixCount > 0) host.UpdateMenuItems();
    std::int32_t millisecond = 0;
    if (!GetFixTime(Store.ClockHour, Store.ClockMin, Store.ClockSec, millisecond)) return false;
    Store.TideHour = TideHourOf(Store.ClockHour, Store.ClockMin, Store.HighWaterTime);
    StoreFix(reckoned);
    CountDraw(host);
    SaveDailyFixLog();
    if (Store.AutoLoadChart) host.AutoChartClick();
    // Tow navigation steers from the tow rows, so they follow this fix first.
    UpdateVesselGeometry();
    NavUpdate();
    LocateAntenna();
    AddTrip(host);
    LogText();
    const bool leg = NavigatingLeg();
    host.ShowNavPanel(NavigationPanelStep(host.NavigationDataShown()));
    if (leg) SendOutput(host);
    if (Settings.HeadUp) HeadUpRotation();
    return true;
}

// Clears the running flag however the cycle ends.
struct TCycleFlag {
    TCycleFlag() { Store.FixCycleRunning = true; }
    ~TCycleFlag() { Store.FixCycleRunning = false; }
    TCycleFlag(const TCycleFlag&) = delete;
    TCycleFlag& operator=(const TCycleFlag&) = delete;
};

}  // namespace

std::string FixTickSentence(bool aisMonitor) {
    return aisMonitor ? ExpandLogTemplate(kMonitorSentenceTemplate) : Store.NmeaInputLine;
}

void RunReportingErrors(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        ReportCycleError(e.what());
    } catch (...) {
        ReportCycleError("");
    }
}

bool RunFixCycle(IFixCycleHost& host) {
    if (Store.FixCycleRunning) return false;
    TCycleFlag running;
    bool completed = false;
    RunReportingErrors([&] { completed = CycleSteps(host); });
    if (completed) Store.FixCycleErrorShown = false;
    return completed;
}

void HeadUpRotation() {
    const double c = ComputeCOG();
    const double d = Settings.HUPdeadB;
    const double r = Store.ViewRotation;
    if (r < (360 - c - d) * kRadPerDeg || r > (360 - c + d) * kRadPerDeg) {
        SetViewRotation((360 - c) * kRadPerDeg);
    }
}
