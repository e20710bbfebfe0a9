// The AIS targets in the picture, the vessel and target outlines and the range rings.
#include <cmath>
#include <vector>

#include "ais/ais_target_text.h"
#include "ais_target_window.h"
#include "chart_picture.h"
#include "base/date_time.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/store.h"
#include "nav/track.h"

namespace {

constexpr double kMetresPerDegree = 111120;  // 60 x 1852
constexpr double kDegreesPerAISMetre = 8.999e-06;
constexpr double kDegToRad = 3.14159265358979323846 / 180;

// A position moved ahead and to port by offsets given in degrees of latitude.
TPosition Moved(TPosition p, double heading, double ahead, double port, double cosLat) {
    const double c = std::cos(heading * kDegToRad), s = std::sin(heading * kDegToRad);
    return {p.Lat + ahead * c + port * s, p.Long + (port * c - ahead * s) / cosLat};
}

// The rings of a setting, each as (symbol, radius number).
struct TRing {
    int Code, Radius;
};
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
    const double lat = CursorLat, lon = CursorLong;
    const int x = PlotX, y = PlotY;
    for (const TRing& ring : RingsOf(RingSetting)) DrawSymbol(x, y, ring.Code, ring.Radius, lat, lon);
}

void TChartPicture::HullOutline(TPosition p, double heading, double along, double across, double length,
                                double beam, bool draw) {
    const double k = std::cos(CursorLat * kDegToRad);
    const TPosition r = Moved(p, heading, along, across, k);
    const double halfBeam = beam / (2 * kMetresPerDegree), sides = 0.75 * length / kMetresPerDegree;
    const TPosition s1 = Moved(r, heading, 0, halfBeam, k);
    const TPosition s2 = Moved(s1, heading, sides, 0, k);
    const TPosition bow = Moved(r, heading, length / kMetresPerDegree, 0, k);
    const TPosition s3 = Moved(r, heading, 0, -halfBeam, k);
    const TPosition s4 = Moved(s3, heading, sides, 0, k);
    Store.RefPointLat = r.Lat;
    Store.RefPointLong = r.Long;
    Store.WorkLat = bow.Lat;
    Store.WorkLong = bow.Long;
    if (!draw) return;
    // A solid transom, sides and bow, the centre line dotted from the bow back to the stern.
    PenUp = true;
    const std::pair<TPosition, int> path[] = {{r, 2},  {s1, 900}, {s2, 900}, {bow, 900},
                                              {r, 2},  {s3, 900}, {s4, 900}, {bow, 900}};
    for (const auto& [point, lineType] : path) PlotLatLong(point.Lat, point.Long, lineType);
    PenUp = true;
    PlotLatLong(r.Lat, r.Long, 900);
}

void TChartPicture::DrawVesselOutline() {
    Store.VesselHeading = ComputeCOG();
    HullOutline({CursorLat, CursorLong}, Store.VesselHeading, Store.AntennaAlongDeg, Store.AntennaAcrossDeg,
                Store.VesselLength, Store.VesselBeam, VesselOn);
    // The tow rows are the fix cycle's, computed from the same position; here only their
    // fix marks, which all fall on the pen's pixel.
    if (!PenUp && Zoom > 50)
        for (int row = 2; row <= 6; ++row) DrawFixMark(PlotX, PlotY);
    Canvas.SetPenStyle(TPenStyle::Solid);
}

void TChartPicture::DrawSelectedAISOutline() {
    if (Store.AISTargetCount < 1) return;
    const double along = Store.AntennaAlongDeg, across = Store.AntennaAcrossDeg;
    const double length = Store.VesselLength, beam = Store.VesselBeam;
    Store.AntennaAlongDeg = Store.AntennaAcrossDeg = 0;
    Store.VesselHeading = ComputeCOG();
    if (SelectedTargetValid()) {
        const TAISTarget& t = Store.AISTarget[Store.SelectedAISTarget];
        Store.VesselLength = t.ToBow + t.ToStern;
        Store.VesselBeam = t.ToPort + t.ToStarboard;
        const bool trueHeading = Store.AISHeadingSource == 1 && t.TrueHeading != 511;
        Store.VesselHeading = trueHeading ? t.TrueHeading : t.COG / 10.0;
        // The antenna lies ToStern ahead of the stern and ToPort in from the port side.
        HullOutline(TargetChartPosition(Store.SelectedAISTarget), Store.VesselHeading,
                    -t.ToStern * kDegreesPerAISMetre, (t.ToPort - Store.VesselBeam / 2) * kDegreesPerAISMetre,
                    Store.VesselLength, Store.VesselBeam, true);
    }
    Store.AntennaAlongDeg = along;
    Store.AntennaAcrossDeg = across;
    Store.VesselLength = length;
    Store.VesselBeam = beam;
}

