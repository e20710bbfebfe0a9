// What a chart view asks of the window that owns it (status line, position read-out,
// available charts, the data plot, the main window's own commands). The main window
// implements it, so views never link forms; every call is pure, so the compiler lists what
// an implementer still has to answer.
#pragma once

#include <string>

class IViewHost {
public:
    virtual ~IViewHost() = default;
    // The main window's StatusLine.
    virtual void ShowStatusText(const std::string& text) = 0;
    // The main window's PosnPanel: the cursor's position read-out.
    virtual void ShowPosnText(const std::string& text) = 0;
    // The data plot panel's title label (Data_Label).
    virtual void ShowDataLabel(const std::string& text) = 0;
    // Draws the chart portfolio outlines in every open view (TMainForm.AvailableChartsClick).
    virtual void AvailableChartsClick() = 0;
    // Gives the data plot a fresh picture (TMainForm.InitDataPlot).
    virtual void InitDataPlot() = 0;
    // Re-centres every view on the present position and redraws it.
    virtual void RefreshViews() = 0;
    // Shows the chart waypoint nearest the cursor (Show Nearest WP).
    virtual void WaypointSnapMode1Click() = 0;
    // Copies the active view to the clipboard.
    virtual void CopyViewClick() = 0;
    // Chart editing at the present position: a new chart waypoint, a new chart point.
    virtual void AddChartWaypoint1Click() = 0;
    virtual void AddChartPoint1Click() = 0;
    // In remarks mode: pastes the clipboard's picture into the remarks document, types text
    // after it and saves the document; a document that cannot be reached ends remarks mode.
    virtual void CopyToRemarks(const std::string& text) = 0;
    // Opens the program's help at a topic number.
    virtual void ShowHelpTopic(int topic) = 0;
    // The chart views now open.
    virtual int OpenViewCount() const = 0;
    // True while the program shuts down: every view then closes, the AIS view too.
    virtual bool ProgramClosing() const = 0;
};

// A main window that takes every call of a view and does nothing, with `views` chart views
// open: for the programs that draw a view's picture with no window of their own (the sample
// chartlet's maker, the benchmarks).
class TQuietViewHost : public IViewHost {
public:
    explicit TQuietViewHost(int views = 0) : views_(views) {}
    void ShowStatusText(const std::string&) override {}
    void ShowPosnText(const std::string&) override {}
    void ShowDataLabel(const std::string&) override {}
    void AvailableChartsClick() override {}
    void InitDataPlot() override {}
    void RefreshViews() override {}
    void WaypointSnapMode1Click() override {}
    void CopyViewClick() override {}
    void AddChartWaypoint1Click() override {}
    void AddChartPoint1Click() override {}
    void CopyToRemarks(const std::string&) override {}
    void ShowHelpTopic(int) override {}
    int OpenViewCount() const override { return views_; }
    bool ProgramClosing() const override { return false; }

private:
    int views_;
};
