// What the preferences dialog shows and hands back, and how it maps to the stored values.
// Each member is named after the control it fills and holds what that control shows.
#pragma once

#include <string>

#include "dialogs/preferences.h"

// The fields' units: chart offsets in 0.001 minute of a degree, ranges in 0.01 nm.
constexpr double kChartOffsetScale = 60000;
constexpr double kNauticalRangeScale = 100;

// A chart offset in degrees for what its field shows.
double ChartOffsetOf(int shown);

struct TPreferencesValues {
    // Filled when the dialog opens, in the order below.
    bool TextLogNumbersFree = true;  // Spoints, Enumber and their labels enabled
    int GlobalColorFG = 15, GlobalColorBG = 4;
    int Defaults = 0;  // the colour scheme's item, -1 for none
    bool TextColourFG = false, TrackColourFG = false, TideColourFG = false;
    int LatOffs = 0, LongOffs = 0;
    bool Cht2WGS84 = false;  // the chart conversion enabled
    bool ALmode = false;
    std::string LogParse;
    std::string BrowserPath;
    int Vspeed = 6;
    int PBspeed = 1;
    bool KeepTextLog = false;
    bool KeepLog = true;  // else LoseLog
    TDistUnit Unit = TDistUnit::Nautical;
    int PosnMode = -1;  // the grid button checked, 0 to 8; -1 for none
    bool LatLongMode = true;
    bool KnAlways = true;
    bool AutoLaunch = false;
    int COMno = 1;
    int Rate = -1;  // the baud rate's item, -1 for none
    int CapDist = 20, Deadband = 5;
    std::string Cpoints, Lmask, TidePoints, Wpoints, Rpoints, Lpoints;
    int Spoints = 0, Enumber = 0;
    std::string AISNtargets;
    int Mspeed = 0, Mcourse = 0;
    std::string CustomNMEA;
    bool SendVTG = false, sendAPB = true, sendXTE = true, sendHSC = true, sendBWR = false, SendBOD = true,
         SendRMB = false, SendCustom = false;
    int Variation = -4;
    bool NMEAOutputOn = false;
    // Read on OK only: these controls keep what the user last set.
    bool RevRoute = false, WP_auto = true;
    int HWhour = 12, HWMin = 0;
    int Tset = 0, TDrift = 0;
    bool HeadUp = false;
    int ViewAngle = 0;
};

// The stored values as the dialog's controls show them (scaled, rounded, clamped).
TPreferencesValues PreferencesValuesFromStore();

// The serial port as it was opened, against which a changed port or baud rate is reported.
struct TOpenedPort {
    int ComNumber = 0;
    int Baud = 0;
};

// The controls' values into the store, in the order the program has always stored them,
// with the questions and messages that go with them: a port change while the interface is
// open, and a changed log template. What follows in the windows is the caller's.
void StorePreferencesValues(const TPreferencesValues& values, const TOpenedPort& port);
