// A chart view: an MDI child that draws the chart into its own bitmap of PlotWidth x
// PlotHeight pixels and shows it in a scroll box. All drawing goes to the view's canvas;
// the image widget only shows the finished bitmap and hands its mouse events on.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "records.h"
#include "spin_button.h"
#include "timer.h"
#include "view_host.h"

class TMDIChild;

// The chart bitmap on screen: paints the view's image and forwards the mouse.
class TViewImage : public QWidget {
    Q_OBJECT
public:
    TViewImage(TMDIChild* view, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TMDIChild* view_;
};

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

enum class TCloseAction { None, Free };

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(IViewHost* host, QWidget* parent = nullptr);
    ~TMDIChild() override;

    // The chart views now open, oldest first.
    static const std::vector<TMDIChild*>& OpenViews();

    // ---- controls ----
    QWidget* Panel1 = nullptr;
    QToolButton* ZoomIn = nullptr;
    QToolButton* ZoomOut = nullptr;
    QToolButton* Zoom1_1 = nullptr;
    QToolButton* CentreButton1 = nullptr;
    QToolButton* ViewBtn = nullptr;
    TSpinButton* UpDown = nullptr;
    TSpinButton* LeftRight = nullptr;
    QToolButton* ShowAIS = nullptr;
    TSpinButton* RR = nullptr;
    QLabel* RangeR = nullptr;
    QToolButton* AISrepeat = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TViewImage* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TTimer* Delay = nullptr;
    TTimer* RefRate = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* Area1 = nullptr;
    QAction* ReCentre1 = nullptr;
    QAction* ZoomOut2x = nullptr;
    QAction* ZoomIn2x = nullptr;
    QAction* ZoomFullChart = nullptr;
    QAction* ShowChts = nullptr;
    QAction* N4 = nullptr;
    QAction* HighlightNearest1 = nullptr;
    QAction* ShowMMSI1 = nullptr;
    QMenu* ShowNameMMSI1 = nullptr;
    QAction* OnAll1 = nullptr;
    QAction* OnSelected1 = nullptr;
    QMenu* AutoRemove1 = nullptr;
    QAction* Never1 = nullptr;
    QAction* After15Mins1 = nullptr;
    QAction* After10Mins1 = nullptr;
    QAction* After5Mins1 = nullptr;
    QAction* LargeLollipop1 = nullptr;
    QAction* AISFollowSelectedTarget1 = nullptr;
    QMenu* AISVesselOrientation1 = nullptr;
    QAction* AISCOG1 = nullptr;
    QAction* AISTrueHead1 = nullptr;
    QAction* AISZoom = nullptr;
    QAction* N6 = nullptr;
    QAction* ClearAllTargets1 = nullptr;
    QAction* AISShape = nullptr;

    // ---- per-view state ----
    bool Dragging = false;
    bool FollowFix = false;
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
    bool KeepOnTop = false;
    double PlotRangeValue = 10;
    double HiLiteValue = 0;
    int LastNCount = 100;
    char PlotFieldCode = '-';
    double Zoom = 1;
    int IntZoom = 1;
    int ShapeThreshold = 15;
    int TextThreshold = 100;
    int TideTextThreshold = 20;
    double CursorLat = 0, CursorLong = 0;
    double CentreLat = 0, CentreLong = 0;
    double CentreCos = 1;
    int UnitPixPerDegLat = 0, UnitPixPerDegLong = 0;
    int PixPerDegLat = 0, PixPerDegLong = 0;
    double SpanLat = 0, SpanLong = 0;
    int PlotX = 0, PlotY = 0;
    int PlaybackIndex = 0, PlaybackTick = 0;
    int RingSetting = 0;

    // The view's bitmap.
    TCanvas Canvas;

    // ---- window ----
    void FormCreate();
    TCloseAction FormClose();

    // ---- projection and zoom ----
    void NewViewBitmap();
    void SetClipMargin();
    void PlotPoint(const TChartPoint& point, int lineType);
    // A position held in doubles: rounded to the chart store's real first, as the chart's
    // own points are; a position the store cannot hold is skipped.
    void PlotLatLong(double lat, double lon, int lineType);
    std::string PixelToLatLong(int x, int y);
    void ZoomInClick();
    void ZoomOutClick();
    void Zoom1_1Click();
    void CentreButton1Click();
    void ViewBtnClick();  // the view options dialog (view_options_dialog.cpp)
    void ZoomForRange();
    void UpDownUpClick();
    void UpDownDownClick();
    void LeftRightUpClick();
    void LeftRightDownClick();

    // ---- redraw ----
    void RedrawView();
    void DrawCursorCross(int x, int y, int size);
    void DrawCursor();
    void PlotFix(double lat, double lon);
    void DrawFixMark(int x, int y);

    // ---- the picture's layers ----
    virtual void DrawChartLayers();
    virtual void DrawTides();
    virtual void DrawTrack();
    virtual void DrawGraticule();
    virtual void DrawWorldGrid();
    virtual void DrawWaypointsAndRoute();
    virtual void ShowChtsClick();
    // The radius characters are the name field's characters 27-28 (code 31 reads them as
    // a decimal number).
    virtual void DrawSymbol(int x, int y, int code, int param, double lat, double lon,
                            std::string_view radiusChars = {});
    virtual void DrawRangeRings();
    virtual void DrawVesselOutline();
    virtual void DrawSelectedAISOutline();
    void DrawChartPortfolio();
    void DrawTideStation(int x, int y, int zoom);
    void DrawTideArrow(int x, int y, int set, int rate);
    virtual int NearestAISTarget();
    virtual void DrawAISTarget(int index);
    virtual void DrawAISTargetTrack(int index);
    virtual void RefreshAISTargets();

    // ---- mouse on the bitmap (pixels of the bitmap, any button) ----
    virtual void Image1MouseDown(int x, int y);
    virtual void Image1MouseMove(int x, int y);
    virtual void Image1MouseUp(int x, int y);
    virtual void Image1DblClick();

protected:
    void closeEvent(QCloseEvent* event) override;

    IViewHost* Host() const { return host_; }
    // The view follows the selected AIS target (its outline, centre and cursor).
    bool FollowingTarget() const;
    bool SelectedTargetValid() const;
    // The position of AIS target i in the chart datum, longitude west-positive.
    void TargetChartPosition(int index, double& lat, double& lon) const;

private:
    void CreateControls();
    void SetUpProjection();
    void ApplyLineType(int lineType);
    void PlotProjected(double lat, double lon, int lineType);
    void ZoomBy(double factor);
    void ZoomTail();
    void CentreScrollBox();
    void StoreViewPosition();
    void MoveCursorBy(int dx, int dy);
    void ClampZoom();
    void EarthCircle(double lat, double lon, double radius, int lineType, int firstDeg);
    void DrawAISDisc(int x, int y, int r, TColor colour);
    void DrawAISLine(int x, int y, double length, double angle, int width, TColor colour);
    void WriteText(int x, int y, const std::string& text, TColor colour);

    IViewHost* host_;
    IViewHost nullHost_;
    // The line type whose pen this bitmap's canvas last received; a fresh bitmap has none.
    int canvasLineType_ = -1;
};
