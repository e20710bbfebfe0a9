// Flat-earth range and bearing on the chart's reference latitude: the one rule behind every
// range, bearing and nearest-item search, and the range and bearing to the active waypoint.
#pragma once

#include "base/records.h"

// 60 x sqrt(dLat^2 + (dLong x cosLat)^2) nautical miles (degrees, longitude west positive).
double FlatDistanceNm(const TLatLong& a, const TLatLong& b, double cosLat);

struct TRangeBearing {
    double RangeNm = 0;
    double BearingTrue = 0;  // degrees, 0..360: due north 0, east 90, south 180, west 270
};
TRangeBearing FlatRangeBearing(const TLatLong& from, const TLatLong& to, double cosLat);

// Where navigation measures from: the tow position (TowPoints[5]) while TowNavigate is on,
// else the present position.
TLatLong NavigationOrigin();

// Range (RangeToWP in display units, RangeToWPNm in nautical miles), BearingToWPTrue and
// ToWPName for RouteWP[ActiveWP]. Only while 1 <= ActiveWP <= RouteCount: otherwise every
// result stays as it was and the answer is false.
bool RangeBearingToWP();
