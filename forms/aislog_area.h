// AIS log playback and the AIS monitor mode. The recording of received lines is the serial
// handler's (core's ais_log does the work); a playback reads its own handle, one line a tick.
#pragma once

#include <QAction>
#include <QObject>
#include <QToolButton>

#include <string>

#include "base/services.h"
#include "nmea/nmea_input.h"
#include "timer.h"

// What the playback and the monitor mode need of the main window.
class IAISLogHost {
public:
    virtual ~IAISLogHost() = default;
    // The NMEA interface's button and menu item together: they stay disabled while a log plays.
    virtual void EnableNmeaInterfaceCommands(bool on) = 0;
    // The table and the track were cleared for a playback: the trip read-out, the views and
    // the menus show it.
    virtual void ShowClearedForPlayback() = 0;
    // Text logging on or off, with the button's state and hint.
    virtual void SetTextLogging(bool on) = 0;
    // The main window's StatusLine: the line played, while the NMEA lines are shown.
    virtual void ShowStatusText(const std::string& text) = 0;
    // A played position sentence (in NmeaSentence) taken as a received one.
    virtual bool ProcessNmeaInput() = 0;
    virtual void ShowGpsIndicator(const TGpsIndicator& indicator) = 0;
    // Purge > Log: the quick log cleared, as the monitor mode needs.
    virtual void Log1Click() = 0;
};

class TAISLogArea : public QObject {
public:
    // playButton is the toolbar's play button, made with the serial controls; the area answers
    // it and gives it its hint. The commands are children of window, so that its menu bar
    // finds them by name.
    TAISLogArea(QObject* window, QToolButton* playButton, IAISLogHost& host);

    TTimer* AISplayTime = nullptr;      // one line of the log being played per tick
    QAction* AISMonitor = nullptr;      // Options > AIS Monitor Mode, shows Settings.AISMonitor
    TFileDialogRequest OpenAISdlg;      // its folder is the log folder

    void PlayAISlogClick();
    void AISplayTimeTimer();
    void AISMonitorClick();
    // The monitor mode and its check mark together.
    void SetAISMonitor(bool on);
    // Ends a playback: the timer stopped, the file closed, the NMEA commands back, "GPS ?".
    void StopAISPlayback();

private:
    QToolButton* PlayAISlog;
    IAISLogHost& host_;
};
