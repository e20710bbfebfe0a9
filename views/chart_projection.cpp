// The picture's projection, zoom and redraw entry: a local flat projection around the
// bitmap's centre, turned by the view rotation, with the clip window around the bitmap.
#include <cmath>
#include <cstdint>

#include "chart_picture.h"
#include "base/numbers.h"
#include "geo/position_readout.h"
#include "base/real48.h"
#include "base/services.h"
#include "state/store.h"

namespace {


// A pixel scale is never allowed to reach 0: every inverse projection divides by it.
int AtLeastOne(int n) { return n < 1 ? 1 : n; }

}  // namespace

const std::array<TZoomRange, 14> ZoomRangeTable{{
    {0.02, 6000}, {0.05, 2400}, {0.1, 1200}, {0.3, 400}, {0.6, 200}, {1.25, 100}, {2.5, 50},
    {5, 25},      {10, 12},     {20, 6},     {40, 3},    {50, 2},    {100, 1},    {200, 0.5},
}};

double ZoomForRangeNm(double rangeNm) {
    for (const auto& row : ZoomRangeTable)
        if (row.RangeNm > rangeNm) return row.Zoom;
    // Ranges beyond the table show the widest of its views.
    return ZoomRangeTable.back().Zoom;
}

TChartPicture::TChartPicture(IViewHost& host) : host_(host) {}

void TChartPicture::Create(bool aisView) {
    NewViewBitmap();
    Zoom = Store.ChartRefScale;
    ClampZoom();
    IntZoom = RoundInt(Zoom);
    IsAISView = aisView;
    if (aisView) {
        Options.HighlightNearest1 = true;
        Store.AISTargetCount = 0;
        // The AIS display settings belong to the AIS view: a second view leaves the
        // user's choices alone.
        Store.SelectedAISTarget = 0;
        Store.AISTimeout = kAISTimeout15;
        Store.AISLollipopRadius = 2;
        Store.AISStickWidth = 1;
    } else {
        Options.ShowAIS = false;
    }
}

void TChartPicture::NewViewBitmap() {
    Canvas.NewImage(Store.PlotWidth, Store.PlotHeight, Store.ChartBackColor, Store.ChartForeColor);
    // The fresh canvas has its own pen: the first line of any type must set it.
    LastLineType = -1;
    UnitPixPerDegLat = static_cast<int>(Store.PixPerDegLatBase);
    UnitPixPerDegLong = static_cast<int>(Store.PixPerDegLongBase);
}

void TChartPicture::ClampZoom() {
    // Also a zoom from a chart configuration stays within what the zoom commands allow.
    if (!(Zoom >= kMinZoom)) Zoom = kMinZoom;
    if (Zoom > kMaxZoom) Zoom = kMaxZoom;
}

void TChartPicture::SetClipMargin() {
    if (Zoom > 10) {
        const std::int64_t m = Round(60 * Zoom);
        View.ClipMargin = m > 30000 ? 30000 : static_cast<int>(m);
    } else {
        View.ClipMargin = 600;
    }
}

void TChartPicture::SetUpProjection() {
    ClampZoom();
    if (CursorLat > 84) CursorLat = 84;
    if (CursorLat < -80) CursorLat = -80;
    if (CursorLong > 180)
        CursorLong -= 360;
    else if (CursorLong < -180)
        CursorLong += 360;
    CentreCos = CosOfLatitude(CursorLat);
    UnitPixPerDegLat = AtLeastOne(RoundInt(Store.PlotHeight / 200.0 * 38 * 0.63 / CentreCos));
    UnitPixPerDegLong = AtLeastOne(UnitPixPerDegLong);
    SpanLat = Store.PlotHeight / static_cast<double>(UnitPixPerDegLat);
    SpanLong = Store.PlotWidth / static_cast<double>(UnitPixPerDegLong);
    View.PixPerDegLat = AtLeastOne(RoundInt(UnitPixPerDegLat * Zoom));
    View.PixPerDegLong = AtLeastOne(RoundInt(UnitPixPerDegLong * Zoom));
}

TPixel TViewport::PixelOf(double lat, double lon) const {
    // The inside test is made on the unrounded, unrotated offsets: an outside point costs
    // no rounding.
    const double a = (CentreLat - lat) * PixPerDegLat;
    const double b = (CentreLong - lon) * PixPerDegLong;
    const int h2 = Height / 2, w2 = Width / 2;
    const double m = ClipMargin;
    const double row = a + h2, col = b + w2;
    if (!(-m < row && row < Height + m && -m < col && col < Width + m)) return {};
    return {RoundInt(b * RotCos + w2 - a * RotSin), RoundInt(a * RotCos + h2 + b * RotSin), true};
}

TPosition TViewport::PositionOf(int x, int y) const {
    const double dy = y - Height / 2, dx = x - Width / 2;
    double lat = CentreLat - (dy * RotCos - dx * RotSin) / AtLeastOne(PixPerDegLat);
    if (lat > 84) lat = 84;
    if (lat < -80) lat = -80;
    double lon = CentreLong - (dx * RotCos + dy * RotSin) / AtLeastOne(PixPerDegLong);
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
    return {lat, lon};
}

