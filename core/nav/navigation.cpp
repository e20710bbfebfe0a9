#include "nav/navigation.h"

#include <cmath>

#include "nmea/nmea_output.h"
#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "state/store.h"
#include "nav/tides.h"
#include "nav/track.h"

namespace {


// Each test overrides the one before: 1.0 is nautical, 1.15081 statute, 1.852 kilometres.
void SetUnitLabels() {
    const double f = Store.DistUnitFactor;
    if (f < 1.1) Store.DistUnitLabel = "Nm ", Store.SpeedUnitLabel = " Kn";
    if (f > 1.2) Store.DistUnitLabel = "Km ", Store.SpeedUnitLabel = " Kph";
    if (f > 1.0 && f < 1.8) Store.DistUnitLabel = "Mls", Store.SpeedUnitLabel = " Mph";
    if (Store.KnotsAlways) Store.SpeedUnitLabel = " Kn";
}

bool WaypointActive() { return Store.ActiveWP >= 1 && Store.ActiveWP <= Store.RouteCount; }

// Route files give minutes to five decimals, 1e-5 nautical miles.
constexpr double kSamePlaceNm = 1e-6;

// Range and bearing to the active waypoint, the range in nautical miles.
void RangeBearingNm() {
    RangeBearingToWP();
    Store.RangeToWP /= Store.DistUnitFactor;
}

std::string Zero3(std::int64_t n) { return ZeroFill(FormatInt(n, 3)); }

std::string SpeedText(double knots) {
    return FormatReal(Store.KnotsAlways ? knots : knots * Store.DistUnitFactor, 3, 2);
}

// Heading to steer, velocity made good and time to go against the tidal stream.
void SteerAgainstStream(int cog) {
    Store.TideCross = Store.TideDrift * std::cos((90 + Store.BearingToWPTrue - Store.TideSet) * kRadPerDeg);
    const double cross = Store.TideCross;
    // A stream across the track stronger than the boat, from either side, cannot be
    // stemmed: the last heading stands. (With a hull speed of 0 that is any cross stream.)
    if (std::fabs(cross) > Store.HullSpeedKn) {
        Store.TimeToGoH = -2;
        return;
    }
    const double correction =
        cross == 0 ? 0 : std::atan(cross / std::sqrt(std::fabs(Store.HullSpeedKn * Store.HullSpeedKn - cross * cross)));
    Store.HeadingToSteer = Store.BearingToWPTrue - correction / kRadPerDeg;
    std::int64_t h = Round(Store.HeadingToSteer);
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    Store.HeadingToSteerDeg = static_cast<std::int32_t>(h);
    ComputeSOG();
    Store.Vmg = Store.SogUsed * std::cos((cog - Store.HeadingToSteerDeg) * kRadPerDeg);
    Store.TimeToGoH = Store.Vmg > 0.01 ? Store.RangeToWP / Store.Vmg : -1;
}

void NavigateLeg(int cog) {
    RangeBearingNm();
    Store.BearingText = Zero3(Round(Store.BearingToWPTrue));
    const bool inside = Store.RangeToWP < Store.WPChangeRange;
    if (inside && Store.WPAutoAdvance) {
        Store.WPArrived = true;
        Store.FromWPName = Store.ToWPName;
        Store.ActiveWP += Store.RouteReversed ? -1 : 1;
        // The new leg starts here; past either end the rest of this update works with the
        // waypoint just reached.
        if (WaypointActive()) {
            RangeBearingNm();
            Store.LegBearing = Store.BearingToWPTrue;
        }
    }
    if (Store.RangeToWP < Store.WPChangeRange && !Store.WPAutoAdvance) {
        Store.NavStatus = ",V";
        Store.ActiveWP = 0;  // navigation stops until a waypoint is chosen
    } else {
        Store.NavStatus = ",A";
    }
    NearestTidalStream();
    SteerAgainstStream(cog);
}

void SetCrossTrack() {
    const double d = (Store.LegBearing - Store.BearingToWPTrue) * kRadPerDeg;
    // More than 90 degrees off the leg counts as far off track.
    const double t = std::cos(d) > 0 ? std::tan(d) : 9999999999999.0;
    double x = Store.RangeToWP * t;
    if (x > 9.99) x = 9.99;
    if (x < -9.99) x = -9.99;
    if (Store.HeadingToSteerDeg >= 0) {
        Store.XTE = x;
        Store.XteScaleText = std::fabs(x) < 1.0 ? "x 0.1 NM" : "x 1.0 NM";
    }
    Store.XteText = FormatReal(std::fabs(x), 4, 2) + (x > 0 ? ",L," : ",R,");
}

}  // namespace

void NavUpdate() {
    SetUnitLabels();
    const int cog = ComputeCOG();
    if (WaypointActive()) {
        NavigateLeg(cog);
    } else {
        Store.HeadingToSteerDeg = -1;
        Store.TimeToGoH = 0;
        ComputeSOG();
        Store.Vmg = Store.SogUsed;
        Store.FromWPName = "";
    }
    Store.HtsText = Zero3(Store.HeadingToSteerDeg);
    if (Store.HeadingToSteerDeg < 0) {
        Store.HtsText = "";
        Store.ToWPName = "";
    }
    const std::int64_t hours = Trunc(Store.TimeToGoH);
    Store.TtgText =
        FormatInt(hours, 2) + " Hr " + FormatReal((Store.TimeToGoH - static_cast<double>(hours)) * 60, 1, 1) + " Min";
    Store.CogText = Zero3(cog);
    int cogMag = cog + Store.MagVariation;
    if (cogMag < 0) cogMag += 360;
    else if (cogMag > 359) cogMag -= 360;
    Store.CogMagText = Zero3(cogMag);
    Store.SogText = SpeedText(Store.FixSog);
    if (Store.TimeToGoH == -1) {
        Store.TtgText = "********";
        Store.VmgText = "********";
    } else {
        Store.VmgText = SpeedText(Store.Vmg) + Store.SpeedUnitLabel;
    }
    if (Store.TimeToGoH == -2) {
        Store.TtgText = "********";
        Store.VmgText = "Speed<Tide! ";
        Store.HtsText = FormatInt(Store.TideSet, 3);
    }
    const double r = Store.RangeToWP * Store.DistUnitFactor;
    Store.RangeText = (r > 1.0 ? FormatReal(r, 4, 2) : FormatReal(r, 5, 4)) + " " + Store.DistUnitLabel;
    SetCrossTrack();
    BuildNmeaOutput();
}

void PassWaypointsUnderVessel() {
    while (Store.WPAutoAdvance && RangeBearingToWP() && Store.RangeToWPNm < kSamePlaceNm) {
        const int next = Store.ActiveWP + (Store.RouteReversed ? -1 : 1);
        if (next < 1 || next > Store.RouteCount) break;  // the last waypoint: the next fix ends the route
        Store.FromWPName = Store.ToWPName;
        Store.ActiveWP = next;
    }
}
