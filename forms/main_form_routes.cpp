/*
 * Holds the route and waypoint commands. A route file fills the store and the waypoint list, whose
 * 0-based entries map to the store's 1-based waypoints, and choosing or stepping the active
 * waypoint keeps the two in step. With a view window open, a new route or a newly chosen waypoint
 * starts the leg again. Clearing the route also ends dead reckoning. Saving always writes the .rte
 * layout, and the waypoint database is written in the standard layout, plus the DOS one while that
 * setting is on.
 */
#include "action_wiring.h"
#include "base/file_names.h"
#include "base/files.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_text.h"
#include "waypoints/routes.h"
#include "state/settings.h"
#include "base/short_field.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"


// Makes the waypoint list, the Reset XTE button and the route actions. Saving starts disabled
// until a route with at least one waypoint is opened.
void TMainForm::CreateRouteControls() {
    WPName = new QComboBox(this);
    WPName->setObjectName("WPName");
    WPName->setMaxVisibleItems(10);
    SetHint(WPName, "Selected Waypoint|");
    // activated fires only when the user picks an entry, so the setCurrentIndex calls in
    // Routes1Click and SelectWaypoint1Click do not run WPNameChange.
    connect(WPName, &QComboBox::activated, this, [this] { WPNameChange(); });

    ResetXTEBtn = new QPushButton(ToQt("Reset"), this);
    ResetXTEBtn->setObjectName("ResetXTEBtn");
    SetHint(ResetXTEBtn, "Reset XTE|");
    ResetXTEBtn->setEnabled(false);
    // The button and the ResetXTE1 action both ask for confirmation before restarting the leg.
    connect(ResetXTEBtn, &QPushButton::clicked, this, [this] { XTerrorDblClick(); });

    SaveBtn = NewAction(this, "SaveBtn");
    SaveBtn->setEnabled(false);
    Routes1 = NewAction(this, "Routes1");
    SaveRouteAs1 = NewAction(this, "SaveRouteAs1");
    Route1 = NewAction(this, "Route1");
    SelectWaypoint1 = NewAction(this, "SelectWaypoint1");
    ResetXTE1 = NewAction(this, "ResetXTE1");
    DOSWPTformat = NewAction(this, "DOSWPTformat");
    DOSWPTformat->setEnabled(false);
    BindCheckItem(DOSWPTformat, &Settings.DOSWPTformat, this, [this] { DOSWPTformatClick(); });
    OnTriggered(Routes1, this, &TMainForm::Routes1Click);
    OnTriggered(SaveRouteAs1, this, &TMainForm::SaveRouteAs1Click);
    OnTriggered(SaveBtn, this, &TMainForm::SaveRouteAs1Click);
    OnTriggered(Route1, this, &TMainForm::Route1Click);
    OnTriggered(SelectWaypoint1, this, &TMainForm::SelectWaypoint1Click);
    OnTriggered(ResetXTE1, this, &TMainForm::XTerrorDblClick);

    OpenRteDialog.DialogName = "OpenRteDialog";
    OpenRteDialog.Title = "Open a route file";
    OpenRteDialog.DefaultExt = "rte";
    // The filter is made of description|pattern pairs, giving two choices: .rte and .prn.
    OpenRteDialog.Filter = "Route Files (*.rte)|*.rte|Twik DOS Route Files (*.prn)|*.prn";
    SaveRouteDlg.DialogName = "SaveRouteDlg";
    SaveRouteDlg.Save = true;
    SaveRouteDlg.Title = "Save route as...";
    SaveRouteDlg.DefaultExt = "rte";
    SaveRouteDlg.Filter = "Route Files (*.rte)|*.rte";
}

void TMainForm::ReadRouteFile(const std::string& fileName) {
    ::ReadRouteFile(fileName);
    // The list mirrors the route: the old route's names go with it, also when the file
    // does not open.
    WPName->clear();
    // With three waypoints, entries 0 to 2 show RouteWPName[1] to RouteWPName[3], each cut to 24
    // characters.
    for (int i = 1; i <= Store.RouteCount; ++i) WPName->addItem(ToQt(Store.RouteWPName[i].str().substr(0, 24)));
}

