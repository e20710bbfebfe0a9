// The one process-wide store: every piece of state of the navigation program, named as the
// program names it. Only the GUI thread touches it. Tests reset it with ResetStore().
//
// The members are grouped as the program's parts own them; each group is a base of TStore,
// so that `Store.Member` reaches every member while each group stays in its own block here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ais/ais_database.h"
#include "ais/ais_log.h"
#include "ais/ais_decode.h"
#include "ais/ais_target.h"
#include "base/fixed_types.h"
#include "base/records.h"
#include "nav/tide_records.h"

constexpr int kChartStoreSize = 10800;
constexpr int kMaxRouteWP = 40;
constexpr int kMaxWPDB = 600;
constexpr int kMaxPortfolio = 100;
constexpr int kMaxDiamonds = 100;
constexpr int kMaxAISTargets = 60;

using TChartStore = FixedArray<TChartPoint, kChartStoreSize>;

// The slots First..Last that one chart or layer file filled when it was loaded. A save
// needs to know which points are a layer's and which file could not be read whole.
struct TChartFileSlots {
    std::string File;
    int Layer = -1;         // 0-9 for a layer file, -1 for a chart file
    std::int32_t First = 0, Last = 0;
    bool CutShort = false;  // the store was full before the file's last point
};

struct TChartStoreGroup {
    // One block, allocated when the main window is created and released at shutdown.
    std::unique_ptr<TChartStore> ChartStore;
    std::int32_t ChartPointCount = 0;
    std::int32_t ChartLoadedCount = 0;
    std::int32_t ChartAppendBase = 0;
    std::int32_t GridUndoCount = 0;
    std::int32_t SnapIndex = 0;
    std::int16_t ChartCfgInt = 0;
    ShortString<10> LayerFlags;
    bool LoadLayers = false;
    std::string ChartName;
    ShortString<33> ChartTitle;
    std::int32_t LineType = 0;
    std::int32_t LineTypeOffset = 0;
    bool ChartEditMode = false;
    std::vector<TChartFileSlots> ChartFileSlots;  // the files loaded since the store was last emptied
};

struct TChartRefGroup {
    double ChartRefLat = 0, ChartRefLong = 0, ChartRefScale = 0;
    double ViewLat = 0, ViewLong = 0, ViewScale = 0;
    bool ViewDrawn = false;  // a chart view has been drawn in this session
    double ChartScale = 0;
    double LatOffset = 0, LongOffset = 0;
    double CosLat = 0;
};

struct TViewGeometryGroup {
    std::int32_t PlotHeight = 0, PlotWidth = 0;
    std::int32_t PixPerDegLatBase = 0, PixPerDegLongBase = 0;
    double AreaFactor = 0;
    double AspectY = 0;
    double ViewRotation = 0, ViewRotCos = 0, ViewRotSin = 0;
    bool ZoomResetPending = false;
    bool AutoRecentre = false;
    bool GridReadout = false;
    std::int32_t PosnDisplayMode = 0;
    bool MinutesDecimal = false;
    std::string PosnText;
};

struct TPresentFixGroup {
    double PresentLat = 0, PresentLong = 0;
    double GpsLat = 0, GpsLong = 0;
    double GpsHdop = 0;
    double PositionError = 0;
    ShortString<8> GpsQuality;
    ShortString<8> GpsSatellites;
    ShortString<8> FixSource;
    double FixTime = 0;
    std::string FixTimeText;
    ZeroBasedArray<ShortString<33>, 10> ComField;
    bool EventSentence = false;
    std::string LastEventSentence;
    bool ManualFixFlag = false;
    std::int32_t FixIntervalMs = 0;
    std::int32_t FixAverageN = 0;
    std::int32_t DrawEveryN = 0;
    std::int32_t DrawCounter = 0;
    double TimeZoneHours = 0;
    std::int32_t ClockHour = 0, ClockMin = 0, ClockSec = 0;
    bool PositionValid = false;
    std::string GpsTimeText;
    double FixMinutes = 0;  // the fix time stored with the fix, minutes after midnight
};

struct TTrackGroup {
    TFixLog FixLog;
    std::int32_t FixCount = 0;
    std::int32_t TrackKeepFactor = 0;
    std::int32_t TrackThinIndex = 0;
    std::int32_t TrackThinCounter = 0;
};

struct TMotionGroup {
    double FixSog = 0, SogUsed = 0, LoggedSog = 0, LoggedCog = 0;
    double FixDt = 0;
    double HullSpeedKn = 0;
    double DrLat = 0, DrLong = 0;
    bool DRMode = false;
    std::int32_t DRSpeedSource = 0, DRCourseSource = 0;
    double TripLastLeg = 0, TripDistance = 0;
};

