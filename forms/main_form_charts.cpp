/*
 * Creates the chart menu and toolbar actions and handles loading, saving and purging charts for
 * the main window. A load reads the bytes, turns them into records with ReadChartFile and reads
 * the chart's config with ReadChartConfig. It then appends the chart and its layers, loads the
 * waypoint database for Store.ChartName, and refreshes the views and menu items. Store holds the
 * shared state: chart name and title, layer flags, point and waypoint counts, and the reference
 * position and scale. The file dialog and the portfolio both open through OpenChosenChart;
 * AutoChartClick swaps in the nearest chart, and LoadChartFile quits the program when a chart
 * other than the world chart is absent.
 */
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <filesystem>

#include "action_wiring.h"
#include "charts/chart_config.h"
#include "charts/chart_files.h"
#include "chart_view.h"
#include "state/config_file.h"
#include "base/file_names.h"
#include "base/files.h"
#include "form_controls.h"
#include "main_form.h"
#include "charts/portfolio.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"
#include "nav/track.h"
#include "waypoints/waypoint_db.h"

namespace {

// Ten characters, one per layer; LoadChartLayers tries every layer whose character is not '-'.
constexpr const char* kAllLayers = "**********";

// For example, title "Solent" with config name "home" gives "Solent (home)".
std::string Caption(const std::string& title) { return title + " (" + Store.ConfigName + ")"; }

void ReportTotals() {
    ShowMessage(TMsgKind::Information, "Total chart points = " + std::to_string(Store.ChartPointCount));
}

// Warns only when the count has reached kMaxWPDB exactly.
void ReportFullDatabase() {
    if (Store.WPDBCount == kMaxWPDB) ShowMessage(TMsgKind::Warning, "Waypoint Database Full !");
}

}  // namespace

// Each action is created under its object name; ChartAppendMode is the only check item, and it is
// tied to Settings.ChartAppendMode.
void TMainForm::CreateChartControls() {
    FileOpenItem = NewAction(this, "FileOpenItem");
    AvailableCharts = NewAction(this, "AvailableCharts");
    NearestChart1 = NewAction(this, "NearestChart1");
    LoadNearestChart1 = NewAction(this, "LoadNearestChart1");
    OpenPortfolio1 = NewAction(this, "OpenPortfolio1");
    ChartSaveAsItem = NewAction(this, "ChartSaveAsItem");
    ChartAppendMode = NewAction(this, "ChartAppendMode");
    BindCheckItem(ChartAppendMode, &Settings.ChartAppendMode, this, [this] { ChartAppendModeClick(); });
    Chart1 = NewAction(this, "Chart1");
    Layers1 = NewAction(this, "Layers1");
    All1 = NewAction(this, "All1");
    OpenBtn = NewAction(this, "OpenBtn");
    OpenPF = NewAction(this, "OpenPF");
    AutoChart = NewAction(this, "AutoChart");
    ShowNearest = NewAction(this, "ShowNearest");

    // Some menu items and toolbar buttons share a handler: FileOpenItem and OpenBtn, NearestChart1
    // and ShowNearest, OpenPortfolio1 and OpenPF. LoadNearestChart1 and AutoChart go through
    // lambdas so that AutoChartClick runs with its default argument.
    OnTriggered(FileOpenItem, this, &TMainForm::FileOpenItemClick);
    OnTriggered(OpenBtn, this, &TMainForm::FileOpenItemClick);
    OnTriggered(ChartSaveAsItem, this, &TMainForm::SaveBtnClick);
    OnTriggered(Chart1, this, &TMainForm::Chart1Click);
    OnTriggered(Layers1, this, &TMainForm::Layers1Click);
    OnTriggered(All1, this, &TMainForm::All1Click);
    OnTriggered(AvailableCharts, this, &TMainForm::AvailableChartsClick);
    OnTriggered(NearestChart1, this, &TMainForm::NearestChart1Click);
    OnTriggered(ShowNearest, this, &TMainForm::NearestChart1Click);
    OnTriggered(OpenPortfolio1, this, &TMainForm::OpenPortfolio1Click);
    OnTriggered(OpenPF, this, &TMainForm::OpenPortfolio1Click);
    OnTriggered(LoadNearestChart1, this, [this] { AutoChartClick(); });
    OnTriggered(AutoChart, this, [this] { AutoChartClick(); });
}

