/*
 * Creates the tidal atlas commands as children of the window and handles them: opening an atlas
 * file, removing the atlas and stepping its hour. Each handler ends by asking the host to redraw
 * the views and to update either the commands or the status text.
 */
#include "tides_area.h"

#include "action_wiring.h"
#include "form_controls.h"
#include "nav/tides.h"
#include "state/store.h"

TTidesArea::TTidesArea(QWidget* window, ITidesHost& host) : QObject(window), host_(host) {
    Tides1 = NewAction(window, "Tides1");
    Tides2 = NewAction(window, "Tides2");
    IncTide = new QToolButton(window);
    IncTide->setObjectName("IncTide");
    TideStep1 = NewAction(window, "TideStep1");

    OpenTideDlg.DialogName = "OpenTideDlg";
    OpenTideDlg.Title = "Open Tidal Atlas";
    OpenTideDlg.DefaultExt = "pos";
    OpenTideDlg.Filter = "TW Tide files (*.pos)|*.pos|All files (*.*)|*.*";

    OnTriggered(Tides1, this, &TTidesArea::Tides1Click);
    OnTriggered(Tides2, this, &TTidesArea::Tides2Click);
    connect(IncTide, &QToolButton::clicked, this, [this] { IncTideClick(); });
    OnTriggered(TideStep1, this, &TTidesArea::IncTideClick);
}

void TTidesArea::Tides1Click() {
    // The starting folder is reset to the home tides folder at every opening.
    OpenTideDlg.InitialDir = Store.HomeDir + "/tides";
    std::optional<std::string> file = ExecuteFileDialog(OpenTideDlg);
    if (!file) return;
    LoadTidalStreams(*file);
    // The hour is taken from the clock only when the loaded file left the atlas with some entries.
    if (Store.TideCount > 0) TideHourFromClock();
    host_.RefreshViews();
    host_.UpdateMenuItems();
}

void TTidesArea::Tides2Click() {
    if (!Confirm("This will remove the current tidal atlas! - Are you sure?")) return;
    // Setting the count to zero is how the atlas is removed.
    Store.TideCount = 0;
    host_.RefreshViews();
    host_.UpdateMenuItems();
}

void TTidesArea::IncTideClick() {
    const std::string status = TideStep();
    // An empty status means no step was taken, so nothing is redrawn.
    if (status.empty()) return;
    host_.RefreshViews();
    host_.ShowStatusText(status);
}