struct TRouteGroup {
    FixedArray<TLatLong, kMaxRouteWP> RouteWP;
    FixedArray<TWaypointName, kMaxRouteWP> RouteWPName;
    std::int32_t RouteCount = 0;
    std::int32_t ActiveWP = 0;
    std::string RouteName;
    std::string RouteDir;  // a folder name: any length, like the other folders
    bool RouteChanged = false;
    bool KeepActiveWP = false;
    bool RouteReversed = false;
    bool WPAutoAdvance = false;
    bool WPArrived = false;
    bool EndOfRouteAnnounced = false;
    double WPChangeRange = 0;
    double XTEDeadband = 0;
};

struct TNavigationGroup {
    double RangeToWP = 0, RangeToWPNm = 0, BearingToWPTrue = 0, LegBearing = 0;
    double XTE = 0, Vmg = 0, TimeToGoH = 0;
    double HeadingToSteer = 0;
    std::int32_t HeadingToSteerDeg = 0;
    double TideCross = 0;
    std::int16_t MagVariation = 0;
    double DistUnitFactor = 0;
    bool KnotsAlways = false;
    bool NavDisplayOn = false;
    ShortString<33> RangeText, BearingText, XteText, NavStatus, XteScaleText, TtgText, VmgText,
        CogText, CogMagText, SogText, HtsText, DistUnitLabel, SpeedUnitLabel, FromWPName, ToWPName;
};

struct TWaypointDBGroup {
    FixedArray<TLatLong, kMaxWPDB> WPDB;
    FixedArray<TWaypointName, kMaxWPDB> WPDBName;
    std::int32_t WPDBCount = 0;
    // Waypoint files found but unreadable when a chart was loaded: never saved over, since
    // the database lacks their waypoints.
    std::vector<std::string> UnreadableWPFiles;
    bool WPSnapMode = false;
    bool ShowSymbols = false;
    bool ShowNames = false;
};

struct TPortfolioGroup {
    FixedArray<ShortString<40>, kMaxPortfolio> PortfolioName;
    FixedArray<TChartRef, kMaxPortfolio> PortfolioPos;
    std::int32_t PortfolioCount = 0;
    bool AutoLoadChart = false;
};

struct TTideGroup {
    FixedArray<TDiamondPos, kMaxDiamonds> TideDiamond;
    FixedArray<TTidalFlow, kMaxDiamonds> FlowRate;
    std::int32_t TideCount = 0;
    std::int32_t TideHour = 0;       // -6..6 hours from high water
    std::int32_t TideStepHour = 0;   // -6..6
    std::int32_t HighWaterTime = 0;  // the standard port's high-water hour, 0..24
    std::int32_t TideSet = 0;        // whole degrees true
    double TideDrift = 0;            // knots
    std::int32_t NearestDiamond = 0;
    bool AutoTide = false;
};

// What the selected target's outline is turned to: its course over ground, or its true
// heading where the target reports one.
enum class TAISHeadingSource : std::int32_t { COG = 0, TrueHeading = 1 };

struct TAISGroup {
    FixedArray<TAISTarget, kMaxAISTargets> AISTarget;
    std::int32_t AISTargetCount = 0;
    std::int32_t SelectedAISTarget = 0;
    double AISTimeout = 0;
    std::int32_t AISLollipopRadius = 0;
    std::int32_t AISStickWidth = 0;
    TAISHeadingSource AISHeadingSource = TAISHeadingSource::COG;
    std::int32_t AISDBCount = 0;
    std::string AISInputLine;
    std::string AISLogLastPos, AISLogLastAIS, AISLogLastTime;
    bool AISPlayback = false;
    double AISPlaybackSpeed = 0;
    TAISLogReader AISLogFile;         // the log being played back
    TAISLogRecording AISLogRecording;  // the day's log held open for recording
    std::string AISPlaybackFileName;  // the name chosen for the playback, for the views' "Date:" row
    std::string LastAISClip;
    std::int32_t CurrentYear = 0;
    TAISTarget AISWork;
    std::string AISPayload;
    TAISBits AISBits;
    ShortString<5> AISSeqId;
    bool AISAssembling = false;  // a first part arrived and waits for its last part
    TAISDBIndex AISDBIndex;
    double NearestAISRangeNm = 0;
};

struct TVesselGroup {
    double VesselLength = 0, VesselBeam = 0;
    bool ShowVesselOutline = false;
    bool VesselShapeOn = false;
    double VesselHeading = 0;
    std::int32_t HeadingSource = 0;
    double AntennaAlongDeg = 0, AntennaAcrossDeg = 0;
    double TowDistA = 0, TowDistB = 0, TowDistC = 0;
    double TowAlongDeg = 0, TowAcrossDeg = 0;
    FixedArray<TTowPoint, 6> TowPoints;
    FixedArray<TTowText, 6> TowText;
    bool TowNavigate = false;
    bool FindAntennaPending = false;
    double RefPointLat = 0, RefPointLong = 0;
    double WorkLat = 0, WorkLong = 0;
};