// Every view and its frame get the same caption.
void TMainForm::SetChartViewCaptions(const std::string& caption) {
    for (TMDIChild* v : Views()) {
        v->setWindowTitle(ToQt(caption));
        // A frame keeps its caption when its view's becomes empty: it is set as well.
        v->parentWidget()->setWindowTitle(ToQt(caption));
    }
}

// When the records are marked as a DOS file, the position panel shows the note for this kind of
// file.
TChartRecords TMainForm::ReadChartFile(const std::string& bytes, TChartFileKind kind) {
    TChartRecords r = ReadChartRecords(bytes);
    if (r.DOSFile) PosnPanel->setText(ToQt(DOSFileReadText(kind)));
    return r;
}

// The start of every load that replaces the chart, and of Purge Chart and Purge All.
void TMainForm::ClearChart() {
    ClearChartStore();
    SaveDialog1.Forget();
    ClearNavReadouts();
}

// The new view starts at the reference position and scale that Store holds when it is called;
// LoadChartFile calls it after ReadChartConfig, so these are the loaded chart's values.
TMDIChild* TMainForm::CreateChartView(const std::string& title) {
    auto* view = new TMDIChild(this);
    QMdiSubWindow* frame = MdiArea->addSubWindow(view, TMDIChild::kFrameFlags);
    RegisterView(frame);
    view->setWindowTitle(ToQt(Caption(title)));
    view->Picture.CursorLat = Store.ChartRefLat;
    view->Picture.CursorLong = Store.ChartRefLong;
    view->Picture.Zoom = Store.ChartRefScale;
    frame->showMaximized();  // a chart view opens maximised
    view->RedrawView();
    return view;
}

void TMainForm::FileOpenItemClick() { OpenChosenChart(OpenChtDialog.Ask()); }

// Returns false when nothing is chosen or the file cannot be read, and the held chart is left as
// it was. It returns true otherwise, including when the config has a bad number and the load stops
// before the records are appended.
bool TMainForm::OpenChosenChart(const std::optional<std::string>& chosen) {
    // The loaded chart's file name stays until another chart is read: the chart waypoint
    // commands save beside it.
    if (!chosen) {
        UpdateMenuItems();
        return false;
    }
    const std::string file = *chosen;
    // The folder and the portfolio scan change before the read, so they stay changed even when the
    // read fails.
    Store.ChartDir = PathOf(file);
    OpenChtDialog.SetFolder(Store.ChartDir);
    ScanPortfolio();
    std::string bytes;
    if (!ReadChartFileBytes(file, bytes)) {
        ShowMessage(TMsgKind::Warning, "Non existant File");
        UpdateMenuItems();
        return false;
    }
    OpenChtDialog.ChartNamed(file);
    Store.ChartTitle = BaseNameOf(file);
    // In append mode the new records join the chart already held and the captions are kept;
    // otherwise the store is cleared first.
    if (!Settings.ChartAppendMode) {
        ClearChart();
        SetChartViewCaptions(Caption(Store.ChartTitle));
    }
    Store.ChartName = Store.ChartTitle;
    TChartRecords records = ReadChartFile(bytes, TChartFileKind::Chart);
    TChartConfigResult cfg = ReadChartConfig(file);
    // A bad number ends the load with true: the records already read are not appended and the
    // menus are not updated.
    if (cfg == TChartConfigResult::BadNumber) return true;
    if (cfg == TChartConfigResult::Missing) ShowMessage(TMsgKind::Warning, "Chart Config File Missing!");
    DisableUndoAutoGrid();
    AppendChartFile(records, TChartFileKind::Chart, file);
    // All ten layer flags are set so that LoadChartLayers tries each layer; only files with a
    // chart file name get layers.
    Store.LoadLayers = true;
    Store.LayerFlags = kAllLayers;
    if (IsChartFileName(file)) LoadChartLayers();
    // The dialog made the chart's folder current; the program works from the folder above.
    SetCurrentFolder(std::filesystem::path(CurrentFolder()).parent_path().string());
    LoadWaypointDatabase(Store.ChartName);
    // ReportTotals then shows this count.
    Store.ChartPointCount = Store.ChartLoadedCount;
    Store.ZoomResetPending = true;
    RefreshViews();
    ReportTotals();
    SaveDialog1.ChartNamed(BaseNameOf(file));
    ReportFullDatabase();
    UpdateMenuItems();
    return true;
}

