// One chart view's picture, apart from any window: the projection between positions and
// the pixels of a PlotWidth x PlotHeight bitmap, the zoom, the display options, the pen,
// and the whole redraw onto a canvas. A window shows the canvas's image; tests and the
// redraw benchmark read it without one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "canvas.h"
#include "chart_viewport.h"
#include "base/records.h"
#include "nav/tow.h"
#include "view_host.h"

// The range-to-zoom table: the zoom for a range to a waypoint or a target.
extern const std::array<TZoomRange, 14> ZoomRangeTable;
// The zoom of the first row whose range is beyond `rangeNm`; 0.5 past the table's end.
double ZoomForRangeNm(double rangeNm);

constexpr double kMinZoom = 0.03125;
constexpr double kMaxZoom = 12000;

// The pen style and colour of a line type.
struct TLinePen {
    TPenStyle Style;
    TColor Color;
};
TLinePen LineTypePen(int lineType);

// The label of a tidal stream: the rate in knots, with "k", the set and "\xB0T" when full.
std::string TideLabel(int set, int rate, bool full);

// The names and MMSIs are written on every target (OnAll1) or on the selected one
// (OnSelected1).
enum class TAISLabels { OnAll, OnSelected };
// When targets not heard for a while leave the table: Never1, After15Mins1, After10Mins1,
// After5Mins1.
enum class TAutoRemove { Never, After15Mins, After10Mins, After5Mins };

// What the view's pop-up check items and its ShowAIS button stand for, each under the
// name of its item; a submenu whose items are a choice is one value. The heading source
// of the selected target's outline (AISCOG1, AISTrueHead1) is the store's AISHeadingSource.
struct TViewOptions {
    bool ShowAIS = false;
    bool ShowToolBar1 = true;
    bool Information1 = false;  // the chart information panel is open
    bool HighlightNearest1 = false;
    bool ShowMMSI1 = false;
    TAISLabels Labels = TAISLabels::OnAll;
    TAutoRemove AutoRemove = TAutoRemove::After15Mins;
    bool LargeLollipop1 = false;
    bool AISFollowSelectedTarget1 = false;
    bool AISZoom = false;
    bool AISShape = false;
    // The highlight item can be chosen: off while the zoom to the nearest target holds it
    // and while the table is empty.
    bool HighlightNearest1Enabled = true;
};

// The range ring button's hint for a ring setting.
std::string RingHint(int setting);

// Fix `index` (1..FixCount) of the fix log in the chart datum.
TPosition FixChartPosition(int index);

class TChartPicture {
public:
    explicit TChartPicture(IViewHost& host);
    virtual ~TChartPicture() = default;
    TChartPicture(const TChartPicture&) = delete;
    TChartPicture& operator=(const TChartPicture&) = delete;

    TViewOptions Options;

    // ---- the view's display settings ----
    bool WaypointsOn = true;
    bool RouteOn = true;
    bool TidesOn = true;
    bool TrackOn = true;
    bool SurveyLogOn = false, SurveyTrackOn = false, EventsOnlyOn = false, ColourPlotOn = false;
    bool AutoZoomOn = false;
    std::array<bool, 7> LayerOn{true, true, true, true, true, true, true};
    bool GraticuleOn = false;
    bool VesselOn = true;
    bool LastNOn = false;
    bool IsAISView = false;
    bool TowShapeOn = false;
    double PlotRangeValue = 10;
    double HiLiteValue = 0;
    int LastNCount = 100;
    char PlotFieldCode = '-';
    int ShapeThreshold = 15;
    int TextThreshold = 100;
    int TideTextThreshold = 20;
    int RingSetting = 0;

    // ---- projection and zoom ----
    double Zoom = 1;
    int IntZoom = 1;
    double CursorLat = 0, CursorLong = 0;
    // The projection of the last redraw: its centre, its scales and its clip margin. The
    // rotation and the bitmap's size are the views' own and join it when it is asked for.
    TViewport View{.PixPerDegLat = 0, .PixPerDegLong = 0};
    double CentreCos = 1;
    int UnitPixPerDegLat = 0, UnitPixPerDegLong = 0;
    double SpanLat = 0, SpanLong = 0;
    int PlotX = 0, PlotY = 0;

    // ---- the pen: this picture's own, so that two views never disturb each other ----
    bool PenUp = true;
    // The line type whose pen the canvas received last; none on a fresh bitmap.
    int LastLineType = -1;

    TCanvas Canvas;
    // The side panel's hint: the graticule's cell size after the last graticule.
    std::string PanelHint;

    // The creation values of a new view; the first view open is the AIS view, which also
    // resets the shared AIS display settings.
    void Create(bool aisView);

    // ---- conversions ----
    // The projection of the last redraw, under the views' present rotation and bitmap size:
    // what the drawing and the mouse convert with.
    TViewport Viewport() const;
    // The pixel of a position in the last redraw's projection.
    TPixel PixelOf(double lat, double lon) const;
    // The position of a pixel in the last redraw's projection, clamped and wrapped as the
    // cursor is. Moves nothing.
    TPosition PositionOf(int x, int y) const;