void TMainForm::Routes1Click() {
    // The dialog always opens in the routes folder under the current folder.
    OpenRteDialog.InitialDir = WithSlash(CurrentFolder()) + "routes";
    auto chosen = ExecuteFileDialog(OpenRteDialog);
    if (!chosen) return;
    OpenRteDialog.FileName = *chosen;
    ReadRouteFile(*chosen);
    // Waypoint 1 is list entry 0, so both start at the route's first point.
    Store.ActiveWP = 1;
    WPName->setCurrentIndex(0);
    // Saving is offered only when the file gave at least one waypoint.
    SaveBtn->setEnabled(Store.RouteCount > 0);
    SaveRouteAs1->setEnabled(Store.RouteCount > 0);
    SaveRouteDlg.FileName = BaseNameOf(*chosen);
    Store.RouteName = BaseNameOf(*chosen);
    // The leg restart and the redraw need an open view window; UpdateMenuItems runs either way.
    if (!MdiArea->subWindowList().isEmpty()) {
        StartLegHere();
        RefreshViews();
    }
    UpdateMenuItems();
}

void TMainForm::SaveRouteAs1Click() {
    auto chosen = ExecuteFileDialog(SaveRouteDlg);
    if (!chosen) return;
    SaveRouteDlg.FileName = *chosen;
    // The route name takes the new base name before the write, and it keeps that name if the write
    // fails.
    Store.RouteName = BaseNameOf(*chosen);
    // Always the .rte layout, whatever extension was typed.
    if (!WriteRouteFile(*chosen)) ShowMessage(TMsgKind::Error, "Error writing route file!");
}

void TMainForm::Route1Click() {
    if (!Confirm("This will remove the current route! - Are you sure?")) return;
    // The count drops to 0 with no active waypoint, and the list is emptied so no old names
    // remain.
    Store.RouteCount = 0;
    Store.ActiveWP = 0;
    WPName->clear();
    RefreshViews();
    UpdateMenuItems();
    SaveBtn->setEnabled(false);
    SaveRouteAs1->setEnabled(false);
    Store.RouteName.clear();
    // Dead reckoning follows the route, so it ends with it.
    Store.DRMode = false;
    ShowCheckState(DRMode1);
    DRMode1->setEnabled(false);
    StatusLine->clear();
}

void TMainForm::SelectWaypoint1Click() {
    // Steps to the next waypoint and wraps round: with three waypoints, 2 goes to 3 and 3 goes
    // back to 1.
    Store.ActiveWP = Store.ActiveWP < Store.RouteCount ? Store.ActiveWP + 1 : 1;
    WPName->setCurrentIndex(Store.ActiveWP - 1);
}

void TMainForm::WPNameChange() {
    // List entry 0 is waypoint 1.
    Store.ActiveWP = WPName->currentIndex() + 1;
    if (!MdiArea->subWindowList().isEmpty()) {
        StartLegHere();
        // Range and bearing show again with the next fix.
        RngToWp->clear();
        BearingToWP->clear();
    }
    std::string name = ShortField(FromQt(WPName->currentText()), 1, 24);
    // A name longer than 12 characters becomes the hint itself, so a 15-character name shows as
    // its own hint; shorter names keep the general hint.
    SetHint(WPName, name.size() > 12 ? name + "|" : std::string("Selected Waypoint|"));
}

void TMainForm::XTerrorDblClick() {
    if (!Confirm("Reset XTE - Are you sure?")) return;
    StartLegHere();
}

// Both file names come from SaveDialog1's file name. The standard layout is always written, and
// the DOS layout only while the setting is on.
void TMainForm::SaveWaypointDatabase() {
    SaveWaypointDatabaseFile(WaypointDatabaseFileName(SaveDialog1.FileName(), TWaypointLayout::Standard),
                             TWaypointLayout::Standard);
    if (Settings.DOSWPTformat) SaveWaypointDatabaseDOS();
}

void TMainForm::SaveWaypointDatabaseDOS() {
    SaveWaypointDatabaseFile(WaypointDatabaseFileName(SaveDialog1.FileName(), TWaypointLayout::DOS), TWaypointLayout::DOS);
}

// Flips the flag that SaveWaypointDatabase reads to decide whether to write the DOS copy.
void TMainForm::DOSWPTformatClick() { Settings.DOSWPTformat = !Settings.DOSWPTformat; }
