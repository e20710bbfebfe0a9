#include "form_controls.h"
#include "main_form.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nav/tides.h"

namespace {

QToolButton* NavigationButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

void TMainForm::CreateNavigationControls() {
    Uploads = new TUploadArea(this, ApdComPort2, *this);
    Tides1 = NewAction(this, "Tides1");
    Tides2 = NewAction(this, "Tides2");
    IncTide = NavigationButton(this, "IncTide");
    TideStep1 = NewAction(this, "TideStep1");

    OpenTideDlg.DialogName = "OpenTideDlg";
    OpenTideDlg.Title = "Open Tidal Atlas";
    OpenTideDlg.DefaultExt = "pos";
    OpenTideDlg.Filter = "TW Tide files (*.pos)|*.pos|All files (*.*)|*.*";

    connect(Tides1, &QAction::triggered, this, [this] { Tides1Click(); });
    connect(Tides2, &QAction::triggered, this, [this] { Tides2Click(); });
    connect(IncTide, &QToolButton::clicked, this, [this] { IncTideClick(); });
    connect(TideStep1, &QAction::triggered, this, [this] { IncTideClick(); });

    // The log template's W code prints the route waypoint list's text.
    if (WPName)
        connect(WPName, &QComboBox::currentTextChanged, this,
                [](const QString& text) { Settings.WPName = FromQt(text); });
}

void TMainForm::Tides1Click() {
    OpenTideDlg.InitialDir = Store.HomeDir + "/tides";
    std::optional<std::string> file = ExecuteFileDialog(OpenTideDlg);
    if (!file) return;
    LoadTidalStreams(*file);
    if (Store.TideCount > 0) TideHourFromClock();
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::Tides2Click() {
    if (!Confirm("This will remove the current tidal atlas! - Are you sure?")) return;
    Store.TideCount = 0;
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::IncTideClick() {
    const std::string status = TideStep();
    if (status.empty()) return;
    RefreshViews();
    StatusLine->setText(ToQt(status));
}
