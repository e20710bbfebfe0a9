// The layers of a chart view's picture: the chart store, the tidal streams, the track, the
// graticule and world grid, the chart waypoints and the route, and the chart portfolio.
#include <cmath>
#include <string>

#include "chart_picture.h"
#include "base/numbers.h"
#include "charts/portfolio.h"
#include "state/settings.h"
#include "base/short_field.h"
#include "state/store.h"
#include "symbols.h"

namespace {

// The tide diamonds, arrows and labels share this colour: the chart's foreground colour when the
// tide colour setting asks for it, aqua otherwise.
TColor TideColour() { return Settings.TideColourFG ? Store.ChartForeColor : clAqua; }

// The name field padded to its 29 characters, so that missing columns read as blanks.
std::string Field(const TWaypointName& name) {
    std::string f = name.str();
    // Padding a short name with spaces or cutting a long one to 29 characters keeps the substr(24,
    // 2) and substr(26, 2) calls below within the string.
    f.resize(29, ' ');
    return f;
}

}  // namespace

std::string TideLabel(int set, int rate, bool full) {
    // The rate is held in tenths of a knot. A rate of 25 gives "2.5", and the full label appends
    // "k", the set and "\xB0T".
    std::string label = FormatReal(rate / 10.0, 3, 1);
    if (full) label.append("k").append(std::to_string(set)).append("\xB0T");
    return label;
}

void TChartPicture::WriteText(int x, int y, const std::string& text, TColor colour) {
    Canvas.SetFontColor(colour);
    Canvas.SetBrushColor(Store.ChartBackColor);
    Canvas.TextOut(x, y, text);
}

void TChartPicture::DrawChartLayers() {
    PenUp = true;
    // The pen is lifted before the check, so the next layer starts a fresh line even when there is
    // no chart store.
    if (!Store.ChartStore) return;
    const TChartStore& chart = *Store.ChartStore;
    for (int i = 1; i <= Store.ChartPointCount; ++i) {
        const TChartPoint& p = chart[i];
        const double stored = Real48ToDouble(p.Lat);
        // The stored latitude carries the layer as an offset of 200 per layer. With k = 1, a
        // stored 251.5 decodes below to 51.5.
        const int k = ChartLineType(stored);
        // A hidden layer's points are passed over without lifting the pen.
        if (!LayerOn[static_cast<std::size_t>(k)]) continue;
        // Layer 0 goes through PlotPoint, where its own pen-up points are recognised; the other
        // layers mark a pen lift with a decoded (-1, -1).
        if (k == 0) {
            PlotPoint(p, 500);
            continue;
        }
        // The decoded latitude is exact in the chart store's real: no second rounding.
        const double lat = stored - 200.0 * k, lon = Real48ToDouble(p.Long);
        if (lat == -1.0 && lon == -1.0)
            PenUp = true;
        else
            PlotProjected(lat, lon, 2 * k);
    }
}

void TChartPicture::DrawTides() {
    if (!TidesOn || Store.TideCount <= 0) return;
    // The adding of 6 maps tide hours -6..+6 onto columns 0..12. A TideHour of -2.4 rounds to -2
    // and reads column 4.
    const int hour = static_cast<int>(Round(Store.TideHour)) + 6;
    for (int i = 1; i <= Store.TideCount && i <= kMaxDiamonds; ++i) {
        PenUp = true;
        PlotPoint(TChartPoint{Store.TideDiamond[i].Lat, Store.TideDiamond[i].Long}, 500);
        // The diamond is plotted from a lifted pen. If PenUp is still set afterwards, its pixel
        // lay outside the clip window, and the diamond is skipped.
        if (PenUp) continue;
        const int x = PlotX, y = PlotY;
        DrawTideStation(x, y, IntZoom);
        if (hour < 0 || hour > 12) continue;  // no stream for an hour outside the table
        const int set = Store.FlowRate[i].Set[static_cast<std::size_t>(hour)];
        const int rate = Store.FlowRate[i].Rate[static_cast<std::size_t>(hour)];
        DrawTideArrow(x, y, set, rate);
        // With a threshold of 20, zoom 25 shows only "2.5", while zoom 40 shows the full label.
        if (IntZoom >= TideTextThreshold && Store.ShowNames)
            WriteText(PlotX + 2, PlotY + 2, TideLabel(set, rate, IntZoom >= 2 * TideTextThreshold), TideColour());
    }
}