struct TMeasuringGroup {
    bool MarkOn = false, MarkPending = false;
    double MarkLat = 0, MarkLong = 0;
    double MarkTotalDist = 0;
    ShortString<33> MarkRangeText, MarkBearingText;
    double MarkLastRange = 0;  // the range of the last measuring text, display units
};

struct TSerialInputGroup {
    std::int32_t ComPortNumber = 0;
    std::int32_t ComBaudRate = 0;
    bool NmeaOpen = false;
    std::string NmeaAutoStart;
    std::string NmeaRxBuffer;
    std::string NmeaInputLine;
    std::string NmeaSentence;
    std::uint16_t NmeaTimerHandle = 0;
    std::uint16_t NmeaDataTriggerHandle = 0;
    // The position watchdog: lines of other kinds keep the no-data watchdog quiet, so a
    // pending position line needs its own clock to go stale by.
    std::uint16_t NmeaPositionTimerHandle = 0;
    bool NmeaDataSeen = false;
};

struct TNmeaOutputGroup {
    bool NmeaOutputEnabled = false;
    bool SendVTGOn = false, SendXTEOn = false, SendHSCOn = false, SendAPBOn = false, SendBWROn = false,
         SendBODOn = false, SendRMBOn = false, SendCustomOn = false;
    std::string CustomSentence;
    std::string NmeaOutSentence;
};

struct TLogsGroup {
    bool TextLogOn = false;
    std::string LogFormat;
    std::string LogFileFormat;
    std::string TextLogName;
    std::string SessionLogName;
    std::string LogDate;
    std::int32_t FixNumber = 0;
    std::int32_t EventNumber = 0;
    std::int32_t TextLogLines = 0;
    std::int32_t TextLogRepeatCount = 0;
    std::string BrowserProgram;
    bool TextLogErrorShown = false;  // a failed append was reported; reset by the next one that works
    bool FixLogErrorShown = false;   // a failed save of the day's fix log was reported; as above
    std::string DamagedFixLog;       // a damaged day's fix log not yet moved aside: no save writes over it
};

struct TColoursGroup {
    std::uint32_t ChartBackColor = 0, ChartForeColor = 0;
    std::uint32_t GlobalColorFG = 0, GlobalColorBG = 0;
    std::int32_t ColourScheme = 0;
    bool CfgTextColourFG = false, CfgTrackColourFG = false, CfgTideColourFG = false;
};

struct TFoldersGroup {
    // Paths of any length: a Linux path cut at 80 characters would send files astray.
    std::string HomeDir, LogDir, ChartDir;
    ShortString<33> ConfigName;
    std::string NmeaServerExe;
    std::string CfgDdeService, CfgDdeTopic, CfgDdeItem;
    double CfgValue40 = 0, CfgValue42 = 0;  // read and written back unchanged
};

struct TDataPlotGroup {
    std::int32_t PlotSelStart = 0, PlotSelEnd = 0;
    std::int32_t PlotSelStartX = 0, PlotSelEndX = 0;
};

struct TStartupGroup {
    bool FirstSecsTick = false;
    bool SoundFree = false;
    bool SurveyLogNoOffsets = false;
    bool TextLogBlink = false;
};

struct TFixCycleGroup {
    bool FixCycleRunning = false;      // a cycle is under way: a tick meanwhile is skipped
    bool FixCycleErrorShown = false;   // an error was reported; reset when a cycle completes
    std::uint32_t XteGaugeColor = 0xFFFFFF;  // the cross-track state: white, red or lime
};

struct TStore : TChartStoreGroup,
                TChartRefGroup,
                TViewGeometryGroup,
                TPresentFixGroup,
                TTrackGroup,
                TMotionGroup,
                TRouteGroup,
                TNavigationGroup,
                TWaypointDBGroup,
                TPortfolioGroup,
                TTideGroup,
                TAISGroup,
                TVesselGroup,
                TMeasuringGroup,
                TSerialInputGroup,
                TNmeaOutputGroup,
                TLogsGroup,
                TColoursGroup,
                TFoldersGroup,
                TDataPlotGroup,
                TStartupGroup,
                TFixCycleGroup {};

extern TStore Store;

// Puts every member back to zero, as at program start (the chart store unallocated).
void ResetStore();

// Turns every chart view by `radians`: the angle, its cosine and its sine change together.
void SetViewRotation(double radians);

// The chart store block with every slot the pen-up marker (saving reads the slot after the last point).
void AllocateChartStore();
void ReleaseChartStore();

// The screen-derived view geometry.
struct TPlotGeometry {
    std::int32_t PlotWidth = 0, PlotHeight = 0;
    double AreaFactor = 0;
};
TPlotGeometry PlotGeometryForScreen(int screenWidth, int screenHeight);

// The initial values the main window's creation gives, in its three blocks: before the
// folders are set, after them, and after the configuration file has been read.
void InitStoreFirstBlock();
void InitStoreSecondBlock();
void InitStoreAfterConfig();
