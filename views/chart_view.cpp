#include "chart_view.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "hints.h"
#include "measuring.h"
#include "numbers.h"
#include "position_readout.h"
#include "qt_text.h"
#include "real48.h"
#include "services.h"
#include "settings.h"
#include "store.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<TMDIChild*>& Registry() {
    static std::vector<TMDIChild*> views;
    return views;
}

void Unregister(TMDIChild* view) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), view), v.end());
}

int RoundInt(double x) { return static_cast<int>(Round(x)); }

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

// ---------------------------------------------------------------------------------------
// The image widget

TViewImage::TViewImage(TMDIChild* view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("Image1");
    setCursor(Qt::CrossCursor);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

QSize TViewImage::sizeHint() const { return view_->Canvas.Image().size(); }

void TViewImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, view_->Canvas.Image());
}

void TViewImage::mousePressEvent(QMouseEvent* e) {
    view_->Image1MouseDown(int(e->position().x()), int(e->position().y()));
}

void TViewImage::mouseMoveEvent(QMouseEvent* e) {
    view_->Image1MouseMove(int(e->position().x()), int(e->position().y()));
}

void TViewImage::mouseReleaseEvent(QMouseEvent* e) {
    view_->Image1MouseUp(int(e->position().x()), int(e->position().y()));
}

void TViewImage::mouseDoubleClickEvent(QMouseEvent*) { view_->Image1DblClick(); }

// ---------------------------------------------------------------------------------------
// Window

TMDIChild::TMDIChild(IViewHost* host, QWidget* parent) : QWidget(parent), host_(host ? host : &nullHost_) {
    setObjectName("MDIChild");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Drawing Chart");
    CreateControls();
    Registry().push_back(this);
    FormCreate();
}

TMDIChild::~TMDIChild() { Unregister(this); }

const std::vector<TMDIChild*>& TMDIChild::OpenViews() { return Registry(); }