void TChartPicture::DrawTideStation(int x, int y, int zoom) {
    const TColor c = TideColour();
    // Above zoom 2 the station is a ring of 12 pixels about three pixels out; otherwise it is four
    // pixels one out. The centre pixel stays undrawn in both cases.
    if (zoom > 2) {
        const int d[12][2] = {{-3, 0},  {3, 0},   {0, -3}, {0, 3},  {-1, -2}, {-1, 2},
                              {1, -2}, {1, 2},   {-2, -1}, {-2, 1}, {2, -1},  {2, 1}};
        for (const auto& p : d) Canvas.SetPixel(x + p[0], y + p[1], c);
    } else {
        Canvas.SetPixel(x - 1, y, c);
        Canvas.SetPixel(x + 1, y, c);
        Canvas.SetPixel(x, y - 1, c);
        Canvas.SetPixel(x, y + 1, c);
    }
}

void TChartPicture::DrawTideArrow(int x, int y, int set, int rate) {
    // Subtracting 90 puts a set of 0 straight up the screen (negative y) and a set of 90 to the
    // right. The factor turns degrees into radians before the view rotation is added.
    const double angle = (set - 90) * 0.01745329 + Store.ViewRotation;
    Canvas.SetPenStyle(TPenStyle::Solid);
    Canvas.SetPenColor(TideColour());
    Canvas.MoveTo(x, y);
    // The arrow is two pixels long per tenth of a knot, so a rate of 25 draws 50 pixels.
    Canvas.LineTo(static_cast<int>(Round(x + std::cos(angle) * 2 * rate)),
                  static_cast<int>(Round(y + std::sin(angle) * 2 * rate)));
    Canvas.MoveTo(x, y);
}

void TChartPicture::DrawTrack() {
    PlotPoint(EmptyChartPoint, 500);
    Canvas.SetPenMode(TPenMode::Copy);
    // The offsets put each fix in the chart datum, as FixChartPosition does.
    for (int i = 1; i <= Store.FixCount && i <= kMaxFixes; ++i) {
        const TFix& f = Store.FixLog.Fix[i];
        const double lat = Real48ToDouble(f.Lat) + Store.LatOffset;
        const double lon = Real48ToDouble(f.Long) - Store.LongOffset;
        PlotFix(lat, lon);
        // While a target is followed the own position gets a small cross, and the heading
        // line and rings go round it; not when the last fix lies outside the drawn area.
        if (i == Store.FixCount && Options.AISFollowSelectedTarget1 && AISShown() && !PenUp) {
            DrawCursorCross(PlotX, PlotY, 5);
            if (RingSetting > 0) {
                DrawSymbol(PlotX, PlotY, 106, 0, lat, lon);
                DrawRangeRings();
            }
        }
    }
}

