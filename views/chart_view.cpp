/*
 * Shows a chart picture in a Qt window and forwards the user's commands to it. TViewImage paints
 * the picture's canvas image and passes mouse events to TMDIChild's Image1 handlers, keeping the
 * press, release and double-click order those handlers need. TMDIChild builds a side toolbar that
 * lays itself out in columns, a pop-up menu and two timers. It keeps a registry of open views that
 * FormCreate and FormClose consult. Redraw commands go through Drawing, which shows a wait cursor
 * and then refreshes the shown bitmap, while single plots just schedule a repaint.
 */
#include "chart_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "check_item.h"
#include "hints.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/store.h"

namespace {

// The registry is a function-local static, so it exists from first use. It holds pointers that it
// does not own. Views add themselves in the constructor, and the erase-remove in Unregister makes
// a second removal harmless.
std::vector<TMDIChild*>& Registry() {
    static std::vector<TMDIChild*> views;
    return views;
}

void Unregister(TMDIChild* view) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), view), v.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The image widget

TViewImage::TViewImage(TMDIChild* view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("Image1");
    setCursor(Qt::CrossCursor);
}

// Sizes the widget to the picture's bitmap, so the scroll area scrolls over exactly that image.
QSize TViewImage::sizeHint() const { return view_->Picture.Canvas.Image().size(); }

void TViewImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Each paint copies the whole bitmap at the origin. The update() calls elsewhere schedule
    // this.
    p.drawImage(0, 0, view_->Picture.Canvas.Image());
}

// The handlers run in the order the view relies on. Linux desktops open a context menu on
// the right press and the menu then takes the release, so a right press runs the press, the
// release and then the menu at once (a later right release has nothing left to do). Qt gives
// a double click as press, release, double click, release: the double click's own press
// comes first, then the double click; the release after it leaves the cross where the double
// click put it (on the own vessel or the bitmap's centre in the AIS view).
void TViewImage::mousePressEvent(QMouseEvent* e) {
    // Fractional positions are truncated to whole pixels.
    const int x = int(e->position().x()), y = int(e->position().y());
    if (e->button() == Qt::RightButton)
        view_->Image1RightClick(x, y);
    else
        view_->Image1MouseDown(x, y);
}

void TViewImage::mouseMoveEvent(QMouseEvent* e) {
    view_->Image1MouseMove(int(e->position().x()), int(e->position().y()));
}

void TViewImage::mouseReleaseEvent(QMouseEvent* e) {
    // A right release is ignored because the right press already ran the release's work.
    if (e->button() == Qt::RightButton) return;
    // std::exchange reads and clears the flag together, so only the first release after a double
    // click uses the cross's pixel instead of the mouse.
    if (std::exchange(releaseAfterDoubleClick_, false))
        view_->Image1MouseUp(view_->Picture.PlotX, view_->Picture.PlotY);
    else
        view_->Image1MouseUp(int(e->position().x()), int(e->position().y()));
}

void TViewImage::mouseDoubleClickEvent(QMouseEvent* e) {
    // Any other button's double click counts as one more ordinary press, so two quick right clicks
    // still act twice.
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    view_->Image1MouseDown(int(e->position().x()), int(e->position().y()));
    view_->Image1DblClick();
    releaseAfterDoubleClick_ = true;
}

// The mouse's menu came with its press; the keyboard's opens at the cursor cross.
void TViewImage::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();  // no window around the bitmap opens a menu of its own
    // Only keyboard menus open here, at the cross's position mapped to screen coordinates.
    if (e->reason() != QContextMenuEvent::Mouse)
        view_->PopupMenu1->popup(mapToGlobal(QPoint(view_->Picture.PlotX, view_->Picture.PlotY)));
}

// ---------------------------------------------------------------------------------------
// Window

TMDIChild::TMDIChild(IViewHost* host, QWidget* parent) : QWidget(parent), Picture(*host), host_(host) {
    setObjectName("MDIChild");
    // The window is deleted once a close is accepted. The destructor then unregisters again, which
    // does nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Drawing Chart");
    CreateControls();
    BindAISCommands();
    // Registered before FormCreate, because FormCreate counts the open views to tell
    // Picture.Create whether this is the only one.
    Registry().push_back(this);
    FormCreate();
}

TMDIChild::~TMDIChild() { Unregister(this); }

const std::vector<TMDIChild*>& TMDIChild::OpenViews() { return Registry(); }

