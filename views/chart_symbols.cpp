// The view's symbol painter: waypoint shapes, circles on the earth, the position error
// circle and north mark, the AIS marks and the own heading line.
#include <cmath>

#include "chart_picture.h"
#include "base/numbers.h"
#include "state/settings.h"
#include "state/store.h"
#include "symbols.h"
#include "nav/track.h"

namespace {

constexpr double kDegToRad = 0.01745329;  // the factor the AIS sticks and the heading line use

// Radius in degrees of latitude of the circle shapes, from their radius number.
double EarthRadius(int code, double r) {
    switch (code) {
        case 20: return (r == 0 ? 100 : r) / 6000;     // R x 0.01 nautical miles
        case 21: return (r == 0 ? 10 : r) / 60;        // R nautical miles
        case 30: return (r == 0 ? 100 : r) / 111112;   // R metres
        default: return (r == 0 ? 10 : r) / 1111.12;  // R x 100 metres
    }
}

}  // namespace

void TChartPicture::EarthCircle(double lat, double lon, double radius, int lineType, int firstDeg) {
    const double cosL0 = std::cos(Radians(CursorLat));
    for (int k = 0; k <= 60; ++k) {
        const double b = Radians(firstDeg + 6 * k);
        PlotLatLong(lat + radius * std::sin(b), lon + radius * std::cos(b) / cosL0, lineType);
    }
}

void TChartPicture::DrawAISDisc(int x, int y, int r, TColor colour) {
    PaintMask(Canvas, x, y, AISDiscRing(r), colour, colour);
}

void TChartPicture::DrawAISLine(int x, int y, double length, double angle, int width, TColor colour) {
    Canvas.SetPenStyle(TPenStyle::Solid);
    Canvas.SetPenColor(colour);
    Canvas.SetPenWidth(width);
    Canvas.MoveTo(x, y);
    Canvas.LineTo(RoundInt(x + length * std::sin(angle)), RoundInt(y - length * std::cos(angle)));
    Canvas.SetPenWidth(1);
}

void TChartPicture::DrawSymbol(int x, int y, int code, int param, double lat, double lon, std::string_view radiusChars) {
    const TColor contrast = ContrastColour();
    if (IntZoom < ShapeThreshold) {
        // Zoomed out, every symbol shrinks to a plus.
        if (code != 23) {
            Canvas.SetPixel(x - 1, y, contrast);
            Canvas.SetPixel(x, y, contrast);
            Canvas.SetPixel(x + 1, y, contrast);
            Canvas.SetPixel(x, y - 1, contrast);
            Canvas.SetPixel(x, y + 1, contrast);
        }
    } else if (const TSymbolMask* mask = WaypointMask(code)) {
        PaintMask(Canvas, x, y, *mask, DiscFill(code));
        if (code == 32 || code == 33) {
            // The pointer towards the chartlet's subject, in tens of degrees from north.
            PenUp = true;
            PlotLatLong(lat, lon, 12);
            if (param >= 1 && param <= 36) {
                const double d = 0.5 / Zoom, bearing = Radians(param * 10);
                const double cosL0 = std::cos(Radians(CursorLat));
                PlotLatLong(lat + d * std::cos(bearing), lon - d * std::sin(bearing) / cosL0, 12);
            }
        }
    } else {
        switch (code) {
            case 20: case 21: case 30: case 31: {
                Canvas.SetPixel(x, y, contrast);
                const double r = code == 31 ? NameFieldNumber(radiusChars) : param;
                const double radius = EarthRadius(code, r);
                PenUp = true;
                EarthCircle(lat, lon, radius, 2, 6);
                break;
            }
            case 100:
                if (!PenUp) DrawVesselOutline();
                break;
            case 104:
                if (!PenUp) DrawSelectedAISOutline();
                break;
            case 101:
                PenUp = true;
                EarthCircle(lat, lon, Store.PositionError * 8.999e-6, 3, 6);
                break;
            case 102: {
                const double d = 0.5 / Zoom;
                PenUp = true;
                PlotLatLong(lat, lon, 800);
                PlotLatLong(lat + d, lon, 800);
                Canvas.TextOut(PlotX + 1, PlotY + 1, "N");
                PenUp = true;
                PlotLatLong(lat + d, lon, 800);
                EarthCircle(lat, lon, d, 800, 96);
                break;
            }
            case 103: case 105: case 107: {
                const bool known = param >= 1 && param <= kMaxAISTargets;
                const bool selected = known && param == Store.SelectedAISTarget;
                const TColor colour = selected ? clYellow : code == 107 ? clFuchsia : clRed;
                DrawAISDisc(x, y, code == 105 ? 3 : Store.AISLollipopRadius, colour);
                if (code == 107 || !known) break;
                const TAISTarget& t = Store.AISTarget[param];
                // Speed 1023 and course 3600 mean "not available": no stick for them.
                if (t.SOG >= 1023 || t.COG >= 3600) break;
                const double angle = t.COG / 10.0 * kDegToRad + Store.ViewRotation;
                if (code == 103) {
                    DrawAISLine(x, y, 2 * (t.SOG / 10.0), angle, Store.AISStickWidth, colour);
                } else if (t.SOG > 5) {
                    DrawAISLine(x, y, 5, angle, 5, colour);
                    DrawAISLine(x, y, 10, angle, 2, colour);
                }
                break;
            }
            case 106: {
                // The own heading, from the last fix in the chart datum; none when that
                // lies outside the drawn area.
                if (Settings.AISMonitor || Store.FixCount < 1) break;
                const TFix& last = Store.FixLog.Fix[Store.FixCount];
                PenUp = true;
                PlotLatLong(Real48ToDouble(last.Lat) + Store.LatOffset, Real48ToDouble(last.Long) - Store.LongOffset,
                            500);
                if (PenUp) break;
                const double h = (ComputeCOG() + Degrees(Store.ViewRotation)) * kDegToRad;
                Canvas.SetPenStyle(TPenStyle::Solid);
                Canvas.SetPenColor(clLime);
                Canvas.SetPenWidth(1);
                Canvas.MoveTo(PlotX, PlotY);
                Canvas.LineTo(RoundInt(PlotX + 600 * std::sin(h)), RoundInt(PlotY - 600 * std::cos(h)));
                break;
            }
            default:
                break;
        }
    }
    // The pen is parked on the symbol: the caller's next line starts here.
    PenUp = true;
    PlotLatLong(lat, lon, 500);
}
