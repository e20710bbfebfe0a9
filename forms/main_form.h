// The main window: the MDI frame with its menus, toolbar, navigation panel and timers.
// Its handlers live in one file per area of the program (main_form_<area>.cpp); each area
// declares its controls and handlers in its own block below and creates its controls in
// its Create<Area>Controls routine, which the constructor calls. Areas that stand alone are
// objects of their own (remarks_area.h, dataplot_area.h, aislog_area.h, upload_area.h,
// tides_area.h): each owns its controls and logic and asks the main window only what its host
// interface names; the main window keeps their handler names as forwarders, and their
// controls hang under it by the names they had, so that the menu bar finds them.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"
#include "charts/chart_files.h"
#include "gauge.h"
#include "held_boxes.h"
#include "help_system.h"
#include "media_player.h"
#include "nav/nav_panel.h"
#include "nmea/nmea_input.h"
#include "nmea/nmea_output.h"
#include "remarks_area.h"
#include "serial_port.h"
#include "base/services.h"
#include "aislog_area.h"
#include "chart_open_dialog.h"
#include "chart_save_dialog.h"
#include "chart_view.h"
#include "dataplot_area.h"
#include "tides_area.h"
#include "timer.h"
#include "upload_area.h"
#include "view_host.h"

class TMainForm : public QMainWindow, public IViewHost, public IDataPlotHost, public IAISLogHost, public IUploadHost,
                  public ITidesHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* MdiArea = nullptr;
    QLabel* StatusLine = nullptr;

    // ---- navigation panel read-outs (main_form_readouts.cpp) ----
    void CreateReadoutControls();
    void ClearNavReadouts();
    QLabel* RngToWp = nullptr;
    QLabel* BearingToWP = nullptr;
    QLabel* SpeedMG = nullptr;
    QLabel* TimeToWP = nullptr;
    QLabel* CourseOG = nullptr;
    QLabel* SpeedOG = nullptr;
    QLabel* GPSIndicator = nullptr;
    // ---- end of read-outs ----

    // ---- serial input and position sentences (main_form_serial.cpp) ----
    void CreateSerialControls();
    TApdComPort* ApdComPort2 = nullptr;
    QToolButton* NMEAServerOnOff = nullptr;
    QToolButton* PlayAISlog = nullptr;
    QAction* Nserver = nullptr;
    QAction* ShowNMEA = nullptr;
    void NMEAServerOnOffClick();
    void ApdComPort2TriggerAvail(int Count);
    void ApdComPort2TriggerData(std::uint16_t Handle);
    void ApdComPort2TriggerTimer(std::uint16_t Handle);
    // Parses NmeaSentence, takes a valid position and runs the fix cycle when it should.
    // False when the sentence did not parse: nothing was taken, and the fix tick reports
    // it as it reports an empty line.
    bool ProcessNmeaInput() override;
    // Opens the port as configured with its line-end trigger and no-data watchdog; on failure
    // reports it and leaves the port closed without triggers. Also the start-up opening.
    bool OpenComPort();
    // Closes the port and removes its triggers (also at shutdown).
    void CloseComPort();
    void ShowGpsIndicator(const TGpsIndicator& indicator) override;
    // ---- end of serial ----

    // ---- track, fix log and dead reckoning (main_form_track.cpp) ----
    void CreateTrackControls();
    QAction* Log1 = nullptr;      // Purge > Log
    QAction* DRMode1 = nullptr;   // Options > DR Mode
    QAction* AutoFix1 = nullptr;  // Options > Fix
    QAction* FixBtn = nullptr;    // toolbar
    void Log1Click() override;
    void DRMode1Click();
    void ManualFix();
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
    // The uploads of waypoints to the receiver live in their own area (upload_area.h).
    TUploadArea* Uploads = nullptr;
    void SendWPSClick() { Uploads->SendWPSClick(); }
    void SendChartWaypoints1Click() { Uploads->SendChartWaypoints1Click(); }
    bool UploadInProgress() const { return Uploads->UploadInProgress(); }
    // The tidal atlas lives in its own area (tides_area.h).
    TTidesArea* Tides = nullptr;
    void Tides1Click() { Tides->Tides1Click(); }
    void Tides2Click() { Tides->Tides2Click(); }
    void IncTideClick() { Tides->IncTideClick(); }
    // ---- end of navigation ----

    // ---- logs, measuring and tow (main_form_logs.cpp) ----
    void CreateLogControls();
    QLabel* Trip = nullptr;                     // toolbar panel; double click resets the trip
    QAction* Logs1 = nullptr;                   // File > Open File > Logs
    QAction* SaveLogAs1 = nullptr;
    QAction* TxtLogOnOff = nullptr;             // toolbar toggle, down while text logging is off
    QAction* MeasureMode = nullptr;             // toolbar toggle, down while measuring
    QAction* ExMeasure = nullptr;               // toolbar command, disabled at start
    QAction* AccumulativeMeasure1 = nullptr;    // Ctrl+S
    QAction* Measure1 = nullptr;                // Tools > Measure +
    QAction* TowNavigation = nullptr;           // check item
    QAction* LocateAntenna = nullptr;           // disabled at start
    TFileDialogRequest OpenLogDialog;
    TFileDialogRequest SaveLogDlg;
    void WriteTextLogLine(bool event);
    void Logs1Click();
    void SaveLogAs1Click();
    void TxtLogOnOffClick();
    // Text logging on or off, with the button's state and hint.
    void SetTextLogging(bool on) override;
    void MeasureModeClick();
    void ExMeasureClick();
    void TripDblClick();
    void TowNavigationClick();
    void Find_Antenna();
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
    TChartOpenDialog OpenChtDialog;        // its file name is the chart loaded last
    TChartSaveDialog SaveDialog1;          // its file name names the chart and its waypoint files
    // The chart open and save dialogs both open in folder.
    void SetChartFolders(const std::string& folder);
    void FileOpenItemClick();
    // Opens chosen, the answer of the chart open dialog; true when its file was read.
    bool OpenChosenChart(const std::optional<std::string>& chosen);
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
    bool ProgramHalted = false;            // a missing start-up chart ended the program
