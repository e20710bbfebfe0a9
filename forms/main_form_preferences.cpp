// The preferences and timing dialogs as the main window opens them: the stored values go
// into the controls, and on OK come back with their follow-on effects.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "state/config_file.h"
#include "form_controls.h"
#include "ais/ais_log.h"
#include "main_form.h"
#include "raster_viewer.h"
#include "qt_services.h"
#include "base/numbers.h"
#include "preferences_dialog.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/tides.h"
#include "timing_dialog.h"

namespace {

QString Decimal(std::int64_t n) { return QString::number(n); }

}  // namespace

void TMainForm::CreatePreferencesControls() {
    Preferences1 = NewAction(this, "Preferences1");
    GlobalView = NewAction(this, "GlobalView");
    Alarms1 = NewAction(this, "Alarms1");
    TimeBtn = NewAction(this, "TimeBtn");
    for (QAction* a : {Preferences1, GlobalView})
        connect(a, &QAction::triggered, this, [this] { GlobalViewClick(); });
    for (QAction* a : {Alarms1, TimeBtn})
        connect(a, &QAction::triggered, this, [this] { Alarms1Click(); });
}

void TMainForm::GlobalViewClick() {
    // The program entry creates the dialog at start; a window made on its own makes it here.
    if (!GlobalDlg) GlobalDlg = new TGlobalDlg(this);
    TGlobalDlg& d = *GlobalDlg;
    d.RefreshViews = [this] { RefreshViews(); };
    d.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    d.LoadSettings();

    // In this order: a control whose value changes runs its handler, as a click would.
    const bool numbersFree = !Store.DRMode && !Store.NmeaOpen;
    for (QWidget* w : std::initializer_list<QWidget*>{d.Spoints, d.Enumber, d.SpointsLabel, d.EnumberLabel})
        w->setEnabled(numbersFree);
    d.GlobalColor->SetForegroundIndex(static_cast<int>(std::min<std::uint32_t>(Store.GlobalColorFG, 15)));
    d.GlobalColor->SetBackgroundIndex(static_cast<int>(std::min<std::uint32_t>(Store.GlobalColorBG, 15)));
    d.Defaults->SetItemIndex(Store.ColourScheme >= 0 && Store.ColourScheme <= kCustomScheme ? Store.ColourScheme : -1);
    d.TextColourFG->setChecked(Store.CfgTextColourFG);
    d.TrackColourFG->setChecked(Store.CfgTrackColourFG);
    d.TideColourFG->setChecked(Store.CfgTideColourFG);
    d.LatOffs->setValue(ShownValue(Store.LatOffset, 60000, PrefsRange::ChartOffset));
    d.LongOffs->setValue(ShownValue(Store.LongOffset, 60000, PrefsRange::ChartOffset));
    d.Cht2WGS84->setEnabled(Store.ChartEditMode);
    d.Cht2WGS84Label->setEnabled(Store.ChartEditMode);
    d.ALmode->setChecked(Store.AutoLoadChart);
    d.LogParse->setText(ToQt(Store.LogFormat));
    d.BrowserPath->setText(ToQt(Store.BrowserProgram));
    d.Vspeed->setValue(ShownValue(Store.HullSpeedKn, 1, PrefsRange::Vspeed));
    d.PBspeed->setValue(ShownValue(Store.AISPlaybackSpeed, 1, PrefsRange::PBspeed));
    d.KeepTextLog->setChecked(Store.TextLogOn);
    (Store.TrackKeepFactor > 0 ? d.KeepLog : d.LoseLog)->setChecked(true);
    switch (DistUnitOfFactor(Store.DistUnitFactor)) {
        case TDistUnit::Nautical: d.Naut->setChecked(true); break;
        case TDistUnit::Kilometres: d.Kilo->setChecked(true); break;
        case TDistUnit::Statute: d.Stat->setChecked(true); break;
    }
    if (Store.PosnDisplayMode >= 0 && Store.PosnDisplayMode <= 8) d.PosnMode[Store.PosnDisplayMode]->setChecked(true);
    if (!Store.GridReadout) d.LatLongMode->setChecked(true);
    d.KnAlways->setChecked(Store.KnotsAlways);
    d.AutoLaunch->setChecked(Store.NmeaAutoStart == "Auto");
    d.COMno->setValue(PrefsRange::COMno.Clamp(Store.ComPortNumber));
    d.Rate->SetItemIndex(Store.ComBaudRate == 4800 ? 0 : Store.ComBaudRate == 38400 ? 1 : -1);
    d.CapDist->setValue(ShownValue(Store.WPChangeRange, 100, PrefsRange::CapDist));
    d.Deadband->setValue(ShownValue(Store.XTEDeadband, 100, PrefsRange::Deadband));
    d.Cpoints->setText(Decimal(Store.ChartPointCount));
    d.Lmask->setText(ToQt(Store.LayerFlags.str()));
    d.TidePoints->setText(Decimal(Store.TideCount));
    d.Wpoints->setText(Decimal(Store.WPDBCount));
    d.Rpoints->setText(Decimal(Store.RouteCount));
    d.Lpoints->setText(Decimal(Store.FixCount));
    d.Spoints->setValue(PrefsRange::TextLogNumber.Clamp(Store.FixNumber));
    d.Enumber->setValue(PrefsRange::TextLogNumber.Clamp(Store.EventNumber));
    d.AISNtargets->setText(Decimal(Store.AISDBCount) + "   Targets");
    d.Mspeed->SetItemIndex(Store.DRSpeedSource);
    d.Mcourse->SetItemIndex(Store.DRCourseSource);
    d.CustomNMEA->setText(ToQt(Store.CustomSentence));
    d.SendVTG->setChecked(Store.SendVTGOn);
    d.sendAPB->setChecked(Store.SendAPBOn);
    d.sendXTE->setChecked(Store.SendXTEOn);
    d.sendHSC->setChecked(Store.SendHSCOn);
    d.sendBWR->setChecked(Store.SendBWROn);
    d.SendBOD->setChecked(Store.SendBODOn);
    d.SendRMB->setChecked(Store.SendRMBOn);
    d.SendCustom->setChecked(Store.SendCustomOn);
    d.Variation->setValue(PrefsRange::Variation.Clamp(Store.MagVariation));
    d.NMEAOutputOn->setChecked(Store.NmeaOutputEnabled);
    d.NMEAOutputOnClick();

    // What the click handlers did at once stays after Cancel; nothing below happens then.
    if (ShowModal("GlobalDlg", &d) != mrOk) return;

    Store.DRSpeedSource = std::max(d.Mspeed->ItemIndex(), 0);
    Store.DRCourseSource = std::max(d.Mcourse->ItemIndex(), 0);
    if (!Store.DRMode && !Store.NmeaOpen) {
        Store.FixNumber = d.Spoints->value();
        Store.EventNumber = d.Enumber->value();
    }
    Store.NmeaAutoStart = d.AutoLaunch->isChecked() ? "Auto" : "Manual";
    Store.ComPortNumber = d.COMno->value();
    if (d.Rate->ItemIndex() == 0) Store.ComBaudRate = 4800;
    if (d.Rate->ItemIndex() == 1) Store.ComBaudRate = 38400;
    if (Store.NmeaOpen && (Store.ComPortNumber != ApdComPort2->ComNumber || Store.ComBaudRate != ApdComPort2->Baud))
        ShowMessage(TMsgKind::Information,
                    "COM Port changes will not be applied until NMEA I/F is closed and re-opened !");
    Store.RouteReversed = d.RevRoute->isChecked();
    Store.WPAutoAdvance = d.WP_auto->isChecked();
    Store.WPChangeRange = d.CapDist->value() / 100.0;
    Store.XTEDeadband = d.Deadband->value() / 100.0;
    Store.HighWaterTime = HighWaterTimeOf(d.HWhour->value(), d.HWMin->value());
    Store.HullSpeedKn = HullSpeedOf(d.Vspeed->value());
    if (!Store.AutoTide) {
        Store.TideSet = d.Tset->value();
        Store.TideDrift = d.TDrift->value() / 10.0;
    }
    for (int mode = 0; mode <= 8; ++mode)
        if (d.PosnMode[mode]->isChecked()) Store.PosnDisplayMode = mode;
    Store.GridReadout = !d.LatLongMode->isChecked();
    if (!Store.GridReadout) Store.PosnDisplayMode = -1;
    Store.KnotsAlways = d.KnAlways->isChecked();
    Store.LatOffset = d.LatOffs->value() / 60000.0;
    Store.LongOffset = d.LongOffs->value() / 60000.0;
    // Heading up: the fix cycle turns the views, and the angle entered waits.
    if (!d.HeadUp->isChecked()) {
        Store.ViewRotation = -d.ViewAngle->value() * std::numbers::pi / 180.0;
        Store.ViewRotCos = std::cos(Store.ViewRotation);
        Store.ViewRotSin = std::sin(Store.ViewRotation);
    }
    Store.AutoLoadChart = d.ALmode->isChecked();
    Store.LogFormat = FromQt(d.LogParse->text());
    AskTextLogRestart();
    Store.AISPlaybackSpeed = d.PBspeed->value();
    AISLog->AISplayTime->SetInterval(AISPlayIntervalMs(Store.AISPlaybackSpeed));
    SetTextLogging(d.KeepTextLog->isChecked());
    Store.TrackKeepFactor = d.KeepLog->isChecked() ? 2 : 0;
    Store.BrowserProgram = FromQt(d.BrowserPath->text());
    Store.GlobalColorFG = static_cast<std::uint32_t>(d.GlobalColor->ForegroundIndex());
    Store.GlobalColorBG = static_cast<std::uint32_t>(d.GlobalColor->BackgroundIndex());
    Store.ColourScheme = d.Defaults->ItemIndex();
    Store.CfgTextColourFG = d.TextColourFG->isChecked();
    Store.CfgTrackColourFG = d.TrackColourFG->isChecked();
    Store.CfgTideColourFG = d.TideColourFG->isChecked();
    Store.CustomSentence = FromQt(d.CustomNMEA->text());
    Store.SendVTGOn = d.SendVTG->isChecked();
    Store.SendAPBOn = d.sendAPB->isChecked();
    Store.SendXTEOn = d.sendXTE->isChecked();
    Store.SendHSCOn = d.sendHSC->isChecked();
    Store.SendBWROn = d.sendBWR->isChecked();
    Store.SendBODOn = d.SendBOD->isChecked();
    Store.SendRMBOn = d.SendRMB->isChecked();
    Store.SendCustomOn = d.SendCustom->isChecked();
    Store.MagVariation = static_cast<std::int16_t>(d.Variation->value());
    Store.NmeaOutputEnabled = d.NMEAOutputOn->isChecked();
    Store.CfgValue42 = 0;
    for (TMDIChild* view : Views()) view->Picture.TowShapeOn = view->Picture.VesselOn && Store.VesselShapeOn;
    SetTowFromAntenna();
    TideHourFromClock();
    RefreshViews();
}

