/*
 * Defines the process-wide Store and the routines that set related members together. The main
 * window runs the three Init blocks in order, and no member is set by more than one block. The
 * chart store block is created on first allocation and reused after that, and each allocation
 * empties it. SetViewRotation keeps the rotation angle and its cached cosine and sine in step.
 */
#include "state/store.h"

#include <cmath>

#include "base/numbers.h"
#include "base/services.h"

TStore Store;

// Assigning a fresh TStore also frees any allocated chart store, because the unique_ptr is
// replaced by an empty one.
void ResetStore() { Store = TStore{}; }

void SetViewRotation(double radians) {
    Store.ViewRotation = radians;
    Store.ViewRotCos = std::cos(radians);
    Store.ViewRotSin = std::sin(radians);
}

void AllocateChartStore() {
    // An existing block is reused. Either way every slot becomes EmptyChartPoint, and the file
    // slot list is cleared because its First..Last ranges would name points that are gone.
    if (!Store.ChartStore) Store.ChartStore = std::make_unique<TChartStore>();
    for (auto& p : *Store.ChartStore) p = EmptyChartPoint;
    Store.ChartFileSlots.clear();  // no slot holds a file's point any more
}

void ReleaseChartStore() { Store.ChartStore.reset(); }

TPlotGeometry PlotGeometryForScreen(int screenWidth, int screenHeight) {
    TPlotGeometry g;
    g.PlotHeight = screenHeight;
    g.PlotWidth = screenWidth;
    // AreaFactor scales to a 600-pixel-high reference and uses the real screen height: 768 gives
    // (600/768)^2 = 0.78125^2, about 0.61.
    double ratio = 600.0 / screenHeight;
    g.AreaFactor = ratio * ratio;
    // The view bitmaps are 4:3 with the screen's width.
    if (static_cast<double>(g.PlotWidth) / g.PlotHeight > 1.3333335)
        g.PlotHeight = static_cast<std::int32_t>(Round(g.PlotWidth / 1.3333333));
    return g;
}

void InitStoreFirstBlock() {
    Store.SoundFree = Store.MinutesDecimal = Store.KnotsAlways = Store.SurveyLogNoOffsets = true;
    Store.AutoRecentre = Store.ShowNames = Store.SendXTEOn = Store.SendAPBOn = Store.ShowSymbols = true;
    Store.GridReadout = Store.NmeaOpen = Store.EventSentence = Store.ChartEditMode = false;
    Store.SendRMBOn = Store.SendBODOn = Store.SendBWROn = Store.CfgTextColourFG = false;
    Store.LastAISClip.clear();
    Store.FixCount = Store.ChartPointCount = Store.WPDBCount = Store.TextLogRepeatCount = 0;
    Store.PosnDisplayMode = 0;
    Store.ChartBackColor = 0x800000;  // navy
    Store.ChartForeColor = 0xFFFFFF;  // white
    Store.LayerFlags = "**********";
    Store.AspectY = 1.0;
    Store.TrackKeepFactor = 2;
    Store.TrackThinIndex = 2;
}

void InitStoreSecondBlock() {
    Store.DistUnitFactor = 1.0;
    Store.AutoTide = Store.NavDisplayOn = Store.WPAutoAdvance = true;
    Store.WPArrived = Store.RouteChanged = Store.WPSnapMode = false;
    Store.WPChangeRange = 0.2;
    Store.HighWaterTime = 12;
    Store.FixNumber = Store.EventNumber = Store.DRCourseSource = Store.DRSpeedSource = 0;
    Store.AISPlaybackSpeed = 10;
    Store.FixAverageN = 6;
    Store.DrawEveryN = 1;
    Store.TripDistance = Store.TripLastLeg = 0.0;
}

void InitStoreAfterConfig() {
    // Copies HullSpeedKn, so that member must already hold its final value when this block runs.
    Store.LoggedSog = Store.HullSpeedKn;
    Store.FirstSecsTick = true;
    Store.VesselBeam = 20.0;
    Store.VesselLength = 100;
    Store.ShowVesselOutline = true;
    // These are reset here whatever they held before, so anything read into them earlier does not
    // survive this block.
    Store.RouteReversed = false;
    Store.VesselShapeOn = false;
    Store.PlotSelEnd = 65530;  // no selection
    Store.CurrentYear = Clock().Now().Year;
}