private:
    TChartRecords ReadChartFile(const std::string& bytes, TChartFileKind kind);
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
    TTimer* SecsTimer = nullptr;              // 1000 ms, from the main window's creation
    QAction* Config1 = nullptr;               // File > Open File > Config
    QAction* SaveConfigAs1 = nullptr;         // File > Save Config As
    QAction* HelpAboutItem = nullptr;         // Help > About
    TFileDialogRequest OpenConfigDlg;
    TFileDialogRequest SaveConfig;
    std::unique_ptr<THelpSystemHook> HelpSystemHook;
    std::string CommandLineParam;             // the program's first argument, or empty
    QObject* HintHook = nullptr;              // hands the hints of menus and controls to ApplicationHint
    QMetaObject::Connection ActiveFormHook;   // UpdateMenuItems whenever a form becomes active
    QMetaObject::Connection ActiveViewHook;
    void FormCreate();
    void ApplicationHint(const std::string& hint);
    void SecsTimerTimer();
    void LoadStartupConfig();
    bool FormCloseQuery();
    void FormDestroy();
    void Config1Click();
    void SaveConfigAs1Click();
    void HelpAboutItemClick();
    void ReadConfiguredRoute();
    // Start-up has read the configured route but not yet started its first leg.
    bool FirstLegPending = false;
    // The boxes of an automatic start, from the main window's creation until the first tick
    // has opened the interface and started the fix timer; empty once they are shown.
    std::unique_ptr<THeldBoxes> StartBoxes;
    void ReleaseStartBoxes();
    void closeEvent(QCloseEvent* event) override;
    // ---- end of start-up ----

    // ---- menu bar, toolbar, window regions and view commands (main_form_menubar.cpp) ----
    // Runs after every area has made its controls: lays out the regions, builds the menus
    // and the toolbar from the controls the areas made (making those no area has yet).
    void BuildMenuBar();
    // Enables the commands for the present state and sets every check mark from its state.
    void UpdateMenuItems() override;
    void RefreshViews() override;
    QToolBar* SpeedPanel = nullptr;
    QWidget* NavPanel = nullptr;
    QLabel* PosnPanel = nullptr;
    QLabel* TimePanel = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* SetLineType1 = nullptr;  // Edit > Set Line Type
    QMenu* Window1 = nullptr;
    QAction* FileNewItem = nullptr;
    QAction* FileCloseItem = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrinterSetUp1 = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* ShowToolbar1 = nullptr;
    QAction* NavigationData1 = nullptr;
    QAction* SurveyTrack1 = nullptr;
    QAction* WindowCascadeItem = nullptr;
    QAction* WindowTileItem = nullptr;
    QAction* TileHoriz1 = nullptr;
    QAction* InsetView = nullptr;
    QAction* WindowMinimizeItem = nullptr;
    QAction* WindowArrangeItem = nullptr;
    QAction* WindowCloseAllItem = nullptr;
    QAction* Next1 = nullptr;
    QAction* Previous1 = nullptr;
    // Any menu item, toolbar command, panel control or timer by the name the program gives
    // it. A name that names nothing stops a debug build with that name.
    QObject* Control(const QString& name) const;
    QAction* Item(const QString& name) const;
    // The views in creation order: view 0 is the oldest view that still exists (the AIS
    // view when the chart load made it). Purge Layers asks for the view activated least
    // recently, which the activation order below gives.
    QList<TMDIChild*> Views() const;
    TMDIChild* LeastRecentlyActivatedView() const;
    int ViewCount() const;
    // Every view the main window makes is registered, so that the last one closing is seen.
    void RegisterView(QMdiSubWindow* window);
    void LastViewClosed();
    void FileNewItemClick();
    void FileCloseItemClick();
    void WindowCloseAllItemClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void TileHoriz1Click();
    void InsetViewClick();
    void WindowMinimizeItemClick();
    void WindowArrangeItemClick();
    void Next1Click();
    void Previous1Click();
    void Print1Click();
    void PrinterSetUp1Click();
    void ShowToolbar1Click();
    void NavigationData1Click();
    void PosnPanelClick();
    void PosnPanelDblClick();
    void FileExitItemClick();
    void ShowNMEAClick();
    void SurveyTrack1Click();
    // What the views ask of the main window.
    void ShowStatusText(const std::string& text) override;
    void ShowPosnText(const std::string& text) override;
    bool ProgramClosing() const override { return ShuttingDown; }
    bool ShuttingDown = false;  // set once the quit is confirmed: every view may close then
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    QObject* FindControl(const QString& name) const;  // nullptr when nothing has the name
public:
    // ---- end of menu bar ----

    // ---- what the views ask of the main window (main_form_view_host.cpp and the areas) ----
    int OpenViewCount() const override;
    // ---- end of view host ----

    // ---- fix cycle, navigation panel and cues (main_form_fixcycle.cpp) ----
    void CreateFixCycleControls();
    TTimer* FixTimer = nullptr;
    TGauge* XTerror = nullptr;              // cross-track needle, -100..100
    QLabel* XTEScale = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;   // the wave clips; the program entry installs it
    // One fix tick (also the manual fix's): parses the pending sentence or runs the cycle.
    virtual void FixTimerTimer();
    // One fix cycle.
    void FixBtnClick();
    void MediaPlayer1Notify();
    void ShowNavPanel(const TNavPanel& panel);
    // ---- end of fix cycle ----

    // ---- chart editing and the survey grid (main_form_editing.cpp) ----
    void CreateEditingControls();
    QAction* ChartEdit1 = nullptr;      // Options > Chart Edit, shows ChartEditMode
    QAction* StartNew = nullptr;
    QAction* AddChartPoint1 = nullptr;
    QAction* PenUp1 = nullptr;          // Set Line Type: the pen up or one of LineT0..LineT6
    QAction* LineT0 = nullptr;
    QAction* LineT1 = nullptr;
    QAction* LineT2 = nullptr;
    QAction* LineT3 = nullptr;
    QAction* LineT4 = nullptr;
    QAction* LineT5 = nullptr;
    QAction* LineT6 = nullptr;
    QAction* SnaptoChart1 = nullptr;
    QAction* EditPoint1 = nullptr;
    QAction* DeletePoint1 = nullptr;
    QAction* AutoMakeGrid1 = nullptr;
    QAction* UndoAutoGrid1 = nullptr;   // enabled only while the last grid can be undone
    void ChartEdit1Click();
    void StartNewClick();
    void AddChartPoint1Click() override;  // also the raster viewer's, through the view host
    void LineTypeClick(int k);
    void LineT0Click() { LineTypeClick(0); }
    void LineT1Click() { LineTypeClick(1); }
    void LineT2Click() { LineTypeClick(2); }
    void LineT3Click() { LineTypeClick(3); }
    void LineT4Click() { LineTypeClick(4); }
    void LineT5Click() { LineTypeClick(5); }
    void LineT6Click() { LineTypeClick(6); }
    void PenUp1Click();
    void SnaptoChart1Click();
    void EditPoint1Click();
    void DeletePoint1Click();
    void AutoMakeGrid1Click();
    void UndoAutoGrid1Click();
    // An event mark taken from the position sentence becomes a chart point while points can
    // be added.
    void AddEventMarkPoint();
    // Every change of the chart but a new grid ends the chance to undo the last grid.
    void DisableUndoAutoGrid();