TViewport TChartPicture::Viewport() const {
    TViewport v = View;
    v.RotCos = Store.ViewRotCos;
    v.RotSin = Store.ViewRotSin;
    v.Width = Store.PlotWidth;
    v.Height = Store.PlotHeight;
    return v;
}

TPixel TChartPicture::PixelOf(double lat, double lon) const { return Viewport().PixelOf(lat, lon); }

TPosition TChartPicture::PositionOf(int x, int y) const { return Viewport().PositionOf(x, y); }

void TChartPicture::ApplyLineType(int lineType) {
    // The pen is set only when the line type changes (the chart's points come in long runs
    // of one type); the track's type follows its colour setting at every point.
    if (lineType == LastLineType && lineType != 3) return;
    const TLinePen pen = LineTypePen(lineType);
    Canvas.SetPenStyle(pen.Style);
    Canvas.SetPenColor(pen.Color);
    LastLineType = lineType;
}

void TChartPicture::PlotPoint(const TChartPoint& point, int lineType) {
    if (IsPenUp(point)) {
        PenUp = true;
        return;
    }
    PlotProjected(Real48ToDouble(point.Lat), Real48ToDouble(point.Long), lineType);
}

void TChartPicture::PlotLatLong(double lat, double lon, int lineType) {
    const auto la = DoubleToReal48(lat), lo = DoubleToReal48(lon);
    if (!la || !lo) return;
    PlotPoint(TChartPoint{*la, *lo}, lineType);
}

void TChartPicture::PlotProjected(double lat, double lon, int lineType) {
    ApplyLineType(lineType);
    const TPixel p = PixelOf(lat, lon);
    if (!p.Inside) {
        PenUp = true;
        return;
    }
    if (PenUp) {
        Canvas.MoveTo(p.X, p.Y);
        PenUp = false;
    } else {
        Canvas.LineTo(p.X, p.Y);
    }
    PlotX = p.X;
    PlotY = p.Y;
}

std::string TChartPicture::PixelToLatLong(int x, int y) {
    const TPosition pos = PositionOf(x, y);
    CursorLat = pos.Lat;
    CursorLong = pos.Long;
    // A second view zoomed far out moves only its own cursor.
    if (Zoom > 0.5 || Host().OpenViewCount() == 1) {
        Store.PresentLat = pos.Lat;
        Store.PresentLong = pos.Long;
    }
    std::string text = PositionReadout(pos.Lat, pos.Long);
    if (text.size() > 60) text.resize(60);
    Store.PosnText = text;
    return text;
}

void TChartPicture::ZoomForRange(double rangeNm) {
    Zoom = ZoomForRangeNm(rangeNm);
    IntZoom = RoundInt(Zoom);
}

void TChartPicture::ZoomBy(double factor) {
    Zoom *= factor;
    IntZoom = RoundInt(Zoom);
    if (Zoom > kMaxZoom || Zoom < kMinZoom) {
        ClampZoom();
        IntZoom = RoundInt(Zoom);
        Beep(TSystemSound::Default);
    }
    RedrawTail();
}

void TChartPicture::FullChart() {
    Zoom = Store.ChartRefScale;
    ClampZoom();
    IntZoom = RoundInt(Zoom);
    CursorLat = Store.ChartRefLat;
    CursorLong = Store.ChartRefLong;
    RedrawTail();
}

void TChartPicture::RedrawTail() {
    SetClipMargin();
    NewViewBitmap();
    RedrawView();
    StoreViewPosition();
}

void TChartPicture::StoreViewPosition() {
    Store.ViewLat = CursorLat;
    Store.ViewLong = CursorLong;
    Store.ViewScale = Zoom;
    Store.ViewDrawn = true;
}

void TChartPicture::ReCentre() {
    if (AutoZoomOn && Store.RouteCount > 0 && Store.ActiveWP <= Store.RouteCount) ZoomForRange(Store.RangeToWPNm);
    if (Options.AISZoom && Store.AISTargetCount > 0 && SelectedTargetValid() && IsAISView &&
        Options.HighlightNearest1)
        ZoomForRange(Store.NearestAISRangeNm);
    RedrawTail();
    if (Store.MarkPending) {
        DrawFixMark(PlotX, PlotY);
        Store.MarkPending = false;
    }
}

bool TChartPicture::SelectedTargetValid() const {
    return Store.SelectedAISTarget >= 1 && Store.SelectedAISTarget <= Store.AISTargetCount;
}

bool TChartPicture::AISShown() const { return Options.ShowAIS && IsAISView; }

bool TChartPicture::FollowingTarget() const {
    return Options.AISFollowSelectedTarget1 && Store.AISTargetCount > 0 && SelectedTargetValid() && AISShown();
}

TPosition TChartPicture::TargetChartPosition(int index) const {
    // The record holds 1/10000 minute, longitude east-positive, in the receiver's datum.
    const TAISTarget& t = Store.AISTarget[index];
    return {t.PosLatitude / 600000.0 + Store.LatOffset, -(t.PosLongitude / 600000.0) - Store.LongOffset};
}
