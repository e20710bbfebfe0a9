// The whole redraw of a picture in its order, the line types' pens, the cursor cross and
// the fix marks of the track.

#include "chart_picture.h"
#include "base/file_names.h"
#include "geo/measuring.h"
#include "state/settings.h"
#include "state/store.h"

// Maps a line type number to the pen that draws it. Any number not listed falls back to solid
// white, the same pen as 9 and 11. Types 3 and 500 follow the chart's foreground colour. Type 3
// does so only while Settings.TrackColourFG is set, and is yellow otherwise.
TLinePen LineTypePen(int lineType) {
    switch (lineType) {
        case 0: return {TPenStyle::Solid, clBlack};
        case 1: return {TPenStyle::Dot, clWhite};
        case 2: return {TPenStyle::Dot, clLime};
        case 3: return {TPenStyle::Dot, Settings.TrackColourFG ? Store.ChartForeColor : clYellow};
        case 4: return {TPenStyle::Dot, clBlue};
        case 5: return {TPenStyle::Dash, clWhite};
        case 6: return {TPenStyle::Dot, clAqua};
        case 7: return {TPenStyle::DashDot, clWhite};
        case 8: return {TPenStyle::Solid, clLime};
        case 9: return {TPenStyle::Solid, clWhite};
        case 10: return {TPenStyle::Solid, clBlue};
        case 11: return {TPenStyle::Solid, clWhite};
        case 12: return {TPenStyle::Solid, clAqua};
        case 500: return {TPenStyle::Solid, Store.ChartForeColor};
        case 600: return {TPenStyle::Solid, clRed};
        case 700: return {TPenStyle::Solid, clGray};
        case 800: return {TPenStyle::Solid, clSilver};
        case 900: return {TPenStyle::Solid, clLime};
        case 910: return {TPenStyle::Solid, clFuchsia};
        default: return {TPenStyle::Solid, clWhite};
    }
}

void TChartPicture::RedrawView() {
    // Zoomed far out, the graticule is forced on. With Zoom 0.25 it shows whatever ShowScale says;
    // with Zoom 1 it follows ShowScale.
    GraticuleOn = Zoom < 0.5 ? true : Settings.ShowScale;

    SetUpProjection();
    // The view centre is set before any layer is drawn, so every layer plots about the same
    // centre. When following, that centre is the selected target rather than the cursor.
    if (FollowingTarget()) {
        const TPosition t = TargetChartPosition(Store.SelectedAISTarget);
        View.CentreLat = t.Lat;
        View.CentreLong = t.Long;
    } else {
        View.CentreLat = CursorLat;
        View.CentreLong = CursorLong;
    }

    // Later layers paint over earlier ones: chart, tides, track, graticule and then waypoints and
    // route.
    DrawChartLayers();
    DrawTides();
    if (TrackOn) DrawTrack();
    DrawGraticule();
    DrawWaypointsAndRoute();

    // The selection is settled before the targets are drawn, because DrawSymbol paints the
    // selected target yellow. A single target is always index 1; with several, the nearest one is
    // chosen only while HighlightNearest1 is on.
    if (Store.AISTargetCount == 1) Store.SelectedAISTarget = 1;
    if (Store.AISTargetCount > 1 && Options.HighlightNearest1) Store.SelectedAISTarget = NearestAISTarget();
    if (Store.AISTargetCount > 0 && SelectedTargetValid() && AISShown()) {
        // Targets are numbered from 1 to AISTargetCount. Each draws its mark and then its own
        // track.
        for (int i = 1; i <= Store.AISTargetCount; ++i) {
            DrawAISTarget(i);
            DrawAISTargetTrack(i);
        }
    }
    if (AISShown()) RefreshAISTargets();

    // The cursor comes after all layers so that its inverted cross lies on top. It also leaves
    // PlotX/PlotY on the cursor pixel, which the heading line and range rings below start from.
    PlaceCursor();

    if (TrackOn && VesselOn && RingSetting > 0 && !Options.AISFollowSelectedTarget1) {
        DrawSymbol(PlotX, PlotY, 106, 0, CursorLat, CursorLong);
        DrawRangeRings();
    }
    // Any chart whose name contains PORTFOLIO, in any letter case, opens the host's chart list
    // after every redraw.
    if (UpperCase(Store.ChartName).find("PORTFOLIO") != std::string::npos) Host().AvailableChartsClick();
}

