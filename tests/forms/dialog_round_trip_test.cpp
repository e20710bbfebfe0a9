// The preferences and timing dialogs as a user meets them: every stored value goes into its
// control and comes back unchanged on OK, and each control moves exactly the one value it
// stands for. Controls are found by name, values read from the store, so the tests hold
// whatever carries the values between the two.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "colour_grid.h"
#include "launcher_double.h"
#include "main_form.h"
#include "preferences_dialog.h"
#include "radio_group.h"
#include "raster_viewer.h"
#include "state/settings.h"
#include "state/store.h"
#include "snapshot.h"
#include "test_support.h"
#include "timing_dialog.h"

namespace {

// Gives one snapshot entry keyed by the member's name as written, holding its value as Text
// renders it, so two snapshots compare member by member and name what moved.
#define MEMBER(m) {#m, Text(Store.m)}

// Every stored value the preferences dialog shows or sets on OK.
TSnapshot PreferencesMembers() {
    // Members that move together are all listed: the rotation angle with its cosine and sine, each
    // colour index with its chart colour, the tow offsets, so a control that updates only half of
    // such a group shows as a difference.
    return {MEMBER(DRSpeedSource), MEMBER(DRCourseSource), MEMBER(FixNumber), MEMBER(EventNumber),
            MEMBER(NmeaAutoStart), MEMBER(ComPortNumber), MEMBER(ComBaudRate), MEMBER(RouteReversed),
            MEMBER(WPAutoAdvance), MEMBER(WPChangeRange), MEMBER(XTEDeadband), MEMBER(HighWaterTime),
            MEMBER(HullSpeedKn), MEMBER(TideSet), MEMBER(TideDrift), MEMBER(PosnDisplayMode), MEMBER(GridReadout),
            MEMBER(KnotsAlways), MEMBER(LatOffset), MEMBER(LongOffset), MEMBER(ViewRotation), MEMBER(ViewRotCos),
            MEMBER(ViewRotSin), MEMBER(AutoLoadChart), MEMBER(LogFormat), MEMBER(AISPlaybackSpeed),
            MEMBER(TextLogOn), MEMBER(TrackKeepFactor), MEMBER(BrowserProgram), MEMBER(GlobalColorFG),
            MEMBER(GlobalColorBG), MEMBER(ColourScheme), MEMBER(ChartForeColor), MEMBER(ChartBackColor),
            MEMBER(CfgTextColourFG), MEMBER(CfgTrackColourFG), MEMBER(CfgTideColourFG), MEMBER(CustomSentence),
            MEMBER(SendVTGOn), MEMBER(SendAPBOn), MEMBER(SendXTEOn), MEMBER(SendHSCOn), MEMBER(SendBWROn),
            MEMBER(SendBODOn), MEMBER(SendRMBOn), MEMBER(SendCustomOn), MEMBER(MagVariation),
            MEMBER(NmeaOutputEnabled), MEMBER(DistUnitFactor), MEMBER(TowAcrossDeg), MEMBER(TowAlongDeg)};
}

// FixIntervalMs is spread over three controls: 83700 ms shows as 1 minute, 23 seconds and 7
// tenths.
TSnapshot TimingMembers() {
    return {MEMBER(FixIntervalMs), MEMBER(TimeZoneHours), MEMBER(FixAverageN), MEMBER(DrawEveryN)};
}

#undef MEMBER

// Counts the redraws of the views and keeps what the store held at the last one.
class RedrawRecorder : public TMainForm {
public:
    // The count and the snapshot are taken before the base redraw runs, so SeenAtLastRedraw holds
    // what the store held as the last redraw began.
    void RefreshViews() override {
        ++Redraws;
        // With no Seen function the recorder keeps an empty snapshot, which differs from any
        // filled one.
        SeenAtLastRedraw = Seen ? Seen() : TSnapshot{};
        TMainForm::RefreshViews();
    }
    int Redraws = 0;
    TSnapshot SeenAtLastRedraw;
    // Set by each test to the snapshot function whose members it follows through the redraws.
    std::function<TSnapshot()> Seen;
};

class DialogRoundTripTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Routes the form's modal dialogs and message boxes through `modal`, so a responder
        // registered under a form name answers each one instead of waiting for input.
        InstallDialogService(&modal);
        // Both store blocks are initialised before each test, so every member starts from its
        // defaults before FillPreferences or a test overwrites it.
        InitStoreFirstBlock();
        InitStoreSecondBlock();
    }
    // Opens a dialog by its command; `respond` works on it, then OK closes it.
    template <typename Dialog>
    void OpenAndOK(const char* formName, QPointer<Dialog>& dialog, const std::function<void()>& command,
                   const std::function<void(Dialog&)>& respond) {
        // The dialog pointer is captured by reference and read only when the dialog is shown,
        // since the command may build the dialog and fill the pointer after this responder is
        // registered.
        modal.FormResponders[formName] = [&dialog, respond] {
            respond(*dialog);
            // `template` is needed because Dialog is a dependent type; the click runs the dialog's
            // OK handler before mrOk is reported as the modal result.
            dialog->template findChild<QPushButton*>("OKBtn")->click();
            return mrOk;
        };
        command();
    }
    void Preferences(const std::function<void(TGlobalDlg&)>& respond) {
        // GlobalDlg is the form's preferences dialog, opened by GlobalViewClick; Timing below does
        // the same for the timing dialog through Alarms1Click.
        OpenAndOK<TGlobalDlg>("GlobalDlg", GlobalDlg, [this] { form.GlobalViewClick(); }, respond);
    }
    void Timing(const std::function<void(TAlarmDialog&)>& respond) {
        OpenAndOK<TAlarmDialog>("AlarmDialog", AlarmDialog, [this] { form.Alarms1Click(); }, respond);
    }

    // One pattern of flags: flag number i (from 1) is bit `pattern` of i, so over five
    // patterns every two flags differ at least once and a swap of any two shows.
    static bool Flag(int pattern, int i) { return ((i >> pattern) & 1) != 0; }

    // Distinct values in every member, none at its default or zero, the flags by pattern.
    void FillPreferences(int pattern) {
        // `i` is pre-incremented, so flags are numbered from 1 in the order assigned below; 21
        // flags, all below 32, fit in the five bits patterns 0 to 4 read, and inserting a flag in
        // the middle renumbers all after it.
        int i = 0;
        auto flag = [&] { return Flag(pattern, ++i); };
        Store.DRSpeedSource = flag();
        Store.DRCourseSource = flag();
        Store.GridReadout = flag();
        // The position display mode follows the grid flag: a mode of 2 plus the pattern with grid
        // readout on, else -1, the value the LatLongMode radio gives.
        Store.PosnDisplayMode = Store.GridReadout ? 2 + pattern : -1;
        Store.NmeaAutoStart = flag() ? "Auto" : "Manual";
        Store.KnotsAlways = flag();
        Store.AutoLoadChart = flag();
        Store.TextLogOn = flag();
        // Flag 8: with pattern 0 its bit is clear, so the factor is 0 and the KeepLog radio's 2 is
        // a change.
        Store.TrackKeepFactor = flag() ? 2 : 0;
        Store.CfgTextColourFG = flag();
        Store.CfgTrackColourFG = flag();
        Store.CfgTideColourFG = flag();
        Store.SendVTGOn = flag();
        Store.SendAPBOn = flag();
        Store.SendXTEOn = flag();
        Store.SendHSCOn = flag();
        Store.SendBWROn = flag();
        Store.SendBODOn = flag();
        Store.SendRMBOn = flag();
        Store.SendCustomOn = flag();
        Store.NmeaOutputEnabled = flag();
        // The route reversal is held twice and both copies are set equal, so the dialog opens on
        // the store's value; with pattern 0 flag 21 is set, and toggling RevRoute gives 0.
        Settings.RevRoute = flag();
        Store.RouteReversed = Settings.RevRoute;

        Store.FixNumber = 4321 + pattern;
        Store.EventNumber = 567 + pattern;
        Store.ComPortNumber = 7 + pattern;
        // Odd patterns take 4800 and even ones 38400, so pattern 0 opens at 38400 and Rate item 0
        // moves it to 4800.
        Store.ComBaudRate = pattern % 2 ? 4800 : 38400;
        Store.WPChangeRange = 0.37;
        Store.XTEDeadband = 0.08;
        Store.HullSpeedKn = 9;
        // Offsets are stored in degrees and the spin boxes count thousandths of a minute: -123 /
        // 60000 is -0.123 minutes.
        Store.LatOffset = -123 / 60000.0;
        Store.LongOffset = 4567 / 60000.0;
        // Both format strings are set alike, so neither differs from the other after OK.
        Store.LogFormat = Store.LogFileFormat = "@f,@p:3,@s";
        Store.AISPlaybackSpeed = 7;
        Store.BrowserProgram = "/opt/viewer";
        Store.ColourScheme = kCustomScheme;  // the scheme that keeps the indexes
        Store.GlobalColorFG = 9;              // red
        Store.GlobalColorBG = 12;             // blue
        Store.ChartForeColor = 0x0000FF;
        Store.ChartBackColor = 0xFF0000;
        Store.CustomSentence = "$PXYZ,1";
        Store.MagVariation = -13;
        Store.DistUnitFactor = 1.15081;
        Store.AntennaAcrossDeg = 0.0021;
        Store.AntennaAlongDeg = 0.0034;
        Store.TowDistC = 5;
        // Across, the tow offset equals the antenna's; along, it is 0.0034 - 5 × 8.999e-06 =
        // 0.003355005.
        Store.TowAcrossDeg = Store.AntennaAcrossDeg;
        Store.TowAlongDeg = Store.AntennaAlongDeg - Store.TowDistC * 8.999e-06;
        // Held by controls the opening leaves alone: the high-water time, the arrival choice,
        // the view angle and, with the tidal atlas off, the manual stream.
        Settings.HWhour = 17;
        // The store keeps the high-water time as a whole hour: the rows expect 17:40 to give 18,
        // 17:29 to give 17 and 5:40 to give 6.
        Settings.HWMin = 40;
        Store.HighWaterTime = 18;
        Store.WPAutoAdvance = false;
        // The store holds the negative of the ViewAngle spin in radians, with its cosine and sine;
        // SetKeptControls sets the spin to 30 to match this -30°.
        Store.ViewRotation = -30 * std::numbers::pi / 180.0;
        Store.ViewRotCos = std::cos(Store.ViewRotation);
        Store.ViewRotSin = std::sin(Store.ViewRotation);
        // With the tidal atlas off the manual stream is used: the Tset spin matches TideSet 123,
        // and the TDrift spin counts tenths, so 47 is TideDrift 4.7.
        Store.AutoTide = false;
        Settings.ManTide = true;
        Settings.Tset = 123;
        Settings.TDrift = 47;
        Store.TideSet = 123;
        Store.TideDrift = 4.7;
    }
    // The controls a user set earlier and the opening does not fill.
    void SetKeptControls() {
        // Builds the preferences dialog, parented to the form, only when none exists yet; the
        // command then opens this same object, so controls it does not fill keep these values
        // across patterns and rows.
        if (!GlobalDlg) GlobalDlg = new TGlobalDlg(&form);
        // 30 here matches the -30° ViewRotation FillPreferences stores, and an unchecked WP_auto
        // matches WPAutoAdvance false.
        GlobalDlg->findChild<QSpinBox*>("ViewAngle")->setValue(30);
        GlobalDlg->findChild<QCheckBox*>("WP_auto")->setChecked(false);
    }

    ScriptedDialogs modal;
    RecordingLauncher launcher;
    // Declared last, so the form is destroyed before `launcher` and `modal`.
    RedrawRecorder form;
};

