// The Edit menu's chart commands and Options > Chart Edit: thin handlers over the chart
// editing routines of the core, which hold the rules.
#include <string>

#include "action_wiring.h"
#include "charts/chart_editing.h"
#include "check_item.h"
#include "base/file_names.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_services.h"
#include "state/settings.h"
#include "state/store.h"
#include "survey_grid.h"

namespace {
constexpr const char* kStoreFull = "Chart Store full...";
}  // namespace

// Makes the Edit menu's chart commands and the pen items. BuildMenuBar later looks these actions
// up by the names given here and adds the captions, so each name must match its entry in the menu
// table.
void TMainForm::CreateEditingControls() {
    // The captions, shortcuts and hints come with the menu bar.
    auto item = [this](const char* name, void (TMainForm::*handler)()) {
        QAction* a = NewAction(this, name);
        OnTriggered(a, this, handler);
        return a;
    };
    StartNew = item("StartNew", &TMainForm::StartNewClick);
    AddChartPoint1 = item("AddChartPoint1", &TMainForm::AddChartPoint1Click);
    SnaptoChart1 = item("SnaptoChart1", &TMainForm::SnaptoChart1Click);
    EditPoint1 = item("EditPoint1", &TMainForm::EditPoint1Click);
    DeletePoint1 = item("DeletePoint1", &TMainForm::DeletePoint1Click);
    AutoMakeGrid1 = item("AutoMakeGrid1", &TMainForm::AutoMakeGrid1Click);
    UndoAutoGrid1 = item("UndoAutoGrid1", &TMainForm::UndoAutoGrid1Click);
    // Undo starts off, because there is no grid to undo yet. Only AutoMakeGrid1Click turns it on.
    UndoAutoGrid1->setEnabled(false);

    ChartEdit1 = NewAction(this, "ChartEdit1");
    // The mark reads Store.ChartEditMode. The click only asks the core to toggle the mode, and
    // ChartEdit1Click then re-reads the mark.
    BindCheckItem(ChartEdit1, &Store.ChartEditMode, this, [this] { ChartEdit1Click(); });
    PenUp1 = NewAction(this, "PenUp1");
    BindCheckItem(PenUp1, &Settings.PenUp1, this, [this] { PenUp1Click(); });
    // The seven line-type actions are stored into their members through these pointers. Index k is
    // both the suffix of the action's name and the type passed to ChooseLineType.
    QAction** types[] = {&LineT0, &LineT1, &LineT2, &LineT3, &LineT4, &LineT5, &LineT6};
    for (int k = 0; k < 7; ++k) {
        QAction* a = NewAction(this, ("LineT" + std::to_string(k)).c_str());
        // Each mark comes from LineTypeChosen(k), not from Qt's own check toggle, so the marks
        // follow the pen that the core has chosen.
        BindCheckItem(a, [k] { return LineTypeChosen(k); }, this, [this, k] { LineTypeClick(k); });
        *types[k] = a;
    }
}

// Returns the seven pen items in type order. ShowPenState and UpdateMenuItems walk this list so
// that all seven are treated alike.
std::array<QAction*, 7> TMainForm::LineTypeItems() const {
    return {LineT0, LineT1, LineT2, LineT3, LineT4, LineT5, LineT6};
}

// The eight items show one pen state: a choice moves the mark of the others too.
void TMainForm::ShowPenState() {
    ShowCheckState(PenUp1);
    for (QAction* a : LineTypeItems()) ShowCheckState(a);
}

void TMainForm::DisableUndoAutoGrid() { UndoAutoGrid1->setEnabled(false); }

void TMainForm::ChartEdit1Click() {
    // The core decides from the view count whether the mode may change. Leaving the mode also
    // turns off Undo Auto Grid. Afterwards the mark is re-read and the enabling is recomputed,
    // because many Edit items depend on ChartEditMode.
    switch (ToggleChartEditMode(ViewCount())) {
        case TChartEditChange::Left:
            DisableUndoAutoGrid();
            ShowMessage(TMsgKind::Information, "Chart Auto Load has been enabled!!");
            break;
        case TChartEditChange::Entered:
            ShowMessage(TMsgKind::Warning, "Editing current chart. Chart Auto Load has been disabled!");
            break;
        case TChartEditChange::Refused:
            ShowMessage(TMsgKind::Warning, "Chart Edit Mode. You must first purge the log and only have one view open !");
            break;
    }
    ShowCheckState(ChartEdit1);
    UpdateMenuItems();
}

