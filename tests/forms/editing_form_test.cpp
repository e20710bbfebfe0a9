/*
 * Drives the main form's chart editing commands against a three-point chart held in the store:
 * entering and leaving edit mode, the pen line-type group, adding, snapping, deleting and moving
 * points, starting a new chart, and the survey grid with its undo. The fixture points the home and
 * log folders at a temporary folder, fills the chart store, opens one view and answers every
 * message box and modal dialog through ScriptedDialogs, whose recorded texts, kinds and sounds the
 * tests check. Most tests begin with EnterEditMode, which also drops the message that entering
 * shows. Grid tests queue the survey dialog's answer with AnswerGrid before each
 * AutoMakeGrid1Click.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include <QApplication>
#include <QTest>

#include "chart_fixtures.h"
#include "chart_view.h"
#include "base/files.h"
#include "main_form.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"
#include "survey_grid.h"
#include "test_support.h"

namespace {

class EditingFormTest : public StoreTest {
protected:
    // `startFolder` is read at construction, before SetUp moves the current folder into `home`,
    // and TearDown goes back to it.
    TempFolder home;
    std::string startFolder = CurrentFolder();
    ScriptedDialogs boxes;
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        StoreTest::SetUp();
        InstallDialogService(&boxes);
        // The current folder and the home and log folders all point at the temporary folder, so
        // files the form writes land there.
        SetCurrentFolder(home.Path());
        Store.HomeDir = home.Path();
        Store.LogDir = home.Path() + "/";
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        AllocateChartStore();
        // The chart store is indexed from 1: the count is incremented before each store, so the
        // three points fill slots 1 to 3.
        for (const TChartPoint& p : ChartOf(3, 50.0)) (*Store.ChartStore)[++Store.ChartPointCount] = p;
        // The loaded count equals the point count, so the chart starts with nothing added since it
        // was loaded.
        Store.ChartLoadedCount = Store.ChartPointCount;
        Store.ChartName = "solent";
        Store.ChartRefLat = Store.PresentLat = 50.0;
        Store.ChartRefLong = Store.PresentLong = 1.0;
        Store.ChartRefScale = 40;
        Store.CosLat = std::cos(50 * std::numbers::pi / 180);
        Store.AutoLoadChart = true;
        form = std::make_unique<TMainForm>();
        // The open dialog names the chart's file under the home folder's charts folder.
        form->OpenChtDialog.ChartNamed(home.Path() + "/charts/solent.cht");
        form->CreateChartView("solent");
        form->RefreshViews();
    }
    void TearDown() override {
        // The form is destroyed before the current folder is restored and the base fixture tears
        // down.
        form.reset();
        SetCurrentFolder(startFolder);
        StoreTest::TearDown();
    }
    void EnterEditMode() {
        form->ChartEdit1Click();
        ASSERT_TRUE(Store.ChartEditMode);
        form->UpdateMenuItems();
        // Entering shows a warning; it is dropped so each test sees only the messages its own
        // steps produce.
        boxes.Messages.clear();
    }
    // Answers the next survey grid dialog with OK and these values, or with Cancel.
    void AnswerGrid(int lines, int length, int spacing, int angle, bool ok = true, bool alternate = false) {
        // Captures by value, so the responder still holds the values after AnswerGrid returns; it
        // stays registered, and a later call replaces it.
        boxes.FormResponders["TSurveyGrid"] = [=] {
            SurveyGrid->Gnumber->setValue(lines);
            SurveyGrid->GLength->setValue(length);
            SurveyGrid->GPitch->setValue(spacing);
            SurveyGrid->Gangle->setValue(angle);
            SurveyGrid->AltLine->setChecked(alternate);
            return ok ? mrOk : mrCancel;
        };
    }
    static TChartPoint Slot(int i) { return (*Store.ChartStore)[i]; }
    // The line type travels inside the stored latitude, decoded by ChartLineType after
    // Real48ToDouble.
    static int TypeAt(int i) { return ChartLineType(Real48ToDouble(Slot(i).Lat)); }
    // Pen Up comes first, then LineT0 to LineT6, so an item's index minus one is -1 for Pen Up and
    // n for LineTn.
    std::vector<QAction*> PenItems() const {
        return {form->PenUp1, form->LineT0, form->LineT1, form->LineT2, form->LineT3,
                form->LineT4, form->LineT5, form->LineT6};
    }
    // The one checked item of the pen group: -1 for Pen Up, else the line type; -2 when
    // not exactly one is checked.
    int CheckedPen() const {
        int found = -2, count = 0;
        const auto items = PenItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->isChecked()) found = static_cast<int>(i) - 1, ++count;
        return count == 1 ? found : -2;
    }
};

TEST_F(EditingFormTest, ChartEditModeIsEnteredAndLeftWithItsMessagesAndTheMarkFollows) {
    form->ChartEdit1->trigger();
    EXPECT_TRUE(Store.ChartEditMode);
    EXPECT_TRUE(form->ChartEdit1->isChecked());
    EXPECT_FALSE(Store.AutoLoadChart);
    // Entering records the current point count, 3, as the undo mark.
    EXPECT_EQ(Store.GridUndoCount, 3);
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(boxes.Messages[0].Text, "Editing current chart. Chart Auto Load has been disabled!");
    EXPECT_TRUE(form->AutoMakeGrid1->isEnabled());

    form->ChartEdit1->trigger();
    EXPECT_FALSE(Store.ChartEditMode);
    EXPECT_FALSE(form->ChartEdit1->isChecked());
    EXPECT_TRUE(Store.AutoLoadChart);
    EXPECT_EQ(boxes.Messages[1].Kind, TMsgKind::Information);
    EXPECT_EQ(boxes.Messages[1].Text, "Chart Auto Load has been enabled!!");
    EXPECT_FALSE(form->AutoMakeGrid1->isEnabled());
}

TEST_F(EditingFormTest, ChartEditModeIsRefusedWithTwoViewsOrWithFixes) {
    const char* refusal = "Chart Edit Mode. You must first purge the log and only have one view open !";
    for (bool twoViews : {true, false}) {
        // One pass opens a second view with no fixes, the other keeps one view with two fixes, so
        // each condition alone must refuse.
        Store.FixCount = twoViews ? 0 : 2;
        if (twoViews) form->CreateChartView("solent");
        // Cleared first, so the expectation below shows the refusal leaving auto load on.
        Store.AutoLoadChart = false;
        boxes.Messages.clear();
        form->ChartEdit1->trigger();
        EXPECT_FALSE(Store.ChartEditMode) << twoViews;
        EXPECT_FALSE(form->ChartEdit1->isChecked()) << twoViews;
        EXPECT_TRUE(Store.AutoLoadChart) << twoViews;
        ASSERT_EQ(boxes.Texts(), std::vector<std::string>{refusal}) << twoViews;
        EXPECT_EQ(boxes.Messages[0].Kind, TMsgKind::Warning);
        // The second view is closed so the next pass starts with one view.
        if (twoViews) form->Views().back()->parentWidget()->close();
    }
}

TEST_F(EditingFormTest, ThePenItemsAreOneExclusiveGroupThatShowsThePenState) {
    EnterEditMode();
    EXPECT_EQ(CheckedPen(), -1);
    // Choosing a line type with the pen up lowers it and adds point 4 of that type at the cursor.
    form->LineT2->trigger();
    EXPECT_EQ(CheckedPen(), 2);
    EXPECT_FALSE(Settings.PenUp1);
    EXPECT_EQ(Store.ChartPointCount, 4);
    EXPECT_EQ(ChartLineType(Real48ToDouble(Slot(4).Lat)), 2);

    form->LineT2->trigger();  // chosen again: nothing
    EXPECT_EQ(CheckedPen(), 2);
    EXPECT_EQ(Store.ChartPointCount, 4);

    // The click handler called directly must update the group's checks just as the action does.
    form->LineT5Click();
    EXPECT_EQ(CheckedPen(), 5);
    EXPECT_EQ(Store.ChartPointCount, 5);

    form->PenUp1->trigger();
    EXPECT_EQ(CheckedPen(), -1);
    EXPECT_TRUE(Settings.PenUp1);
    EXPECT_EQ(Store.ChartPointCount, 5);
    form->PenUp1->trigger();
    EXPECT_EQ(CheckedPen(), -1);

    // With the pen up a new point is a pen-up point, and the selection moves to it.
    form->AddChartPoint1Click();
    EXPECT_TRUE(IsPenUp(Slot(6)));
    EXPECT_EQ(Store.SnapIndex, 6);
}

TEST_F(EditingFormTest, AFullStoreIsReported) {
    EnterEditMode();
    // With the store full the add is refused with a warning and the count stays put.
    Store.ChartPointCount = kChartStoreSize;
    form->AddChartPoint1Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Chart Store full..."});
    EXPECT_EQ(boxes.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(Store.ChartPointCount, kChartStoreSize);
}

TEST_F(EditingFormTest, SnapWantsTheFixesStoppedAndThenMovesTheCursorOntoThePoint) {
    EnterEditMode();
    Store.FixIntervalMs = 1000;
    // PresentLat is set off the chart so the snap's move to slot 2, at 50.001, shows in both the
    // present position and the view's cursor.
    Store.PresentLat = 50.0011;
    form->SnaptoChart1Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please set Fix interval to 0 before using the Snap command!"});
    EXPECT_EQ(boxes.Messages[0].Kind, TMsgKind::Information);
    EXPECT_EQ(Store.PresentLat, 50.0011);
    EXPECT_EQ(Store.SnapIndex, 0);

    Store.FixIntervalMs = 0;
    form->SnaptoChart1Click();
    EXPECT_EQ(Store.SnapIndex, 2);
    EXPECT_NEAR(Store.PresentLat, 50.001, 1e-9);
    EXPECT_NEAR(form->Views()[0]->Picture.CursorLat, 50.001, 1e-9);
}

TEST_F(EditingFormTest, DeleteAsksFirstAndMoveTakesTheCursor) {
    EnterEditMode();
    Store.SnapIndex = 3;
    // With no answer queued the question is declined, and slot 3 keeps its line.
    form->DeletePoint1Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete the line(s) to the selected point! - Are you sure?"});
    EXPECT_FALSE(IsPenUp(Slot(3)));
    boxes.Answers = {true};
    form->DeletePoint1Click();
    // Deleting turns slot 3 into a pen-up point, removing the line to it, and the selection steps
    // back to slot 2.
    EXPECT_TRUE(IsPenUp(Slot(3)));
    EXPECT_EQ(Store.SnapIndex, 2);

    Store.PresentLat = 50.5;
    // Moving the selected slot 2 takes the present position as its new latitude.
    form->EditPoint1Click();
    EXPECT_NEAR(ChartLatitude(Real48ToDouble(Slot(2).Lat)), 50.5, 1e-9);
}

TEST_F(EditingFormTest, StartANewChartAfterThePurge) {
    EnterEditMode();
    boxes.Answers = {true};
    // The purge answered Yes empties the chart, which enables Start New.
    form->Chart1Click();
    form->UpdateMenuItems();
    ASSERT_TRUE(form->StartNew->isEnabled());
    form->StartNewClick();  // answered No
    EXPECT_EQ(Store.ChartPointCount, 0);

    boxes.Answers = {true};
    form->StartNewClick();
    EXPECT_EQ(boxes.Texts().back(), "Start a new chart! - Are you sure?");
    EXPECT_EQ(FromQt(form->Views()[0]->windowTitle()), "New Chart");
    // The new chart's name sets the file names of both the save and open dialogs under the home
    // folder's charts folder.
    EXPECT_EQ(form->SaveDialog1.FileName(), home.Path() + "/charts/New Chart.cht");
    EXPECT_EQ(form->OpenChtDialog.FileName(), home.Path() + "/charts/New Chart.cht");
    EXPECT_EQ(Store.ChartName, "New Chart");
    EXPECT_EQ(Store.ChartPointCount, 1);
    EXPECT_TRUE(IsPenUp(Slot(1)));
    EXPECT_FALSE(form->StartNew->isEnabled());
    EXPECT_TRUE(form->AddChartPoint1->isEnabled());
}

TEST_F(EditingFormTest, AGridIsMadeFromTheDialogAndCanBeUndoneUntilTheNextChange) {
    EnterEditMode();
    AnswerGrid(2, 100, 10, 0);
    form->AutoMakeGrid1Click();
    EXPECT_EQ(boxes.ModalForms, std::vector<std::string>{"TSurveyGrid"});
    // Two lines add 8 points, 2 plus 3 per line, the layout the line-type test reads back.
    EXPECT_EQ(Store.ChartPointCount, 3 + 8);
    // The undo mark stays at the count before the grid, so undoing trims the chart back to 3
    // points.
    EXPECT_EQ(Store.GridUndoCount, 3);
    // The selection moves onto the grid's last point.
    EXPECT_EQ(Store.SnapIndex, 11);
    EXPECT_EQ(FromQt(form->StatusLine->text()).rfind("-0.000449964003333333 / ", 0), 0u);
    EXPECT_TRUE(form->UndoAutoGrid1->isEnabled());

    form->UndoAutoGrid1Click();
    EXPECT_EQ(Store.ChartPointCount, 3);
    EXPECT_FALSE(form->UndoAutoGrid1->isEnabled());

    // Each other change of the chart ends the undo: a point by hand, a move, the purges.
    const std::function<void()> changes[] = {
        [&] { form->AddChartPoint1Click(); },
        [&] { form->EditPoint1Click(); },
        [&] { boxes.Answers = {true}; form->Layers1Click(); },
        [&] { boxes.Answers = {true}; form->Chart1Click(); },
        [&] { boxes.Answers = {true, true}; form->All1Click(); },
    };
    std::filesystem::create_directory(home / "charts");
    WriteAll(home / "charts/solent.cht", ChartFileOf(3, 50.0));
    for (const auto& change : changes) {
        // The responder queued by AnswerGrid stays registered, so each pass makes the same
        // two-line grid again.
        form->AutoMakeGrid1Click();
        ASSERT_TRUE(form->UndoAutoGrid1->isEnabled());
        change();
        EXPECT_FALSE(form->UndoAutoGrid1->isEnabled());
    }
}

TEST_F(EditingFormTest, ACancelledOrRefusedGridLeavesTheChartAndItsUndo) {
    EnterEditMode();
    // A point by hand since entering the mode must not become undoable by a cancelled grid.
    form->AddChartPoint1Click();
    // The cancelled grid must not take the hand-added point 4 into an undo.
    AnswerGrid(2, 100, 10, 0, false);
    form->AutoMakeGrid1Click();
    EXPECT_EQ(Store.ChartPointCount, 4);
    EXPECT_FALSE(form->UndoAutoGrid1->isEnabled());

    AnswerGrid(2, 100, 10, 0);
    form->AutoMakeGrid1Click();
    const int count = Store.ChartPointCount;

    AnswerGrid(2, 100, 10, 0, false);
    form->AutoMakeGrid1Click();
    EXPECT_EQ(Store.ChartPointCount, count);
    EXPECT_TRUE(form->UndoAutoGrid1->isEnabled());

    // Seven slots are left and the grid needs eight: it is refused with a warning, and the count
    // and the undo mark of 4 from the earlier grid stay.
    Store.ChartPointCount = kChartStoreSize - 3 * 2 - 1;
    AnswerGrid(2, 100, 10, 0);
    form->AutoMakeGrid1Click();
    EXPECT_EQ(Store.ChartPointCount, kChartStoreSize - 7);
    EXPECT_EQ(Store.GridUndoCount, 4);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Chart Store full..."});
    EXPECT_TRUE(form->UndoAutoGrid1->isEnabled());
}

// The grid's lines take the pen's line type, and alternate lines the next one; afterwards the
// next point by hand takes the type it would have taken before the grid. Without alternate
// lines that is the type of the point snapped to, not the pen's: the pen holds type 5 here.
TEST_F(EditingFormTest, AGridsLineTypesAndTheTypeOfThePointAddedAfterIt) {
    struct Row {
        const char* what;
        bool snapped;  // onto the chart's first point, of type 0
        bool alternate;
        std::vector<int> lines;  // each line's type
        int next;
    };
    const Row rows[] = {
        {"alternate lines", false, true, {5, 6, 5}, 5},
        {"after a snap", true, false, {0, 0, 0}, 0},
        {"alternate lines after a snap", true, true, {5, 6, 5}, 5},
    };
    EnterEditMode();
    Store.FixIntervalMs = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Lifting the pen and then choosing type 5 adds a type-5 point at the cursor on each pass.
        form->PenUp1->trigger();
        form->LineT5->trigger();  // a point of type 5 at the cursor, on the chart's first point
        // The snap selects the chart's first point, of type 0.
        if (r.snapped) form->SnaptoChart1Click();
        const int base = Store.ChartPointCount;
        AnswerGrid(static_cast<int>(r.lines.size()), 100, 10, 0, true, r.alternate);
        form->AutoMakeGrid1Click();
        std::vector<int> got;
        // Each line's type is read from its point at base + 2 + 3 × line.
        for (int line = 0; line < static_cast<int>(r.lines.size()); ++line) got.push_back(TypeAt(base + 2 + 3 * line));
        EXPECT_EQ(got, r.lines);
        form->AddChartPoint1Click();
        EXPECT_EQ(TypeAt(Store.ChartPointCount), r.next);
    }
}

TEST_F(EditingFormTest, TheGridDialogAsItOpensFirstAndItsHelp) {
    TSurveyGrid dialog;
    EXPECT_EQ(FromQt(dialog.windowTitle()), "Auto Generate Survey Grid");
    EXPECT_EQ(FromQt(dialog.GroupBox1->title()), "Grid Properties");
    // 399 x 194 as laid out, wider where the font's captions need it.
    EXPECT_EQ(dialog.size(), QSize(399, 194).expandedTo(dialog.sizeHint()));
    EXPECT_EQ(dialog.height(), 194);
    struct Spin { QSpinBox* spin; QLabel* label; const char* caption; int min, max, step, value; };
    const Spin spins[] = {
        {dialog.GLength, dialog.Label1, "Line Length metres", 1, 100000, 50, 100},
        {dialog.GPitch, dialog.Label2, "Line Spacing metres", 1, 1000, 1, 10},
        {dialog.Gangle, dialog.Label3, "Line Angle \xB0 true", 0, 180, 15, 0},
        {dialog.Gnumber, dialog.Label4, "Number of lines", 1, 500, 10, 10},
    };
    for (const Spin& s : spins) {
        EXPECT_EQ(FromQt(s.label->text()), s.caption);
        EXPECT_EQ(s.spin->minimum(), s.min) << s.caption;
        EXPECT_EQ(s.spin->maximum(), s.max) << s.caption;
        EXPECT_EQ(s.spin->singleStep(), s.step) << s.caption;
        EXPECT_EQ(s.spin->value(), s.value) << s.caption;
    }
    EXPECT_FALSE(dialog.AltLine->isChecked());
    EXPECT_EQ(FromQt(dialog.AltLine->text()), "Alternate the line style");
    EXPECT_EQ(FromQt(dialog.AltLine->toolTip()), "Use aternate line styles for each line");

    THelpSystemHook help("VIRAD6.chm");
    // The help button's click goes through ShowHelp, so the hook records the topic instead of
    // opening the help file.
    dialog.ShowHelp = [&help](int topic) { help.ShowTopic(topic); };
    dialog.BitBtn3->click();
    EXPECT_EQ(help.Requests, std::vector<int>{17});
}

// The enabling follows the view's zoom and the first fix at once, and a greyed command's key
// edits nothing: the pen keys follow their greyed submenu.
TEST_F(EditingFormTest, TheEditKeysFollowTheZoomAndTheFirstFix) {
    EnterEditMode();
    // The form is shown and made active so the Ctrl key clicks reach its shortcuts.
    form->show();
    QApplication::setActiveWindow(form.get());
    TMDIChild* view = form->Views()[0];
    const std::vector<QAction*> edits = {form->AddChartPoint1, form->SnaptoChart1, form->EditPoint1,
                                         form->DeletePoint1,   form->LineT0,       form->LineT6};
    const auto allEnabled = [&](bool on) {
        for (QAction* a : edits)
            if (a->isEnabled() != on) return false;
        return true;
    };
    const auto pressEditKeys = [&] {
        // Yes is queued so that a Ctrl+J that ran would delete, making the unchanged chart a real
        // check.
        boxes.Answers = {true};  // Delete Chart Point asks first
        for (Qt::Key key : {Qt::Key_A, Qt::Key_M, Qt::Key_Z, Qt::Key_J, Qt::Key_O, Qt::Key_E})
            QTest::keyClick(form.get(), key, Qt::ControlModifier);
    };
    ASSERT_TRUE(allEnabled(true));
    const auto chart = [] {
        std::vector<TChartPoint> points;
        for (int i = 1; i <= Store.ChartPointCount; ++i) points.push_back(Slot(i));
        return points;
    };

    while (Store.ViewScale >= 1.0) view->ZoomOut->click();  // the view's own button
    EXPECT_TRUE(allEnabled(false));
    const auto before = chart();
    pressEditKeys();
    EXPECT_EQ(chart(), before);

    while (Store.ViewScale < 1.0) view->ZoomIn2x->trigger();  // F7
    EXPECT_TRUE(allEnabled(true));
    QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Store.ChartPointCount, static_cast<int>(before.size()) + 1);  // the keys themselves work

    // The first fix greys the edit commands again, whatever the zoom.
    form->FixBtnClick();
    ASSERT_EQ(Store.FixCount, 1);
    EXPECT_TRUE(allEnabled(false));
    const auto fixed = chart();
    pressEditKeys();
    EXPECT_EQ(chart(), fixed);
    form->hide();
}

TEST_F(EditingFormTest, AnEventMarkAddsAChartPointOnlyWhileAddingIsEnabled) {
    for (bool editing : {true, false}) {
        if (editing) EnterEditMode();
        form->UpdateMenuItems();
        ASSERT_EQ(form->AddChartPoint1->isEnabled(), editing);
        const int before = Store.ChartPointCount;
        boxes.Sounds.clear();
        // The longitude differs between passes, so each pass's event mark is at a new position.
        Store.NmeaSentence = std::string("$PTCOM,000000,5030.000,N,0011") + (editing ? "5" : "6") +
                             ".000,W,1,10,,,,,,,,,2.0,";
        EXPECT_TRUE(form->ProcessNmeaInput());
        EXPECT_EQ(Store.ChartPointCount, before + (editing ? 1 : 0));
        // The default sound plays only when the mark adds a chart point.
        EXPECT_EQ(boxes.Sounds == std::vector<TSystemSound>{TSystemSound::Default}, editing);
        // Edit mode is left so the second pass runs without it.
        if (editing) form->ChartEdit1Click();
    }
}

}  // namespace

namespace {

// Every kind of change to the chart ends the undo of the last grid; what leaves the chart as
// it was (a refused deletion, a snap, lifting the pen) keeps it.
TEST_F(EditingFormTest, UndoAutoGridEndsWithEveryKindOfChartChangeAndOnlyThen) {
    std::filesystem::create_directory(home / "charts");
    WriteAll(home / "charts/solent.cht", ChartFileOf(3, 50.0));
    struct Row {
        const char* what;
        std::function<void()> act;
        bool ends;
    };
    // Rows run in order on shared state: a row that leaves edit mode is followed by re-entry at
    // the top of the loop.
    const Row rows[] = {
        {"a deletion answered No", [&] { form->DeletePoint1Click(); }, false},
        {"a snap", [&] { Store.FixIntervalMs = 0; form->SnaptoChart1Click(); }, false},
        {"a line type chosen", [&] { form->LineT4->trigger(); }, true},
        {"the pen lifted after it", [&] { form->PenUp1->trigger(); }, false},
        {"a deletion answered Yes", [&] { boxes.Answers = {true}; form->DeletePoint1Click(); }, true},
        {"a new chart", [&] { boxes.Answers = {true}; form->StartNewClick(); }, true},
        {"chart edit mode left", [&] { form->ChartEdit1->trigger(); }, true},
        {"a chart loaded", [&] { boxes.Files = {home / "charts/solent.cht"}; form->FileOpenItemClick(); }, true},
    };
    for (const Row& r : rows) {
        // A fresh grid is made before each row, so each row is judged on its own undo.
        if (!Store.ChartEditMode) EnterEditMode();
        AnswerGrid(2, 100, 10, 0);
        form->AutoMakeGrid1Click();
        ASSERT_TRUE(form->UndoAutoGrid1->isEnabled()) << r.what;
        r.act();
        EXPECT_EQ(form->UndoAutoGrid1->isEnabled(), !r.ends) << r.what;
    }
}

}  // namespace