template <typename Control>
Control* Find(QWidget& dialog, const char* name) {
    auto* c = dialog.findChild<Control*>(name);
    // EXPECT rather than ASSERT: a missing control is reported by name, and the null is still
    // returned to the caller.
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Flips whatever the box holds, so the value a row expects depends on the flag pattern filled
// before it.
void Toggle(QWidget& d, const char* name) {
    auto* box = Find<QCheckBox>(d, name);
    box->setChecked(!box->isChecked());
}

}  // namespace

TEST_F(DialogRoundTripTest, PreferencesOKUnchangedGivesBackEveryValue) {
    SetKeptControls();
    // Five patterns put each flag both set and cleared, and in a different combination with the
    // others, so a control that writes its neighbour's member shows in at least one.
    for (int pattern = 0; pattern < 5; ++pattern) {
        FillPreferences(pattern);
        const TSnapshot before = PreferencesMembers();
        // The recorder snapshots the same members at each redraw, so the check below also proves
        // the views were drawn after OK stored the values.
        form.Seen = PreferencesMembers;
        form.Redraws = 0;
        Preferences([](TGlobalDlg&) {});
        EXPECT_EQ(Differences(before, PreferencesMembers()), "") << "pattern " << pattern;
        // The AIS playback timer is re-timed from AISPlaybackSpeed on each OK.
        EXPECT_EQ(form.AISLog->AISplayTime->Interval(), 714);  // 5000 / 7
        EXPECT_GE(form.Redraws, 1);
        EXPECT_EQ(Differences(before, form.SeenAtLastRedraw), "") << "the views were last drawn before OK stored";
    }
}