void TMainForm::Alarms1Click() {
    if (!AlarmDialog) AlarmDialog = new TAlarmDialog(this);
    TAlarmDialog& d = *AlarmDialog;
    d.ShowHelp = [this](int topic) { ShowHelpTopic(topic); };
    d.LoadSettings();
    d.ShowFixInterval(SplitFixInterval(Store.FixIntervalMs));
    d.TimeZone->setValue(TimingRange::TimeZone.Clamp(Round(Store.TimeZoneHours)));
    d.AverageN->setValue(TimingRange::AverageN.Clamp(Store.FixAverageN));
    d.DrawN->setValue(TimingRange::DrawN.Clamp(Store.DrawEveryN));
    if (ShowModal("AlarmDialog", &d) != mrOk) return;

    Store.FixIntervalMs = JoinFixInterval(d.FixInterval());
    // An interval of 0 stops the timed fixes.
    FixTimer->SetInterval(Store.FixIntervalMs);
    if (Cviewer) Cviewer->Timer1->SetInterval(Store.FixIntervalMs);  // the viewer's track follows the fixes
    Store.TimeZoneHours = d.TimeZone->value();
    Store.FixAverageN = d.AverageN->value();
    Store.DrawEveryN = d.DrawN->value();
    if (Store.TideCount > 0) {
        TideHourFromClock();
        RefreshViews();
    }
}
