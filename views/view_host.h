// What a chart view asks of the window that owns it (status line, position read-out,
// available charts, the data plot). The main window implements it, so views never link forms.
#pragma once

#include <string>

class IViewHost {
public:
    virtual ~IViewHost() = default;
    // The main window's StatusLine.
    virtual void ShowStatusText(const std::string& /*text*/) {}
    // The main window's PosnPanel: the cursor's position read-out.
    virtual void ShowPosnText(const std::string& /*text*/) {}
    // Draws the chart portfolio outlines in every open view (TMainForm.AvailableChartsClick).
    virtual void AvailableChartsClick() {}
    // Gives the data plot a fresh picture (TMainForm.InitDataPlot).
    virtual void InitDataPlot() {}
    // The data plot panel's label Data_Label: the survey field the AIS view plots.
    virtual void ShowDataLabel(const std::string& /*text*/) {}
    // True while the program shuts down: every view then closes, the AIS view too.
    virtual bool ProgramClosing() const { return false; }
};
