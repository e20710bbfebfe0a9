// The raster image viewer: one window that shows a chartlet (a bitmap or JPEG picture) at a
// zoom, georeferenced by its reference file. On a georeferenced bitmap it shows the
// position under the mouse, plots the track as the fixes come in and adds chart waypoints
// and chart points at the cross-hair; it also plays the picture's sound clip, prints itself
// and copies itself. All drawing is on the picture (TChartletPicture), in its own pixels; the
// window shows the part of it that is in view, scaled to the zoom.
#pragma once

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <string>

#include "charts/chartlet_ref.h"
#include "chartlet_picture.h"
#include "timer.h"
#include "view_host.h"

class TCviewer;
class TCTRef;

// The picture on screen: paints only what is exposed, at the viewer's shown size.
class TRasterImage : public QWidget {
    Q_OBJECT
public:
    TRasterImage(TCviewer* viewer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TCviewer* viewer_;
};

class TCviewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18;
    // A zoom in stops once the shown height reaches this.
    static constexpr int kMaxShownHeight = 16383;
    static constexpr double kZoomStep = 1.5;

    // refDialog: the reference dialog the viewer fills and reads (made before the viewer).
    TCviewer(IViewHost* host, TCTRef* refDialog, QWidget* parent = nullptr);

    // ---- controls ----
    QScrollArea* ScrollBox1 = nullptr;
    TRasterImage* Image1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* Normal = nullptr;
    QAction* OpenChartletFile1 = nullptr;
    QAction* RefInfo = nullptr;
    QAction* OnTop = nullptr;
    QAction* COV = nullptr;
    QAction* VCross = nullptr;
    QAction* Showtrackhistory = nullptr;
    QAction* ClearTrack = nullptr;
    QAction* Autoplay = nullptr;
    QAction* PlaySoundFile = nullptr;
    QAction* StopAudioClip = nullptr;
    QAction* CreateWP = nullptr;
    QAction* TWChartPoint = nullptr;
    QAction* AutoAdd = nullptr;
    QAction* PrintChartletView = nullptr;
    QAction* CopyChartletView = nullptr;
    TTimer* Timer1 = nullptr;  // track plotting, at the fix interval
    TTimer* Timer2 = nullptr;  // automatic chart points

    // ---- state ----
    TChartletRef Ref;
    double ZoomFactor = 1.0;
    int ShownHeight = 0, ShownWidth = 0;
    int CursorX = 0, CursorY = 0;
    int LastPointX = 0, LastPointY = 0;
    double ClickLat = 0, ClickLong = 0;
    bool Dragging = false;
    bool Georeferenced = false;
    bool ImageLoaded = false;
    bool ChartletPenUp = false;
    bool IsBitmap = false;
    std::string RefFileName;
    std::string ChartletName;
    std::string ImageFile;  // the picture's full name
    std::string ImageName;  // its name without folder and extension
    // The check marks' states.
    bool OnTopChecked = true, COVChecked = false, VCrossChecked = false, AutoplayChecked = true,
         AutoAddChecked = false;
    // The picture as loaded and as drawn on, which a reload restores.
    TChartletPicture Picture;
    // Zoomed: the picture is stretched to the shown size; at 1:1 it stands at its own size.
    bool Stretched = false;

    void FormCreate();
    void FormShow();
    // Shows the window in front of the others, also when it is open already.
    void ShowInFront();
    // Opens a chartlet by name (a chartlet waypoint's description) in a freshly shown window.
    void ShowChartlet(const std::string& name);
    void OpenChartletFile1Click();
    // Opens a picture with its reference file and clip; false when the picture cannot be loaded.
    bool OpenImage(const std::string& file);
    void RefInfoClick();
    void ZoomInClick();
    void ZoomOutClick();
    void NormalClick();
    void OnTopClick();
    void COVClick();
    void VCrossClick();
    void ShowtrackhistoryClick();
    void ClearTrackClick();
    void AutoplayClick();
    void PlaySoundFileClick();
    void StopAudioClipClick();
    void CreateWPClick();
    void TWChartPointClick();
    void AutoAddClick();
    void PrintChartletViewClick();
    void CopyChartletViewClick();
    void PopupMenu1Popup();
    void UpdateChartletMenu();
    void CTPlot();

    // X and Y in displayed pixels.
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);
    // The right button: the press and the release at the pixel, then the menu there.
    void Image1RightClick(int x, int y);

    // The position of a displayed pixel: stores ClickLat and ClickLong and PosnText, and
    // returns the read-out text with `decimals` decimals of a minute.
    std::string PixelToLatLong(int x, int y, int decimals);
    // The inverting cross-hair at an image pixel: drawn twice, it restores the picture.
    void DrawCursorCross(int x, int y);

    // The size the picture takes on screen.
    QSize DisplaySize() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceImage();
    void CreateMenu();
    bool LoadPicture(const std::string& file, bool jpeg);
    void PlayClip();
    void Zoom(bool in);
    void ShowAtReferenceSize();
    void ScrollToMiddle();
    void ScrollToCentre(int x, int y);
    void MoveCrossHair(int x, int y);
    std::string ViewerCaption() const;
    void Repaint();

    IViewHost* host_;
    TCTRef* refDialog_;
};

extern QPointer<TCviewer> Cviewer;
