#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStatusTipEvent>
#include <utility>

#include "action_wiring.h"
#include "about_box.h"
#include "ais/ais_log.h"
#include "charts/chart_config.h"
#include "state/config_file.h"
#include "base/file_names.h"
#include "form_controls.h"
#include "base/files.h"
#include "main_form.h"
#include "base/numbers.h"
#include "charts/portfolio.h"
#include "qt_services.h"
#include "waypoints/routes.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/startup.h"
#include "state/store.h"
#include "logs/text_log.h"

namespace {

// The hints of menu items and controls arrive at the main window as status tips; they go
// to the status line through ApplicationHint instead of the status bar's own message.
class THintHook : public QObject {
public:
    explicit THintHook(TMainForm* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            form_->ApplicationHint(FromQt(static_cast<QStatusTipEvent*>(event)->tip()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm* form_;
};

TFileDialogRequest ConfigDialog(const char* name, bool save, const char* title) {
    TFileDialogRequest r;
    r.DialogName = name;
    r.Save = save;
    r.Title = title;
    r.Filter = "Twik Config Files (*.cfg)|*.cfg";
    r.DefaultExt = "cfg";
    return r;
}

void SetTimer(TTimer* t, int intervalMs, bool enabled) {
    t->SetInterval(intervalMs);
    t->SetEnabled(enabled);
}

}  // namespace

void TMainForm::CreateStartupControls() {
    // The seconds timer starts with the main window's creation (FormCreate), not before.
    SecsTimer = new TTimer(this);
    SecsTimer->setObjectName("SecsTimer");
    SecsTimer->SetEnabled(false);
    SecsTimer->SetInterval(1000);
    SecsTimer->OnTimer = [this] { SecsTimerTimer(); };

    Config1 = NewAction(this, "Config1");
    SaveConfigAs1 = NewAction(this, "SaveConfigAs1");
    HelpAboutItem = NewAction(this, "HelpAboutItem");
    OnTriggered(Config1, this, &TMainForm::Config1Click);
    OnTriggered(SaveConfigAs1, this, &TMainForm::SaveConfigAs1Click);
    OnTriggered(HelpAboutItem, this, &TMainForm::HelpAboutItemClick);

    OpenConfigDlg = ConfigDialog("OpenConfigDlg", false, "Open Config File");
    SaveConfig = ConfigDialog("SaveConfig", true, "Save Config As");
}

void TMainForm::FormCreate() {
    // Held until the configuration has said whether this start is an automatic one.
    StartBoxes = std::make_unique<THeldBoxes>();

    // 1. Hooks: hints to the status line (the menu bar hooked the enabling to form activation).
    HintHook = new THintHook(this);
    installEventFilter(HintHook);

    // 2-3. The chart store and the view geometry of this screen.
    SetViewRotation(0);
    AllocateChartStore();
    TPlotGeometry g = PlotGeometryForScreen(ScreenSize().Width, ScreenSize().Height);
    Store.PlotWidth = g.PlotWidth;
    Store.PlotHeight = g.PlotHeight;
    Store.AreaFactor = g.AreaFactor;

    // 4-5. First initial values; the start folder and the folders below it.
    InitStoreFirstBlock();
    Store.HomeDir = CurrentFolder();
    Store.ChartDir = Store.HomeDir + "/charts/";
    SetChartFolders(Store.ChartDir);
    OpenRteDialog.InitialDir = SaveRouteDlg.InitialDir = Store.HomeDir + "/routes/";
    Tides->OpenTideDlg.InitialDir = Store.HomeDir + "/tides/";
    OpenConfigDlg.InitialDir = SaveConfig.InitialDir = Store.HomeDir;

    // 6-7. Help; the fix timer stopped.
    HelpSystemHook = std::make_unique<THelpSystemHook>(Store.HomeDir + "/VIRAD6.chm");
    SetTimer(FixTimer, 0, false);

    // 8-10. Second initial values, the configuration name and the configuration itself.
    InitStoreSecondBlock();
    SetTimer(AISLog->AISplayTime, AISPlayIntervalMs(Store.AISPlaybackSpeed), false);
    Trip->setText(ToQt("0.00 Nm"));
    Store.ConfigName = ConfigNameOfParam(CommandLineParam);
    ReadConfig(StartupConfigName(CommandLineParam));
    // A start that opens the interface by itself keeps its boxes back until the interface is
    // open; a manual one has someone at the screen, who sees each box as it comes.
    if (Store.NmeaAutoStart != "Auto") ReleaseStartBoxes();

    // 11. The log dialogs start in the log folder; the chart dialogs follow a chart folder
    // the configuration moved.
    OpenLogDialog.InitialDir = SaveLogDlg.InitialDir = AISLog->OpenAISdlg.InitialDir = Store.LogDir;
    if (!Store.ChartDir.empty()) SetChartFolders(Store.ChartDir);

    // 12-14. The NMEA interface the first tick opens; else dead reckoning as configured.
    if (Store.NmeaAutoStart == "Auto") {
        Store.NmeaOpen = true;
        SetHint(NMEAServerOnOff, "Close NMEA iterface|");
        Store.DRMode = false;
    }
    Store.NmeaRxBuffer.clear();
    if (Store.DRMode) {
        SetTimer(FixTimer, Store.FixIntervalMs, true);
        StatusLine->setText(ToQt("Dead Reckoning Mode !"));
    }

    // What a killed program left of its saves goes; a start folder that cannot be written
    // is said at once, not at the first save.
    RemoveLeftoverTempFiles();
    if (std::string warning = StartFolderWarning(); !warning.empty()) ShowMessage(TMsgKind::Warning, warning);

    // 15. The day's logs.
    OpenDailyLogs();

    // 16-19. The values set after the configuration, the menus, the window.
    InitStoreAfterConfig();
    UpdateMenuItems();
    ScanPortfolio();
    setWindowState(windowState() | Qt::WindowMaximized);

    SecsTimer->SetEnabled(true);
}

void TMainForm::ApplicationHint(const std::string& hint) { StatusLine->setText(ToQt(HintLongPart(hint))); }

void TMainForm::ReadConfiguredRoute() {
    std::string route = ConfiguredRouteFile();
    if (!route.empty()) ReadRouteFile(route);
}

void TMainForm::LoadStartupConfig() {
    const std::string config = StartupConfigName(CommandLineParam);
    ReadConfig(config);
    if (Store.ChartName.empty()) return;
    ReadConfiguredRoute();
    // The chart's load below shows a box, and fixes taken while it waits must not navigate a
    // leg of bearing 0; but the leg's bearing needs the chart's scale, which its configuration
    // gives: the first such fix starts the leg where the vessel then is.
    FirstLegPending = Store.RouteCount > 0;
    OpenChtDialog.ChartNamed(Store.ChartDir + Store.ChartName + ".cht");
    SaveDialog1.ChartNamed(OpenChtDialog.FileName());
    Store.LoadLayers = true;
    Store.LayerFlags = "**********";
    LoadChartFile();
    if (ProgramHalted) return;
    // Read again after the chart: the configuration's view centre and zoom win over the
    // chart's own configuration file.
    ReadConfig(config);
    if (TMDIChild* first = Views().value(0)) {
        first->Picture.Zoom = Store.ChartScale;
        first->Picture.IntZoom = static_cast<int>(Round(Store.ChartScale));
        first->Picture.RouteOn = true;
    }
    // The first leg starts where the configuration puts the vessel, as when the route is
    // opened from the menu; else the cross-track error of the whole first leg would be
    // measured from a line of bearing 0 through the waypoint.
    if (Store.RouteCount > 0) StartLegHere();
    FirstLegPending = false;
    Settings.TextColourFG = Store.CfgTextColourFG;
    Settings.TrackColourFG = Store.CfgTrackColourFG;
    Settings.TideColourFG = Store.CfgTideColourFG;
}

void TMainForm::SecsTimerTimer() {
    if (Store.FirstSecsTick) {
        // Cleared first: a tick while the about box is open does only the regular work.
        Store.FirstSecsTick = false;
        LoadStartupConfig();
        if (ProgramHalted) {  // the configured chart is missing: the program is ending
            ReleaseStartBoxes();
            return;
        }
        SetTowFromAntenna();
        Store.VesselShapeOn = false;
        if (Store.RouteCount == 0) {
            StatusLine->clear();
            Store.DRMode = false;
            SetTimer(FixTimer, 0, false);
            ShowCheckState(DRMode1);
        }
        RefreshViews();
        if (Store.NmeaAutoStart == "Auto") {
            // A port that fails is reported; the interface stays set open, so that the user
            // can close and reopen it, and the fix timer runs either way.
            if (OpenComPort()) PlayAISlog->setEnabled(false);
            SetTimer(FixTimer, Store.FixIntervalMs, true);
        }
        ReleaseStartBoxes();
        HelpAboutItemClick();
    }

    TimePanel->setText(TimeOfDay());

    if (Store.RouteChanged) {
        Store.RouteChanged = false;
        WPName->clear();
        for (int i = 1; i <= Store.RouteCount; ++i) WPName->addItem(ToQt(Store.RouteWPName[i].str().substr(0, 24)));
        WPName->setCurrentIndex(Store.KeepActiveWP ? Store.ActiveWP - 1 : Store.RouteCount - 1);
        if (!Store.KeepActiveWP) Store.ActiveWP = Store.RouteCount;
        SaveBtn->setEnabled(Store.RouteCount > 0);
        SaveRouteAs1->setEnabled(Store.RouteCount > 0);
        UpdateMenuItems();
    }

    // The text-log button blinks while logging is off; a picture that does not load is passed over.
    QPixmap glyph(ToQt(FindFile(TextLogGlyphFile(!Store.TextLogOn))));
    if (!glyph.isNull()) TxtLogOnOff->setIcon(QIcon(glyph));
}

void TMainForm::ReleaseStartBoxes() {
    // Taken from the window before its boxes are shown: they run the event loop, and nothing
    // raised meanwhile may wait behind a holder that is on its way out.
    if (std::unique_ptr<THeldBoxes> boxes = std::move(StartBoxes)) boxes->Release();
}

void TMainForm::HelpAboutItemClick() {
    if (!AboutBox) AboutBox = new TAboutBox(this);
    ShowModal("TAboutBox", AboutBox);
}

bool TMainForm::FormCloseQuery() {
    if (!Confirm("Quit Tarnwick - Are you sure?")) return false;
    ShuttingDown = true;
    // Nothing may run once the chart store is released: every timer of every form and the
    // serial port's events stop first.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (TTimer* t : top->findChildren<TTimer*>()) t->SetEnabled(false);
    CloseComPort();
    if (Store.NmeaOpen) {
        StatusLine->clear();
        SetTimer(FixTimer, 0, false);
        Store.NmeaOpen = false;
        ShowCheckState(Nserver);
        ClearNavReadouts();
    }
    if (Store.AISPlayback) EndAISPlayback();  // its timer stopped with the others
    if (Store.ChartEditMode && ViewCount() > 0 && Confirm("Save the modified chart before exit ?")) SaveBtnClick();
    // Also when another file was named on the command line: the next start begins from here.
    WriteConfigAtExit();
    ReleaseChartStore();
    EndRemarksAtExit();
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A program ended by a missing start-up chart closes without asking or writing.
    if (ProgramHalted || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMainForm::FormDestroy() {
    disconnect(ActiveFormHook);
    disconnect(ActiveViewHook);
    removeEventFilter(HintHook);
    if (HelpSystemHook) HelpSystemHook->CloseHelpWindow();
    HelpSystemHook.reset();
}

void TMainForm::Config1Click() {
    if (Store.NmeaOpen) {
        ShowMessage(TMsgKind::Warning,
                    "You cannot load a config file while logging in progress or a Chart Portfolio is open!");
        return;
    }
    auto chosen = ExecuteFileDialog(OpenConfigDlg);
    if (!chosen) return;
    const std::string chartBefore = Store.ChartName;
    ReadConfig(*chosen);
    ScanPortfolio();
    SetChartFolders(Store.ChartDir);
    const double scale = Store.ChartScale, lat = Store.PresentLat, lon = Store.PresentLong;
    SetTowFromAntenna();
    Store.ConfigName = BaseNameOf(*chosen);
    ReadConfiguredRoute();
    if (Store.RouteCount > 0) StartLegHere();  // as at start-up: the first leg starts at the vessel
    // The chart the new configuration names, found as the nearest chart from its reference.
    TChartConfigResult chartConfig = ReadChartConfig(Store.ChartDir + Store.ChartName + ".cfg");
    if (chartConfig == TChartConfigResult::Missing) ShowMessage(TMsgKind::Warning, "Chart Config File Missing!");
    if (chartConfig != TChartConfigResult::Read) return;
    Store.PresentLat = Store.ChartRefLat;
    Store.PresentLong = Store.ChartRefLong;
    Store.ChartName = chartBefore;
    AutoChartClick();
    Store.ChartScale = scale;
    Store.PresentLat = lat;
    Store.PresentLong = lon;
    QMdiSubWindow* active = MdiArea->currentSubWindow();
    if (auto* view = active ? qobject_cast<TMDIChild*>(active->widget()) : nullptr) {
        view->Picture.CursorLat = Store.PresentLat;
        view->Picture.CursorLong = Store.PresentLong;
        view->Picture.Zoom = Store.ChartScale;
        view->Picture.IntZoom = static_cast<int>(Round(Store.ChartScale));
        view->CentreButton1Click();
    }
}

void TMainForm::SaveConfigAs1Click() {
    auto chosen = ExecuteFileDialog(SaveConfig);
    if (!chosen) return;
    WriteConfig(*chosen);
    Store.ConfigName = BaseNameOf(*chosen);
    SetChartViewCaptions(Store.ChartName + " (" + Store.ConfigName + ")");
}
