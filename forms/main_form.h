// The main window: the MDI frame with its menus, toolbar, navigation panel and timers.
// Its handlers live in one file per area of the program (main_form_<area>.cpp); each area
// declares its controls and handlers in its own block below and creates its controls in
// its Create<Area>Controls routine, which the constructor calls.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <set>
#include <string>
#include <vector>

#include "chart_files.h"
#include "services.h"
#include "view_host.h"

class TMDIChild;

class TMainForm : public QMainWindow, public IViewHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* MdiArea = nullptr;
    QLabel* StatusLine = nullptr;

    // ---- menus, toolbar, navigation panel and views (main_form_menus.cpp) ----
    void CreateMenuControls();
    void UpdateMenuItems();
    void RefreshViews();
    void ClearNavReadouts();
    // ---- end of menus ----

    // ---- serial input and position sentences (main_form_serial.cpp) ----
    void CreateSerialControls();
    // ---- end of serial ----

    // ---- track, fix log and dead reckoning (main_form_track.cpp) ----
    void CreateTrackControls();
    // ---- end of track ----

    // ---- waypoint database and routes (main_form_routes.cpp) ----
    void CreateRouteControls();
    QComboBox* WPName = nullptr;           // the route's waypoints on the navigation panel
    QPushButton* ResetXTEBtn = nullptr;    // navigation panel, disabled at start
    QAction* SaveBtn = nullptr;            // toolbar, disabled at start
    QAction* Routes1 = nullptr;            // File > Open File > Routes
    QAction* SaveRouteAs1 = nullptr;
    QAction* Route1 = nullptr;             // Purge > Route
    QAction* SelectWaypoint1 = nullptr;    // Ctrl+W
    QAction* ResetXTE1 = nullptr;          // Ctrl+X
    QAction* DOSWPTformat = nullptr;       // checked: the waypoint database is also saved in the DOS layout
    TFileDialogRequest OpenRteDialog;
    TFileDialogRequest SaveRouteDlg;
    TFileDialogRequest SaveDialog1;        // the chart save dialog: its file name names the waypoint files
    void ReadRouteFile(const std::string& fileName);
    void Routes1Click();
    void SaveRouteAs1Click();
    void Route1Click();
    void SelectWaypoint1Click();
    void WPNameChange();
    void XTerrorDblClick();
    void SaveWaypointDatabase();
    void SaveWaypointDatabaseDOS();
    void DOSWPTformatClick();
    // ---- end of routes ----

    // ---- navigation, output sentences and tides (main_form_navigation.cpp) ----
    void CreateNavigationControls();
    // ---- end of navigation ----

    // ---- logs, measuring and tow (main_form_logs.cpp) ----
    void CreateLogControls();
    // ---- end of logs ----

    // ---- charts, chart configuration and portfolio (main_form_charts.cpp) ----
    void CreateChartControls();
    QAction* FileOpenItem = nullptr;       // File > Open File > Charts (F3)
    QAction* AvailableCharts = nullptr;    // File (F4)
    QAction* NearestChart1 = nullptr;
    QAction* LoadNearestChart1 = nullptr;
    QAction* OpenPortfolio1 = nullptr;
    QAction* ChartSaveAsItem = nullptr;
    QAction* ChartAppendMode = nullptr;    // Options; checked: Open Chart adds to the chart loaded
    QAction* Chart1 = nullptr;             // Purge > Chart
    QAction* Layers1 = nullptr;            // Purge > Layers
    QAction* All1 = nullptr;               // Purge > All
    QAction* OpenBtn = nullptr;            // toolbar
    QAction* OpenPF = nullptr;
    QAction* AutoChart = nullptr;
    QAction* ShowNearest = nullptr;
    TFileDialogRequest OpenChtDialog;      // its file name is the chart loaded last
    void FileOpenItemClick();
    // Loads the chart of OpenChtDialog's file name into a new view. False when the chart is
    // missing, which ends the program (the world chart itself excepted).
    bool LoadChartFile();
    void LoadChartLayers();
    void SaveBtnClick();
    void ChartAppendModeClick();
    void Chart1Click();
    void Layers1Click();
    void All1Click();
    // The fix cycle passes true: a chart or configuration missing there is reported once
    // for each chart name, not on every fix.
    void AutoChartClick(bool fromFixCycle = false);
    void NearestChart1Click();
    void AvailableChartsClick() override;
    void OpenPortfolio1Click();
    TMDIChild* CreateChartView(const std::string& title);
    // The chart views in the order they were created.
    std::vector<TMDIChild*> ChartViews() const;
    bool ProgramHalted = false;            // a missing start-up chart ended the program
private:
    std::vector<TChartPoint> ReadChartFile(const std::string& bytes, TChartFileKind kind);
    void SetChartViewCaptions(const std::string& caption);
    void ClearChart();
    std::set<std::string> AutoChartReported;
public:
    // ---- end of charts ----

    // ---- AIS (main_form_ais.cpp) ----
    void CreateAISControls();
    // Options menu items (check marks).
    QAction* ProcAis = nullptr;
    QAction* UpdateAISDatabase = nullptr;
    QAction* SearchAISDatabase = nullptr;
    QAction* SaveCombinedData1 = nullptr;
    QAction* AdditionalTargetData1 = nullptr;
    void ProcAisClick();
    void UpdateAISDatabaseClick();
    void SearchAISDatabaseClick();
    void SaveCombinedData1Click();
    void AdditionalTargetData1Click();
    // The AIS path; the work is done in core (ais_targets.h).
    bool AssembleAISSentence(const std::string& line);
    void UpdateAISTargets();
    void PlayAlertClip(const std::string& name);
    // ---- end of AIS ----

    // ---- configuration, start-up and shutdown (main_form_startup.cpp) ----
    void CreateStartupControls();
    // ---- end of start-up ----

    // ---- fix cycle, navigation panel and cues (main_form_fixcycle.cpp) ----
    void CreateFixCycleControls();
    // ---- end of fix cycle ----
};
