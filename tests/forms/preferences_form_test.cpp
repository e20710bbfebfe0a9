/*
 * Tests the preferences dialog and the timing dialog, both opened as modal forms through a
 * scripted dialog service. A responder works on the open dialog and then presses OK or Cancel. The
 * tests check how store and settings values are scaled and clamped into controls, and which
 * controls act at once. They also check what only OK writes back, and how OK applies port, log,
 * tide and timer changes to the main form. A recording launcher keeps Help from starting a viewer.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <numbers>

#include "main_form.h"
#include "preferences_dialog.h"
#include "base/records.h"
#include "state/settings.h"
#include "state/store.h"
#include "launcher_double.h"
#include "raster_viewer.h"
#include "test_support.h"
#include "timing_dialog.h"

namespace {

class PreferencesFormTest : public StoreTest {
protected:
    // A log format holding a position field and nautical-mile units are the baseline; tests that
    // need otherwise override them.
    void SetUp() override {
        StoreTest::SetUp();
        InstallDialogService(&modal);
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        Store.LogFormat = Store.LogFileFormat = "@f,@p:3";
        Store.DistUnitFactor = 1.0;
    }
    // Opens the preferences; the responder works on the dialog, then OK or Cancel closes it.
    void Preferences(const std::function<void(TGlobalDlg&)>& respond, bool ok) {
        modal.FormResponders["GlobalDlg"] = [respond, ok] {
            respond(*GlobalDlg);
            (ok ? GlobalDlg->OKBtn : GlobalDlg->CancelBtn)->click();
            return ok ? mrOk : mrCancel;
        };
        form.GlobalViewClick();
    }
    // The same pattern for the timing dialog, opened through Alarms1Click.
    void Timing(const std::function<void(TAlarmDialog&)>& respond, bool ok) {
        modal.FormResponders["AlarmDialog"] = [respond, ok] {
            respond(*AlarmDialog);
            (ok ? AlarmDialog->OKBtn : AlarmDialog->CancelBtn)->click();
            return ok ? mrOk : mrCancel;
        };
        form.Alarms1Click();
    }
    ScriptedDialogs modal;
    RecordingLauncher launcher;  // Help starts no viewer
    TMainForm form;
};

}  // namespace

TEST_F(PreferencesFormTest, OpeningShowsClampedValuesAndOKStoresThem) {
    Store.WPChangeRange = 0.2;
    Store.XTEDeadband = 1.5;
    Store.LatOffset = 0.0005;
    Store.LongOffset = 0.2;
    Store.FixNumber = 70000;
    Store.EventNumber = 12;
    Store.ChartPointCount = 321;
    Store.AISDBCount = 7;
    Settings.TDrift = 150;  // a holder value beyond its control's range
    Preferences(
        [](TGlobalDlg& d) {
            // Controls show scaled and clamped values. The range 0.2 is shown as 20, and the
            // deadband 1.5 as 150, held to the control's 100. The latitude offset 0.0005 is shown
            // as 30, and the longitude offset 0.2 as 12000, held to 10000. The fix number 70000 is
            // held to 65535.
            EXPECT_EQ(d.CapDist->value(), 20);
            EXPECT_EQ(d.Deadband->value(), 100);
            EXPECT_EQ(d.LatOffs->value(), 30);
            EXPECT_EQ(d.LongOffs->value(), 10000);
            EXPECT_EQ(d.Spoints->value(), 65535);
            EXPECT_TRUE(d.Spoints->isEnabled());
            EXPECT_EQ(d.Cpoints->text(), "321");
            EXPECT_EQ(d.AISNtargets->text(), "7   Targets");
            // The dialog opens on the tenth page.
            EXPECT_EQ(d.Notebook->currentIndex(), 9);  // "NMEA" first
            d.CapDist->setValue(35);
            d.LatOffs->setValue(-12);
            d.HWhour->setValue(23);
            d.HWMin->setValue(30);
            d.Vspeed->setValue(0);
            d.Enumber->setValue(65535);
        },
        true);
    // Values are scaled back on OK. 35 gives 0.35, the deadband of 100 gives 1.0 and -12 gives
    // -0.0002. 23 h 30 min rounds to hour 24. A hull speed of 0 is stored as 0.001.
    EXPECT_DOUBLE_EQ(Store.WPChangeRange, 0.35);
    EXPECT_DOUBLE_EQ(Store.XTEDeadband, 1.0);
    EXPECT_DOUBLE_EQ(Store.LatOffset, -0.0002);
    EXPECT_DOUBLE_EQ(Store.LongOffset, 10000 / 60000.0);
    EXPECT_EQ(Store.HighWaterTime, 24);
    EXPECT_DOUBLE_EQ(Store.HullSpeedKn, 0.001);
    EXPECT_EQ(Store.FixNumber, 65535);
    EXPECT_EQ(Store.EventNumber, 65535);
    EXPECT_EQ(Store.CfgValue42, 0);
    // The out-of-range 150 comes back held to the control's maximum.
    EXPECT_EQ(Settings.TDrift, 100);
}

TEST_F(PreferencesFormTest, TheUnitButtonFollowsTheFactorAndActsAtOnce) {
    const std::pair<double, const char*> cases[] = {{1.15081, "Stat"}, {1.852, "Kilo"}, {1.0, "Naut"}};
    // Each distance factor selects its own radio button on opening, and Cancel leaves the factor
    // as it was.
    for (const auto& [factor, button] : cases) {
        Store.DistUnitFactor = factor;
        Preferences([button](TGlobalDlg& d) { EXPECT_TRUE(d.findChild<QRadioButton*>(button)->isChecked()) << button; },
                    false);
        EXPECT_DOUBLE_EQ(Store.DistUnitFactor, factor);
    }
    // The unit buttons write the factor at once, so a Cancel does not undo a click.
    Preferences([](TGlobalDlg& d) { d.Kilo->click(); }, false);
    EXPECT_DOUBLE_EQ(Store.DistUnitFactor, 1.852);
}

TEST_F(PreferencesFormTest, SchemesRecolourAtOnceButOnlyOKStoresThem) {
    Store.GlobalColorFG = 15;
    Store.GlobalColorBG = 4;
    // A scheme click recolours the chart at once, but with Cancel the scheme number, global
    // colours and stored text-colour flags stay unchanged.
    Preferences([](TGlobalDlg& d) { d.Defaults->ClickItem(3); }, false);
    EXPECT_EQ(Store.ChartBackColor, 0xFFFFFFu);
    EXPECT_EQ(Store.ChartForeColor, 0x000000u);
    EXPECT_EQ(Store.ColourScheme, 0);
    EXPECT_EQ(Store.GlobalColorBG, 4u);
    EXPECT_FALSE(Store.CfgTextColourFG);
    // The box's value lives in Settings and is changed even on Cancel.
    EXPECT_TRUE(Settings.TextColourFG);  // the views read the box itself

    // On OK the scheme is stored, together with its global colours and its three colour flags.
    Preferences([](TGlobalDlg& d) { d.Defaults->ClickItem(3); }, true);
    EXPECT_EQ(Store.ColourScheme, 3);
    EXPECT_EQ(Store.GlobalColorBG, 15u);
    EXPECT_EQ(Store.GlobalColorFG, 0u);
    EXPECT_TRUE(Store.CfgTextColourFG && Store.CfgTrackColourFG && Store.CfgTideColourFG);

    Preferences(
        [](TGlobalDlg& d) {
            // The custom scheme toggles: a first click enables the colour control and clears the
            // text box, and a second click disables it again.
            d.Defaults->ClickItem(kCustomScheme);
            EXPECT_TRUE(d.GlobalColor->isEnabled());
            EXPECT_FALSE(d.TextColourFG->isChecked());
            d.Defaults->ClickItem(kCustomScheme);
            EXPECT_FALSE(d.GlobalColor->isEnabled());
        },
        false);
}

TEST_F(PreferencesFormTest, DuringDeadReckoningTheTextLogNumbersAreLeftAlone) {
    Store.DRMode = true;
    Store.FixNumber = 5;
    Preferences(
        [](TGlobalDlg& d) {
            // In dead reckoning the numbering controls are disabled, and OK leaves the fix number
            // as stored.
            EXPECT_FALSE(d.Spoints->isEnabled());
            EXPECT_FALSE(d.EnumberLabel->isEnabled());
            d.Spoints->setValue(9);
        },
        true);
    EXPECT_EQ(Store.FixNumber, 5);
}

TEST_F(PreferencesFormTest, ATemplateWithoutPositionGetsItInFront) {
    Store.LogFileFormat = "@p:5,@f,@t";
    // A template without a position field gets one at the front, with a message. The inserted
    // field matches the one already in the stored template, including its precision.
    Preferences([](TGlobalDlg& d) { d.LogParse->setText("@f,@t"); }, true);
    EXPECT_EQ(Store.LogFormat, "@p:5,@f,@t");
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"You omitted position from the log format - it will be added!"});

    // An event-mark sentence carries no position of its own.
    modal.Messages.clear();
    Store.EventSentence = true;
    Store.LogFileFormat = "@f";
    Preferences([](TGlobalDlg& d) { d.LogParse->setText("@f"); }, true);
    EXPECT_EQ(Store.LogFormat, "@f");
    EXPECT_TRUE(modal.Messages.empty());
}

TEST_F(PreferencesFormTest, TheCustomSentenceTypedKeepsItsLimit) {
    Store.CustomSentence = "$ECXXX,@p@e";
    Preferences(
        [](TGlobalDlg& d) {
            d.NMEAOutputOn->setChecked(true);
            d.SendCustom->setChecked(true);
            d.CustomNMEA->end(false);
            // The cursor is put at the end, and a full field's length of characters is typed. Only
            // enough to reach the limit is taken, since the sentence already holds 11.
            QTest::keyClicks(d.CustomNMEA, QString(kCustomSentenceLength, QChar('c')));
        },
        true);
    EXPECT_EQ(Store.CustomSentence, "$ECXXX,@p@e" + std::string(kCustomSentenceLength - 11, 'c'));
    EXPECT_TRUE(Store.SendCustomOn);
}

TEST_F(PreferencesFormTest, HeadingUpLeavesTheRotationToTheFixCycle) {
    Store.ViewRotation = 0.3;
    Preferences(
        [](TGlobalDlg& d) {
            // While heading-up is on, the angle typed is not applied to the rotation.
            d.HeadUp->setChecked(true);
            d.ViewAngle->setValue(90);
        },
        true);
    EXPECT_TRUE(Settings.HeadUp);
    EXPECT_DOUBLE_EQ(Store.ViewRotation, 0.3);
    Preferences([](TGlobalDlg& d) { d.HeadUp->setChecked(false); }, true);
    // With heading-up off, the 90 degrees set earlier becomes a rotation of minus pi over two
    // radians, with a sine of -1.
    EXPECT_DOUBLE_EQ(Store.ViewRotation, -std::numbers::pi / 2);
    EXPECT_NEAR(Store.ViewRotSin, -1.0, 1e-12);
}

TEST_F(PreferencesFormTest, ConvertingTheChartAsksTwiceAndZeroesTheOffsets) {
    AllocateChartStore();
    (*Store.ChartStore)[1] = *MakeChartPoint(50.0, 1.0, 2);
    Store.ChartPointCount = 1;
    Store.ChartEditMode = true;
    const TChartPoint before = (*Store.ChartStore)[1];
    // One answer for "are you sure" and one for processing the chart waypoints too.
    modal.Answers = {true, true};
    Preferences(
        [](TGlobalDlg& d) {
            ASSERT_TRUE(d.Cht2WGS84->isEnabled());
            d.Cht2WGS84->click();
            // Converting zeroes the offset control at once, while the dialog is still open.
            EXPECT_EQ(d.LatOffs->value(), 0);
        },
        false);
    EXPECT_EQ((*Store.ChartStore)[1], before);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{
                                 "This will edit the chart! - Are you sure?",
                                 "Do you want to process the chart waypoints too?",
                                 "Done - Click OK to redraw chart. Save the chart to update files on disk"}));

    modal.Messages.clear();
    Store.LatOffset = 0.001;
    // No answers are queued this time, and the run ends with the no-changes message. Cancel then
    // keeps the stored offset.
    Preferences([](TGlobalDlg& d) { d.Cht2WGS84->click(); }, false);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"This will edit the chart! - Are you sure?", "No changes were made."}));
    EXPECT_EQ((*Store.ChartStore)[1], before);
    EXPECT_DOUBLE_EQ(Store.LatOffset, 0.001);
}

TEST_F(PreferencesFormTest, EnablingFollowsTheBoxes) {
    Preferences(
        [](TGlobalDlg& d) {
            d.NMEAOutputOn->setChecked(true);
            EXPECT_TRUE(d.Variation->isEnabled() && d.CustomGroup->isEnabled() && d.SendVTG->isEnabled());
            d.SendCustom->setChecked(true);
            EXPECT_TRUE(d.CustomNMEA->isEnabled());
            d.NMEAOutputOn->setChecked(false);
            EXPECT_FALSE(d.sendAPB->isEnabled() || d.CustomGroup->isEnabled());
            d.Voice->setChecked(true);
            EXPECT_TRUE(d.Vfreq->isEnabled());
            d.WP_auto->setChecked(false);
            EXPECT_FALSE(d.CapDist->isEnabled());
            d.RevRoute->setChecked(true);
            d.RepRoute->setChecked(true);
            // Repeat and reverse exclude each other, so checking repeat clears reverse.
            EXPECT_FALSE(d.RevRoute->isChecked());
            d.ManTide->setChecked(true);
            EXPECT_TRUE(d.Tset->isEnabled() && d.AvTide->isEnabled());
            d.PageBtn->click();
            EXPECT_EQ(d.Notebook->currentIndex(), 0);  // from the tenth page to the first
        },
        false);
    // These boxes write straight to the store and settings, so their changes hold despite the
    // Cancel.
    EXPECT_FALSE(Store.AutoTide);
    EXPECT_TRUE(Settings.Voice);
    EXPECT_EQ(Settings.RouteCompletion, TRouteCompletion::Repeat);
    EXPECT_FALSE(Settings.RevRoute);
    EXPECT_FALSE(Store.NmeaOutputEnabled);
}

TEST_F(PreferencesFormTest, TimingShowsTheIntervalSplitAndStoresItJoined) {
    Store.FixIntervalMs = 90500;
    // 90500 ms is shown as 1 minute, 30 seconds and 5 tenths.
    Timing([](TAlarmDialog& d) { EXPECT_EQ(d.FixInterval(), (TFixIntervalParts{1, 30, 5})); }, false);
    Store.FixIntervalMs = 10999;
    Store.TimeZoneHours = 2;
    Timing(
        [](TAlarmDialog& d) {
            // 10999 ms rounds to 11 seconds and 0 tenths. OK joins the parts back as 11000 ms and
            // sets the fix timer to that value.
            EXPECT_EQ(d.FixInterval(), (TFixIntervalParts{0, 11, 0}));
            d.TimeZone->setValue(-3);
            d.AverageN->setValue(4);
        },
        true);
    EXPECT_EQ(Store.FixIntervalMs, 11000);
    EXPECT_EQ(Store.TimeZoneHours, -3);
    EXPECT_EQ(Store.FixAverageN, 4);
    EXPECT_EQ(form.FixTimer->Interval(), 11000);
}

TEST_F(PreferencesFormTest, TimingGivesTheRasterViewersTrackTheFixInterval) {
    TCviewer viewer(&form, nullptr, &form);
    // The viewer pointer is set only for this test and cleared at the end, so no later test sees a
    // destroyed viewer.
    Cviewer = &viewer;
    Timing([](TAlarmDialog& d) { d.ShowFixInterval({0, 7, 0}); }, true);
    EXPECT_EQ(Store.FixIntervalMs, 7000);
    EXPECT_EQ(viewer.Timer1->Interval(), 7000);
    Cviewer = nullptr;
}

TEST_F(PreferencesFormTest, TimingOfZeroStopsTheFixesAndNoAtlasNoTidalHour) {
    form.FixTimer->SetInterval(10000);
    form.FixTimer->SetEnabled(true);
    Store.TideHour = 4;
    Store.ClockHour = 99;
    // An interval of zero stops the fix timer. With no tidal atlas loaded, the tide and clock
    // hours stay untouched.
    Timing([](TAlarmDialog& d) { d.ShowFixInterval({0, 0, 0}); }, true);
    EXPECT_EQ(Store.FixIntervalMs, 0);
    EXPECT_FALSE(form.FixTimer->Running());
    EXPECT_EQ(Store.TideHour, 4);
    EXPECT_EQ(Store.ClockHour, 99);

    Store.TideCount = 1;
    // With one tide entry loaded, OK sets the tidal hour from the clock.
    Timing([](TAlarmDialog&) {}, true);
    EXPECT_EQ(Store.ClockHour, 10);  // the tidal hour came from the clock
}

TEST_F(PreferencesFormTest, TheUtcBoxIsTheSettingItself) {
    Settings.UTCClock = false;
    // The box edits the setting directly, so the change holds though the dialog is cancelled.
    Timing([](TAlarmDialog& d) {
        EXPECT_FALSE(d.UTCClock->isChecked());
        d.UTCClock->setChecked(true);
    }, false);
    EXPECT_TRUE(Settings.UTCClock);
}

TEST_F(PreferencesFormTest, MenuAndToolbarOpenTheDialogs) {
    // Menu and toolbar entries open the dialogs; the service records each modal form by name, in
    // order.
    for (const char* name : {"Preferences1", "GlobalView", "Alarms1", "TimeBtn"}) form.Item(name)->trigger();
    EXPECT_EQ(modal.ModalForms, (std::vector<std::string>{"GlobalDlg", "GlobalDlg", "AlarmDialog", "AlarmDialog"}));
    EXPECT_EQ(form.Item("Preferences1")->shortcut(), QKeySequence(Qt::Key_F11));
}

TEST_F(PreferencesFormTest, OKAppliesThePortModeLogAndTideSettings) {
    Store.PosnDisplayMode = 3;
    Store.GridReadout = true;
    Store.ComPortNumber = 1;
    Store.ComBaudRate = 4800;
    Store.NmeaOpen = true;
    Store.TextLogOn = true;
    Store.AutoTide = true;
    Store.TideSet = 45;
    form.ApdComPort2->ComNumber = 1;
    form.ApdComPort2->Baud = 4800;
    Preferences(
        [](TGlobalDlg& d) {
            EXPECT_TRUE(d.PosnMode[3]->isChecked());  // Clarke 1866
            EXPECT_FALSE(d.LatLongMode->isChecked());
            EXPECT_EQ(d.Rate->ItemIndex(), 0);
            // Rate item 1 selects 38400 baud. Changing the port while the link is open gives one
            // warning, as the port is only applied when the link is reopened.
            d.Rate->ClickItem(1);
            d.COMno->setValue(3);
            // Choosing latitude/longitude sets the display mode to -1 and turns off grid readout.
            d.LatLongMode->setChecked(true);
            d.KeepTextLog->setChecked(false);
            d.Tset->setValue(90);
            // Auto launch is stored as the text "Auto".
            d.AutoLaunch->setChecked(true);
        },
        true);
    EXPECT_EQ(Store.ComBaudRate, 38400);
    EXPECT_EQ(Store.ComPortNumber, 3);
    EXPECT_EQ(Store.NmeaAutoStart, "Auto");
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"COM Port changes will not be applied until NMEA I/F is closed and re-opened !"});
    EXPECT_EQ(Store.PosnDisplayMode, -1);
    EXPECT_FALSE(Store.GridReadout);
    EXPECT_FALSE(Store.TextLogOn);
    EXPECT_TRUE(form.TxtLogOnOff->isChecked());  // down while text logging is off
    EXPECT_EQ(Store.TideSet, 45);                 // the atlas gives the stream

    Preferences(
        [](TGlobalDlg& d) {
            // Manual tide lets the set through as entered. The drift control counts tenths, so 15
            // gives 1.5, and position mode 0 turns grid readout back on.
            d.ManTide->setChecked(true);
            d.Tset->setValue(90);
            d.TDrift->setValue(15);
            d.PosnMode[0]->setChecked(true);
        },
        true);
    EXPECT_EQ(Store.TideSet, 90);
    EXPECT_DOUBLE_EQ(Store.TideDrift, 1.5);
    EXPECT_EQ(Store.PosnDisplayMode, 0);
    EXPECT_TRUE(Store.GridReadout);
}

TEST_F(PreferencesFormTest, BrowseHelpAndAverageTide) {
    TempFolder dir;
    WriteAll(dir / "help.chm", "");
    form.HelpSystemHook = std::make_unique<THelpSystemHook>(dir / "help.chm");
    // The scripted file dialog returns this path for the browse request.
    modal.Files = {std::string("/usr/bin/less")};
    Preferences(
        [](TGlobalDlg& d) {
            d.TBrowse->click();
            EXPECT_EQ(d.BrowserPath->text(), "/usr/bin/less");
            d.HelpBtn->click();
            d.ManTide->setChecked(true);
            EXPECT_EQ(d.AvTide->toolTip(), "Calculate average tide for this leg");
            EXPECT_EQ(d.AvTide->statusTip(), "");
            // With no atlas or route, the average tide button only shows a message.
            d.AvTide->click();
        },
        true);
    ASSERT_EQ(modal.FileRequests.size(), 1u);
    EXPECT_EQ(modal.FileRequests[0].Filter, "Program files|*.exe|All files|*.*");
    // The file request offers two filters and selects the second, with no default extension.
    EXPECT_EQ(modal.FileRequests[0].FilterIndex, 2);
    EXPECT_TRUE(modal.FileRequests[0].DefaultExt.empty());
    EXPECT_EQ(Store.BrowserProgram, "/usr/bin/less");
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"No tidal atlas or no route! Enter manual values."});
    Timing([](TAlarmDialog& d) { d.HelpBtn->click(); }, false);
    // One help request from each dialog's Help button, in the order the dialogs were opened.
    EXPECT_EQ(form.HelpSystemHook->Requests, (std::vector<int>{32, 7}));
}