private:
    std::array<QAction*, 7> LineTypeItems() const;
    void ShowPenState();
public:
    // ---- end of chart editing ----
    // ---- chart waypoints (main_form_waypoints.cpp) ----
    void CreateWaypointControls();
    QAction* AddChartWaypoint1 = nullptr;
    QAction* EditChartWaypoint1 = nullptr;
    QAction* WaypointSnapMode1 = nullptr;    // Show Nearest WP
    QAction* DeleteChartWaypoint1 = nullptr;
    void AddChartWaypoint1Click() override;  // also the raster viewer's, through the view host
    void EditChartWaypoint1Click();
    void WaypointSnapMode1Click() override;  // also a double click in a view, through the view host
    void DeleteChartWaypoint1Click();
private:
    bool ShowWaypointEditor();
    void SaveChangedWaypoints();
public:
    // ---- end of chart waypoints ----
    // ---- AIS log playback and monitor mode (aislog_area.h; main_form_aislog.cpp answers it) ----
    void CreateAISLogControls();
    TAISLogArea* AISLog = nullptr;
    void PlayAISlogClick() { AISLog->PlayAISlogClick(); }
    void AISplayTimeTimer() { AISLog->AISplayTimeTimer(); }
    void AISMonitorClick() { AISLog->AISMonitorClick(); }
    void SetAISMonitor(bool on) { AISLog->SetAISMonitor(on); }
    void StopAISPlayback() { AISLog->StopAISPlayback(); }
    void EnableNmeaInterfaceCommands(bool on) override;
    void ShowClearedForPlayback() override;
    // ---- end of AIS log ----
    // ---- companion programs, help, remarks and the data plot (main_form_companions.cpp,
    // main_form_remarks.cpp, main_form_dataplot.cpp) ----
    void CreateCompanionControls();
    void TidalAtlasEditor1Click();
    void WaypointEditor1Click();
    void Mapsourcefileconvertor1Click();
    void ViewTextLog1Click();
    void ViewAISLog1Click();
    void AISDatabaseViewer1Click();
    void ChartletViewer1Click();
    void Contents1Click();
    void TWHelp1Click();
    void HelpIndexBtnClick();
    void ShowHelpTopic(int topic) override;  // also the views' and the dialogs' Help
    void CopyToRemarks(const std::string& text) override { Remarks->CopyToRemarks(text); }
    // F1: the topic of the highlighted menu item or the focused control, else Contents1's.
    bool ContextHelp();
    QObject* ContextHelpHook = nullptr;

    // Remarks mode lives in its own area (remarks_area.h); the main window hands it the
    // position read-out and the pictures to copy.
    void CreateRemarksControls();
    TRemarksArea* Remarks = nullptr;
    void RemarksModeClick() { Remarks->RemarksModeClick(); }
    void SaveRemarkClick() { Remarks->SaveRemarkClick(); }
    void DiscardRemarkClick() { Remarks->DiscardRemarkClick(); }
    void ShowHideDocument1Click() { Remarks->ShowHideDocument1Click(); }
    void CopyViewClick() override;  // also the views' Copy View
    void CopyPlottoClipboard1Click();
    void ShowRemarkEditor();
    void EndRemarksAtExit() { Remarks->EndRemarksAtExit(); }
    void TypeRemarksText(const std::string& text) { Remarks->TypeRemarksText(text); }

    // The data plot lives in its own area (dataplot_area.h); the main window answers what it
    // asks (IDataPlotHost) and connects its copy command to the remarks.
    void CreateDataPlotControls();
    TDataPlotArea* DataTrend = nullptr;
    void DataPlot1Click() { DataTrend->DataPlot1Click(); }
    void InitDataPlot() override { DataTrend->InitDataPlot(); }
    void Data_GainChange() { DataTrend->Data_GainChange(); }
    void Data_PlotMouseDown(int X) { DataTrend->Data_PlotMouseDown(X); }
    void Data_PlotMouseUp(int X) { DataTrend->Data_PlotMouseUp(X); }
    void PlotAllClick() { DataTrend->PlotAllClick(); }
    void ShowDataLabel(const std::string& text) override { DataTrend->ShowDataLabel(text); }
    // Once the navigation panel is laid out: the plot's controls below its frame.
    void PlaceDataPlotControls();
    TMDIChild* OnlyChartView() const override;
    // ---- end of companions ----
    // ---- preferences and timing dialogs (main_form_preferences.cpp) ----
    void CreatePreferencesControls();
    QAction* Preferences1 = nullptr;  // Options > Preferences (F11)
    QAction* GlobalView = nullptr;    // toolbar
    QAction* Alarms1 = nullptr;       // Options > Timing
    QAction* TimeBtn = nullptr;       // toolbar
    void GlobalViewClick();
    void Alarms1Click();
    // ---- end of preferences ----
};
