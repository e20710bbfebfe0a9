// A chart view: an MDI child that owns one chart picture and shows its bitmap in a scroll
// box. The window holds the side panel, the pop-up menu and the timers, and hands paint
// and mouse events on; the projection, the options the check items show and all drawing
// are the picture's (chart_picture.h).
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "chart_picture.h"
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
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TMDIChild* view_;
    // The release that follows a double click: the cursor stays where the double click put it.
    bool releaseAfterDoubleClick_ = false;
};

enum class TCloseAction { None, Free };

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    // The frame of a chart view: a caption without system menu or buttons.
    static constexpr Qt::WindowFlags kFrameFlags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    explicit TMDIChild(IViewHost* host, QWidget* parent = nullptr);
    ~TMDIChild() override;

    // The chart views now open, oldest first.
    static const std::vector<TMDIChild*>& OpenViews();

    TChartPicture Picture;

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

    // ---- the window's own state ----
    bool Dragging = false;
    bool FollowFix = false;
    bool KeepOnTop = false;
    int PlaybackIndex = 0, PlaybackTick = 0;

    // ---- window ----
    void FormCreate();
    TCloseAction FormClose();

    // ---- the picture's routines, shown on screen when they are done ----
    void NewViewBitmap();
    void PlotPoint(const TChartPoint& point, int lineType);
    void PlotLatLong(double lat, double lon, int lineType);
    std::string PixelToLatLong(int x, int y);
    void RedrawView();
    void DrawCursor();
    void DrawCursorCross(int x, int y, int size);
    void ShowChtsClick();

    // ---- zoom, the redraw entry and the cursor spinners ----
    void ZoomInClick();
    void ZoomOutClick();
    void Zoom1_1Click();
    void CentreButton1Click();
    void ViewBtnClick();  // the view options dialog (view_options_dialog.cpp)
    void UpDownUpClick();
    void UpDownDownClick();
    void LeftRightUpClick();
    void LeftRightDownClick();

    // ---- the AIS commands (chart_view_ais.cpp) ----
    void ShowAISClick();
    void HighlightNearest1Click();
    void ShowMMSI1Click();
    void OnAll1Click();
    void OnSelected1Click();
    void Never1Click();
    void After15mins1Click();
    void After10mins1Click();
    void After5mins1Click();
    void LargeLollipop1Click();
    void AISFollowSelectedTarget1Click();
    void AISCOG1Click();
    void AISTrueHead1Click();
    void AISZoomClick();
    void AISShapeClick();
    void ClearAllTargets1Click();
    void AISrepeatClick();
    void RRUpClick();
    void RRDownClick();
    void RefRateTimer();

    // ---- mouse on the bitmap (pixels of the bitmap, any button) ----
    virtual void Image1MouseDown(int x, int y);
    virtual void Image1MouseMove(int x, int y);
    virtual void Image1MouseUp(int x, int y);
    virtual void Image1DblClick();

    // ---- the pop-up menu's own items and commands (chart_view_commands.cpp) ----
    QAction* AddRouteWaypoint1 = nullptr;
    QAction* InsertWaypoint1 = nullptr;
    QAction* EditRoute1 = nullptr;
    QAction* DeleteSelectedWaypoint1 = nullptr;
    QAction* WaypointSnapMode = nullptr;
    QAction* ShowToolBar1 = nullptr;
    QAction* Information1 = nullptr;
    QAction* Delete1 = nullptr;  // "View Properties"
    QAction* CopyView1 = nullptr;
    QAction* PlaybackLog1 = nullptr;
    static constexpr int kPopupHelpContext = 20;
    // The right button: the press and the release at the pixel, then the menu there.
    void Image1RightClick(int x, int y);
    void PopupMenu1Popup();
    void AddRouteWaypoint1Click();
    void InsertWaypoint1Click();
    void EditRoute1Click();
    void DeleteSelectedWaypoint1Click();
    void WaypointSnapModeClick();
    void ShowToolBar1Click();
    void Information1Click();
    void Area1Click();
    void CopyView1Click();
    // ---- quick-log playback (quick_log_playback.cpp) ----
    void PlaybackLog1Click();
    void StartLogPlayback();
    void DelayTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kSideColumnWidth = 30;
    void CreateControls();
    void LayOutSidePanel();
    void BindAISCommands();
    // Shows the highlight item's state and whether it can be chosen, and the target
    // window's spin button, which steps the selection while the highlight is off.
    void ShowHighlightState();
    void ShowRingSetting();
    // Runs a drawing command of the picture and shows what it drew.
    template <typename Command>
    void Drawing(Command command);
    void ShowPicture();
    void CentreScrollBox();
    void MoveCursorBy(int dx, int dy);
    void BindPopupCommands();
    // After a route command: the view redrawn on the cursor and the route list rebuilt.
    void RouteEdited();
    void EndLogPlayback();
    // The chart information file of the chart shown.
    std::string ChartInfoFile() const;

    IViewHost* host_;
    std::vector<QWidget*> sideControls_;  // the side toolbar's, top to bottom
};
