#include "nav/nav_panel.h"

#include <cmath>

#include "base/colours.h"
#include "base/files.h"
#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "waypoints/routes.h"

namespace {

const std::string kDegreesTrue = "\xB0T";

bool WaypointActive() { return Store.ActiveWP >= 1 && Store.ActiveWP <= Store.RouteCount; }
bool RouteEnded() { return Store.ActiveWP == 0 || Store.ActiveWP == Store.RouteCount + 1; }
bool RouteHoldsWaypoints() { return Store.RouteCount > 0; }

std::string SpeedText() { return Store.SogText.str() + Store.SpeedUnitLabel.str(); }
std::string CourseText() { return Store.CogText.str() + kDegreesTrue; }

// The gauge's scale is 1 nautical mile full scale below 1 and 10 above.
int NeedlePosition(double xte) {
    return static_cast<int>(std::fabs(xte) < 1 ? -Round(xte * 100) : -Round(xte * 10));
}

// The cross-track state: the colour the gauge takes and the clip that says it. A clip plays
// at every fix unless "Only on change" asks for it only when the state changes.
const char* CrossTrackState(bool& play) {
    const double xte = Store.XTE, band = Store.XTEDeadband;
    TColor colour;
    const char* clip;
    if (xte > band) {
        colour = clRed;
        clip = kLeftClip;
    } else if (std::fabs(xte) <= band) {
        colour = clWhite;
        clip = kOnTrackClip;
    } else {
        colour = clLime;
        clip = kRightClip;
    }
    play = !(Store.XteGaugeColor == colour && Settings.Vfreq);
    Store.XteGaugeColor = colour;
    return clip;
}

void LegSteps(TNavPanel& p) {
    p.SpeedOG = SpeedText();
    p.SpeedMG = Store.VmgText.str();
    p.CourseOG = CourseText();
    if (RouteHoldsWaypoints()) p.RngToWp = Store.RangeText.str();
    p.TimeToWP = Store.TtgText.str();
    p.BearingToWP = Store.BearingText.str() + kDegreesTrue + (Store.TowNavigate ? " (Tow)" : "");
    // The heading to steer means something only with a stream to steer against.
    if (!Store.MarkOn && (Store.TideCount > 0 || !Store.AutoTide))
        p.StatusLine = "Course to steer " + Store.HtsText.str() + kDegreesTrue;
    p.GaugePosition = NeedlePosition(Store.XTE);
    bool play = false;
    const char* clip = CrossTrackState(play);
    p.XTEScale = Store.XteScaleText.str();
    p.GaugeHint = "XTE = " + FormatReal(std::fabs(Store.XTE), 0, 2) + "|";
    const bool cues = RouteHoldsWaypoints() && Store.SoundFree;
    if (Settings.Voice && cues && play) PlayCueClip(clip);
    // The approach clip replaces a steering clip of the same fix.
    if (Settings.WPVoice && cues && Store.WPArrived) {
        Store.WPArrived = false;
        PlayCueClip(kApproachClip);
    }
}

// The next leg starts from here; a waypoint the vessel lies on (a route that ends where it
// began) is passed at once, as at the start of a route.
void StartLeg(TNavPanel& p) {
    StartLegHere();
    p.WPNameIndex = Store.ActiveWP - 1;
}

void NoLegSteps(TNavPanel& p, bool navigationDataShown) {
    // The first fix after a purge keeps the waypoint that was active.
    if (Store.FixCount == 1)
        Store.KeepActiveWP = true;
    else
        p.WPNameIndex = -1;
    if (Settings.RouteCompletion == TRouteCompletion::Normal && navigationDataShown && RouteHoldsWaypoints() && RouteEnded() && !Store.EventSentence &&
        !Store.MarkOn) {
        p.StatusLine = "Select Next Waypoint!";
        Store.EndOfRouteAnnounced = true;
        Store.WPArrived = false;
        p.WPNameHint = "End of route !|";
    }
    if (Settings.RouteCompletion == TRouteCompletion::Reverse && Store.RouteCount > 1 && RouteEnded()) {
        Store.RouteReversed = !Store.RouteReversed;
        Settings.RevRoute = Store.RouteReversed;
        Store.ActiveWP = Store.RouteReversed ? Store.RouteCount - 1 : 2;
        StartLeg(p);
    }
    if (Settings.RouteCompletion == TRouteCompletion::Repeat && Store.RouteCount > 1 && RouteEnded()) {
        Store.ActiveWP = 1;
        StartLeg(p);
    }
    if (Store.FixCount > 1) {
        p.TimeToWP = p.BearingToWP = p.RngToWp = p.SpeedMG = "";
        p.GaugePosition = 0;
        Store.XteGaugeColor = clWhite;
        p.SpeedOG = SpeedText();
        p.CourseOG = CourseText();
    } else {
        p.ClearAll = true;
    }
    if (Settings.WPVoice && RouteHoldsWaypoints() && Store.EndOfRouteAnnounced && Store.SoundFree) {
        Store.EndOfRouteAnnounced = false;
        PlayCueClip(kSelectClip);
    }
}

}  // namespace

void PlayCueClip(const std::string& clip) { MediaPlayer().Play(FindFile(Store.HomeDir + "/" + clip)); }

bool NavigatingLeg() { return WaypointActive() && Store.FixCount >= 2; }

TNavPanel NavigationPanelStep(bool navigationDataShown) {
    TNavPanel p;
    p.WPNameIndex = WaypointActive() ? Store.ActiveWP - 1 : -1;
    if (NavigatingLeg())
        LegSteps(p);
    else
        NoLegSteps(p, navigationDataShown);
    return p;
}