int TChartPicture::NearestAISTarget() {
    if (Store.AISTargetCount < 1) return 0;
    double best = 99999;
    int nearest = 0;
    const TLatLong present{Store.PresentLat, Store.PresentLong};
    for (int i = 1; i <= Store.AISTargetCount; ++i) {
        const TAISTarget& t = Store.AISTarget[i];
        const double distance =
            FlatDistanceNm({t.PosLatitude / 600000.0, -(t.PosLongitude / 600000.0)}, present, Store.CosLat);
        if (best > distance) {
            best = distance;
            nearest = i;
        }
        if (Options.AISZoom) Store.NearestAISRangeNm = best;
    }
    return Store.AISTargetCount == 1 ? 1 : nearest;
}

void TChartPicture::DrawAISTarget(int index) {
    const TPosition p = TargetChartPosition(index);
    PenUp = true;
    PlotLatLong(p.Lat, p.Long, 500);
    if (PenUp) return;
    const TAISTarget& t = Store.AISTarget[index];
    const int x = PlotX + 5, y = PlotY;
    const bool labels = Options.OnAll1 || (Options.OnSelected1 && index == Store.SelectedAISTarget);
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
        DrawSymbol(PlotX, PlotY, Options.AISShape ? 105 : 103, index, p.Lat, p.Long);
    }
    PenUp = true;
}

void TChartPicture::DrawAISTargetTrack(int index) {
    const TAISTarget& t = Store.AISTarget[index];
    PenUp = true;
    Canvas.SetPenMode(TPenMode::Copy);
    for (int k = 1; k <= t.TrackCount; ++k)
        PlotLatLong(t.Track[k].Lat + Store.LatOffset, -t.Track[k].Long - Store.LongOffset, 3);
}

void TChartPicture::ExpireAISTargets() {
    const double now = Now();
    const int count = Store.AISTargetCount, selected = Store.SelectedAISTarget;
    int live = 0, removedBelow = 0;
    bool selectedRemoved = false;
    for (int i = 1; i <= count; ++i) {
        const bool expired = Store.AISTarget[i].LastHeard + Store.AISTimeout < now;
        if (expired) {
            if (i < selected) ++removedBelow;
            if (i == selected) selectedRemoved = true;
            continue;
        }
        ++live;
        if (live != i) Store.AISTarget[live] = Store.AISTarget[i];
    }
    for (int i = live + 1; i <= count; ++i) Store.AISTarget[i] = AISBlankRecord;
    Store.AISTargetCount = live;
    // The selection stays on its vessel; a removed one hands it to the record that takes its
    // place, or to the last record when it was the last.
    if (selected >= 1 && selected <= count) {
        int next = selected - removedBelow;
        if (selectedRemoved && next > live) next = live;
        Store.SelectedAISTarget = next;
    }
}

void TChartPicture::WriteSelectedAISText() { SetAISInfoLines(FormatAISTargetInfo(Store.SelectedAISTarget, Now())); }

void TChartPicture::RefreshAISTargets() {
    RefreshAISSelection();
    RefreshAISText();
}

void TChartPicture::RefreshAISSelection() {
    if (Options.HighlightNearest1) Store.SelectedAISTarget = NearestAISTarget();
}

void TChartPicture::RefreshAISText() {
    std::vector<std::string> lines;
    if (Store.AISTargetCount > 0 && SelectedTargetValid()) {
        if (Store.AISTargetCount == 1) Store.SelectedAISTarget = 1;
        lines = FormatAISTargetInfo(Store.SelectedAISTarget, Now());
        DrawAISTarget(Store.SelectedAISTarget);
        Options.HighlightNearest1Enabled = true;
    }
    SetAISInfoLines(lines);
    if (Options.Never1 || Store.AISTargetCount < 1) return;
    ExpireAISTargets();
    if (Store.AISTargetCount > 0 && Options.HighlightNearest1) Store.SelectedAISTarget = NearestAISTarget();
    if (Store.AISTargetCount == 0) {
        Store.SelectedAISTarget = 0;
        Options.HighlightNearest1 = true;
        Options.HighlightNearest1Enabled = false;
    }
}
