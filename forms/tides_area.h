// The tidal atlas: opening one, removing it and stepping its hour.
#pragma once

#include <QAction>
#include <QObject>
#include <QToolButton>

#include <string>

#include "base/services.h"

// What the tides need of the main window.
class ITidesHost {
public:
    virtual ~ITidesHost() = default;
    // Every view redrawn with the atlas as it now is.
    virtual void RefreshViews() = 0;
    // The commands enabled for the present state.
    virtual void UpdateMenuItems() = 0;
    // The main window's StatusLine: the atlas hour after a step.
    virtual void ShowStatusText(const std::string& text) = 0;
};

class TTidesArea : public QObject {
public:
    // The commands are children of window, so that its menu bar and toolbar find them by name.
    TTidesArea(QWidget* window, ITidesHost& host);

    QAction* Tides1 = nullptr;      // File > Open File > Tides
    QAction* Tides2 = nullptr;      // Purge > Tides
    QToolButton* IncTide = nullptr;
    QAction* TideStep1 = nullptr;   // Options > Tide Step, Ctrl+Y
    TFileDialogRequest OpenTideDlg;

    void Tides1Click();
    void Tides2Click();
    void IncTideClick();

private:
    ITidesHost& host_;
};
