// The picture's side of the mouse and of the commands that work at the cursor: the cross
// following a press and a drag, the measuring line of a release, the nearest AIS target of
// a double click, the area fill and the replayed track of a log playback.
#include "chart_picture.h"
#include "geo/measuring.h"
#include "base/real48.h"
#include "state/store.h"

TPosition FixChartPosition(int index) {
    const TFix& fix = Store.FixLog.Fix[index];
    return {Real48ToDouble(fix.Lat) + Store.LatOffset, Real48ToDouble(fix.Long) - Store.LongOffset};
}

void TChartPicture::CursorTo(int x, int y) {
    DrawCursorCross(PlotX, PlotY, 10);
    PlotX = x;
    PlotY = y;
    Host().ShowPosnText(PixelToLatLong(x, y));
    DrawCursorCross(PlotX, PlotY, 10);
    if (Store.MarkOn) Host().ShowStatusText(MarkText());
}

void TChartPicture::MoveCursorBy(int dx, int dy) {
    Host().ShowStatusText("");
    CursorTo(PlotX + dx, PlotY + dy);
}

void TChartPicture::CursorPress(int x, int y) {
    Host().ShowStatusText("");
    CursorTo(x, y);
}

void TChartPicture::CursorDrag(int x, int y) { CursorTo(x, y); }

void TChartPicture::CursorRelease(int x, int y) {
    DrawCursorCross(PlotX, PlotY, 10);
    if (Store.MarkOn) {
        // The mark's point applies the foreground pen; the dotted style set after it stays
        // for the cursor's point of the same line type.
        PenUp = true;
        PlotLatLong(Store.MarkLat, Store.MarkLong, 500);
        Canvas.SetPenStyle(TPenStyle::Dot);
        PlotLatLong(CursorLat, CursorLong, 500);
        Host().ShowStatusText(MarkText());
    }
    PlotX = x;
    PlotY = y;
    DrawCursorCross(PlotX, PlotY, 10);
}

bool TChartPicture::SelectNearestTarget() {
    if (Store.AISTargetCount == 0) return false;
    Store.SelectedAISTarget = NearestAISTarget();
    if (Store.FixCount < 1) {
        PlotX = Store.PlotWidth / 2;
        PlotY = Store.PlotHeight / 2;
        PixelToLatLong(PlotX, PlotY);
    } else if (TrackOn) {
        const TPosition last = FixChartPosition(Store.FixCount);
        CursorLat = last.Lat;
        CursorLong = last.Long;
    }
    DrawCursor();
    return true;
}

std::int64_t TChartPicture::FillAndCountArea() {
    Canvas.SetBrushColor(clYellow);
    Canvas.FloodFillSurface(PlotX, PlotY, Store.ChartBackColor);
    Canvas.SetBrushColor(Store.ChartBackColor);
    // The foreground lines count too, the region's boundary among them.
    std::int64_t count = 0;
    for (int y = 1; y <= Store.PlotHeight - 1; ++y)
        for (int x = 1; x <= Store.PlotWidth - 1; ++x) {
            const auto c = Canvas.Pixel(x, y);
            if (c && (*c == clYellow || *c == Store.ChartForeColor)) ++count;
        }
    return count;
}

void TChartPicture::PlotFixes(int last) {
    PenUp = true;
    for (int i = 1; i <= last; ++i) {
        const TPosition p = FixChartPosition(i);
        PlotFix(p.Lat, p.Long);
    }
}
