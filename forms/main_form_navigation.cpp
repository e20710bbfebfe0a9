#include <chrono>

#include "action_wiring.h"
#include "form_controls.h"
#include "main_form.h"
#include "base/numbers.h"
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

double MonotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The serial port as the uploads see it: open only while the NMEA interface is.
class TPortForUpload : public IUploadPort {
public:
    explicit TPortForUpload(TApdComPort* port) : port_(port) {}
    bool IsOpen() override { return Store.NmeaOpen && port_ && port_->Open() && port_->DeviceOpen(); }
    int OutBuffFree() override { return port_->OutBuffFree(); }
    void PutString(const std::string& text) override { port_->PutString(text); }

private:
    TApdComPort* port_;
};

}  // namespace

void TMainForm::CreateNavigationControls() {
    SendWPS = NavigationButton(this, "SendWPS");
    SendWaypoints1 = NewAction(this, "SendWaypoints1");
    SendWaypoints1->setEnabled(false);
    SendChartWaypoints1 = NewAction(this, "SendChartWaypoints1");
    SendChartWaypoints1->setEnabled(false);
    Tides1 = NewAction(this, "Tides1");
    Tides2 = NewAction(this, "Tides2");
    IncTide = NavigationButton(this, "IncTide");
    TideStep1 = NewAction(this, "TideStep1");

    OpenTideDlg.DialogName = "OpenTideDlg";
    OpenTideDlg.Title = "Open Tidal Atlas";
    OpenTideDlg.DefaultExt = "pos";
    OpenTideDlg.Filter = "TW Tide files (*.pos)|*.pos|All files (*.*)|*.*";

    UploadTimer = new TTimer(this);
    UploadTimer->setObjectName("UploadTimer");
    UploadTimer->SetInterval(50);
    UploadTimer->SetEnabled(false);
    UploadTimer->OnTimer = [this] { PumpUpload(); };

    connect(SendWPS, &QToolButton::clicked, this, [this] { SendWPSClick(); });
    OnTriggered(SendWaypoints1, this, &TMainForm::SendWPSClick);
    OnTriggered(SendChartWaypoints1, this, &TMainForm::SendChartWaypoints1Click);
    OnTriggered(Tides1, this, &TMainForm::Tides1Click);
    OnTriggered(Tides2, this, &TMainForm::Tides2Click);
    connect(IncTide, &QToolButton::clicked, this, [this] { IncTideClick(); });
    OnTriggered(TideStep1, this, &TMainForm::IncTideClick);

    // The log template's W code prints the route waypoint list's text.
    if (WPName)
        connect(WPName, &QComboBox::currentTextChanged, this,
                [](const QString& text) { Settings.WPName = FromQt(text); });
}

void TMainForm::SendWPSClick() {
    if (UploadInProgress()) return;
    StartUpload(RouteUploadLines(), " Waypoints sent");
}

void TMainForm::SendChartWaypoints1Click() {
    if (UploadInProgress()) return;
    StartUpload(ChartWaypointUploadLines(), " Chart Waypoints sent");
}

void TMainForm::StartUpload(std::vector<std::string> lines, const std::string& report) {
    UploadReport = report;
    Upload.Start(std::move(lines), MonotonicMs());
    SendEnabledBefore.clear();
    for (QObject* c : SendControls()) {
        SendEnabledBefore.push_back(c->property("enabled").toBool());
        c->setProperty("enabled", false);
    }
    PumpUpload();
    if (UploadInProgress()) UploadTimer->SetEnabled(true);
}

std::vector<QObject*> TMainForm::SendControls() const { return {SendWPS, SendWaypoints1, SendChartWaypoints1}; }

void TMainForm::PumpUpload() {
    TPortForUpload port(ApdComPort2);
    if (Upload.Pump(port, MonotonicMs())) return;
    UploadTimer->SetEnabled(false);
    const std::vector<QObject*> controls = SendControls();
    for (std::size_t i = 0; i < controls.size() && i < SendEnabledBefore.size(); ++i)
        controls[i]->setProperty("enabled", static_cast<bool>(SendEnabledBefore[i]));
    UpdateMenuItems();
    ShowMessage(TMsgKind::Information, FormatInt(Upload.Written(), 3) + UploadReport);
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
