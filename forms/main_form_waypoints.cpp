// The chart waypoint commands of the Edit menu: add a waypoint at the cursor, edit, show or
// delete the one nearest to it. Each change is saved at once beside the loaded chart.
#include "waypoints/chart_waypoints.h"
#include "form_controls.h"
#include "geo/lat_long_text.h"
#include "main_form.h"
#include "qt_services.h"
#include "base/short_field.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"
#include "waypoint_edit_dialog.h"

namespace {
const char* const kEditCaption = "Edit Nearest Waypoint";

void SetPositionTexts(TWPeditDlg& dlg, const TLatLong& pos) {
    const TLatLongText texts = FormatLatLong(pos.Lat, pos.Long);
    dlg.Latitude->setText(ToQt(texts.Lat));
    dlg.Longitude->setText(ToQt(texts.Long));
}

TLatLong PositionOf(const TWPeditDlg& dlg) {
    return ParseLatLong(FromQt(dlg.Latitude->text()), FromQt(dlg.Longitude->text()));
}

TWaypointName NameFieldOf(const TWPeditDlg& dlg) {
    return WaypointNameField(FromQt(dlg.WPdesc->text()), FromQt(dlg.WPShape->currentText()),
                             FromQt(dlg.Radius->text()), dlg.Radius->isEnabled());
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
        connect(*items[k].first, &QAction::triggered, this, [this, handler = items[k].second] { (this->*handler)(); });
    }
}

// Shows the editor modally; true when it closed with OK.
bool TMainForm::ShowWaypointEditor() {
    TWPeditDlg& dlg = *WPeditDlg;
    dlg.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    return ShowModal("TWPeditDlg", &dlg) == mrOk;
}

void TMainForm::SaveChangedWaypoints() {
    SaveDialog1.ChartNamed(OpenChtDialog.FileName);
    SaveWaypointDatabase();
}

void TMainForm::AddChartWaypoint1Click() {
    TWPeditDlg& dlg = *WPeditDlg;
    TLatLong at{Store.PresentLat, Store.PresentLong};
    // An event mark's position is the receiver's: the waypoint goes into the chart's datum.
    if (Store.EventSentence && Store.NmeaOpen && Store.FixIntervalMs > 0)
        at = {Store.PresentLat + Store.LatOffset, Store.PresentLong - Store.LongOffset};
    SetPositionTexts(dlg, at);
    dlg.WPdesc->clear();
    dlg.setWindowTitle(ToQt("Add New Waypoint"));
    dlg.Nwps->setNum(Store.WPDBCount);
    if (ShowWaypointEditor()) {
        const TLatLong pos = PositionOf(dlg);
        AppendChartWaypoint(pos, NameFieldOf(dlg));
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
    dlg.Nwps->setNum(Store.WPDBCount);
    SetPositionTexts(dlg, Store.WPDB[n]);
    const std::string name = Store.WPDBName[n].str();
    dlg.WPdesc->setText(ToQt(ShortField(name, 1, 24)));
    dlg.WPShape->setEditText(ToQt(name.size() > 24 ? name.substr(24, 2) : std::string()));
    dlg.Radius->setText(ToQt(name.size() > 26 ? name.substr(26, 2) : std::string()));
    if (!ShowWaypointEditor() || dlg.ReadOnlyDisplay()) return;
    const TLatLong pos = PositionOf(dlg);
    SetChartWaypoint(n, pos, NameFieldOf(dlg));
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