void TChartPicture::DrawGraticule() {
    if (GraticuleOn && Zoom >= 0.2) {
        // The clip margin is widened so that lines whose ends lie far outside the bitmap still
        // draw; the call to SetClipMargin below restores it.
        View.ClipMargin = 30000;
        const double topLat = View.CentreLat + SpanLat / (2 * Zoom);
        // Longitude is west-positive here, so the left edge is the centre plus half the span.
        const double leftLong = View.CentreLong + SpanLong / (2 * Zoom);
        const double f = Store.DistUnitFactor;
        std::string unit;
        if (f < 1.1) unit = "Nm ";
        if (f > 1.2) unit = "Km ";
        // This test comes last and overrides the others. A factor of 1.15 ends as "Mls " and 1.609
        // as "Mls ", while 1.852 stays "Km ".
        if (f > 1.0 && f < 1.8) unit = "Mls ";
        // v is the view's height in distance units. wv is its width, corrected by the cosine of
        // the centre latitude.
        const double v = f * SpanLat * 60 / Zoom;
        const double wv = f * SpanLong * 60 / Zoom / CentreCos;
        struct Cell {
            double Upto, Size;
            const char* Label;
        };
        static const Cell cells[] = {{0.1, 0.01, "Grat. 0.01"}, {1, 0.1, "Grat. 0.1"},   {10, 1, "Grat. 1.0"},
                                     {100, 10, "Grat. 10"},     {1000, 100, "Grat. 100"}, {10000, 1000, "Grat. 1000"}};
        const Cell* cell = nullptr;
        for (const auto& c : cells)
            if (v > 0 && v <= c.Upto) {
                cell = &c;
                break;
            }
        // A view taller than the largest cell (or of no height) has no graticule.
        if (cell) {
            // The cell size is turned into degrees: units divided by the factor give minutes, and
            // minutes divided by 60 give degrees.
            const double dLat = cell->Size / 60 / f;
            for (double lat = topLat + dLat; lat > topLat - v / 60; lat -= dLat) {
                PlotPoint(EmptyChartPoint, 800);
                PlotLatLong(lat, leftLong - SpanLong / Zoom, 800);
                PlotLatLong(lat, leftLong, 800);
            }
            // Dividing by CentreCos keeps the cells square on the ground.
            const double dLong = dLat / CentreCos;
            for (double lon = leftLong + dLong; lon > leftLong - wv / 60; lon -= dLong) {
                PlotPoint(EmptyChartPoint, 800);
                PlotLatLong(topLat - SpanLat / Zoom, lon, 800);
                PlotLatLong(topLat, lon, 800);
            }
            // For example, the hint reads "Grat. 1.0Nm |".
            PanelHint = std::string(cell->Label) + unit + "|";
        }
    }
    SetClipMargin();
    DrawWorldGrid();
}

void TChartPicture::DrawWorldGrid() {
    if (!(Zoom <= 0.5 && GraticuleOn)) return;
    // Below zoom 0.2 no graticule is drawn, so the hint left by an earlier graticule is cleared.
    if (Zoom < 0.2) PanelHint.clear();
    int lats[21];
    // The parallels run every 8° from -80 to 72, then 84, the latitude limits the cursor is
    // clamped to.
    for (int j = 0; j < 20; ++j) lats[j] = -80 + 8 * j;
    lats[20] = 84;
    for (int lat : lats) {
        PlotPoint(EmptyChartPoint, 700);
        // The equator takes line type 7 instead of 700, and the prime meridian does the same
        // below.
        for (int lon = -180; lon <= 180; lon += 6) PlotLatLong(lat, lon, lat == 0 ? 7 : 700);
    }
    for (int lon = -180; lon <= 180; lon += 6) {
        PlotPoint(EmptyChartPoint, 700);
        for (int lat : lats) PlotLatLong(lat, lon, lon == 0 ? 7 : 700);
    }
}