// The image and the hidden memo share one sheet inside the scroll area. Panel1 is fixed width, and
// its controls are placed by LayOutSidePanel rather than by a layout. The order of sideControls_
// is their top-to-bottom order.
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
    Panel1->setFixedWidth(kSideColumnWidth);
    layout->addWidget(Panel1);

    // Every button is 26 by 24 pixels and joins sideControls_ in creation order.
    auto button = [&](QToolButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QToolButton(Panel1);
        b->setObjectName(name);
        b->setText(caption);
        b->setFixedSize(26, 24);
        SetHint(b, hint);
        sideControls_.push_back(b);
    };
    auto spinner = [&](TSpinButton*& s, const char* name, Qt::Orientation o, const char* hint) {
        s = new TSpinButton(o, Panel1);
        s->setObjectName(name);
        SetHint(s, hint);
        sideControls_.push_back(s);
    };
    button(ZoomIn, "ZoomIn", "+", "Zoom in 2x|");
    button(ZoomOut, "ZoomOut", "-", "Zoom out 2x|");
    button(Zoom1_1, "Zoom1_1", "1:1", "Full Chart|");
    button(CentreButton1, "CentreButton1", "o", "Re-Centre|");
    button(ViewBtn, "ViewBtn", "$", "View / Zoom properties|");
    QFont wingdings("Wingdings");
    wingdings.setBold(true);
    // ViewBtn's caption is drawn in this bold font, not the default.
    ViewBtn->setFont(wingdings);
    spinner(UpDown, "UpDown", Qt::Vertical, "Move cursor 1 pixel up/down|");
    spinner(LeftRight, "LeftRight", Qt::Horizontal, "Move cursor 1 pixel left/right|");
    button(ShowAIS, "ShowAIS", "AIS", "Show / Hide AIS Targets|");
    ShowAIS->setCheckable(true);
    connect(ShowAIS, &QToolButton::clicked, this, [this] { ShowAISClick(); });
    spinner(RR, "RR", Qt::Vertical, "Rings Off|");
    RangeR = new QLabel("0", Panel1);
    RangeR->setObjectName("RangeR");
    sideControls_.push_back(RangeR);
    button(AISrepeat, "AISrepeat", "!", "Repeat last AIS target announcement|");
    // The AIS controls start hidden; FormCreate shows them only in the AIS view.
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

    // Both timers start disabled: Delay at 100 ms and RefRate at 5000 ms. Only Delay gets a
    // handler here.
    Delay = new TTimer(this);
    Delay->setObjectName("Delay");
    Delay->SetEnabled(false);
    Delay->SetInterval(100);
    RefRate = new TTimer(this);
    RefRate->setObjectName("RefRate");
    RefRate->SetEnabled(false);
    RefRate->SetInterval(5000);
    Delay->OnTimer = [this] { DelayTimer(); };

    // The pop-up menu: the route and view commands this window runs itself and the AIS
    // items, which only the AIS view shows.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Each action is also added to the window itself, with a shortcut context of the window and
    // its children. Their shortcuts then work while the focus is anywhere in the view, with the
    // menu closed.
    auto item = [&](QMenu* menu, QAction*& a, const char* name, const char* caption) {
        a = menu->addAction(ToQt(caption));
        a->setObjectName(name);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    };
    // Both the submenu and its menu action carry the name, so either can be found by it.
    auto submenu = [&](QMenu*& m, const char* name, const char* caption) {
        m = PopupMenu1->addMenu(ToQt(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
    };
    item(PopupMenu1, AddRouteWaypoint1, "AddRouteWaypoint1", "&Add Route Waypoint");
    item(PopupMenu1, InsertWaypoint1, "InsertWaypoint1", "Insert &Route Waypoint");
    item(PopupMenu1, EditRoute1, "EditRoute1", "&Edit Route Waypoint");
    item(PopupMenu1, DeleteSelectedWaypoint1, "DeleteSelectedWaypoint1", "&Delete Route Waypoint");
    PopupMenu1->addSeparator();
    item(PopupMenu1, WaypointSnapMode, "WaypointSnapMode", "Waypoint &Snap Mode");
    item(PopupMenu1, ShowToolBar1, "ShowToolBar1", "Show ToolBar");
    item(PopupMenu1, Information1, "Information1", "&Chart Information");
    PopupMenu1->addSeparator();
    item(PopupMenu1, Delete1, "Delete1", "&View Properties");
    item(PopupMenu1, Area1, "Area1", "&Area");
    item(PopupMenu1, CopyView1, "CopyView1", "Cop&y View");
    PopupMenu1->addSeparator();
    item(PopupMenu1, ReCentre1, "ReCentre1", "Re-Centre");
    item(PopupMenu1, ZoomOut2x, "ZoomOut2x", "Zoom Out");
    item(PopupMenu1, ZoomIn2x, "ZoomIn2x", "Zoom In");
    item(PopupMenu1, ZoomFullChart, "ZoomFullChart", "Zoom 1:1");
    PopupMenu1->addSeparator();
    item(PopupMenu1, PlaybackLog1, "PlaybackLog1", "Playback Log");
    item(PopupMenu1, ShowChts, "ShowChts", "Show Charts");
    // The separators are kept so they can be hidden with the AIS items around them.
    N4 = PopupMenu1->addSeparator();
    N4->setObjectName("N4");
    item(PopupMenu1, HighlightNearest1, "HighlightNearest1", "AIS Highlight Nearest Target");
    item(PopupMenu1, ShowMMSI1, "ShowMMSI1", "AIS Show MMSI");
    submenu(ShowNameMMSI1, "ShowNameMMSI1", "AIS Show Name / MMSI");
    item(ShowNameMMSI1, OnAll1, "OnAll1", "On All");
    item(ShowNameMMSI1, OnSelected1, "OnSelected1", "On Selected");
    submenu(AutoRemove1, "AutoRemove1", "AIS Auto Remove");
    item(AutoRemove1, Never1, "Never1", "Never");
    item(AutoRemove1, After15Mins1, "After15Mins1", "After 15 Mins");
    item(AutoRemove1, After10Mins1, "After10Mins1", "After 10 Mins");
    item(AutoRemove1, After5Mins1, "After5Mins1", "After 5 Mins");
    item(PopupMenu1, LargeLollipop1, "LargeLollipop1", "AIS Large Lollipops");
    item(PopupMenu1, AISFollowSelectedTarget1, "AISFollowSelectedTarget1", "AIS Follow Selected Target");
    submenu(AISVesselOrientation1, "AISVesselOrientation1", "AIS Vessel Orientation");
    item(AISVesselOrientation1, AISCOG1, "AISCOG1", "AIS COG");
    item(AISVesselOrientation1, AISTrueHead1, "AISTrueHead1", "AIS True Head");
    item(PopupMenu1, AISZoom, "AISZoom", "AIS Zoom Nearest Target");
    item(PopupMenu1, AISShape, "AISShape", "AIS Conventional Target Shape");
    N6 = PopupMenu1->addSeparator();
    N6->setObjectName("N6");
    item(PopupMenu1, ClearAllTargets1, "ClearAllTargets1", "AIS Clear All Targets");

    // Bound only after every action above exists.
    BindPopupCommands();
}

void TMDIChild::FormCreate() {
    FollowFix = Store.AutoRecentre;
    // True only when this window is the sole registered view.
    Picture.Create(OpenViews().size() == 1);
    host_->InitDataPlot();
    if (Picture.IsAISView) {
        for (QWidget* w : std::initializer_list<QWidget*>{ShowAIS, RangeR, RR, AISrepeat}) w->show();
    } else {
        // Outside the AIS view, the AIS items, their separators and Area1 are hidden.
        for (QAction* a : {N4, HighlightNearest1, ShowMMSI1, ShowNameMMSI1->menuAction(), AutoRemove1->menuAction(),
                           LargeLollipop1, AISFollowSelectedTarget1, AISVesselOrientation1->menuAction(), AISZoom, N6,
                           ClearAllTargets1, AISShape, Area1})
            a->setVisible(false);
    }
    ShowAIS->setChecked(Picture.Options.ShowAIS);
    // The check marks are set from the current options before first show.
    ShowCheckStates(PopupMenu1);
    ShowPicture();
    LayOutSidePanel();
}

// The side toolbar's controls top to bottom; a view too short for them all goes on in a
// further column, so that each control shows whole.
void TMDIChild::LayOutSidePanel() {
    constexpr int kMargin = 2, kSpacing = 2;
    const int bottom = height() - kMargin;
    int columns = 1, x = kMargin, y = kMargin;
    for (QWidget* w : sideControls_) {
        if (w->isHidden()) continue;
        // The size hint is capped at the column's inner width and the view's height, then held
        // between the control's own minimum and maximum.
        const QSize size = w->sizeHint()
                               .boundedTo(QSize(kSideColumnWidth - 2 * kMargin, height()))
                               .expandedTo(w->minimumSize())
                               .boundedTo(w->maximumSize());
        if (y > kMargin && y + size.height() > bottom) {
            ++columns;
            x += kSideColumnWidth;
            y = kMargin;
        }
        w->setGeometry(x, y, size.width(), size.height());
        y += size.height() + kSpacing;
    }
    // The panel grows by whole columns.
    Panel1->setFixedWidth(columns * kSideColumnWidth);
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutSidePanel();
}

// Other views close freely, as does any view while the program closes. For the AIS view, refusing
// the confirmation and the warning path both return None.
TCloseAction TMDIChild::FormClose() {
    if (host_->ProgramClosing() || !Picture.IsAISView) return TCloseAction::Free;
    if (OpenViews().size() == 1 &&
        !Confirm("This is the only view open. Closing it will remove all data ! - Are you really sure?"))
        return TCloseAction::None;
    ShowMessage(TMsgKind::Warning, "Cannot close the AIS window as all AIS data will be lost !");
    return TCloseAction::None;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (FormClose() == TCloseAction::None) {
        event->ignore();
        return;
    }
    // Unregistered at once, so OpenViews stops listing it before deletion.
    Unregister(this);
    event->accept();
}

// ---------------------------------------------------------------------------------------
// The picture on screen

template <typename Command>
void TMDIChild::Drawing(Command command) {
    // When KeepOnTop is set, the parent frame is raised, or the window itself when there is none.
    if (KeepOnTop) (parentWidget() ? parentWidget() : this)->raise();
    // Override cursors stack, so exactly one restore follows each set, after the command has run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command();
    QApplication::restoreOverrideCursor();
    if (Picture.IsAISView) ShowHighlightState();
    ShowPicture();
}

void TMDIChild::ShowPicture() {
    const QSize size = Picture.Canvas.Image().size();
    // Resizes only when the bitmap's size changed. The sheet follows, so the scroll range matches
    // the image.
    if (Image1->size() != size) {
        Image1->setFixedSize(size);
        Image1->parentWidget()->resize(size);
    }
    SetHint(Panel1, Picture.PanelHint);
    Image1->update();
}

void TMDIChild::CentreScrollBox() {
    // Centres the scroll bars. A 2000-pixel plot in an 800-pixel window gives 600 + 1 = 601.
    ScrollBox1->horizontalScrollBar()->setValue((Store.PlotWidth - width()) / 2 + 1);
    ScrollBox1->verticalScrollBar()->setValue((Store.PlotHeight - height()) / 2 + 1);
}

void TMDIChild::NewViewBitmap() {
    Picture.NewViewBitmap();
    ShowPicture();
}

void TMDIChild::PlotPoint(const TChartPoint& point, int lineType) {
    // Plots through the picture and then schedules a repaint, without the wait cursor or the size
    // check.
    Picture.PlotPoint(point, lineType);
    Image1->update();
}

void TMDIChild::PlotLatLong(double lat, double lon, int lineType) {
    Picture.PlotLatLong(lat, lon, lineType);
    Image1->update();
}

std::string TMDIChild::PixelToLatLong(int x, int y) { return Picture.PixelToLatLong(x, y); }

void TMDIChild::RedrawView() {
    // A full redraw goes through Drawing, with the wait cursor, the AIS highlight state and the
    // size check.
    Drawing([this] { Picture.RedrawView(); });
}

void TMDIChild::DrawCursor() {
    Picture.DrawCursor();
    Image1->update();
}

void TMDIChild::DrawCursorCross(int x, int y, int size) {
    Picture.DrawCursorCross(x, y, size);
    Image1->update();
}

void TMDIChild::ShowChtsClick() {
    Picture.ShowChtsClick();
    Image1->update();
}

void TMDIChild::ZoomInClick() {
    // The zoom steps multiply by 2 or 0.5. After the redraw the scroll bars are centred.
    Drawing([this] { Picture.ZoomBy(2); });
    CentreScrollBox();
}

void TMDIChild::ZoomOutClick() {
    Drawing([this] { Picture.ZoomBy(0.5); });
    CentreScrollBox();
}

void TMDIChild::Zoom1_1Click() {
    Drawing([this] { Picture.FullChart(); });
    CentreScrollBox();
}

void TMDIChild::CentreButton1Click() {
    Drawing([this] { Picture.ReCentre(); });
    CentreScrollBox();
}

void TMDIChild::MoveCursorBy(int dx, int dy) {
    // A one-pixel step. Screen y grows downward, so up is −1.
    Picture.MoveCursorBy(dx, dy);
    Image1->update();
}

void TMDIChild::UpDownUpClick() { MoveCursorBy(0, -1); }
void TMDIChild::UpDownDownClick() { MoveCursorBy(0, 1); }
void TMDIChild::LeftRightUpClick() { MoveCursorBy(-1, 0); }
void TMDIChild::LeftRightDownClick() { MoveCursorBy(1, 0); }