    // ---- projection, zoom and the redraw entry ----
    void NewViewBitmap();
    void SetClipMargin();
    // Zoom held within the limits of the zoom commands.
    void ClampZoom();
    void PlotPoint(const TChartPoint& point, int lineType);
    // A position held in doubles: rounded to the chart store's real first, as the chart's
    // own points are; a position the store cannot hold is skipped.
    void PlotLatLong(double lat, double lon, int lineType);
    std::string PixelToLatLong(int x, int y);
    // The zoom of the range-to-zoom table for a range in nautical miles.
    void ZoomForRange(double rangeNm);
    // The zoom commands and the redraw entry, up to the window's scroll position.
    void ZoomBy(double factor);
    void FullChart();
    void ReCentre();
    // The cursor spinners: the cursor moves by one pixel.
    void MoveCursorBy(int dx, int dy);

    // ---- the mouse and the commands at the cursor (chart_cursor.cpp) ----
    // A press puts the cursor, and with it the present position, on the pixel; a drag
    // follows the pointer.
    void CursorPress(int x, int y);
    void CursorDrag(int x, int y);
    // A release draws the measuring line to the cursor and the cross at the pixel; the
    // cursor stays where the press or the last drag put it.
    void CursorRelease(int x, int y);
    // The double click in the AIS view with its targets shown: the target nearest the
    // present position becomes the selected one and the cursor goes to the own position.
    // False when there is nothing to select.
    bool SelectNearestTarget();
    // Fills the region of background colour around the cursor with yellow and counts the
    // yellow and foreground pixels inside the bitmap's edge.
    std::int64_t FillAndCountArea();
    // The played track again, fix 1 to `last`, from a lifted pen.
    void PlotFixes(int last);

    // ---- redraw ----
    void RedrawView();
    void DrawCursorCross(int x, int y, int size);
    void DrawCursor();
    void PlotFix(double lat, double lon);
    void DrawFixMark(int x, int y);
    // The portfolio outlines over the finished picture, the cursor drawn again on top.
    void ShowChtsClick();

    // ---- the picture's layers ----
    virtual void DrawChartLayers();
    virtual void DrawTides();
    virtual void DrawTrack();
    virtual void DrawGraticule();
    virtual void DrawWorldGrid();
    virtual void DrawWaypointsAndRoute();
    // The radius characters are the name field's characters 27-28 (code 31 reads them as
    // a decimal number).
    virtual void DrawSymbol(int x, int y, int code, int param, double lat, double lon,
                            std::string_view radiusChars = {});
    virtual void DrawRangeRings();
    // The outlines give back what they computed: the own hull always, the selected
    // target's only with a valid selection.
    virtual THullOutline DrawVesselOutline();
    virtual std::optional<THullOutline> DrawSelectedAISOutline();
    void DrawChartPortfolio();
    void DrawTideStation(int x, int y, int zoom);
    void DrawTideArrow(int x, int y, int set, int rate);
    virtual int NearestAISTarget();
    virtual void DrawAISTarget(int index);
    virtual void DrawAISTargetTrack(int index);
    virtual void RefreshAISTargets();
    // The refresh in its two halves, which the AIS refresh timer runs around a redraw: the
    // nearest-target selection, then the text, the expiry and the closing up of the table.
    void RefreshAISSelection();
    void RefreshAISText();
    // The target data window's text made anew for the selected target (empty without one),
    // as the double click leaves it after selecting.
    void WriteSelectedAISText();

protected:
    IViewHost& Host() const { return host_; }
    // The AIS targets are drawn: ShowAIS is down in the AIS view.
    bool AISShown() const;
    // The view follows the selected AIS target (its outline, centre and cursor).
    bool FollowingTarget() const;
    bool SelectedTargetValid() const;
    // The position of AIS target i in the chart datum, longitude west-positive.
    TPosition TargetChartPosition(int index) const;

private:
    void SetUpProjection();
    // The cross leaves its pixel for (x, y), taking the cursor and the read-out along.
    void CursorTo(int x, int y);
    void ApplyLineType(int lineType);
    void PlotProjected(double lat, double lon, int lineType);
    void RedrawTail();
    void StoreViewPosition();
    void PlaceCursor();
    void EarthCircle(double lat, double lon, double radius, int lineType, int firstDeg);
    void DrawAISDisc(int x, int y, int r, TColor colour);
    void DrawAISLine(int x, int y, double length, double angle, int width, TColor colour);
    void WriteText(int x, int y, const std::string& text, TColor colour);
    // A hull to scale: offsets in degrees, length and beam in metres, drawn only when asked.
    THullOutline HullOutline(TPosition p, double heading, double along, double across, double length, double beam,
                     bool draw);

    IViewHost& host_;
};