// Each control, changed alone, moves its own members and no other; the views are drawn with
// the new value.
TEST_F(DialogRoundTripTest, EachPreferencesControlMovesItsOwnValue) {
    // A row names a control, the change made to it while the dialog is open, and the members it
    // moves with their expected text; every member not listed must keep its pattern-0 value.
    struct Row {
        const char* control;
        std::function<void(TGlobalDlg&)> change;
        std::map<std::string, std::string> moved;
    };
    // Each builder returns a lambda holding the name and value by copy, so the change outlives the
    // builder's call.
    const auto spin = [](const char* name, int v) {
        return [name, v](TGlobalDlg& d) { Find<QSpinBox>(d, name)->setValue(v); };
    };
    const auto toggle = [](const char* name) { return [name](TGlobalDlg& d) { Toggle(d, name); }; };
    const auto radio = [](const char* name) {
        return [name](TGlobalDlg& d) { Find<QRadioButton>(d, name)->setChecked(true); };
    };
    const auto item = [](const char* name, int i) {
        return [name, i](TGlobalDlg& d) { Find<TRadioGroup>(d, name)->ClickItem(i); };
    };
    const auto edit = [](const char* name, const char* text) {
        return [name, text](TGlobalDlg& d) { Find<QLineEdit>(d, name)->setText(text); };
    };
    // Pattern 0 sets the odd-numbered flags: DRSpeedSource 1, DRCourseSource 0, GridReadout on...
    const double kQuarterTurn = -90 * std::numbers::pi / 180.0;
    const Row rows[] = {
        {"Mspeed", item("Mspeed", 0), {{"DRSpeedSource", "0"}}},
        {"Mcourse", item("Mcourse", 1), {{"DRCourseSource", "1"}}},
        {"Spoints", spin("Spoints", 2222), {{"FixNumber", "2222"}}},
        {"Enumber", spin("Enumber", 3333), {{"EventNumber", "3333"}}},
        {"AutoLaunch", toggle("AutoLaunch"), {{"NmeaAutoStart", "Auto"}}},
        {"COMno", spin("COMno", 11), {{"ComPortNumber", "11"}}},
        {"Rate", item("Rate", 0), {{"ComBaudRate", "4800"}}},
        {"RevRoute", toggle("RevRoute"), {{"RouteReversed", "0"}}},
        {"WP_auto", toggle("WP_auto"), {{"WPAutoAdvance", "1"}}},
        {"CapDist", spin("CapDist", 44), {{"WPChangeRange", Text(0.44)}}},
        {"Deadband", spin("Deadband", 66), {{"XTEDeadband", Text(0.66)}}},
        {"HWhour", spin("HWhour", 5), {{"HighWaterTime", "6"}}},
        {"HWMin", spin("HWMin", 29), {{"HighWaterTime", "17"}}},
        {"Vspeed", spin("Vspeed", 13), {{"HullSpeedKn", "13"}}},
        {"Tset", spin("Tset", 321), {{"TideSet", "321"}}},
        {"TDrift", spin("TDrift", 83), {{"TideDrift", Text(8.3)}}},
        {"Everest", radio("Everest"), {{"PosnDisplayMode", "5"}}},
        {"LatLongMode", radio("LatLongMode"), {{"PosnDisplayMode", "-1"}, {"GridReadout", "0"}}},
        {"KnAlways", toggle("KnAlways"), {{"KnotsAlways", "0"}}},
        {"LatOffs", spin("LatOffs", -456), {{"LatOffset", Text(-456 / 60000.0)}}},
        {"LongOffs", spin("LongOffs", 789), {{"LongOffset", Text(789 / 60000.0)}}},
        {"ViewAngle",
         spin("ViewAngle", 90),
         {{"ViewRotation", Text(kQuarterTurn)},
          {"ViewRotCos", Text(std::cos(kQuarterTurn))},
          {"ViewRotSin", Text(std::sin(kQuarterTurn))}}},
        {"ALmode", toggle("ALmode"), {{"AutoLoadChart", "1"}}},
        {"PBspeed", spin("PBspeed", 3), {{"AISPlaybackSpeed", "3"}}},
        {"KeepTextLog", toggle("KeepTextLog"), {{"TextLogOn", "0"}}},
        {"KeepLog", radio("KeepLog"), {{"TrackKeepFactor", "2"}}},
        {"BrowserPath", edit("BrowserPath", "/usr/bin/less"), {{"BrowserProgram", "/usr/bin/less"}}},
        {"GlobalColor fg",
         [](TGlobalDlg& d) { Find<TColorGrid>(d, "GlobalColor")->SetForegroundIndex(2); },
         {{"GlobalColorFG", "2"}, {"ChartForeColor", Text(0x008000)}}},
        {"GlobalColor bg",
         [](TGlobalDlg& d) { Find<TColorGrid>(d, "GlobalColor")->SetBackgroundIndex(6); },
         {{"GlobalColorBG", "6"}, {"ChartBackColor", Text(0x808000)}}},
        {"TextColourFG", toggle("TextColourFG"), {{"CfgTextColourFG", "0"}}},
        {"TrackColourFG", toggle("TrackColourFG"), {{"CfgTrackColourFG", "1"}}},
        {"TideColourFG", toggle("TideColourFG"), {{"CfgTideColourFG", "0"}}},
        {"CustomNMEA", edit("CustomNMEA", "$PABC,2"), {{"CustomSentence", "$PABC,2"}}},
        {"SendVTG", toggle("SendVTG"), {{"SendVTGOn", "1"}}},
        {"sendAPB", toggle("sendAPB"), {{"SendAPBOn", "0"}}},
        {"sendXTE", toggle("sendXTE"), {{"SendXTEOn", "1"}}},
        {"sendHSC", toggle("sendHSC"), {{"SendHSCOn", "0"}}},
        {"sendBWR", toggle("sendBWR"), {{"SendBWROn", "1"}}},
        {"SendBOD", toggle("SendBOD"), {{"SendBODOn", "0"}}},
        {"SendRMB", toggle("SendRMB"), {{"SendRMBOn", "1"}}},
        {"SendCustom", toggle("SendCustom"), {{"SendCustomOn", "0"}}},
        {"Variation", spin("Variation", 21), {{"MagVariation", "21"}}},
        {"NMEAOutputOn", toggle("NMEAOutputOn"), {{"NmeaOutputEnabled", "1"}}},
        {"Kilo", [](TGlobalDlg& d) { Find<QRadioButton>(d, "Kilo")->click(); }, {{"DistUnitFactor", Text(1.852)}}},
    };
    SetKeptControls();
    form.Seen = PreferencesMembers;
    for (const Row& row : rows) {
        // Each row starts again from the kept controls and pattern 0, so what an earlier row's OK
        // stored does not carry over.
        SetKeptControls();
        FillPreferences(0);
        TSnapshot want = PreferencesMembers();
        for (const auto& [name, value] : row.moved) {
            // Both guards keep a row honest: the member must be in the snapshot, and its expected
            // value must differ from pattern 0's, or the row would pass with the control doing
            // nothing.
            ASSERT_TRUE(want.count(name)) << name;
            ASSERT_NE(want[name], value) << row.control << " would not move " << name;
            want[name] = value;
        }
        Preferences(row.change);
        EXPECT_EQ(Differences(want, PreferencesMembers()), "") << row.control;
        EXPECT_EQ(Differences(want, form.SeenAtLastRedraw), "") << row.control << ": not redrawn after OK";
    }
    // After the rows the last fill stored speed 7 again, so the timer is back at 5000 / 7 = 714
    // ms.
    EXPECT_EQ(form.AISLog->AISplayTime->Interval(), 714);
    SetKeptControls();
    FillPreferences(0);
    Preferences(spin("PBspeed", 3));
    EXPECT_EQ(form.AISLog->AISplayTime->Interval(), 1667);  // 5000 / 3, rounded
}

