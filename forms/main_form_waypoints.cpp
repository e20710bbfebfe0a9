// The chart waypoint commands of the Edit menu: add a waypoint at the cursor, edit, show or
// delete the one nearest to it. Each change is saved at once beside the loaded chart.
#include "action_wiring.h"
#include "waypoints/chart_waypoints.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_services.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"
#include "waypoint_edit_dialog.h"

namespace {
const char* const kEditCaption = "Edit Nearest Waypoint";

// What the editor hands back after OK.
TWaypointEditValues ValuesOf(const TWPeditDlg& dlg) {
    TWaypointEditValues values;
    dlg.StoreInto(values);
    return values;
}

void MoveCursorTo(const TLatLong& pos) {
    Store.PresentLat = pos.Lat;
    Store.PresentLong = pos.Long;
}
}  // namespace

void TMainForm::CreateWaypointControls() {
    // Captions and hints come from the menu table.
    const std::pair<QAction**, void (TMainForm::*)()> items[] = {
        {&AddChartWaypoint1, &TMainForm::AddChartWaypoint1Click},
        {&EditChartWaypoint1, &TMainForm::EditChartWaypoint1Click},
        {&WaypointSnapMode1, &TMainForm::WaypointSnapMode1Click},
        {&DeleteChartWaypoint1, &TMainForm::DeleteChartWaypoint1Click},
    };
    const char* names[] = {"AddChartWaypoint1", "EditChartWaypoint1", "WaypointSnapMode1", "DeleteChartWaypoint1"};
    for (std::size_t k = 0; k < std::size(items); ++k) {
        *items[k].first = NewAction(this, names[k]);
        OnTriggered(*items[k].first, this, items[k].second);
    }
}

// Shows the editor modally; true when it closed with OK.
bool TMainForm::ShowWaypointEditor() {
    TWPeditDlg& dlg = *WPeditDlg;
    dlg.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    return ShowModal("TWPeditDlg", &dlg) == mrOk;
}

void TMainForm::SaveChangedWaypoints() {
    SaveDialog1.ChartNamed(OpenChtDialog.FileName());
    SaveWaypointDatabase();
}

void TMainForm::AddChartWaypoint1Click() {
    TWPeditDlg& dlg = *WPeditDlg;
    dlg.Load(NewWaypointValues());
    dlg.setWindowTitle(ToQt("Add New Waypoint"));
    if (ShowWaypointEditor()) {
        const TWaypointEditValues values = ValuesOf(dlg);
        const TLatLong pos = WaypointPositionOf(values);
        AppendChartWaypoint(pos, WaypointNameOf(values));
        MoveCursorTo(pos);
        RefreshViews();
        SaveChangedWaypoints();
    }
    dlg.setWindowTitle(ToQt(kEditCaption));
}

void TMainForm::EditChartWaypoint1Click() {
    if (Store.WPDBCount <= 0) return;
    TWPeditDlg& dlg = *WPeditDlg;
    const int n = NearestChartWaypoint({Store.PresentLat, Store.PresentLong});
    // The cursor goes to the waypoint whatever the outcome; the views follow only on a change.
    MoveCursorTo(Store.WPDB[n]);
    dlg.Load(ChartWaypointValues(n));
    if (!ShowWaypointEditor() || dlg.ReadOnlyDisplay()) return;
    const TWaypointEditValues values = ValuesOf(dlg);
    const TLatLong pos = WaypointPositionOf(values);
    SetChartWaypoint(n, pos, WaypointNameOf(values));
    MoveCursorTo(pos);
    RefreshViews();
    SaveChangedWaypoints();
}

void TMainForm::WaypointSnapMode1Click() {
    TWPeditDlg& dlg = *WPeditDlg;
    dlg.SetReadOnlyDisplay(true);
    dlg.Nwps->setNum(Store.WPDBCount);
    dlg.setWindowTitle(ToQt("Nearest Waypoint"));
    EditChartWaypoint1Click();
    dlg.setWindowTitle(ToQt(kEditCaption));
    dlg.SetReadOnlyDisplay(false);
}

void TMainForm::DeleteChartWaypoint1Click() {
    if (Store.WPDBCount <= 0) return;
    if (!Confirm("Delete the waypoint nearest to the cursor! - Are you sure?")) return;
    RemoveChartWaypoint(NearestChartWaypoint({Store.PresentLat, Store.PresentLong}));
    RefreshViews();
    SaveChangedWaypoints();
}
