/*
 * Places the tow rows, a hull outline and the tow position text around the vessel, all through one
 * step that moves a point ahead and to port along a heading. UpdateVesselGeometry fills
 * Store.TowPoints and their texts from the course over ground; TowPositionText reads row 5 from
 * them, so it reflects the last update. StartAntennaLocation resets the antenna offsets and the
 * track to one fix for the next fix to use.
 */
#include "nav/tow.h"

#include <cmath>

#include "nav/dead_reckoning.h"
#include "geo/grid_conversions.h"
#include "base/numbers.h"
#include "state/store.h"
#include "nav/track.h"

namespace {

// Sixty nautical miles of 1852 metres; metres divided by this become degrees of latitude.
constexpr double kMetresPerDegree = 111120.0;
const char kDegree = '\xB0';

struct TMover {
    double CosH, SinH, K;
    // Ahead and to port by offsets in degrees of latitude (negative: astern, to starboard).
    template <class TPoint>
    TPoint Move(const TPoint& p, double ahead, double port) const {
        // Port lies 90 degrees left of the heading, so its north share is SinH and, with
        // longitudes counting west, its west share is CosH. For example, at heading 90 one unit to
        // port moves one unit north and no longitude.
        TPoint r = p;
        r.Lat = p.Lat + ahead * CosH + port * SinH;
        r.Long = p.Long + (port * CosH - ahead * SinH) / K;
        return r;
    }
};

void SetRowTexts(TTowText& text, double lat, double lon) {
    // Longitudes are kept west-positive, so they are negated for the text and for both grid
    // conversions.
    if (!Store.GridReadout) {
        text.LatText = FormatReal(lat, 0, 6);
        text.LongText = FormatReal(-lon, 0, 6);
        return;
    }
    // The conversions write into copies seeded with the row's present texts; the grid reference is
    // not kept.
    std::string first = text.LatText, second = text.LongText, gridRef;
    if (Store.PosnDisplayMode == 0)
        LatLongToOSGrid(lat, -lon, false, first, second, gridRef);
    else
        LatLongToUTM(lat, -lon, Store.PosnDisplayMode, first, second);
    text.LatText = first;
    text.LongText = second;
}

// |whole degrees| in `width`, "°", |minutes| formatted 7.4.
std::string DegreesMinutes(double value, int width) {
    double a = std::fabs(value);
    std::int64_t whole = Trunc(a);
    return FormatInt(whole, width) + kDegree + FormatReal((a - static_cast<double>(whole)) * 60.0, 7, 4);
}

}  // namespace

void UpdateVesselGeometry() {
    Store.VesselHeading = ComputeCOG();
    double h = Store.VesselHeading * kRadPerDeg;
    const TMover mover{std::cos(h), std::sin(h), std::cos(Store.PresentLat * kRadPerDeg)};
    TTowPoint present;
    present.Lat = Store.PresentLat;
    present.Long = Store.PresentLong;
    TTowPoint row = mover.Move(present, Store.TowAlongDeg, Store.TowAcrossDeg);
    Store.RefPointLat = row.Lat;
    Store.RefPointLong = row.Long;
    const double a = Store.TowDistA, b = Store.TowDistB;
    // Each row from the one before, moved to port by these many metres.
    const double toPort[] = {b, -(a + b), a, (a + b) / 2 - a};
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) row = mover.Move(row, 0, toPort[i - 2] / kMetresPerDegree);
        Store.TowPoints[i].Lat = row.Lat;
        Store.TowPoints[i].Long = row.Long;
        SetRowTexts(Store.TowText[i], row.Lat, row.Long);
    }
}

THullOutline HullOutlineOf(const TLatLong& antenna, double heading, double along, double across, double length,
                           double beam, double cosLat) {
    const double h = heading * kRadPerDeg;
    const TMover mover{std::cos(h), std::sin(h), cosLat};
    THullOutline hull;
    hull.Heading = heading;
    hull.Stern = mover.Move(antenna, along, across);
    // Both are converted from metres to degrees of latitude, the unit Move takes.
    const double halfBeam = beam / (2 * kMetresPerDegree), sides = 0.75 * length / kMetresPerDegree;
    hull.PortQuarter = mover.Move(hull.Stern, 0, halfBeam);
    hull.PortShoulder = mover.Move(hull.PortQuarter, sides, 0);
    hull.Bow = mover.Move(hull.Stern, length / kMetresPerDegree, 0);
    hull.StarboardQuarter = mover.Move(hull.Stern, 0, -halfBeam);
    hull.StarboardShoulder = mover.Move(hull.StarboardQuarter, sides, 0);
    return hull;
}

std::string TowPositionText() {
    Store.WorkLat = Store.TowPoints[5].Lat;
    Store.WorkLong = Store.TowPoints[5].Long;
    std::string text = DegreesMinutes(Store.WorkLat, 2) + (Store.WorkLat >= 0 ? "N|" : "S|") +
                       DegreesMinutes(Store.WorkLong, 3) + (Store.WorkLong >= 0 ? "W" : "E");
    // The separator stays '|' while ZeroFill runs, so it is not padded, and only then becomes a
    // space.
    text = ZeroFill(text);
    for (char& c : text)
        if (c == '|') c = ' ';
    return text;
}

bool StartAntennaLocation() {
    std::int32_t hour, minute, second, millisecond;
    if (!GetFixTime(hour, minute, second, millisecond)) return false;
    // All three values are converted before any store field changes.
    auto lat = DoubleToReal48(Store.PresentLat - Store.LatOffset);
    auto lon = DoubleToReal48(Store.PresentLong + Store.LongOffset);
    auto time = DoubleToReal48(Store.FixMinutes);
    if (!lat || !lon || !time) return false;
    Store.AntennaAlongDeg = 0;
    Store.AntennaAcrossDeg = 0;
    Store.VesselShapeOn = false;
    Store.FixLog.Fix[1] = TFix{*lat, *lon, *time};
    Store.FixCount = 1;
    Store.FixLog.Count = *DoubleToReal48(1.0);
    Store.HeadingToSteer = 0;
    Store.FindAntennaPending = true;
    return true;
}