// Chooses where the cursor goes before drawing it. An empty AIS view puts it at the bitmap's
// centre. A running track with fixes puts it on the last fix unless following. Following with AIS
// shown puts it on the selected target, or on the centre when there is no valid selection.
// Otherwise CursorLat/CursorLong are kept.
void TChartPicture::PlaceCursor() {
    const bool follow = Options.AISFollowSelectedTarget1;
    if (Store.FixCount < 1 && Store.AISTargetCount == 0 && !Options.ShowAIS && IsAISView) {
        // Integer halves: an 801 by 601 plot gives pixel 400, 300.
        PlotX = Store.PlotWidth / 2;
        PlotY = Store.PlotHeight / 2;
        PixelToLatLong(PlotX, PlotY);
        DrawCursor();
        return;
    }
    if (TrackOn && Store.FixCount > 0 && !follow) {
        const TPosition last = FixChartPosition(Store.FixCount);
        CursorLat = last.Lat;
        CursorLong = last.Long;
        // The position error circle always goes on the last fix. The north mark is added only
        // while the view is rotated.
        if (Settings.ShowEPE) DrawSymbol(PlotX, PlotY, 101, 0, CursorLat, CursorLong);
        if (Store.ViewRotation != 0) DrawSymbol(PlotX, PlotY, 102, 0, CursorLat, CursorLong);
    }
    if (follow && Options.ShowAIS) {
        if (Store.AISTargetCount > 0 && SelectedTargetValid()) {
            const TPosition t = TargetChartPosition(Store.SelectedAISTarget);
            CursorLat = t.Lat;
            CursorLong = t.Long;
        } else {
            PlotX = Store.PlotWidth / 2;
            PlotY = Store.PlotHeight / 2;
            PixelToLatLong(PlotX, PlotY);
        }
    }
    // DrawCursor leaves PlotX/PlotY on the cursor pixel. The vessel outline and the followed
    // target's outline below are drawn from there.
    DrawCursor();
    // The vessel's outline at its last fix (the pen lies there now).
    if (TrackOn && Store.FixCount > 0 && !follow && Store.ShowVesselOutline)
        DrawSymbol(PlotX, PlotY, 100, 0, CursorLat, CursorLong);
    if (follow && AISShown()) DrawSymbol(PlotX, PlotY, 104, 0, CursorLat, CursorLong);
}

// The arms run from 3 to 3 × size pixels out from the centre, leaving the centre open. With size
// 10 that is 3 to 30 pixels. The caller's pen style is restored and the mode is set back to Copy.
void TChartPicture::DrawCursorCross(int x, int y, int size) {
    // Inverted pixels: drawing the same cross again erases it. Always solid, so that a
    // style left by the measuring line in between cannot leave half a cross behind.
    const TPenStyle style = Canvas.PenStyle();
    Canvas.SetPenStyle(TPenStyle::Solid);
    Canvas.SetPenMode(TPenMode::Not);
    Canvas.MoveTo(x - 3 * size, y);
    Canvas.LineTo(x - 3, y);
    Canvas.MoveTo(x + 3, y);
    Canvas.LineTo(x + 3 * size, y);
    Canvas.MoveTo(x, y - 3 * size);
    Canvas.LineTo(x, y - 3);
    Canvas.MoveTo(x, y + 3);
    Canvas.LineTo(x, y + 3 * size);
    Canvas.SetPenMode(TPenMode::Copy);
    Canvas.SetPenStyle(style);
}

void TChartPicture::DrawCursor() {
    PenUp = true;
    // With PenUp set, PlotLatLong only positions the pen. PenUp stays true when the point falls
    // outside the drawn area.
    PlotLatLong(CursorLat, CursorLong, 500);
    // A cursor outside the drawn area has no pixel: taking the last point drawn instead
    // would move the present position to an unrelated place.
    if (PenUp) return;
    DrawCursorCross(PlotX, PlotY, 10);
    Host().ShowPosnText(PixelToLatLong(PlotX, PlotY));
    // With a mark set, the first plot only moves to the mark. The second draws the dotted line
    // back to the cursor, leaving PlotX/PlotY on the cursor again.
    if (Store.MarkOn) {
        Canvas.SetPenStyle(TPenStyle::Dot);
        PenUp = true;
        PlotLatLong(Store.MarkLat, Store.MarkLong, 500);
        PlotLatLong(CursorLat, CursorLong, 500);
        Host().ShowStatusText(MarkText());
    }
}

void TChartPicture::PlotFix(double lat, double lon) {
    // Fixes join with line type 3, the dotted track pen. A fix mark is added only when the point
    // was drawn and the zoom is beyond 50.
    PlotLatLong(lat, lon, 3);
    if (!PenUp && Zoom > 50) DrawFixMark(PlotX, PlotY);
}

// Draws a small X centred on the pixel and moves the pen back to the centre. The style is left
// dotted, so the track's next segment continues from the fix in its own style.
void TChartPicture::DrawFixMark(int x, int y) {
    Canvas.SetPenStyle(TPenStyle::Solid);
    Canvas.MoveTo(x - 2, y - 2);
    Canvas.LineTo(x + 3, y + 3);
    Canvas.MoveTo(x + 2, y - 2);
    Canvas.LineTo(x - 3, y + 3);
    Canvas.MoveTo(x, y);
    Canvas.SetPenStyle(TPenStyle::Dot);
    Canvas.SetPenMode(TPenMode::Copy);
}
