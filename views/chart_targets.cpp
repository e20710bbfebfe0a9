// The AIS targets in the picture, the vessel and target outlines and the range rings.
#include <cmath>
#include <optional>
#include <vector>

#include "ais/ais_target_text.h"
#include "ais/ais_targets.h"
#include "ais_target_window.h"
#include "chart_picture.h"
#include "base/date_time.h"
#include "base/numbers.h"
#include "base/services.h"
#include "state/store.h"
#include "nav/tow.h"
#include "nav/track.h"

namespace {

// Metres to degrees of latitude, about 1/111112. For example, 100 m gives 0.0009 degrees.
constexpr double kDegreesPerAISMetre = 8.999e-06;

// The rings of a setting, each as (symbol, radius number).
struct TRing {
    int Code, Radius;
};
// Settings come in pairs: 2 and 4, 6 and 8, and so on give the same rings, and any other value
// gives none. Through the symbol radii, code 20 counts hundredths of a nautical mile and 21 counts
// whole miles. So {20, 50} is 0.5 Nm, which matches RingHint's list.
std::vector<TRing> RingsOf(int setting) {
    switch (setting) {
        case 2: case 4: return {{20, 50}, {21, 1}, {21, 2}, {21, 3}, {21, 4}};
        case 6: case 8: return {{21, 1}, {21, 2}, {21, 4}, {21, 6}, {21, 8}};
        case 10: case 12: return {{21, 2}, {21, 4}, {21, 6}, {21, 8}, {21, 10}, {21, 12}};
        case 14: case 16: return {{21, 4}, {21, 8}, {21, 12}, {21, 16}, {21, 20}};
        default: return {};
    }
}

double Now() { return DateTimeToDays(Clock().Now()); }

}  // namespace

// Must list the same radii as RingsOf for each setting, or the hint and the drawn rings disagree.
std::string RingHint(int setting) {
    switch (setting) {
        case 2: case 4: return "Rings 0.5,1,2,3,4 Nm|";
        case 6: case 8: return "Rings 1,2,4,6,8 Nm|";
        case 10: case 12: return "Rings 2,4,6,8,10,12 Nm|";
        case 14: case 16: return "Rings 4,8,12,16,20 Nm|";
        default: return "Rings off|";
    }
}

void TChartPicture::DrawRangeRings() {
    // Copied first because each DrawSymbol call re-parks the pen and moves PlotX/PlotY. Copying
    // keeps every ring centred on the cursor.
    const double lat = CursorLat, lon = CursorLong;
    const int x = PlotX, y = PlotY;
    for (const TRing& ring : RingsOf(RingSetting)) DrawSymbol(x, y, ring.Code, ring.Radius, lat, lon);
}

// The corners are always computed, scaled by the cosine of the cursor's latitude, and are drawn
// only when draw is set. The path starts with PenUp, so the first stern point only moves there.
// The port side is then drawn solid lime (900). Returning to the stern with type 2 draws the
// dotted centre line from bow to stern. The starboard side follows, and the pen is finally parked
// on the stern.
THullOutline TChartPicture::HullOutline(TPosition p, double heading, double along, double across, double length,
                                        double beam, bool draw) {
    const THullOutline hull = HullOutlineOf({p.Lat, p.Long}, heading, along, across, length, beam,
                                            std::cos(CursorLat * kRadPerDeg));
    if (!draw) return hull;
    // A solid transom, sides and bow, the centre line dotted from the bow back to the stern.
    PenUp = true;
    const std::pair<TLatLong, int> path[] = {
        {hull.Stern, 2}, {hull.PortQuarter, 900},      {hull.PortShoulder, 900},      {hull.Bow, 900},
        {hull.Stern, 2}, {hull.StarboardQuarter, 900}, {hull.StarboardShoulder, 900}, {hull.Bow, 900}};
    for (const auto& [point, lineType] : path) PlotLatLong(point.Lat, point.Long, lineType);
    PenUp = true;
    PlotLatLong(hull.Stern.Lat, hull.Stern.Long, 900);
    return hull;
}

THullOutline TChartPicture::DrawVesselOutline() {
    // With VesselOn off the hull is computed but not drawn.
    const THullOutline hull = HullOutline({CursorLat, CursorLong}, ComputeCOG(), Store.AntennaAlongDeg,
                                          Store.AntennaAcrossDeg, Store.VesselLength, Store.VesselBeam, VesselOn);
    // The tow rows are the fix cycle's, computed from the same position; here only their
    // fix marks, which all fall on the pen's pixel.
    if (!PenUp && Zoom > 50)
        for (int row = 2; row <= 6; ++row) DrawFixMark(PlotX, PlotY);
    // Needed because DrawFixMark leaves the pen dotted.
    Canvas.SetPenStyle(TPenStyle::Solid);
    return hull;
}

