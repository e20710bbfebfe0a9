// The quick-log playback: the fixes of the fix log played again in one view, one per tick of
// its Delay timer, as a growing track re-centred on the moving position now and then. It
// draws only; the fix log and the navigation stay as they are.
#include "chart_view.h"
#include "base/numbers.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// The preferences hold the speed between 1 and 50; a value outside (a store not yet set up)
// must not stop the timer or divide by zero.
double PlaybackSpeed() {
    const double speed = Store.AISPlaybackSpeed;
    return speed < 1 ? 1 : speed > 50 ? 50 : speed;
}

}  // namespace

void TMDIChild::PlaybackLog1Click() {
    if (Store.AISPlayback) {
        ShowMessage(TMsgKind::Information, "Not allowed while playing an AIS log!");
        return;
    }
    StartLogPlayback();
}

void TMDIChild::StartLogPlayback() {
    if (Store.FixCount <= 1) return;
    const TPosition first = FixChartPosition(1);
    Picture.CursorLat = first.Lat;
    Picture.CursorLong = first.Long;
    // The redraws meanwhile show neither the whole track nor the own heading and rings.
    Picture.TrackOn = false;
    Picture.VesselOn = false;
    CentreButton1Click();
    // The redraw leaves the pen at the cursor; the played track starts at fix 1 itself.
    Picture.PenUp = true;
    PlaybackIndex = 0;
    PlaybackTick = 0;
    Delay->SetInterval(static_cast<int>(Round(1000 / PlaybackSpeed())));
    Delay->SetEnabled(true);
    host_->ShowStatusText("Log Playback in Progress ...");
}

void TMDIChild::DelayTimer() {
    ++PlaybackTick;
    // About once a second above speed 5, every 5 ticks below.
    const double speed = PlaybackSpeed();
    if (PlaybackTick >= (speed > 5 ? speed : 5)) {
        // A purge meanwhile may have taken the fix the view would centre on.
        if (Store.FixCount < PlaybackIndex) {
            EndLogPlayback();
            return;
        }
        const TPosition at = FixChartPosition(PlaybackIndex);
        Picture.CursorLat = at.Lat;
        Picture.CursorLong = at.Long;
        CentreButton1Click();
        Picture.PlotFixes(PlaybackIndex);
        PlaybackTick = 0;
    }
    if (Store.FixCount < PlaybackIndex + 1) {
        EndLogPlayback();
        return;
    }
    ++PlaybackIndex;
    const TPosition fix = FixChartPosition(PlaybackIndex);
    Picture.PlotFix(fix.Lat, fix.Long);
    Image1->update();
    if (PlaybackIndex == Store.FixCount) EndLogPlayback();
}

void TMDIChild::EndLogPlayback() {
    Delay->SetEnabled(false);
    // The view options dialog's boxes as they stand, for whichever view it last showed.
    Picture.TrackOn = Settings.ShowTrack;
    Picture.VesselOn = Settings.ShowV;
    if (Store.FixCount >= 1) {
        const TPosition last = FixChartPosition(Store.FixCount);
        Picture.CursorLat = last.Lat;
        Picture.CursorLong = last.Long;
    }
    CentreButton1Click();
    host_->ShowStatusText("");
}
