// Sending waypoints to the receiver: the route's or the chart's, written as the port's output
// frees, with the send commands held disabled until the upload ends and a box that says how
// many went.
#pragma once

#include <QAction>
#include <QObject>
#include <QToolButton>

#include <string>
#include <vector>

#include "nmea/nmea_output.h"
#include "serial_port.h"
#include "timer.h"

// What an upload needs of the main window.
class IUploadHost {
public:
    virtual ~IUploadHost() = default;
    // The commands enabled for the present state, once an upload ends.
    virtual void UpdateMenuItems() = 0;
};

class TUploadArea : public QObject {
public:
    // port is the serial port the NMEA interface opens. The commands are children of window,
    // so that its menu bar and toolbar find them by name.
    TUploadArea(QWidget* window, TApdComPort* port, IUploadHost& host);

    QToolButton* SendWPS = nullptr;
    QAction* SendWaypoints1 = nullptr;       // Tools > Send Route Waypoints
    QAction* SendChartWaypoints1 = nullptr;  // Tools > Send Chart Waypoints
    TTimer* UploadTimer = nullptr;           // writes upload lines as the port's output frees

    void SendWPSClick();
    void SendChartWaypoints1Click();
    // The send commands stay disabled while an upload runs.
    bool UploadInProgress() const { return Upload.Active(); }

private:
    void StartUpload(std::vector<std::string> lines, const std::string& report);
    void PumpUpload();
    std::vector<QObject*> SendControls() const;
    TApdComPort* port_;
    IUploadHost& host_;
    TUploadQueue Upload;
    std::string UploadReport;  // the text after the count in the closing box
    std::vector<bool> SendEnabledBefore;
};