void TMainForm::AddChartPoint1Click() {
    // A false result means the chart store is full. The early return skips the redraw and leaves
    // Undo as it was.
    if (!AddChartPoint()) {
        ShowMessage(TMsgKind::Warning, kStoreFull);
        return;
    }
    RefreshViews();
    // Any hand-made point turns Undo off, so that undoing the last grid cannot take points added
    // after it.
    DisableUndoAutoGrid();
}

void TMainForm::LineTypeClick(int k) {
    // If the core refuses the type, nothing changes. Otherwise the marks of all eight pen items
    // are refreshed and a point is added straight away, so picking a line type also places a
    // point.
    if (!ChooseLineType(k)) return;
    ShowPenState();
    AddChartPoint1Click();
}

void TMainForm::PenUp1Click() {
    ChoosePenUp();
    ShowPenState();
}

void TMainForm::SnaptoChart1Click() {
    // Snap is refused while the fix interval is above 0. The Timing dialog (Alarms1Click) is
    // opened instead, so the interval can be set there.
    if (Store.FixIntervalMs > 0) {
        ShowMessage(TMsgKind::Information, "Please set Fix interval to 0 before using the Snap command!");
        Alarms1Click();
        return;
    }
    SnapToChart();
    RefreshViews();
}

void TMainForm::EditPoint1Click() {
    ChangeSnappedPoint(false);
    RefreshViews();
    DisableUndoAutoGrid();
}

void TMainForm::DeletePoint1Click() {
    if (!Confirm("Delete the line(s) to the selected point! - Are you sure?")) return;
    DeleteSnappedPoint();
    RefreshViews();
    DisableUndoAutoGrid();
}

void TMainForm::StartNewClick() {
    if (!Confirm("Start a new chart! - Are you sure?")) return;
    // The views are renamed first. Then both the open dialog and the save dialog are pointed at
    // "New Chart.cht" in the folder of the last opened chart, so a later save proposes that name.
    SetChartViewCaptions("New Chart");
    OpenChtDialog.ChartNamed(PathOf(OpenChtDialog.FileName()) + "New Chart.cht");
    SaveDialog1.ChartNamed(OpenChtDialog.FileName());
    StartNewChart();
    UpdateMenuItems();
    DisableUndoAutoGrid();
}

void TMainForm::AutoMakeGrid1Click() {
    // The grid dialog is made on first use and then kept in SurveyGrid for every later use.
    if (!SurveyGrid) SurveyGrid = new TSurveyGrid(this);
    TSurveyGrid* dialog = SurveyGrid;
    dialog->ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    // A cancelled dialog or a full store adds nothing, so Undo stays as it was: it must not
    // cut off points added by hand since the last grid.
    if (ShowModal("TSurveyGrid", dialog) != mrOk) return;
    const TSurveyGridSpec spec = dialog->Spec();
    // The fit is checked before MakeSurveyGrid runs, so a grid too large for the store adds no
    // lines at all.
    if (!GridFits(spec.Lines)) {
        ShowMessage(TMsgKind::Warning, kStoreFull);
        return;
    }
    StatusLine->setText(ToQt(GridHalfLineText(MakeSurveyGrid(spec))));
    RefreshViews();
    // Undo comes on only in edit mode and only when the store holds more points than
    // GridUndoCount. For example, with GridUndoCount at 40, Undo needs 41 or more points.
    UndoAutoGrid1->setEnabled(Store.ChartEditMode && Store.ChartPointCount > Store.GridUndoCount);
}

void TMainForm::UndoAutoGrid1Click() {
    UndoSurveyGrid();
    RefreshViews();
    DisableUndoAutoGrid();
}

void TMainForm::AddEventMarkPoint() {
    UpdateMenuItems();  // the event mark has just emptied the track again
    // The point is added only if the enabling just computed allows it: one view, edit mode, no
    // fixes and a zoom of 1 or more. The beep sounds after the attempt, even when the store turned
    // out to be full.
    if (!AddChartPoint1->isEnabled()) return;
    AddChartPoint1Click();
    Beep(TSystemSound::Default);
}