// Reloads the chart named by the open dialog and opens a new view for it. When the file is missing
// and the chart is the world chart, the error is only reported. For any other chart the
// configuration is moved aside, the defaults are read, and the event loop is left.
bool TMainForm::LoadChartFile() {
    const std::string file = FindFile(OpenChtDialog.FileName());
    Store.ChartName = BaseNameOf(file);
    std::string bytes;
    if (!ReadChartFileBytes(file, bytes)) {
        // Quitting sends the next start to the world chart; without the world chart that
        // would quit on every start, so the program runs on with no chart instead.
        if (UpperCase(Store.ChartName) == "WORLD") {
            ShowMessage(TMsgKind::Error, "Chart File " + Store.ChartName + " not found in local chart directory.");
            return false;
        }
        ShowMessage(TMsgKind::Error, "Chart File " + Store.ChartName +
                                         " not found in local chart directory. Quit and restart TW Zizuru");
        // The configuration is moved aside, never deleted: the next start takes the defaults.
        const std::string kept = MoveConfigAside();
        ReadConfig(DefaultConfigName());
        ShowMessage(TMsgKind::Information,
                    "Quitting TW Zizuru Now... When you restart you will see the World chart." + kept);
        // Straight out of the event loop: no quit confirmation, no configuration written.
        ProgramHalted = true;
        QCoreApplication::exit(0);
        return false;
    }
    Store.SnapIndex = 0;
    TChartRecords records = ReadChartFile(bytes, TChartFileKind::Chart);
    // A bad number returns true with no view created and no waypoints loaded.
    if (ReadChartConfig(file) == TChartConfigResult::BadNumber) return true;
    AppendChartFile(records, TChartFileKind::Chart, file);
    if (Store.LoadLayers) LoadChartLayers();
    LoadWaypointDatabase(Store.ChartName);
    CreateChartView(BaseNameOf(file));
    RefreshViews();
    // When NmeaAutoStart is "Auto", the totals and database-full messages are skipped.
    if (Store.NmeaAutoStart != "Auto") {
        ReportTotals();
        ReportFullDatabase();
    }
    UpdateMenuItems();
    return true;
}

// Tries layers 0 to 9 from the open dialog's folder; the flag of layer k is character k + 1 of
// LayerFlags. A '-' skips the layer. A layer that is tried is marked '*' and set back to '-' when
// its file cannot be read, so afterwards the flags show which layers loaded. For example, starting
// from kAllLayers with only layer 2's file present, the flags end as "--*-------".
void TMainForm::LoadChartLayers() {
    const std::string folder = PathOf(OpenChtDialog.FileName());
    for (int k = 0; k <= 9; ++k) {
        if (Store.LayerFlags.At(k + 1) == '-') continue;
        Store.LayerFlags.SetAt(k + 1, '*');
        std::string bytes;
        const std::string file = FindFile(LayerFileName(folder, Store.ChartName, k));
        if (!ReadChartFileBytes(file, bytes)) {
            Store.LayerFlags.SetAt(k + 1, '-');
            continue;
        }
        AppendChartFile(ReadChartFile(bytes, TChartFileKind::Layer), TChartFileKind::Layer, file, k);
    }
}