TEST_F(DialogRoundTripTest, TimingOKUnchangedGivesBackEveryValue) {
    // Cviewer is set to a viewer on the stack so the dialog's OK can re-time its timer too; it is
    // cleared at the end before the viewer goes out of scope.
    TCviewer viewer(&form, nullptr, &form);
    Cviewer = &viewer;
    // 83700 ms opens the dialog on 1 minute, 23 seconds and 7 tenths, checked inside the
    // responder.
    Store.FixIntervalMs = 83700;
    Store.TimeZoneHours = -5;
    Store.FixAverageN = 17;
    Store.DrawEveryN = 29;
    const TSnapshot before = TimingMembers();
    Timing([](TAlarmDialog& d) {
        EXPECT_EQ(Find<QSpinBox>(d, "FixMins")->value(), 1);
        EXPECT_EQ(Find<QSpinBox>(d, "FixSecs")->value(), 23);
        EXPECT_EQ(Find<QSpinBox>(d, "FixDeciSecs")->value(), 7);
    });
    EXPECT_EQ(Differences(before, TimingMembers()), "");
    EXPECT_EQ(form.FixTimer->Interval(), 83700);
    EXPECT_EQ(viewer.Timer1->Interval(), 83700);
    Cviewer = nullptr;
}

// Changing one of the three interval spins recomputes the whole interval: FixMins 2 gives 2 ×
// 60000 + 23700 = 143700, FixSecs 41 gives 60000 + 41000 + 700 = 101700, FixDeciSecs 3 gives 83000
// + 300 = 83300.
TEST_F(DialogRoundTripTest, EachTimingControlMovesItsOwnValueAndTheTimersFollow) {
    struct Row {
        const char* control;
        int value;
        const char* member;
        std::string moved;
    } const rows[] = {
        {"FixMins", 2, "FixIntervalMs", "143700"},   {"FixSecs", 41, "FixIntervalMs", "101700"},
        {"FixDeciSecs", 3, "FixIntervalMs", "83300"}, {"AverageN", 31, "FixAverageN", "31"},
        {"DrawN", 43, "DrawEveryN", "43"},           {"TimeZone", 9, "TimeZoneHours", "9"},
    };
    TCviewer viewer(&form, nullptr, &form);
    Cviewer = &viewer;
    form.Seen = TimingMembers;
    Store.TideCount = 1;  // with a tidal atlas OK redraws the views
    for (const Row& row : rows) {
        Store.FixIntervalMs = 83700;
        Store.TimeZoneHours = -5;
        Store.FixAverageN = 17;
        Store.DrawEveryN = 29;
        TSnapshot want = TimingMembers();
        want[row.member] = row.moved;
        // Cleared so an OK that does not redraw leaves an empty snapshot, which differs from
        // `want` and fails the row.
        form.SeenAtLastRedraw.clear();
        Timing([&row](TAlarmDialog& d) { Find<QSpinBox>(d, row.control)->setValue(row.value); });
        EXPECT_EQ(Differences(want, TimingMembers()), "") << row.control;
        EXPECT_EQ(Differences(want, form.SeenAtLastRedraw), "") << row.control << ": not redrawn after OK";
        // Both the form's fix timer and the viewer's timer must follow the stored interval after
        // each OK.
        EXPECT_EQ(form.FixTimer->Interval(), Store.FixIntervalMs) << row.control;
        EXPECT_EQ(viewer.Timer1->Interval(), Store.FixIntervalMs) << row.control;
    }
    Cviewer = nullptr;
}

// OK gives each view its tow outline exactly when the view shows the vessel and the vessel
// has a shape: two views that differ tell the view's own mark from the other's.
TEST_F(DialogRoundTripTest, PreferencesOKGivesEachViewItsTowOutline) {
    TMDIChild* shown = form.CreateChartView("one");
    TMDIChild* hidden = form.CreateChartView("two");
    shown->Picture.VesselOn = true;
    hidden->Picture.VesselOn = false;
    const bool shapes[] = {true, false};
    for (bool shape : shapes) {
        Store.VesselShapeOn = shape;
        // Each view starts on the opposite of what OK must give, so only OK can produce the
        // expected state: the shown view needs VesselShapeOn, and the hidden one needs to be
        // cleared.
        shown->Picture.TowShapeOn = !shape;
        hidden->Picture.TowShapeOn = true;
        Store.LogFormat = Store.LogFileFormat = "@p:3";
        Preferences([](TGlobalDlg&) {});
        EXPECT_EQ(shown->Picture.TowShapeOn, shape) << shape;
        EXPECT_FALSE(hidden->Picture.TowShapeOn) << shape;
    }
}
