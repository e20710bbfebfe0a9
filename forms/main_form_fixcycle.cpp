#include "nav/fix_cycle.h"
#include "form_controls.h"
#include "main_form.h"
#include "qt_colours.h"
#include "qt_text.h"
#include "waypoints/routes.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// The main window's side of the cycle: its controls, its views and its serial port.
class TFormCycleHost : public IFixCycleHost {
public:
    explicit TFormCycleHost(TMainForm& form) : form_(form) {}

    void ShowDeadReckoning() override {
        SetFontColor(form_.GPSIndicator, clRed);
        form_.GPSIndicator->setText("DR");
    }
    void UpdateMenuItems() override { form_.UpdateMenuItems(); }
    void FollowFix() override {
        for (TMDIChild* view : form_.Views()) {
            if (!view->Picture.TrackOn) continue;
            view->Picture.CursorLat = Store.PresentLat;
            view->Picture.CursorLong = Store.PresentLong;
            if (view->FollowFix) view->CentreButton1Click();
        }
    }
    void AutoChartClick() override { form_.AutoChartClick(true); }
    void ShowTrip(const std::string& text) override { form_.Trip->setText(ToQt(text)); }
    bool NavigationDataShown() override { return Settings.NavigationData1; }
    void ShowNavPanel(const TNavPanel& panel) override { form_.ShowNavPanel(panel); }
    int OutBuffFree() override { return form_.ApdComPort2->OutBuffFree(); }
    void PutString(const std::string& text) override { form_.ApdComPort2->PutString(text); }

private:
    TMainForm& form_;
};

void SetText(QLabel* label, const std::optional<std::string>& text) {
    if (label && text) label->setText(ToQt(*text));
}

}  // namespace

void TMainForm::CreateFixCycleControls() {
    // No ticks until the NMEA interface opens or dead reckoning starts.
    FixTimer = new TTimer(this);
    FixTimer->setObjectName("FixTimer");
    FixTimer->SetEnabled(false);
    FixTimer->SetInterval(0);
    FixTimer->OnTimer = [this] { FixTimerTimer(); };

    XTerror = new TGauge(this);
    XTerror->setObjectName("XTerror");
    XTerror->SetRange(-100, 100);
    XTerror->SetColor(clSilver);
    XTerror->SetBackColor(Store.XteGaugeColor);
    XTEScale = new QLabel("-", this);
    XTEScale->setObjectName("XTEScale");

    MediaPlayer1 = new TMediaPlayer(this);
    MediaPlayer1->setObjectName("MediaPlayer1");
    MediaPlayer1->OnEnd = [this] { MediaPlayer1Notify(); };
}

void TMainForm::FixTimerTimer() {
    // A tick that comes while a cycle waits in a message box is skipped.
    if (Store.FixCycleRunning) return;
    TimePanel->setText(TimeOfDay());
    RunReportingErrors([this] {
        if (!Store.NmeaOpen || Store.DRMode) {
            FixBtnClick();
            return;
        }
        Store.NmeaSentence = FixTickSentence(Settings.AISMonitor);
        if (Settings.ShowNMEA)
            StatusLine->setText(ToQt(Store.NmeaSentence));
        else
            StatusLine->clear();
        // The pending line stays: the next tick parses it again until the port replaces it.
        if (Store.NmeaSentence.empty() || !ProcessNmeaInput()) {
            Beep(TSystemSound::Asterisk);
            StatusLine->setText("No Position Data!");
            SetFontColor(GPSIndicator, clRed);
        }
    });
}

void TMainForm::FixBtnClick() {
    TFormCycleHost host(*this);
    if (FirstLegPending) {
        FirstLegPending = false;
        if (Store.RouteCount > 0) StartLegHere();
    }
    const bool first = Store.FixCount == 0;
    RunFixCycle(host);
    // The cycle recomputes the enabling only once the track held fixes before it; the first
    // fix changes what may be done too (chart editing needs an empty track).
    if (first && Store.FixCount > 0) UpdateMenuItems();
}

void TMainForm::MediaPlayer1Notify() { Store.SoundFree = true; }

void TMainForm::ShowNavPanel(const TNavPanel& panel) {
    if (panel.ClearAll) ClearNavReadouts();
    SetText(SpeedOG, panel.SpeedOG);
    SetText(SpeedMG, panel.SpeedMG);
    SetText(CourseOG, panel.CourseOG);
    SetText(RngToWp, panel.RngToWp);
    SetText(TimeToWP, panel.TimeToWP);
    SetText(BearingToWP, panel.BearingToWP);
    SetText(StatusLine, panel.StatusLine);
    SetText(XTEScale, panel.XTEScale);
    if (panel.GaugePosition) XTerror->SetProgress(*panel.GaugePosition);
    XTerror->SetBackColor(Store.XteGaugeColor);
    if (panel.GaugeHint) SetHint(XTerror, *panel.GaugeHint);
    if (panel.WPNameHint) SetHint(WPName, *panel.WPNameHint);
    WPName->setCurrentIndex(panel.WPNameIndex < WPName->count() ? panel.WPNameIndex : -1);
}
