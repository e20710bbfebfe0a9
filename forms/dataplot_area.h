// The data trend panel at the foot of the navigation panel: the plot in the chart colours with
// its centre line, the gain control and the range markers that pick the text-log records the
// view shows.
#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <string>

#include "canvas.h"

class TMDIChild;

// What the data plot needs of the main window.
class IDataPlotHost {
public:
    virtual ~IDataPlotHost() = default;
    // The one chart view when exactly one is open, else nullptr: the markers work on it only.
    virtual TMDIChild* OnlyChartView() const = 0;
    // The main window's StatusLine: a marked record's number.
    virtual void ShowStatusText(const std::string& text) = 0;
    // Every view redrawn once the plot switches between all and selected records.
    virtual void RefreshViews() = 0;
};

class TDataPlotArea : public QObject {
public:
    // The controls are children of window, so that its menu bar and navigation panel find
    // them by name; they start hidden.
    TDataPlotArea(QWidget* window, IDataPlotHost& host);

    QAction* DataPlot1 = nullptr;
    QFrame* Data_Panel = nullptr;
    QLabel* Data_Plot = nullptr;
    QLabel* Data_Label = nullptr;
    QLabel* Gain_Label = nullptr;
    QSpinBox* Data_Gain = nullptr;
    QCheckBox* Data_Rev = nullptr;
    QPushButton* PlotAll = nullptr;
    QMenu* Data_PlotMenu = nullptr;
    QAction* CopyPlottoClipboard1 = nullptr;  // the main window answers it: remarks take the copy
    QWidget* DataTrendControls = nullptr;     // the label, gain, sign and all/selected controls
    TCanvas DataPlot;  // the plot's picture, 117 x 86, made afresh by InitDataPlot

    void DataPlot1Click();
    void InitDataPlot();
    void Data_GainChange();
    void Data_PlotMouseDown(int X);
    void Data_PlotMouseUp(int X);
    void PlotAllClick();
    void ShowDataLabel(const std::string& text);  // the view options' plotted field
    // Once the navigation panel is laid out: the plot's controls below its frame.
    void PlaceControls(QBoxLayout* navPanelLayout);

private:
    void ShowDataPlotControls(bool shown);
    void PaintDataPlot();
    void DrawPlotMarker(int X);
    // Draws a marker and names its record, while exactly one view shows the whole track.
    std::optional<int> MarkPlot(int X);
    IDataPlotHost& host_;
};