void TChartPicture::DrawWaypointsAndRoute() {
    const bool names = Store.ShowNames && IntZoom >= TextThreshold;
    if (WaypointsOn && Store.WPDBCount > 0) {
        for (int i = 1; i <= Store.WPDBCount && i <= kMaxWPDB; ++i) {
            PenUp = true;
            const TLatLong& p = Store.WPDB[i];
            PlotLatLong(p.Lat, p.Long, 500);
            if (PenUp) continue;
            const std::string f = Field(Store.WPDBName[i]);
            // Characters 25-26 of the name hold the symbol code, and characters 27-28 hold its
            // parameter.
            const int code = NameFieldInteger(f.substr(24, 2));
            const std::string radius = f.substr(26, 2);
            const int param = NameFieldInteger(radius);
            // A blank symbol with a zoom in its radius columns is a text label from that zoom.
            const bool label = code == 23 && IntZoom >= param && radius != "  ";
            if (Store.ShowNames && (IntZoom >= TextThreshold || label))
                WriteText(PlotX + 5, PlotY + 4, ShortField(f, 1, 24), Settings.TextColourFG ? Store.ChartForeColor : clSilver);
            DrawSymbol(PlotX, PlotY, code, param, p.Lat, p.Long, radius);
        }
        PenUp = true;
        // The lifted pen is moved back to the cursor, leaving the canvas position there.
        PlotLatLong(CursorLat, CursorLong, 500);
    }

    PenUp = true;
    PlotLatLong(Store.RouteWP[1].Lat, Store.RouteWP[1].Long, 500);
    for (int i = 1; i <= Store.RouteCount && i <= kMaxRouteWP; ++i) {
        // With the route on, the pen stays down between waypoints, so the legs are drawn;
        // otherwise only the marks and names appear.
        if (!RouteOn) PenUp = true;
        const TLatLong& p = Store.RouteWP[i];
        PlotLatLong(p.Lat, p.Long, 600);
        if (PenUp) continue;
        const std::string f = Field(Store.RouteWPName[i]);
        int code = NameFieldInteger(f.substr(24, 2));
        const std::string radius = f.substr(26, 2);
        const int param = NameFieldInteger(radius);
        if (i == Store.ActiveWP && code == 19) code = 34;  // the active waypoint's mark
        if (names)
            WriteText(PlotX + 5, PlotY + 4, ShortField(f, 1, 24), Settings.TextColourFG ? Store.ChartForeColor : clWhite);
        DrawSymbol(PlotX, PlotY, code, param, p.Lat, p.Long, radius);
    }
    PenUp = true;
    PlotLatLong(CursorLat, CursorLong, 500);
}

void TChartPicture::ShowChtsClick() {
    // The cross at the cursor is drawn before the outlines, and DrawCursor draws it again on top
    // of them.
    DrawCursorCross(PlotX, PlotY, 10);
    DrawChartPortfolio();
    DrawCursor();
}

void TChartPicture::DrawChartPortfolio() {
    ScanPortfolio();
    // A folder holding a single chart makes it the chart the full-chart zoom goes to.
    if (Store.PortfolioCount == 1 && Store.PortfolioPos[1].Scale > 0) {
        Store.ChartRefLat = Store.PortfolioPos[1].Lat;
        Store.ChartRefLong = Store.PortfolioPos[1].Long;
        Store.ChartRefScale = Store.PortfolioPos[1].Scale;
    }
    for (int i = 1; i <= Store.PortfolioCount && i <= kMaxPortfolio; ++i) {
        const TChartRef& ref = Store.PortfolioPos[i];
        if (!(ref.Scale > 0)) continue;  // a chart without a zoom has no outline
        // The outline is the area a view at the chart's zoom covers, and east is the smaller
        // longitude.
        const double hh = SpanLat / (2 * ref.Scale), hw = SpanLong / (2 * ref.Scale);
        const double north = ref.Lat + hh, south = ref.Lat - hh, east = ref.Long - hw, west = ref.Long + hw;
        // The margin is widened only for the rectangle. It is restored before the name's corner,
        // so a name is written only when that corner lies within the normal window.
        View.ClipMargin *= 5;
        PlotPoint(EmptyChartPoint, 500);
        PlotLatLong(north, east, 500);
        PlotLatLong(south, east, 500);
        PlotLatLong(south, west, 500);
        PlotLatLong(north, west, 500);
        PlotLatLong(north, east, 500);
        View.ClipMargin /= 5;
        PlotPoint(EmptyChartPoint, 500);
        PlotLatLong(north, west, 500);
        if (!PenUp) {
            std::string name = Store.PortfolioName[i].str();
            name.resize(name.size() >= 4 ? name.size() - 4 : 0);  // without ".cfg"
            WriteText(PlotX + 5, PlotY + 4, name, clSilver);
        }
        // The pen is lifted so that the next chart's outline does not join this one.
        PlotPoint(EmptyChartPoint, 500);
    }
}