void TMainForm::SaveBtnClick() {
    ShowMessage(TMsgKind::Warning, "Have you entered the correct chart offsets, zoom and centre?");
    auto chosen = SaveDialog1.Ask(Store.ChartName);
    if (!chosen) return;
    const std::string file = *chosen;
    // A file marked as cut short holds more points than were loaded, so writing over it needs
    // confirmation.
    if (IsCutShortFile(file) && !Confirm(std::filesystem::path(file).filename().string() +
                                         " holds more points than the Chart Store: saving over it loses the "
                                         "points that were not loaded! - Are you sure?"))
        return;
    SaveDialog1.ChartNamed(file);
    // The image starts from the slot that ChartSaveFirstSlot picks for this file; img.Removed
    // counts the empty points left out.
    TChartFileImage img = ChartFileImage(ChartSaveFirstSlot(file), file);
    // Only a successful write clears the cut-short mark and, for a chart file name, writes the
    // config and reads it back.
    if (SafeReplaceFile(file, img.Bytes)) {
        ForgetCutShortFile(file);
        StatusLine->setText(ToQt("Removed " + std::to_string(img.Removed) + " empty points"));
        // The view shown now becomes the chart's reference.
        if (IsChartFileName(file) && WriteChartConfig(file)) ReadChartConfig(file);
    } else {
        ShowMessage(TMsgKind::Error, "Error writing chart file!");
    }
    // The name, the waypoints and the portfolio follow the new file even when it failed,
    // so that the waypoint edits are saved.
    Store.ChartName = BaseNameOf(file);
    SetChartViewCaptions(Caption(Store.ChartName));
    SaveWaypointDatabase();
    ScanPortfolio();
}

void TMainForm::ChartAppendModeClick() { Settings.ChartAppendMode = !Settings.ChartAppendMode; }

