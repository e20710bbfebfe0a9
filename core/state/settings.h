// The dialog controls that other parts of the program read directly, held here with the
// dialogs' defaults. The dialogs bind their controls to these members when they open.
#pragma once

#include <cstdint>
#include <string>

enum class TSentenceChoice { GGA = 0, RMC = 1 };
// What happens when the route is complete.
enum class TRouteCompletion { Normal, Reverse, Repeat };

struct TSettings {
    // Preferences
    TSentenceChoice Sent = TSentenceChoice::GGA;
    std::int32_t RepRate = 1;    // text log every RepRate fixes (1..100)
    bool HeadUp = false;
    std::int32_t HUPdeadB = 0;   // heading-up dead band, degrees (0..90)
    bool Voice = false;
    bool Vfreq = false;
    bool WPVoice = false;
    bool AISvoice = false;
    TRouteCompletion RouteCompletion = TRouteCompletion::Normal;  // NormalMode, Reverse, RepRoute
    bool RevRoute = false;
    bool ManTide = false;
    std::int32_t Tset = 0;       // 0..360
    std::int32_t TDrift = 0;     // tenths of a knot, 0..100
    std::int32_t HWhour = 12;
    std::int32_t HWMin = 0;
    bool TextColourFG = false;
    bool TrackColourFG = false;
    bool TideColourFG = false;
    // Timing dialog
    bool UTCClock = true;
    // View options
    bool ShowScale = false;
    bool ShowEPE = false;
    bool ShowTrack = true;
    bool ShowV = false;
    // Main window controls
    std::string WPName;          // the text the route waypoint list shows
    // Menu check marks whose state no other part of the program holds (chart edit mode,
    // dead reckoning, tow navigation and the NMEA interface live in the store).
    bool PenUp1 = true;          // "Pen Up" is checked at start
    bool ShowToolbar1 = true;
    bool ShowNMEA = false;
    bool ProcAis = true;
    bool UpdateAISDatabase = true;
    bool SearchAISDatabase = true;
    bool SaveCombinedData1 = false;
    bool AISMonitor = false;
    bool AdditionalTargetData1 = false;
    bool ChartAppendMode = false;
    bool DOSWPTformat = false;
    bool RemarksMode = false;
    bool NavigationData1 = true;
    bool DataPlot1 = true;
};

extern TSettings Settings;

inline void ResetSettings() { Settings = TSettings{}; }