void TMDIChild::CreateControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    auto* sheet = new QWidget;
    Image1 = new TViewImage(this, sheet);
    Memo1 = new QPlainTextEdit(sheet);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(0, 0, 388, 121);
    Memo1->setReadOnly(true);
    Memo1->setTabChangesFocus(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet("QPlainTextEdit { background: yellow; color: black; font-family: 'Courier New', monospace; }");
    Memo1->hide();
    ScrollBox1->setWidget(sheet);
    layout->addWidget(ScrollBox1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedWidth(30);
    auto* side = new QVBoxLayout(Panel1);
    side->setContentsMargins(2, 2, 2, 2);
    side->setSpacing(2);
    layout->addWidget(Panel1);

    auto button = [&](QToolButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QToolButton(Panel1);
        b->setObjectName(name);
        b->setText(caption);
        b->setFixedSize(26, 24);
        SetHint(b, hint);
        side->addWidget(b);
    };
    auto spinner = [&](TSpinButton*& s, const char* name, Qt::Orientation o, const char* hint) {
        s = new TSpinButton(o, Panel1);
        s->setObjectName(name);
        SetHint(s, hint);
        side->addWidget(s);
    };
    button(ZoomIn, "ZoomIn", "+", "Zoom in 2x|");
    button(ZoomOut, "ZoomOut", "-", "Zoom out 2x|");
    button(Zoom1_1, "Zoom1_1", "1:1", "Full Chart|");
    button(CentreButton1, "CentreButton1", "o", "Re-Centre|");
    button(ViewBtn, "ViewBtn", "$", "View / Zoom properties|");
    QFont wingdings("Wingdings");
    wingdings.setBold(true);
    ViewBtn->setFont(wingdings);
    spinner(UpDown, "UpDown", Qt::Vertical, "Move cursor 1 pixel up/down|");
    spinner(LeftRight, "LeftRight", Qt::Horizontal, "Move cursor 1 pixel left/right|");
    button(ShowAIS, "ShowAIS", "AIS", "Show / Hide AIS Targets|");
    ShowAIS->setCheckable(true);
    spinner(RR, "RR", Qt::Vertical, "Rings Off|");
    RangeR = new QLabel("0", Panel1);
    RangeR->setObjectName("RangeR");
    side->addWidget(RangeR);
    button(AISrepeat, "AISrepeat", "!", "Repeat last AIS target announcement|");
    side->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{ShowAIS, RR, RangeR, AISrepeat}) w->hide();

    connect(ZoomIn, &QToolButton::clicked, this, [this] { ZoomInClick(); });
    connect(ZoomOut, &QToolButton::clicked, this, [this] { ZoomOutClick(); });
    connect(Zoom1_1, &QToolButton::clicked, this, [this] { Zoom1_1Click(); });
    connect(CentreButton1, &QToolButton::clicked, this, [this] { CentreButton1Click(); });
    connect(ViewBtn, &QToolButton::clicked, this, [this] { ViewBtnClick(); });
    UpDown->OnUpClick = [this] { UpDownUpClick(); };
    UpDown->OnDownClick = [this] { UpDownDownClick(); };
    LeftRight->OnUpClick = [this] { LeftRightUpClick(); };
    LeftRight->OnDownClick = [this] { LeftRightDownClick(); };

    Delay = new TTimer(this);
    Delay->setObjectName("Delay");
    Delay->SetEnabled(false);
    Delay->SetInterval(100);
    RefRate = new TTimer(this);
    RefRate->setObjectName("RefRate");
    RefRate->SetEnabled(false);
    RefRate->SetInterval(5000);

    // The pop-up menu: the commands this window runs itself and the AIS items, which only
    // the AIS view shows.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto item = [&](QMenu* menu, QAction*& a, const char* name, const char* caption, bool checkable = false) {
        a = menu->addAction(ToQt(caption));
        a->setObjectName(name);
        a->setCheckable(checkable);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    };
    auto submenu = [&](QMenu*& m, const char* name, const char* caption) {
        m = PopupMenu1->addMenu(ToQt(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
    };
    auto radio = [&](std::initializer_list<QAction*> items) {
        auto* group = new QActionGroup(this);
        for (QAction* a : items) {
            a->setCheckable(true);
            group->addAction(a);
        }
    };
    item(PopupMenu1, Area1, "Area1", "&Area");
    PopupMenu1->addSeparator();
    item(PopupMenu1, ReCentre1, "ReCentre1", "Re-Centre");
    item(PopupMenu1, ZoomOut2x, "ZoomOut2x", "Zoom Out");
    item(PopupMenu1, ZoomIn2x, "ZoomIn2x", "Zoom In");
    item(PopupMenu1, ZoomFullChart, "ZoomFullChart", "Zoom 1:1");
    ReCentre1->setShortcut(Qt::Key_F5);
    ZoomOut2x->setShortcut(Qt::Key_F6);
    ZoomIn2x->setShortcut(Qt::Key_F7);
    ZoomFullChart->setShortcut(Qt::Key_F8);
    PopupMenu1->addSeparator();
    item(PopupMenu1, ShowChts, "ShowChts", "Show Charts");
    N4 = PopupMenu1->addSeparator();
    N4->setObjectName("N4");
    item(PopupMenu1, HighlightNearest1, "HighlightNearest1", "AIS Highlight Nearest Target", true);
    item(PopupMenu1, ShowMMSI1, "ShowMMSI1", "AIS Show MMSI", true);
    submenu(ShowNameMMSI1, "ShowNameMMSI1", "AIS Show Name / MMSI");
    item(ShowNameMMSI1, OnAll1, "OnAll1", "On All");
    item(ShowNameMMSI1, OnSelected1, "OnSelected1", "On Selected");
    radio({OnAll1, OnSelected1});
    OnAll1->setChecked(true);
    submenu(AutoRemove1, "AutoRemove1", "AIS Auto Remove");
    item(AutoRemove1, Never1, "Never1", "Never");
    item(AutoRemove1, After15Mins1, "After15Mins1", "After 15 Mins");
    item(AutoRemove1, After10Mins1, "After10Mins1", "After 10 Mins");
    item(AutoRemove1, After5Mins1, "After5Mins1", "After 5 Mins");
    radio({Never1, After15Mins1, After10Mins1, After5Mins1});
    After15Mins1->setChecked(true);
    item(PopupMenu1, LargeLollipop1, "LargeLollipop1", "AIS Large Lollipops", true);
    item(PopupMenu1, AISFollowSelectedTarget1, "AISFollowSelectedTarget1", "AIS Follow Selected Target", true);
    submenu(AISVesselOrientation1, "AISVesselOrientation1", "AIS Vessel Orientation");
    item(AISVesselOrientation1, AISCOG1, "AISCOG1", "AIS COG");
    item(AISVesselOrientation1, AISTrueHead1, "AISTrueHead1", "AIS True Head");
    radio({AISCOG1, AISTrueHead1});
    AISCOG1->setChecked(true);
    item(PopupMenu1, AISZoom, "AISZoom", "AIS Zoom Nearest Target", true);
    item(PopupMenu1, AISShape, "AISShape", "AIS Conventional Target Shape", true);
    N6 = PopupMenu1->addSeparator();
    N6->setObjectName("N6");
    item(PopupMenu1, ClearAllTargets1, "ClearAllTargets1", "AIS Clear All Targets");

    connect(ReCentre1, &QAction::triggered, this, [this] { CentreButton1Click(); });
    connect(ZoomOut2x, &QAction::triggered, this, [this] { ZoomOutClick(); });
    connect(ZoomIn2x, &QAction::triggered, this, [this] { ZoomInClick(); });
    connect(ZoomFullChart, &QAction::triggered, this, [this] { Zoom1_1Click(); });
    connect(ShowChts, &QAction::triggered, this, [this] { ShowChtsClick(); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
}

void TMDIChild::FormCreate() {
    NewViewBitmap();
    FollowFix = Store.AutoRecentre;
    Zoom = Store.ChartRefScale;
    ClampZoom();
    IntZoom = RoundInt(Zoom);
    Host()->InitDataPlot();
    IsAISView = OpenViews().size() == 1;
    if (IsAISView) {
        for (QWidget* w : std::initializer_list<QWidget*>{ShowAIS, RangeR, RR, AISrepeat}) w->show();
        HighlightNearest1->setChecked(true);
        Store.AISTargetCount = 0;
        // The AIS display settings belong to the AIS view: a second view leaves the
        // user's choices alone.
        Store.SelectedAISTarget = 0;
        Store.AISTimeout = 0.010417;  // days: 15 minutes
        Store.AISLollipopRadius = 2;
        Store.AISStickWidth = 1;
    } else {
        for (QAction* a : {N4, HighlightNearest1, ShowMMSI1, ShowNameMMSI1->menuAction(), AutoRemove1->menuAction(),
                           LargeLollipop1, AISFollowSelectedTarget1, AISVesselOrientation1->menuAction(), AISZoom, N6,
                           ClearAllTargets1, AISShape, Area1})
            a->setVisible(false);
        ShowAIS->setChecked(false);
    }
}

TCloseAction TMDIChild::FormClose() {
    if (Host()->ProgramClosing() || !IsAISView) return TCloseAction::Free;
    if (OpenViews().size() == 1 &&
        !Confirm("This is the only view open. Closing it will remove all data ! - Are you really sure?"))
        return TCloseAction::None;
    ShowMessage(TMsgKind::Warning, "Cannot close the AIS window as all AIS data will be lost !");
    return TCloseAction::None;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (FormClose() == TCloseAction::None) {
        event->ignore();
        return;
    }
    Unregister(this);
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Projection

void TMDIChild::NewViewBitmap() {
    Canvas.NewImage(Store.PlotWidth, Store.PlotHeight, Store.ChartBackColor, Store.ChartForeColor);
    canvasLineType_ = -1;
    UnitPixPerDegLat = static_cast<int>(Store.PixPerDegLatBase);
    UnitPixPerDegLong = static_cast<int>(Store.PixPerDegLongBase);
    Image1->setFixedSize(Canvas.Image().size());
    Image1->parentWidget()->resize(Canvas.Image().size());
    Image1->update();
}

void TMDIChild::ClampZoom() {
    // Also a zoom from a chart configuration stays within what the zoom commands allow.
    if (!(Zoom >= kMinZoom)) Zoom = kMinZoom;
    if (Zoom > kMaxZoom) Zoom = kMaxZoom;
}

void TMDIChild::SetClipMargin() {
    if (Zoom > 10) {
        const std::int64_t m = Round(60 * Zoom);
        Store.ClipMargin = m > 30000 ? 30000 : static_cast<std::int32_t>(m);
    } else {
        Store.ClipMargin = 600;
    }
}

void TMDIChild::SetUpProjection() {
    ClampZoom();
    if (CursorLat > 84) CursorLat = 84;
    if (CursorLat < -80) CursorLat = -80;
    if (CursorLong > 180)
        CursorLong -= 360;
    else if (CursorLong < -180)
        CursorLong += 360;
    CentreCos = std::cos(CursorLat * 2 * kPi / 360);
    UnitPixPerDegLat = AtLeastOne(RoundInt(Store.PlotHeight / 200.0 * 38 * 0.63 / CentreCos));
    UnitPixPerDegLong = AtLeastOne(UnitPixPerDegLong);
    SpanLat = Store.PlotHeight / static_cast<double>(UnitPixPerDegLat);
    SpanLong = Store.PlotWidth / static_cast<double>(UnitPixPerDegLong);
    PixPerDegLat = AtLeastOne(RoundInt(UnitPixPerDegLat * Zoom));
    PixPerDegLong = AtLeastOne(RoundInt(UnitPixPerDegLong * Zoom));
}

void TMDIChild::ApplyLineType(int lineType) {
    // The pen is set only when the line type changes (the chart's points come in long runs
    // of one type); the track's type follows its colour setting at every point. A bitmap
    // whose canvas has not had this type's pen yet gets it whatever the shared record says.
    if (lineType == Store.LastLineType && lineType != 3 && canvasLineType_ == lineType) return;
    const TLinePen pen = LineTypePen(lineType);
    Canvas.SetPenStyle(pen.Style);
    Canvas.SetPenColor(pen.Color);
    Store.LastLineType = lineType;
    canvasLineType_ = lineType;
}

void TMDIChild::PlotPoint(const TChartPoint& point, int lineType) {
    if (IsPenUp(point)) {
        Store.PenUp = true;
        return;
    }
    PlotProjected(Real48ToDouble(point.Lat), Real48ToDouble(point.Long), lineType);
}

void TMDIChild::PlotLatLong(double lat, double lon, int lineType) {
    const auto la = DoubleToReal48(lat), lo = DoubleToReal48(lon);
    if (!la || !lo) return;
    PlotPoint(TChartPoint{*la, *lo}, lineType);
}

void TMDIChild::PlotProjected(double lat, double lon, int lineType) {
    ApplyLineType(lineType);
    const double a = (CentreLat - lat) * PixPerDegLat;
    const double b = (CentreLong - lon) * PixPerDegLong;
    const int h2 = Store.PlotHeight / 2, w2 = Store.PlotWidth / 2;
    const double m = Store.ClipMargin;
    const double row = a + h2, col = b + w2;
    const bool inside = -m < row && row < Store.PlotHeight + m && -m < col && col < Store.PlotWidth + m;
    if (!inside) {
        Store.PenUp = true;
        return;
    }
    const int y = RoundInt(a * Store.ViewRotCos + h2 + b * Store.ViewRotSin);
    const int x = RoundInt(b * Store.ViewRotCos + w2 - a * Store.ViewRotSin);
    if (Store.PenUp) {
        Canvas.MoveTo(x, y);
        Store.PenUp = false;
    } else {
        Canvas.LineTo(x, y);
    }
    PlotX = x;
    PlotY = y;
}

std::string TMDIChild::PixelToLatLong(int x, int y) {
    const double dy = y - Store.PlotHeight / 2, dx = x - Store.PlotWidth / 2;
    double lat = CentreLat - (dy * Store.ViewRotCos - dx * Store.ViewRotSin) / AtLeastOne(PixPerDegLat);
    if (lat > 84) lat = 84;
    if (lat < -80) lat = -80;
    // A second view zoomed far out moves only its own cursor.
    const bool present = Zoom > 0.5 || OpenViews().size() == 1;
    CursorLat = lat;
    if (present) Store.PresentLat = lat;
    double lon = CentreLong - (dx * Store.ViewRotCos + dy * Store.ViewRotSin) / AtLeastOne(PixPerDegLong);
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
    CursorLong = lon;
    if (present) Store.PresentLong = lon;
    std::string text = PositionReadout(lat, lon);
    if (text.size() > 60) text.resize(60);
    Store.PosnText = text;
    return text;
}

// ---------------------------------------------------------------------------------------
// Zoom and the redraw entry

void TMDIChild::ZoomInClick() { ZoomBy(2); }

void TMDIChild::ZoomOutClick() { ZoomBy(0.5); }

void TMDIChild::ZoomBy(double factor) {
    Zoom *= factor;
    IntZoom = RoundInt(Zoom);
    if (Zoom > kMaxZoom || Zoom < kMinZoom) {
        ClampZoom();
        IntZoom = RoundInt(Zoom);
        Beep(TSystemSound::Default);
    }
    ZoomTail();
}

void TMDIChild::ZoomTail() {
    SetClipMargin();
    NewViewBitmap();
    RedrawView();
    CentreScrollBox();
    StoreViewPosition();
}

void TMDIChild::Zoom1_1Click() {
    Zoom = Store.ChartRefScale;
    ClampZoom();
    IntZoom = RoundInt(Zoom);
    SetClipMargin();
    CursorLat = Store.ChartRefLat;
    CursorLong = Store.ChartRefLong;
    NewViewBitmap();
    RedrawView();
    CentreScrollBox();
    StoreViewPosition();
}

void TMDIChild::CentreScrollBox() {
    ScrollBox1->horizontalScrollBar()->setValue((Store.PlotWidth - width()) / 2 + 1);
    ScrollBox1->verticalScrollBar()->setValue((Store.PlotHeight - height()) / 2 + 1);
}

void TMDIChild::StoreViewPosition() {
    Store.ViewLat = CursorLat;
    Store.ViewLong = CursorLong;
    Store.ViewScale = Zoom;
}

void TMDIChild::ZoomForRange() {
    Zoom = ZoomForRangeNm(Store.RangeToWPNm);
    IntZoom = RoundInt(Zoom);
}

bool TMDIChild::SelectedTargetValid() const {
    return Store.SelectedAISTarget >= 1 && Store.SelectedAISTarget <= Store.AISTargetCount;
}

bool TMDIChild::FollowingTarget() const {
    return AISFollowSelectedTarget1->isChecked() && Store.AISTargetCount > 0 && SelectedTargetValid() &&
           ShowAIS->isChecked() && IsAISView;
}

void TMDIChild::TargetChartPosition(int index, double& lat, double& lon) const {
    // The record holds 1/10000 minute, longitude east-positive, in the receiver's datum.
    const TAISTarget& t = Store.AISTarget[index];
    lat = t.PosLatitude / 600000.0 + Store.LatOffset;
    lon = -(t.PosLongitude / 600000.0) - Store.LongOffset;
}

void TMDIChild::CentreButton1Click() {
    if (AutoZoomOn && Store.RouteCount > 0 && Store.ActiveWP <= Store.RouteCount) ZoomForRange();
    if (AISZoom->isChecked() && Store.AISTargetCount > 0 && SelectedTargetValid() && IsAISView &&
        HighlightNearest1->isChecked()) {
        const double own = Store.RangeToWPNm;
        Store.RangeToWPNm = Store.NearestAISRangeNm;
        ZoomForRange();
        Store.RangeToWPNm = own;
    }
    SetClipMargin();
    NewViewBitmap();
    RedrawView();
    CentreScrollBox();
    StoreViewPosition();
    if (Store.MarkPending) {
        DrawFixMark(PlotX, PlotY);
        Store.MarkPending = false;
        Image1->update();
    }
}

void TMDIChild::MoveCursorBy(int dx, int dy) {
    DrawCursorCross(PlotX, PlotY, 10);
    Host()->ShowStatusText("");
    PlotX += dx;
    PlotY += dy;
    Host()->ShowPosnText(PixelToLatLong(PlotX, PlotY));
    DrawCursorCross(PlotX, PlotY, 10);
    if (Store.MarkOn) Host()->ShowStatusText(MarkText());
}

void TMDIChild::UpDownUpClick() { MoveCursorBy(0, -1); }
void TMDIChild::UpDownDownClick() { MoveCursorBy(0, 1); }
void TMDIChild::LeftRightUpClick() { MoveCursorBy(-1, 0); }
void TMDIChild::LeftRightDownClick() { MoveCursorBy(1, 0); }

// ---------------------------------------------------------------------------------------
// Redraw

void TMDIChild::RedrawView() {
    if (KeepOnTop) (parentWidget() ? parentWidget() : this)->raise();
    GraticuleOn = Zoom < 0.5 ? true : Settings.ShowScale;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    SetUpProjection();
    if (FollowingTarget()) {
        TargetChartPosition(Store.SelectedAISTarget, CentreLat, CentreLong);
    } else {
        CentreLat = CursorLat;
        CentreLong = CursorLong;
    }

    DrawChartLayers();
    DrawTides();
    if (TrackOn) DrawTrack();
    DrawGraticule();
    DrawWaypointsAndRoute();

    if (Store.AISTargetCount == 1) Store.SelectedAISTarget = 1;
    if (Store.AISTargetCount > 1 && HighlightNearest1->isChecked()) Store.SelectedAISTarget = NearestAISTarget();
    const bool aisShown = ShowAIS->isChecked() && IsAISView;
    if (Store.AISTargetCount > 0 && SelectedTargetValid() && aisShown) {
        for (int i = 1; i <= Store.AISTargetCount; ++i) {
            DrawAISTarget(i);
            DrawAISTargetTrack(i);
        }
    }
    if (aisShown) RefreshAISTargets();

    const bool follow = AISFollowSelectedTarget1->isChecked();
    if (Store.FixCount < 1 && Store.AISTargetCount == 0 && !ShowAIS->isChecked() && IsAISView) {
        PlotX = Store.PlotWidth / 2;
        PlotY = Store.PlotHeight / 2;
        PixelToLatLong(PlotX, PlotY);
        DrawCursor();
    } else {
        if (TrackOn && Store.FixCount > 0 && !follow) {
            const TFix& last = Store.FixLog.Fix[Store.FixCount];
            CursorLat = Real48ToDouble(last.Lat) + Store.LatOffset;
            CursorLong = Real48ToDouble(last.Long) - Store.LongOffset;
            if (Settings.ShowEPE) DrawSymbol(PlotX, PlotY, 101, 0, CursorLat, CursorLong);
            if (Store.ViewRotation != 0) DrawSymbol(PlotX, PlotY, 102, 0, CursorLat, CursorLong);
        }
        if (follow && ShowAIS->isChecked()) {
            if (Store.AISTargetCount > 0 && SelectedTargetValid()) {
                TargetChartPosition(Store.SelectedAISTarget, CursorLat, CursorLong);
            } else {
                PlotX = Store.PlotWidth / 2;
                PlotY = Store.PlotHeight / 2;
                PixelToLatLong(PlotX, PlotY);
            }
        }
        DrawCursor();
        if (follow && aisShown) DrawSymbol(PlotX, PlotY, 104, 0, CursorLat, CursorLong);
    }

    QApplication::restoreOverrideCursor();
    if (TrackOn && VesselOn && RingSetting > 0 && !follow) {
        DrawSymbol(PlotX, PlotY, 106, 0, CursorLat, CursorLong);
        DrawRangeRings();
    }
    std::string name = Store.ChartName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (name.find("PORTFOLIO") != std::string::npos) Host()->AvailableChartsClick();
    Image1->update();
}

void TMDIChild::DrawCursorCross(int x, int y, int size) {
    // Inverted pixels: drawing the same cross again erases it.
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
    Image1->update();
}

void TMDIChild::DrawCursor() {
    Store.PenUp = true;
    PlotLatLong(CursorLat, CursorLong, 500);
    // A cursor outside the drawn area has no pixel: taking the last point drawn instead
    // would move the present position to an unrelated place.
    if (Store.PenUp) return;
    DrawCursorCross(PlotX, PlotY, 10);
    Host()->ShowPosnText(PixelToLatLong(PlotX, PlotY));
    if (Store.MarkOn) {
        Canvas.SetPenStyle(TPenStyle::Dot);
        Store.PenUp = true;
        PlotLatLong(Store.MarkLat, Store.MarkLong, 500);
        PlotLatLong(CursorLat, CursorLong, 500);
        Host()->ShowStatusText(MarkText());
    }
}

void TMDIChild::PlotFix(double lat, double lon) {
    PlotLatLong(lat, lon, 3);
    if (!Store.PenUp && Zoom > 50) DrawFixMark(PlotX, PlotY);
}

void TMDIChild::DrawFixMark(int x, int y) {
    Canvas.SetPenStyle(TPenStyle::Solid);
    Canvas.MoveTo(x - 2, y - 2);
    Canvas.LineTo(x + 3, y + 3);
    Canvas.MoveTo(x + 2, y - 2);
    Canvas.LineTo(x - 3, y + 3);
    Canvas.MoveTo(x, y);
    Canvas.SetPenStyle(TPenStyle::Dot);
    Canvas.SetPenMode(TPenMode::Copy);
}
