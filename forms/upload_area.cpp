/*
 * Sends a list of upload lines to the serial port a few at a time. Starting builds the lines,
 * disables the send controls and pumps once; a 50 ms timer then keeps pumping until the queue
 * reports that it has finished. On finishing, the controls get back the enabled states saved at
 * the start, the host updates its menus and a box reports how many lines were written.
 */
#include "upload_area.h"

#include <chrono>

#include "action_wiring.h"
#include "base/numbers.h"
#include "base/services.h"
#include "form_controls.h"
#include "state/store.h"

namespace {

// Milliseconds from the steady clock; only the difference between two readings has meaning.
double MonotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The serial port as the uploads see it: open only while the NMEA interface is.
class TPortForUpload : public IUploadPort {
public:
    explicit TPortForUpload(TApdComPort* port) : port_(port) {}
    // Counts as open only when the NMEA interface is open, the port object exists, and the port
    // reports both itself and its device open.
    bool IsOpen() override { return Store.NmeaOpen && port_ && port_->Open() && port_->DeviceOpen(); }
    int OutBuffFree() override { return port_->OutBuffFree(); }
    void PutString(const std::string& text) override { port_->PutString(text); }

private:
    TApdComPort* port_;
};

}  // namespace

TUploadArea::TUploadArea(QWidget* window, TApdComPort* port, IUploadHost& host)
    : QObject(window), port_(port), host_(host) {
    SendWPS = new QToolButton(window);
    SendWPS->setObjectName("SendWPS");
    SendWaypoints1 = NewAction(window, "SendWaypoints1");
    SendWaypoints1->setEnabled(false);
    SendChartWaypoints1 = NewAction(window, "SendChartWaypoints1");
    SendChartWaypoints1->setEnabled(false);

    UploadTimer = new TTimer(this);
    UploadTimer->setObjectName("UploadTimer");
    UploadTimer->SetInterval(50);
    UploadTimer->SetEnabled(false);
    UploadTimer->OnTimer = [this] { PumpUpload(); };

    connect(SendWPS, &QToolButton::clicked, this, [this] { SendWPSClick(); });
    OnTriggered(SendWaypoints1, this, &TUploadArea::SendWPSClick);
    OnTriggered(SendChartWaypoints1, this, &TUploadArea::SendChartWaypoints1Click);
}

void TUploadArea::SendWPSClick() {
    if (UploadInProgress()) return;
    StartUpload(RouteUploadLines(), " Waypoints sent");
}

void TUploadArea::SendChartWaypoints1Click() {
    if (UploadInProgress()) return;
    StartUpload(ChartWaypointUploadLines(), " Chart Waypoints sent");
}

void TUploadArea::StartUpload(std::vector<std::string> lines, const std::string& report) {
    UploadReport = report;
    Upload.Start(std::move(lines), MonotonicMs());
    SendEnabledBefore.clear();
    // The states are saved in SendControls' order, and PumpUpload relies on that order to restore
    // each control.
    for (QObject* c : SendControls()) {
        SendEnabledBefore.push_back(c->property("enabled").toBool());
        c->setProperty("enabled", false);
    }
    // Pumps once straight away and starts the timer only if lines remain, so an upload that ends
    // on the first pump never starts the timer.
    PumpUpload();
    if (UploadInProgress()) UploadTimer->SetEnabled(true);
}

std::vector<QObject*> TUploadArea::SendControls() const { return {SendWPS, SendWaypoints1, SendChartWaypoints1}; }

void TUploadArea::PumpUpload() {
    TPortForUpload port(port_);
    if (Upload.Pump(port, MonotonicMs())) return;
    UploadTimer->SetEnabled(false);
    const std::vector<QObject*> controls = SendControls();
    // Pairs each saved state with its control by index and stops at the shorter of the two lists.
    for (std::size_t i = 0; i < controls.size() && i < SendEnabledBefore.size(); ++i)
        controls[i]->setProperty("enabled", static_cast<bool>(SendEnabledBefore[i]));
    // The menus are updated after the restore, so the host has the last word on what is enabled.
    host_.UpdateMenuItems();
    // With 12 lines written for the route, the box shows the formatted count followed by "
    // Waypoints sent".
    ShowMessage(TMsgKind::Information, FormatInt(Upload.Written(), 3) + UploadReport);
}