std::optional<THullOutline> TChartPicture::DrawSelectedAISOutline() {
    // Returns nothing when there are no targets or no valid selection.
    if (Store.AISTargetCount < 1 || !SelectedTargetValid()) return std::nullopt;
    const TAISTarget& t = Store.AISTarget[Store.SelectedAISTarget];
    const double length = t.ToBow + t.ToStern, beam = t.ToPort + t.ToStarboard;
    const bool trueHeading = Store.AISHeadingSource == TAISHeadingSource::TrueHeading && t.TrueHeading != 511;
    // True heading is used only when that source is chosen and the value is not 511. Otherwise
    // COG, kept in tenths of a degree, is used: 1234 gives 123.4.
    const double heading = trueHeading ? t.TrueHeading : t.COG / 10.0;
    // The antenna lies ToStern ahead of the stern and ToPort in from the port side.
    return HullOutline(TargetChartPosition(Store.SelectedAISTarget), heading, -t.ToStern * kDegreesPerAISMetre,
                       (t.ToPort - beam / 2) * kDegreesPerAISMetre, length, beam, true);
}

int TChartPicture::NearestAISTarget() {
    // Measured from the present position with the stored cosine of latitude. The range is kept
    // only while AIS zoom is on.
    const TNearestAISTarget nearest = FindNearestAISTarget({Store.PresentLat, Store.PresentLong}, Store.CosLat);
    if (Options.AISZoom && Store.AISTargetCount >= 1) Store.NearestAISRangeNm = nearest.RangeNm;
    return nearest.Index;
}

void TChartPicture::DrawAISTarget(int index) {
    const TPosition p = TargetChartPosition(index);
    PenUp = true;
    PlotLatLong(p.Lat, p.Long, 500);
    // A target outside the drawn area gets no labels and no mark.
    if (PenUp) return;
    const TAISTarget& t = Store.AISTarget[index];
    const int x = PlotX + 5, y = PlotY;
    const bool labels =
        Options.Labels == TAISLabels::OnAll || index == Store.SelectedAISTarget;
    // Message type 4 marks a base station. It is labelled with its MMSI and the UTC time it
    // reports, and drawn with symbol 107, which has no speed stick.
    if (t.MsgType == 4 && labels) {
        WriteText(x, y - 12, "Base Station " + std::to_string(t.MMSI), clSilver);
        const auto n = [](int v) { return std::to_string(v); };
        WriteText(x, y + 4,
                  n(t.UTCDay) + "-" + n(t.UTCMonth) + "-" + n(t.UTCYear) + " " + n(t.UTCHour) + ":" + n(t.UTCMinute) +
                      ":" + n(t.UTCSecond),
                  clSilver);
        DrawSymbol(PlotX, PlotY, 107, index, p.Lat, p.Long);
    } else {
        if (labels) {
            WriteText(x, y + 4, AISFieldText(t.ShipName.view(), 20), clSilver);
            if (Options.ShowMMSI1) WriteText(x, y - 10, std::to_string(t.MMSI).substr(0, 9), clSilver);
        }
        // AISShape picks the small disc with a short stick (105). Otherwise the lollipop (103) is
        // drawn, with a stick scaled by speed.
        DrawSymbol(PlotX, PlotY, Options.AISShape ? 105 : 103, index, p.Lat, p.Long);
    }
    // Leaves the pen up so the next target's track does not join on.
    PenUp = true;
}

void TChartPicture::DrawAISTargetTrack(int index) {
    const TAISTarget& t = Store.AISTarget[index];
    PenUp = true;
    Canvas.SetPenMode(TPenMode::Copy);
    // The first point only moves the pen. Stored track longitudes are negated before the chart
    // offsets apply.
    for (int k = 1; k <= t.TrackCount; ++k)
        PlotLatLong(t.Track[k].Lat + Store.LatOffset, -t.Track[k].Long - Store.LongOffset, 3);
}

void TChartPicture::WriteSelectedAISText() { SetAISInfoLines(FormatAISTargetInfo(Store.SelectedAISTarget, Now())); }

void TChartPicture::RefreshAISTargets() {
    RefreshAISSelection();
    RefreshAISText();
}

void TChartPicture::RefreshAISSelection() {
    if (Options.HighlightNearest1) Store.SelectedAISTarget = NearestAISTarget();
}

// The info lines are cleared whenever there is no valid selection. Expiry is skipped while auto
// remove is Never or there are no targets. When expiry removes every target, the selection drops
// to 0 and highlight-nearest is re-armed, but its menu item is disabled.
void TChartPicture::RefreshAISText() {
    std::vector<std::string> lines;
    if (Store.AISTargetCount > 0 && SelectedTargetValid()) {
        if (Store.AISTargetCount == 1) Store.SelectedAISTarget = 1;
        lines = FormatAISTargetInfo(Store.SelectedAISTarget, Now());
        DrawAISTarget(Store.SelectedAISTarget);
        Options.HighlightNearest1Enabled = true;
    }
    SetAISInfoLines(lines);
    if (Options.AutoRemove == TAutoRemove::Never || Store.AISTargetCount < 1) return;
    ExpireAISTargets(Now());
    if (Store.AISTargetCount > 0 && Options.HighlightNearest1) Store.SelectedAISTarget = NearestAISTarget();
    if (Store.AISTargetCount == 0) {
        Store.SelectedAISTarget = 0;
        Options.HighlightNearest1 = true;
        Options.HighlightNearest1Enabled = false;
    }
}