void TMainForm::Chart1Click() {
    if (!Confirm("This will remove the chart! - Are you sure?")) return;
    ClearChart();
    SetChartViewCaptions("");
    DisableUndoAutoGrid();
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::Layers1Click() {
    if (!Confirm("This will remove all layers from the current chart! - Are you sure?")) return;
    // Reloading a chart that has gone would end the program and lose the edits.
    if (!FileExists(FindFile(OpenChtDialog.FileName()))) {
        ShowMessage(TMsgKind::Warning, "Non existant File");
        return;
    }
    // The view is picked before the reload because LoadChartFile opens a new view; closing the old
    // one afterwards keeps the number of views the same.
    TMDIChild* leastRecent = LeastRecentlyActivatedView();
    // The counts and slots are reset, and LoadLayers is cleared with every flag set to '-', so the
    // reload brings back the chart without its layers.
    Store.ChartPointCount = 0;
    Store.ChartCfgInt = 0;
    Store.WPDBCount = 0;
    Store.SnapIndex = 0;
    AllocateChartStore();  // the layer slots are forgotten with the points
    Store.LoadLayers = false;
    Store.LayerFlags = "----------";
    DisableUndoAutoGrid();
    LoadChartFile();
    if (leastRecent) leastRecent->parentWidget()->close();  // its frame in the client area
    RefreshViews();
    UpdateMenuItems();
}

// Besides the chart, this clears the track, trip, tides, routes, active waypoint, route and
// configuration names, and dead-reckoning mode, and then runs the survey track handler.
void TMainForm::All1Click() {
    if (!Confirm("This will remove all data! - Are you sure?")) return;
    ClearChart();
    SetChartViewCaptions("");
    DisableUndoAutoGrid();
    PurgeTrack();  // the track and the trip
    Trip->setText(ToQt(TripText()));
    Store.TideCount = 0;
    Store.RouteCount = 0;
    Store.ActiveWP = 0;
    Store.RouteName.clear();
    WPName->clear();
    Store.ConfigName = "";
    DRMode1->setEnabled(false);
    Store.DRMode = false;
    StatusLine->clear();
    SurveyTrack1Click();
}

void TMainForm::AvailableChartsClick() {
    const QList<TMDIChild*> views = Views();
    for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->ShowChtsClick();
}

// Loads the chart that NearestChart names when it differs from the loaded one and chart edit mode
// is off. In the fix cycle, each missing-file or missing-config message is shown once per key,
// kept in AutoChartReported; from the menu it is shown every time.
void TMainForm::AutoChartClick(bool fromFixCycle) {
    // In the fix cycle the same missing file would be reported after every fix.
    auto report = [&](const std::string& key, const std::string& text) {
        if (!fromFixCycle || AutoChartReported.insert(key).second) ShowMessage(TMsgKind::Warning, text);
    };
    const std::string name = NearestChart();
    if (name != Store.ChartName && !Store.ChartEditMode) {
        StatusLine->setText(ToQt(name));
        const std::string wanted = WithSlash(OpenChtDialog.Folder()) + name + ".cht";
        const std::string file = FindFile(wanted);
        std::string bytes;
        if (!ReadChartFileBytes(file, bytes)) {
            // The loaded chart stays, and with it the name its waypoints are saved by.
            report("chart " + name, "Non existant File");
        } else {
            OpenChtDialog.ChartNamed(wanted);
            Store.ChartTitle = BaseNameOf(wanted);
            ClearChart();
            QList<TMDIChild*> views = Views();
            // The first view's caption ends in "." and the others in ".2", ".3" and so on: chart
            // "Solent" with three views gives "Solent.", "Solent.2" and "Solent.3", each followed
            // by the config name.
            for (qsizetype i = 0; i < views.size(); ++i) {
                std::string n = i == 0 ? std::string() : std::to_string(i + 1);
                views[i]->setWindowTitle(ToQt(Caption(Store.ChartTitle + "." + n)));
            }
            Store.ChartName = Store.ChartTitle;
            TChartRecords records = ReadChartFile(bytes, TChartFileKind::Chart);
            TChartConfigResult cfg = ReadChartConfig(file);
            if (cfg == TChartConfigResult::Missing) report("config " + name, "Chart Config File Missing!");
            if (cfg != TChartConfigResult::BadNumber) {
                // With at least one fix and either an open interface or dead reckoning, the
                // present position is the fix at index FixCount, the last one logged; otherwise it
                // is the chart's reference point.
                if (Store.FixCount >= 1 && (Store.NmeaOpen || Store.DRMode)) {
                    const TFix& last = Store.FixLog.Fix[Store.FixCount];
                    Store.PresentLat = Real48ToDouble(last.Lat);
                    Store.PresentLong = Real48ToDouble(last.Long);
                } else {
                    Store.PresentLat = Store.ChartRefLat;
                    Store.PresentLong = Store.ChartRefLong;
                }
                Store.ChartScale = Store.ChartRefScale;
                // Only the active sub-window, and only when it holds a chart view, gets
                // Zoom1_1Click.
                if (QMdiSubWindow* active = MdiArea->currentSubWindow())
                    if (auto* view = qobject_cast<TMDIChild*>(active->widget())) view->Zoom1_1Click();
                AppendChartFile(records, TChartFileKind::Chart, file);
                Store.LoadLayers = true;
                Store.LayerFlags = kAllLayers;
                LoadChartLayers();
                LoadWaypointDatabase(Store.ChartName);
                Store.ChartPointCount = Store.ChartLoadedCount;
                RefreshViews();
                SaveDialog1.ChartNamed(OpenChtDialog.FileName());
            }
        }
    }
    // These run on every path, including when no chart was loaded.
    UpdateMenuItems();
    DisableUndoAutoGrid();
}

void TMainForm::SetChartFolders(const std::string& folder) {
    OpenChtDialog.SetFolder(folder);
    SaveDialog1.SetFolder(folder);
}

void TMainForm::NearestChart1Click() { StatusLine->setText(ToQt(NearestChart())); }

// After a successful open, both dialogs move to the chart's folder and the portfolio is scanned
// again.
void TMainForm::OpenPortfolio1Click() {
    // A cancelled or failed open keeps the loaded chart's name.
    if (!OpenChosenChart(OpenChtDialog.AskPortfolio())) return;
    Store.ChartDir = PathOf(OpenChtDialog.FileName());
    SetChartFolders(Store.ChartDir);
    ScanPortfolio();
}
