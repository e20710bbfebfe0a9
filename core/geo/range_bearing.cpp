#include "geo/range_bearing.h"

#include <cmath>

#include "base/numbers.h"
#include "state/store.h"

namespace {
}

double FlatDistanceNm(const TLatLong& a, const TLatLong& b, double cosLat) {
    double dLat = a.Lat - b.Lat;
    double dLong = (a.Long - b.Long) * cosLat;
    return 60.0 * std::sqrt(dLat * dLat + dLong * dLong);
}

TRangeBearing FlatRangeBearing(const TLatLong& from, const TLatLong& to, double cosLat) {
    TRangeBearing r;
    r.RangeNm = FlatDistanceNm(from, to, cosLat);
    double dLat = from.Lat - to.Lat;
    double dLong = from.Long - to.Long;
    // The 1e-9 keeps a waypoint due north or south from dividing by zero. The quarter is
    // taken from the same shifted difference: a waypoint less than 1e-9 degrees west of a
    // due north or south line would otherwise come out on the opposite bearing.
    const double shifted = dLong + 1e-9;
    double a = std::atan((dLat / shifted) / cosLat) * kDegPerRad;
    r.BearingTrue = shifted < 0 ? a + 270.0 : a + 90.0;
    return r;
}

TLatLong NavigationOrigin() {
    if (Store.TowNavigate) return {Store.TowPoints[5].Lat, Store.TowPoints[5].Long};
    return {Store.PresentLat, Store.PresentLong};
}

bool RangeBearingToWP() {
    if (Store.ActiveWP < 1 || Store.ActiveWP > Store.RouteCount) return false;
    TRangeBearing rb = FlatRangeBearing(NavigationOrigin(), Store.RouteWP[Store.ActiveWP], Store.CosLat);
    Store.RangeToWPNm = rb.RangeNm;
    Store.RangeToWP = rb.RangeNm * Store.DistUnitFactor;
    Store.BearingToWPTrue = rb.BearingTrue;
    Store.ToWPName = Store.RouteWPName[Store.ActiveWP].view().substr(0, 20);
    return true;
}
