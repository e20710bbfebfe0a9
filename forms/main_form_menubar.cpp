/*
 * Builds the main window's menus, toolbar, navigation panel and status bar from the tables below,
 * and keeps the enabling of commands in step with the program's state. BuildMenuBar reuses any
 * action or widget that an area has already made under an entry's name, and makes only the missing
 * ones. The tables therefore supply the captions, shortcuts and hints, while the areas keep their
 * own handlers. UpdateMenuItems recomputes the enabling from Store, Settings and the view count.
 * It runs when a menu opens, when focus or the active view changes, after a view's zoom commands,
 * and from the handlers. LastViewClosed clears the chart state once the last view has gone.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <tuple>

#include "action_wiring.h"
#include "form_controls.h"
#include "main_form.h"
#include "base/numbers.h"
#include "printing.h"
#include "state/settings.h"
#include "state/store.h"
#include "timer.h"

namespace {

// A check item is not marked here: its mark shows the state it is bound to.
enum : unsigned {
    // An entry's flags can be combined. kDisabled and kHidden apply only to actions made here,
    // never to an action an area has already set up.
    kDisabled = 1u << 0,
    kSubmenu = 1u << 1,     // opens a submenu; the entries up to kEndSubmenu belong to it
    kEndSubmenu = 1u << 2,  // closes the submenu (no item of its own)
    kSeparator = 1u << 3,
    kHidden = 1u << 4,
};

// One row of a menu or of the toolbar. An empty string means "none" for the shortcut and the hint,
// because ApplyEntry tests their first character.
struct TMenuEntry {
    const char* Name;
    const char* Caption;
    // Parsed by QKeySequence, for example "Ctrl+A".
    const char* Shortcut;  // in Qt's portable form
    const char* Hint;
    unsigned Flags;
};

// One top-level menu. Its entries are read in order, and a kSubmenu entry sends the entries that
// follow into a nested menu until kEndSubmenu.
struct TMenuDef {
    const char* Name;
    const char* Caption;
    const char* Hint;
    std::initializer_list<TMenuEntry> Entries;
};

// The menu bar as the program has always shown it: the one place of the captions, shortcuts
// and hints of every item, also of the items an area makes and connects.
const TMenuDef kMenus[] = {
    {"File1", "&File", "File related commands",
     {
         {"OpenFile1", "&Open File", "", "", kSubmenu},
         {"FileOpenItem", "&Charts", "F3", "Chart and layer files", 0},
         {"Logs1", "&Logs", "F2", "Log files", 0},
         {"Routes1", "&Routes", "", "Route files", 0},
         {"Tides1", "&Tides", "", "Tidal Atlas files", 0},
         {"Config1", "C&onfig", "", "Saved Settings", 0},
         {"", "", "", "", kEndSubmenu},
         {"FileNewItem", "&New View", "", "Create a new view", 0},
         {"FileCloseItem", "&Close View", "", "Close current view", 0},
         {"CopyView", "Copy View", "Ctrl+C", "Copy selected view to clipboard", 0},
         {"AvailableCharts", "A&vailable Charts", "F4", "Display available chart boundaries", 0},
         {"NearestChart1", "Nearest C&hart", "", "Show Nearest Chart's Name", 0},
         {"LoadNearestChart1", "L&oad Nearest Chart", "", "Auto Load Nearest Chart", 0},
         {"OpenPortfolio1", "Open Chart Portfolio", "", "Open a Portfolio chart file", 0},
         {"ChartSaveAsItem", "Save Chart &As...", "", "Save current chart as...", 0},
         {"SaveLogAs1", "Save &Log As...", "", "Save current log as...", 0},
         {"SaveRouteAs1", "Save &Route As...", "", "Save current route as...", 0},
         {"SaveConfigAs1", "&Save Config As", "", "Save Current Settings", 0},
         {"Print1", "&Print View", "", "Print Active Window", 0},
         {"PrinterSetUp1", "Printer Set&Up", "", "Select printer settings", 0},
         {"FileExitItem", "E&xit", "", "Exit Tarnwick", 0},
     }},
    {"Edit1", "&Edit", "Editing Commands",
     {
         {"AddChartWaypoint1", "&Add Chart Waypoint", "", "Create New Chart Waypoint", 0},
         {"EditChartWaypoint1", "&Edit Nearest Waypoint", "", "Modify the nearest Waypoint", 0},
         {"WaypointSnapMode1", "&Show Nearest WP", "", "Properties of nearest waypoint", 0},
         {"DeleteChartWaypoint1", "&Delete Chart Waypoint", "", "Delete Chart  WP nearest to the cursor", 0},
         {"StartNew", "Start a &New Chart", "", "Prepare to make a new chart", 0},
         {"AddChartPoint1", "Add Chart P&oint", "Ctrl+A", "Add a point at cursor position", 0},
         {"SetLineType1", "Set Line &Type", "", "", kSubmenu},
         {"PenUp1", "Pen Up", "Ctrl+U", "No line", 0},
         {"LineT0", "Line Type 0", "Ctrl+O", "Solid forground colour (coastlines)", 0},
         {"LineT1", "Line Type 1", "Ctrl+P", "Dashed light green (drying)", 0},
         {"LineT2", "Line Type 2", "Ctrl+K", "Dashed blue, (channels, sectors, leading lines)", 0},
         {"LineT3", "Line Type 3", "Ctrl+L", "Dashed light blue, (depth contours)", 0},
         {"LineT4", "Line Type 4", "Ctrl+H", "Solid light green, (depth contours)", 0},
         {"LineT5", "Line Type 5", "Ctrl+Q", "Solid blue, (depth contours)", 0},
         {"LineT6", "Line Type 6", "Ctrl+E", "Solid light blue, (depth contours)", 0},
         {"", "", "", "", kEndSubmenu},
         {"SnaptoChart1", "Snap to &Chart", "Ctrl+J", "Snap to nearest chart point", 0},
         {"EditPoint1", "Move Chart Poi&nt", "Ctrl+M", "Move snapped point to cursor position", 0},
         {"DeletePoint1", "Delete Chart &Point", "Ctrl+Z", "Delete last snapped point", 0},
         {"AutoMakeGrid1", "&Make Auto Grid", "", "Auto generate survey grid lines", 0},
         {"UndoAutoGrid1", "&Undo Auto Grid", "", "Delete the last auto grid", kDisabled},
     }},
    {"Options1", "&Options", "Options Setup",
     {
         {"ShowToolbar1", "Sho&w Toolbar", "", "Show / Hide Main Toolbar", 0},
         {"Alarms1", "&Timing", "", "Set up timing", 0},
         {"Preferences1", "&Preferences", "F11", "Global preferences", 0},
         {"Nserver", "NMEA &Interface", "", "Enable / Disable NMEA server link ", 0},
         {"ShowNMEA", "Show raw &NMEA", "Ctrl+N", "Show NMEA input on Status Line", 0},
         {"ProcAis", "Process &AIS Data", "", "", 0},
         {"UpdateAISDatabase", "Update AIS Database", "", "", 0},
         {"SearchAISDatabase", "Search AIS Database", "", "", 0},
         {"SaveCombinedData1", "Save Combined Data", "", "", 0},
         {"AISMonitor", "AIS Monitor Mode", "", "Select AIS fixed monitor mode and station position", 0},
         {"AdditionalTargetData1", "Additional Target Data", "", "", 0},
         {"DRMode1", "&DR Mode", "", "Start / Stop Dead Reckoning Mode", 0},
         {"TowNavigation", "Tow Navigation", "", "Use Tow Position to navigate", 0},
         {"ChartAppendMode", "Chart &Append", "", "Append next chart loaded to existing chart", 0},
         {"ChartEdit1", "&Chart Edit", "", "Enable / Disable chart editing", 0},
         {"DOSWPTformat", "DOS &WPT format", "", "Also save waypoint database in DOS format", kDisabled},
         {"RemarksMode", "&Remarks", "", "Open a Word document file and set Remarks Mode for manual fixes", 0},
         {"AutoFix1", "&Fix", "Ctrl+F", "Manual Fix", 0},
         {"ResetXTE1", "Reset  XTE", "Ctrl+X", "", 0},
         {"SelectWaypoint1", "Next Waypoint", "Ctrl+W", "", 0},
         {"TideStep1", "Tide Step", "Ctrl+Y", "", 0},
         {"SaveRemark1", "Save Remark", "", "", 0},
         {"DiscardRemark", "Discard Remark", "Ctrl+Del", "", 0},
         {"ShowHideDocument1", "Show / Hide Document", "", "Show or hide the Word document log", kDisabled},
         {"AccumulativeMeasure1", "Accumulative Measure", "Ctrl+S", "", 0},
     }},
    {"Purge1", "&Purge", "Remove from display...",
     {
         {"Log1", "&Log", "", "Remove Quick Log Track", 0},
         {"Route1", "&Route", "", "Remove Route", 0},
         {"SurveyTrack1", "&Survey Track", "", "Remove Survey Track", 0},
         {"Chart1", "&Chart", "", "Remove Chart", 0},
         {"Layers1", "La&yers", "", "Remove Chart Layers", 0},
         {"Tides2", "&Tides", "", "Remove Tides", 0},
         {"All1", "&All", "", "Remove Everything", 0},
     }},
    {"Window1", "&Window", "Window manipulation commands",
     {
         {"WindowCascadeItem", "&Cascade", "", "Arrange windows to overlap", 0},
         {"WindowTileItem", "Tile &Vert.", "", "Arrange windows without overlap", 0},
         {"TileHoriz1", "Tile &Horiz.", "", "", 0},
         {"InsetView", "&Inset View", "", "Reduce the active window to inset size", 0},
         {"WindowMinimizeItem", "&Minimize All", "", "Minimize all windows", 0},
         {"WindowArrangeItem", "&Arrange Icons", "", "Arrange icons at bottom", 0},
         {"WindowCloseAllItem", "Close &All", "", "Close all windows and icons", 0},
         {"Next1", "&Next", "", "", 0},
         {"Previous1", "&Previous", "", "", 0},
     }},
    {"Tools1", "&Tools", "Functions and external tools",
     {
         {"NavigationData1", "Navigation &Data", "", "Display / Hide Navigation Data", 0},
         {"DataPlot1", "Data Trend &Plot", "", "Display / Hide Data Trend Plot", 0},
         {"ChartletViewer1", "Raster Image &Viewer", "", "Open the Raster Image Viewer", 0},
         {"ViewTextLog1", "Text &Log Viewer", "F10", "Launch Survey Log Viewer", 0},
         {"ViewAISLog1", "AIS Log Viewer", "", "Launch AIS Log Viewer", 0},
         {"AISDatabaseViewer1", "AIS Database Viewer", "", "Launch AIS database viewer", 0},
         {"TidalAtlasEditor1", "&Tidal Atlas Editor", "", "Launch Tidal Editor", 0},
         {"WaypointEditor1", "&Chart file convertor", "", "Launch chart format convertor", 0},
         {"Mapsourcefileconvertor1", "&GARMIN file convertor", "", "Launch GARMIN MapSource export file convertor", 0},
         {"LocateAntenna", "Locate Antenna", "", "Set GPS antenna position relative to vessel plan", kDisabled},
         {"SendWaypoints1", "&Send Route Waypoints", "", "Send current route waypoints to GPS receiver", kDisabled},
         {"SendChartWaypoints1", "Send Chart Waypoints", "", "Send current chart waypoints to GPS receiver", kDisabled},
         // Ctrl+Z runs Delete Chart Point, so it is not shown here: a key stands only on the
         // item it runs.
         {"Measure1", "Measure +", "", "", 0},
     }},
    {"Help1", "&Help", "Help topics",
     {
         {"Contents1", "&Zizuru", "F1", "Help Index", 0},
         {"TWHelp1", "&TW Help", "", "", 0},
         {"HelpAboutItem", "&About", "", "About this program", 0},
     }},
};

// The toolbar, left to right. Every hint ends in "|": a tooltip only.
const TMenuEntry kToolbar[] = {
    {"OpenBtn", "", "", "Open Chart|", 0},
    {"OpenPF", "", "", "Open a chart portfolio|", 0},
    {"SaveBtn", "", "", "Save Route|", kDisabled},
    {"AutoChart", "", "", "Auto Load Nearest Chart|", 0},
    {"ShowNearest", "?", "", "Nearest Chart Name|", 0},
    {"GlobalView", "", "", "Preferences|", 0},
    {"TimeBtn", "", "", "Timing Functions|", 0},
    {"FixBtn", "Fix", "", "Manual Fix !|", 0},
    {"SaveRemark", "!", "", "Save Remarks (CRTL+Ins)|", kHidden},
    {"IncTide", "T", "", "Step Tide forward 1 hour|", 0},
    {"Trip", "Trip", "", "Trip Distance (Double Click to Reset)|", 0},
    {"MeasureMode", "", "", "Measure On|", 0},
    {"ExMeasure", "", "", "Totalise distance and reset measure point|", kDisabled},
    {"SendWPS", "", "", "Send Route Waypoints to GPS|", 0},
    {"NMEAServerOnOff", "", "", "Open NMEA interface|", 0},
    {"TxtLogOnOff", "", "", "Press for Text Logs Off|", 0},
    {"PlayAISlog", "", "", "Playback an AIS Log|", 0},
    {"HelpIndexBtn", "", "", "Help Contents|", 0},
};

// Pictures for the toolbar commands that show no caption (any picture will do; these come
// with every Qt style, so the toolbar needs no image files).
const std::pair<const char*, QStyle::StandardPixmap> kToolbarIcons[] = {
    {"OpenBtn", QStyle::SP_DialogOpenButton},   {"OpenPF", QStyle::SP_DirOpenIcon},
    {"SaveBtn", QStyle::SP_DialogSaveButton},   {"AutoChart", QStyle::SP_BrowserReload},
    {"GlobalView", QStyle::SP_FileDialogDetailedView}, {"TimeBtn", QStyle::SP_MediaSeekForward},
    {"MeasureMode", QStyle::SP_ArrowRight},     {"ExMeasure", QStyle::SP_ArrowForward},
    {"SendWPS", QStyle::SP_ArrowUp},            {"NMEAServerOnOff", QStyle::SP_DriveNetIcon},
    {"PlayAISlog", QStyle::SP_MediaPlay},       {"HelpIndexBtn", QStyle::SP_DialogHelpButton},
};

// The navigation panel, top to bottom. Labels no area makes are made here.
struct TPanelLabel {
    const char* Name;
    const char* Caption;
};
// Listed in top-to-bottom order. A null caption means the widget must come from an area; if no
// area made it, the row is skipped.
const TPanelLabel kNavPanel[] = {
    {"Label2", " Waypoint"}, {"WPName", nullptr},   {"RngToWp", nullptr},     {"BearingToWP", nullptr},
    {"SpeedMG", nullptr},    {"TimeToWP", nullptr}, {"Label4", "Course / Speed"}, {"CourseOG", nullptr},
    {"SpeedOG", nullptr},    {"XTerror", nullptr},  {"Label3", "8-6-4-2-0-2-4-6-8"}, {"Label5", "XTE "},
    {"XTEScale", "-"},       {"GPSIndicator", nullptr}, {"ResetXTEBtn", nullptr}, {"Data_Panel", nullptr},
};

// The caption is always set. The hint and the shortcut are set only when they are not empty.
void ApplyEntry(QAction* a, const TMenuEntry& e) {
    a->setText(ToQt(e.Caption));
    if (*e.Hint) SetHint(a, e.Hint);
    if (*e.Shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(e.Shortcut)));
}

// A toolbar control that an area made as a widget.
void ApplyEntry(QWidget* w, const TMenuEntry& e) {
    // A widget keeps its own text when the caption is empty, and only buttons and labels take a
    // caption.
    if (*e.Hint) SetHint(w, e.Hint);
    if (!*e.Caption) return;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(ToQt(e.Caption));
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ToQt(e.Caption));
}

// A name that names nothing is a fault in the program, not a state to pass over: a command
// that enables or reads a control it cannot find would go on silently doing nothing.
void NoSuchName(const char* what, const QString& name) {
#ifndef NDEBUG
    // In debug builds a missing name stops the program at once. Release builds only log a warning,
    // and the caller still gets null.
    qFatal("The main window has no %s named \"%s\"", what, qPrintable(name));
#else
    qWarning("The main window has no %s named \"%s\"", what, qPrintable(name));
#endif
}

}  // namespace

// Actions are searched first, so when an action and a widget share a name the action wins. Any
// other QObject is the last resort. A missing name returns null without a report.
QObject* TMainForm::FindControl(const QString& name) const {
    if (auto* a = findChild<QAction*>(name)) return a;
    if (auto* w = findChild<QWidget*>(name)) return w;
    return findChild<QObject*>(name);
}

// For names that must exist: a missing name is reported through NoSuchName, and null is still
// returned in release builds.
QObject* TMainForm::Control(const QString& name) const {
    QObject* c = FindControl(name);
    if (!c) NoSuchName("control", name);
    return c;
}

QAction* TMainForm::Item(const QString& name) const {
    // Searches actions only, so a widget with the same name does not count.
    auto* a = findChild<QAction*>(name);
    if (!a) NoSuchName("menu item or command", name);
    return a;
}

void TMainForm::BuildMenuBar() {
    setWindowTitle(ToQt("Tarnwick AIS - Zizuru Version"));

    // The window's own commands; the menus below give them their captions.
    const std::tuple<QAction**, const char*, void (TMainForm::*)()> own[] = {
        {&FileNewItem, "FileNewItem", &TMainForm::FileNewItemClick},
        {&FileCloseItem, "FileCloseItem", &TMainForm::FileCloseItemClick},
        {&Print1, "Print1", &TMainForm::Print1Click},
        {&PrinterSetUp1, "PrinterSetUp1", &TMainForm::PrinterSetUp1Click},
        {&FileExitItem, "FileExitItem", &TMainForm::FileExitItemClick},
        {&ShowToolbar1, "ShowToolbar1", nullptr},
        {&NavigationData1, "NavigationData1", nullptr},
        {&SurveyTrack1, "SurveyTrack1", &TMainForm::SurveyTrack1Click},
        {&WindowCascadeItem, "WindowCascadeItem", &TMainForm::WindowCascadeItemClick},
        {&WindowTileItem, "WindowTileItem", &TMainForm::WindowTileItemClick},
        {&TileHoriz1, "TileHoriz1", &TMainForm::TileHoriz1Click},
        {&InsetView, "InsetView", &TMainForm::InsetViewClick},
        {&WindowMinimizeItem, "WindowMinimizeItem", &TMainForm::WindowMinimizeItemClick},
        {&WindowArrangeItem, "WindowArrangeItem", &TMainForm::WindowArrangeItemClick},
        {&WindowCloseAllItem, "WindowCloseAllItem", &TMainForm::WindowCloseAllItemClick},
        {&Next1, "Next1", &TMainForm::Next1Click},
        {&Previous1, "Previous1", &TMainForm::Previous1Click},
    };
    // Each action is made and its handler connected. The null handlers belong to check items,
    // which BindCheckItem connects further down.
    for (const auto& [member, name, handler] : own) {
        *member = NewAction(this, name);
        if (handler) OnTriggered(*member, this, handler);
    }

    // Menus: an area's own action is used when it made one; the rest are made here with
    // their start states (the areas set those of their own actions).
    for (const TMenuDef& def : kMenus) {
        QMenu* menu = menuBar()->addMenu(ToQt(def.Caption));
        menu->setObjectName(def.Name);
        // The menu takes def.Name and its menu action takes def.Name plus "Menu", for example
        // Edit1 and Edit1Menu.
        menu->menuAction()->setObjectName(QString(def.Name) + "Menu");
        SetHint(menu->menuAction(), def.Hint);
        QMenu* target = menu;
        for (const TMenuEntry& e : def.Entries) {
            // kEndSubmenu only points the following entries back at the top menu. Submenus are one
            // level deep, since a submenu is always added to menu, not to target.
            if (e.Flags & kEndSubmenu) {
                target = menu;
                continue;
            }
            if (e.Flags & kSubmenu) {
                target = menu->addMenu(ToQt(e.Caption));
                target->setObjectName(e.Name);
                // Both the submenu and its menu action carry the entry's name. SetLineType1 is
                // kept so that UpdateMenuItems can grey out the whole submenu.
                target->menuAction()->setObjectName(e.Name);
                if (QString(e.Name) == "SetLineType1") SetLineType1 = target;
                continue;
            }
            // An action an area made under this name is reused, so its handler and its check
            // binding stay in place.
            auto* a = findChild<QAction*>(e.Name);
            if (!a) {
                a = NewAction(this, e.Name);
                if (e.Flags & kDisabled) a->setEnabled(false);
            }
            ApplyEntry(a, e);
            target->addAction(a);
        }
        // UpdateMenuItems returns early until Edit1 is set here, so enabling passes during
        // construction do nothing.
        if (QString(def.Name) == "Edit1") Edit1 = menu;
        if (QString(def.Name) == "Window1") Window1 = menu;
    }
    // The enabling is recomputed each time the Edit menu opens, so its items reflect the current
    // state.
    connect(Edit1, &QMenu::aboutToShow, this, [this] { UpdateMenuItems(); });
    // The window system appends the open views to the Window menu.
    connect(Window1, &QMenu::aboutToShow, this, [this] {
        // Each opening first removes the entries the previous opening added, which are tagged
        // "viewEntry". deleteLater keeps a removed action alive until control returns to the event
        // loop.
        for (QAction* a : Window1->actions())
            if (a->property("viewEntry").toBool()) Window1->removeAction(a), a->deleteLater();
        const auto list = MdiArea->subWindowList(QMdiArea::CreationOrder);
        for (int i = 0; i < list.size(); ++i) {
            QMdiSubWindow* w = list[i];
            // The views are numbered from 1 in creation order, and the active view's entry is
            // checked. For example, two views give "&1 ..." and "&2 ...".
            auto* a = Window1->addAction(QString("&%1 %2").arg(i + 1).arg(w->windowTitle()));
            a->setProperty("viewEntry", true);
            a->setCheckable(true);
            a->setChecked(w == MdiArea->activeSubWindow());
            // The QPointer becomes null if the view closes before the entry is clicked; the click
            // then does nothing.
            OnTriggered(a, this, [this, w = QPointer<QMdiSubWindow>(w)] {
                if (w) MdiArea->setActiveSubWindow(w);
            });
        }
    });

    // Bound after the menu loop, which is where ShowNMEA is made when no area made it.
    BindCheckItem(ShowToolbar1, &Settings.ShowToolbar1, this, [this] { ShowToolbar1Click(); });
    BindCheckItem(NavigationData1, &Settings.NavigationData1, this, [this] { NavigationData1Click(); });
    BindCheckItem(ShowNMEA, &Settings.ShowNMEA, this, [this] { ShowNMEAClick(); });

    // Toolbar.
    SpeedPanel = addToolBar(ToQt("SpeedPanel"));
    SpeedPanel->setObjectName("SpeedPanel");
    SpeedPanel->setFixedHeight(30);
    SpeedPanel->setMovable(false);
    // An area's widget is moved into the toolbar with the table's hint and caption. Otherwise an
    // existing action is reused or a new one is made, and only a new one takes kDisabled or
    // kHidden.
    for (const TMenuEntry& e : kToolbar) {
        QObject* existing = FindControl(e.Name);
        if (auto* w = qobject_cast<QWidget*>(existing)) {
            ApplyEntry(w, e);
            SpeedPanel->addWidget(w);
            continue;
        }
        auto* a = qobject_cast<QAction*>(existing);
        bool made = a == nullptr;
        if (made) a = NewAction(this, e.Name);
        ApplyEntry(a, e);
        SpeedPanel->addAction(a);
        if (made) {
            if (e.Flags & kDisabled) a->setEnabled(false);
            if (e.Flags & kHidden) a->setVisible(false);
        }
    }

    // A standard picture is given only to an item with neither an icon nor text. Control reports
    // any name in the icon table that has no control.
    for (const auto& [name, pixmap] : kToolbarIcons) {
        QObject* c = Control(name);
        if (auto* a = qobject_cast<QAction*>(c); a && a->icon().isNull() && a->text().isEmpty())
            a->setIcon(style()->standardIcon(pixmap));
        else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->icon().isNull() && b->text().isEmpty())
            b->setIcon(style()->standardIcon(pixmap));
    }

    // Navigation panel on the right, status panel at the bottom, the views in between.
    NavPanel = new QWidget(this);
    NavPanel->setObjectName("NavPanel");
    // 135 is the starting width. It may grow below to fit the waypoint box.
    NavPanel->setFixedWidth(135);
    auto* navLayout = new QVBoxLayout(NavPanel);
    navLayout->setContentsMargins(2, 2, 2, 2);
    for (const TPanelLabel& p : kNavPanel) {
        QWidget* w = findChild<QWidget*>(p.Name);
        if (!w && p.Caption) {
            auto* label = new QLabel(ToQt(p.Caption), NavPanel);
            label->setObjectName(p.Name);
            w = label;
        }
        // Rows with no widget and no caption are skipped, so a panel widget no area made simply
        // does not appear.
        if (w) navLayout->addWidget(w);
    }
    navLayout->addStretch(1);
    // 135 pixels wide, or as wide as the waypoint box needs to show a whole name field.
    if (WPName) {
        constexpr int kShownNameLength = 24;  // the characters of a route waypoint's name the box shows
        WPName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        WPName->setMinimumContentsLength(kShownNameLength);
        const QMargins margins = navLayout->contentsMargins();
        // For example, a box size hint of 160 gives a panel width of 160 + 2 + 2 = 164, while a
        // hint of 100 keeps the width at 135.
        NavPanel->setFixedWidth(std::max(135, WPName->sizeHint().width() + margins.left() + margins.right()));
    }
    auto* centre = new QWidget(this);
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    // The current central widget is taken out without being deleted, so MdiArea can be moved into
    // the row beside the navigation panel.
    takeCentralWidget();
    MdiArea->setParent(centre);
    centreLayout->addWidget(MdiArea, 1);
    centreLayout->addWidget(NavPanel);
    setCentralWidget(centre);

    statusBar()->setObjectName("Panel1");
    statusBar()->setFixedHeight(26);
    QFont bold = StatusLine->font();
    bold.setBold(true);
    StatusLine->setFont(bold);
    // PosnPanel and TimePanel are reused when an area made them, and made here otherwise.
    PosnPanel = findChild<QLabel*>("PosnPanel");
    if (!PosnPanel) {
        PosnPanel = new QLabel(this);
        PosnPanel->setObjectName("PosnPanel");
    }
    PosnPanel->setFixedWidth(192);
    // This form's eventFilter turns clicks on the position panel into PosnPanelClick and
    // PosnPanelDblClick.
    PosnPanel->installEventFilter(this);
    statusBar()->addPermanentWidget(PosnPanel);
    TimePanel = findChild<QLabel*>("TimePanel");
    if (!TimePanel) {
        TimePanel = new QLabel(this);
        TimePanel->setObjectName("TimePanel");
    }
    TimePanel->setFixedWidth(94);
    statusBar()->addPermanentWidget(TimePanel);

    // Menu enabling follows whichever form becomes active: a window, or a view inside this one.
    ActiveFormHook = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { UpdateMenuItems(); });
    // Switching between views inside the window also recomputes the enabling, because several
    // items depend on which view is active.
    ActiveViewHook = connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateMenuItems(); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers a release before the double-click event, so the first click of a double-click
    // also runs PosnPanelClick.
    if (watched == PosnPanel) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            PosnPanelDblClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            PosnPanelClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Lists the sub-windows in creation order and keeps only those whose widget is a TMDIChild; other
// sub-windows are not counted.
QList<TMDIChild*> TMainForm::Views() const {
    QList<TMDIChild*> views;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* v = qobject_cast<TMDIChild*>(w->widget())) views << v;
    return views;
}

TMDIChild* TMainForm::LeastRecentlyActivatedView() const {
    // The activation history starts with the least recently activated window, so the first view
    // found is the one returned.
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (auto* v = qobject_cast<TMDIChild*>(w->widget())) return v;
    return nullptr;
}

// Builds the whole view list on each call.
int TMainForm::ViewCount() const { return static_cast<int>(Views().size()); }

void TMainForm::RegisterView(QMdiSubWindow* window) {
    // Closing now destroys the sub-window, and the destroyed hook below depends on that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A view's zoom is state the enabling reads (chart editing needs a zoom of 1 or more):
    // the enabling runs again after each of the view's own zoom commands, buttons and keys.
    if (auto* view = qobject_cast<TMDIChild*>(window->widget())) {
        // Each zoom button and zoom action reruns the enabling, so the chart editing items follow
        // the view's scale.
        for (QToolButton* b : {view->ZoomIn, view->ZoomOut, view->Zoom1_1, view->CentreButton1})
            connect(b, &QToolButton::clicked, this, [this] { UpdateMenuItems(); });
        for (QAction* a : {view->ZoomIn2x, view->ZoomOut2x, view->ZoomFullChart, view->ReCentre1})
            OnTriggered(a, this, &TMainForm::UpdateMenuItems);
    }
    connect(window, &QObject::destroyed, this, [this] {
        // The list still holds the window while it is being destroyed: look once it is gone.
        QTimer::singleShot(0, this, [this] {
            if (ViewCount() == 0) LastViewClosed();
        });
    });
}

// What the program forgets when its last view has gone. This runs once, then, and not on
// every enabling pass without a view: at start-up and during a chart load there is no view
// yet, and clearing then would lose the chart name the configuration just gave.
void TMainForm::LastViewClosed() {
    // The chart counts and the chart name are cleared, and LayerFlags is reset to ten '*'. Layers1
    // compares LayerFlags against ten '-'.
    Store.ChartPointCount = 0;
    Store.ChartCfgInt = 0;
    Store.WPDBCount = 0;
    Store.LayerFlags = "**********";
    Store.ChartName.clear();
    ClearNavReadouts();
    UpdateMenuItems();
}

void TMainForm::UpdateMenuItems() {
    if (!Edit1) return;  // the controls are still being made
    const int views = ViewCount();
    const bool any = views > 0;

    // The check marks are re-read before the enabling, so they match state that the handlers
    // changed.
    ShowCheckStates(this);
    SetTextLogging(Store.TextLogOn);  // the button and its hint
    DataTrend->Data_Plot->setEnabled(any);
    FileCloseItem->setEnabled(any);
    FileNewItem->setEnabled(any);
    Print1->setEnabled(any);
    // A log can be saved only once the track holds fixes. A route can be saved only while a route
    // is loaded.
    SaveLogAs1->setEnabled(any && Store.FixCount > 0);
    SaveRouteAs1->setEnabled(any && Store.RouteCount > 0);
    for (QAction* a : {WindowCascadeItem, WindowTileItem, TileHoriz1, WindowArrangeItem, WindowMinimizeItem,
                       WindowCloseAllItem})
        a->setEnabled(any);
    // The manual fix commands are off in DR mode.
    FixBtn->setEnabled(any && !Store.DRMode);
    AutoFix1->setEnabled(any && !Store.DRMode);
    ResetXTEBtn->setEnabled(any);
    MeasureMode->setEnabled(any);
    Tides->IncTide->setEnabled(any && Store.TideCount > 0);
    Chart1->setEnabled(any && Store.ChartPointCount > 0);
    Tides->Tides2->setEnabled(any && Store.TideCount > 0);
    All1->setEnabled(any);
    Log1->setEnabled(any && Store.FixCount > 0);
    const bool routeOn = any && Store.RouteCount > 0;
    Route1->setEnabled(routeOn);
    // While an upload is still being written the send commands stay off.
    const bool sendFree = !UploadInProgress();
    // The route send commands need a route. The chart send command needs chart waypoints instead.
    // All three need an open NMEA link and no upload still running.
    Uploads->SendWPS->setEnabled(sendFree && routeOn && Store.NmeaOpen);
    Uploads->SendWaypoints1->setEnabled(sendFree && routeOn && Store.NmeaOpen);
    Uploads->SendChartWaypoints1->setEnabled(sendFree && Store.WPDBCount > 0 && Store.NmeaOpen);
    Layers1->setEnabled(any && Store.ChartPointCount > 0 && Store.LayerFlags != "----------");
    for (QAction* a : {Tides->Tides1, Logs1, Routes1}) a->setEnabled(any);
    SurveyTrack1->setEnabled(any && Store.TextLogName != "NoFile");
    DRMode1->setEnabled(any && Store.RouteCount > 0);
    // "Two views" reads as "two or more": purging the layers can leave a third one open.
    InsetView->setEnabled(views >= 2);
    LocateAntenna->setEnabled(views == 1 && Store.FixCount == 0 && !Store.DRMode && !Store.NmeaOpen);
    // This is where FixTimer starts and stops. It runs while NMEA is open, or in DR mode with a
    // route.
    FixTimer->SetEnabled((Store.RouteCount > 0 && Store.DRMode) || Store.NmeaOpen);
    AutoChart->setEnabled(any && Store.PortfolioCount > 0);
    // For example, with FixCount 0, 120 chart points and edit mode on, a ViewScale of 0.5 gives
    // false, and zooming to 1 gives true.
    const bool editable = Store.FixCount == 0 && Store.ChartPointCount > 0 && Store.ChartEditMode &&
                          Store.ViewScale >= 1.0;
    for (QAction* a : {AddChartPoint1, SetLineType1->menuAction(), EditPoint1, DeletePoint1})
        a->setEnabled(views == 1 && editable);
    // A greyed submenu does not stop the shortcuts of its items: each pen item follows it.
    PenUp1->setEnabled(views == 1 && editable);
    for (QAction* a : LineTypeItems()) a->setEnabled(views == 1 && editable);
    SnaptoChart1->setEnabled(any && editable);
    ChartSaveAsItem->setEnabled(views == 1 && Store.FixCount == 0 && Store.ChartPointCount > 0 && Store.ChartEditMode);
    for (QAction* a : {EditChartWaypoint1, DeleteChartWaypoint1, WaypointSnapMode1})
        a->setEnabled(any && Store.WPDBCount > 0);
    AddChartWaypoint1->setEnabled(any && Store.ChartPointCount > 0);
    Edit1->menuAction()->setEnabled(any);
    // Starting a new chart needs edit mode and an empty chart store, but no view.
    StartNew->setEnabled(Store.ChartPointCount == 0 && Store.ChartEditMode);
    for (QAction* a : {AvailableCharts, NearestChart1, ShowNearest, LoadNearestChart1}) a->setEnabled(any);
    DOSWPTformat->setEnabled(Store.ChartEditMode);
    AutoMakeGrid1->setEnabled(Store.ChartEditMode);
    Config1->setEnabled(any);
}

void TMainForm::RefreshViews() {
    for (TMDIChild* view : Views()) {
        // Each view's cursor is moved to the present position before it is redrawn.
        view->Picture.CursorLat = Store.PresentLat;
        view->Picture.CursorLong = Store.PresentLong;
        // Only the first view takes a pending zoom reset; the others are re-centred.
        if (Store.ZoomResetPending)
            view->Zoom1_1Click();
        else
            view->CentreButton1Click();
        // Cleared inside the loop. With no views the flag stays set, and the next refresh that has
        // a view takes it.
        Store.ZoomResetPending = false;
    }
}

void TMainForm::FileNewItemClick() {
    int views = ViewCount();
    if (views >= 2) {
        ShowMessage(TMsgKind::Warning, "Two views maximum - close one first...");
        return;
    }
    // The new view is named after the chart with a number. For example, with one view open and
    // chart "Bay", the new view is "Bay.2".
    CreateChartView(Store.ChartName + "." + std::to_string(views + 1));
    WindowCascadeItemClick();
}

void TMainForm::FileCloseItemClick() {
    // With no active view nothing is closed, and only the chart point count is cleared.
    if (QMdiSubWindow* w = MdiArea->activeSubWindow())
        w->close();  // the view's own rules decide: the AIS view refuses
    else
        Store.ChartPointCount = 0;
}

void TMainForm::WindowCloseAllItemClick() {
    if (!Confirm("This will delete all the displayed views! - Are you sure?")) return;
    // Everything is purged first, and then every view is closed.
    All1Click();
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder)) w->close();
}

void TMainForm::WindowCascadeItemClick() { MdiArea->cascadeSubWindows(); }

namespace {
void Tile(QMdiArea* area, bool sideBySide) {
    // Minimised views are left out of the tiling, and the function returns if none remains.
    const auto list = area->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : list)
        if (!w->isMinimized()) shown << w;
    if (shown.isEmpty()) return;
    const QRect r = area->viewport()->rect();
    const int n = static_cast<int>(shown.size());
    // Each view runs to where the next begins, so the last one reaches the far edge.
    const auto edge = [n](int length, int i) { return i * length / n; };
    // For example, a width of 1000 across 3 views gives edges 0, 333, 666 and 1000, so the widths
    // are 333, 333 and 334.
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = shown[i];
        // Restored first, so a maximised window can take the new geometry.
        w->showNormal();
        if (sideBySide)
            w->setGeometry(r.x() + edge(r.width(), i), r.y(), edge(r.width(), i + 1) - edge(r.width(), i), r.height());
        else
            w->setGeometry(r.x(), r.y() + edge(r.height(), i), r.width(), edge(r.height(), i + 1) - edge(r.height(), i));
    }
}
}  // namespace

void TMainForm::WindowTileItemClick() { Tile(MdiArea, true); }

void TMainForm::TileHoriz1Click() { Tile(MdiArea, false); }

void TMainForm::InsetViewClick() {
    const auto list = MdiArea->subWindowList(QMdiArea::CreationOrder);
    if (list.isEmpty()) return;
    list.first()->showNormal();
    // Only the first view in creation order is reduced, to 300 by 225 pixels.
    list.first()->resize(300, 225);
}

void TMainForm::WindowMinimizeItemClick() {
    const auto list = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // The views are minimised in reverse creation order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::WindowArrangeItemClick() {
    // Minimised views line up along the bottom of the client area.
    const QRect r = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized()) continue;
        // For example, minimised views 160 pixels wide are placed at x = 0, 160 and 320, each
        // resting on the bottom edge.
        w->move(x, r.height() - w->height());
        x += w->width();
    }
}

void TMainForm::Next1Click() { MdiArea->activateNextSubWindow(); }

void TMainForm::Previous1Click() { MdiArea->activatePreviousSubWindow(); }

void TMainForm::Print1Click() {
    QMdiSubWindow* w = MdiArea->activeSubWindow();
    if (!w || !w->widget()) return;
    // Printing what the user cancelled would waste paper and surprise: print only on OK.
    if (!Printing().ShowPrintDialog()) return;
    // The active view is grabbed as an image and printed, but only after the print dialog was
    // accepted.
    Printing().PrintImage(w->widget()->grab().toImage());
}

void TMainForm::PrinterSetUp1Click() { Printing().ShowPrinterSetup(); }

void TMainForm::ShowToolbar1Click() {
    Settings.ShowToolbar1 = !Settings.ShowToolbar1;
    // The setting is flipped first, and the toolbar's visibility follows it.
    SpeedPanel->setVisible(Settings.ShowToolbar1);
}

void TMainForm::NavigationData1Click() {
    Settings.NavigationData1 = !Settings.NavigationData1;
    NavPanel->setVisible(Settings.NavigationData1);
    // The views' area takes or gives up the panel's strip now, not at the next layout pass,
    // so that the tiling spreads the views over the area as it has become.
    centralWidget()->layout()->activate();
    // The views are re-tiled side by side to fill the space the panel gave up or took.
    WindowTileItemClick();
}

void TMainForm::PosnPanelClick() {
    // Ignored while the grid readout is active.
    if (Store.GridReadout) return;
    // The longitude is shown with its sign flipped from Store.PresentLong, to match the "(S/W
    // -ve)" note in the same text.
    StatusLine->setText(ToQt(FormatReal(Store.PresentLat, 0, 5) + "\xB0 " + FormatReal(-Store.PresentLong, 0, 5) +
                             "\xB0 (S/W -ve)"));
}

void TMainForm::PosnPanelDblClick() {
    // Toggles the position format, and the views are redrawn so their readouts follow it.
    Store.MinutesDecimal = !Store.MinutesDecimal;
    RefreshViews();
}

void TMainForm::FileExitItemClick() { close(); }

void TMainForm::ShowNMEAClick() {
    Settings.ShowNMEA = !Settings.ShowNMEA;
    // Turning raw NMEA off also clears any sentence already on the status line.
    if (!Settings.ShowNMEA) StatusLine->clear();
}

void TMainForm::SurveyTrack1Click() {
    for (TMDIChild* v : Views()) {
        // Every view stops drawing the survey log and is re-centred on the present position. The
        // enabling is recomputed after the loop.
        v->Picture.SurveyLogOn = false;
        v->Picture.CursorLat = Store.PresentLat;
        v->Picture.CursorLong = Store.PresentLong;
        v->CentreButton1Click();
    }
    UpdateMenuItems();
}

void TMainForm::ShowStatusText(const std::string& text) { StatusLine->setText(ToQt(text)); }

void TMainForm::ShowPosnText(const std::string& text) { PosnPanel->setText(ToQt(text)); }
