#include "geo/grid_conversions.h"

#include <cmath>

#include "base/numbers.h"

namespace {

using Real = long double;  // the series are summed in extended precision

// Powers by repeated multiplication; a power of 0 or less gives 1.
Real IntPower(Real x, int n) {
    Real r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// 0 where the cosine is exactly 0.
Real SafeTan(Real x) {
    Real c = std::cos(x);
    return c == 0 ? 0 : std::sin(x) / c;
}

// A transverse Mercator grid: the ellipsoid's axes already multiplied by the scale factor,
// the true origin and the false origin.
struct TProjection {
    Real aF0, bF0, n, e2;
    Real Lat0, Long0;  // radians
    Real E0, N0;
};

TProjection MakeProjection(Real aF0, Real bF0, Real n, Real lat0Deg, Real long0Deg, Real e0, Real n0) {
    return {aF0, bF0, n, (aF0 * aF0 - bF0 * bF0) / (aF0 * aF0), Radians<Real>(lat0Deg), Radians<Real>(long0Deg), e0, n0};
}

const TProjection& NationalGrid() {
    static const TProjection p =
        MakeProjection(6375020.481L, 6353722.49L, 0.0016732202895858128L, 49, -2, 400000, -100000);
    return p;
}

struct TEllipsoid {
    Real a, b;
};
constexpr TEllipsoid kUTMEllipsoids[8] = {
    {6378388.0L, 6356911.9462L},    // International 1924
    {6377397.155L, 6356078.9629L},  // Bessel
    {6378206.4L, 6356583.8L},       // Clarke 1866
    {6378249.145L, 6356514.8696L},  // Clarke 1880
    {6377276.34518L, 6356075.41511L},  // Everest
    {6378160.0L, 6356774.7192L},    // Australian 1967
    {6378135.0L, 6356750.5L},       // WGS 1972
    {6378137.0L, 6356752.3141L},    // WGS 1984
};

TProjection UTMProjection(int ellipsoid) {
    if (ellipsoid < 1 || ellipsoid > 8) ellipsoid = 1;
    const TEllipsoid& el = kUTMEllipsoids[ellipsoid - 1];
    const Real aF0 = el.a * 0.9996L, bF0 = el.b * 0.9996L;
    // The zone's own central meridian is taken off the longitude before the series.
    return MakeProjection(aF0, bF0, (aF0 - bF0) / (aF0 + bF0), 0, -3, 500000, 0);
}

// The radii of curvature at a latitude.
struct TRadii {
    Real nu, rho, eta2;
};
TRadii Radii(const TProjection& p, Real phi) {
    const Real s2 = 1 - p.e2 * IntPower(std::sin(phi), 2);
    const Real nu = p.aF0 / std::sqrt(s2);
    const Real rho = (1 - p.e2) * nu / s2;
    return {nu, rho, nu / rho - 1};
}

// The meridional arc from the true origin's latitude.
Real MeridionalArc(const TProjection& p, Real phi) {
    const Real n = p.n, n2 = n * n, n3 = n2 * n;
    const Real d = phi - p.Lat0, s = phi + p.Lat0;
    return p.bF0 * ((1 + n + 5.0L / 4 * n2 + 5.0L / 4 * n3) * d -
                    (3 * n + 3 * n2 + 21.0L / 8 * n3) * std::sin(d) * std::cos(s) +
                    (15.0L / 8 * n2 + 15.0L / 8 * n3) * std::sin(2 * d) * std::cos(2 * s) -
                    35.0L / 24 * n3 * std::sin(3 * d) * std::cos(3 * s));
}

// phi in radians; dLong the longitude from the true origin, radians.
TGridXY Project(const TProjection& p, Real phi, Real dLong) {
    const TRadii r = Radii(p, phi);
    const Real sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const Real tan2 = IntPower(SafeTan(phi), 2), tan4 = tan2 * tan2;
    const Real I = MeridionalArc(p, phi) + p.N0;
    const Real II = r.nu / 2 * sinPhi * cosPhi;
    const Real III = r.nu / 24 * sinPhi * IntPower(cosPhi, 3) * (5 - tan2 + 9 * r.eta2);
    const Real IIIA = r.nu / 720 * sinPhi * IntPower(cosPhi, 5) * (61 - 58 * tan2 + tan4);
    const Real IV = r.nu * cosPhi;
    const Real V = r.nu / 6 * IntPower(cosPhi, 3) * (r.nu / r.rho - tan2);
    const Real VI = r.nu / 120 * IntPower(cosPhi, 5) * (5 - 18 * tan2 + tan4 + 14 * r.eta2 - 58 * tan2 * r.eta2);
    TGridXY g;
    g.Northing = I + II * IntPower(dLong, 2) + III * IntPower(dLong, 4) + IIIA * IntPower(dLong, 6);
    g.Easting = p.E0 + IV * dLong + V * IntPower(dLong, 3) + VI * IntPower(dLong, 5);
    return g;
}

// The first `count` characters with their blanks made "0".
std::string ZeroFillFirst(std::string s, std::size_t count) {
    for (std::size_t i = 0; i < s.size() && i < count; ++i)
        if (s[i] == ' ') s[i] = '0';
    return s;
}

// The value of leading digits, blanks counting as nothing.
int DigitsValue(const std::string& s, std::size_t count) {
    int v = 0;
    for (std::size_t i = 0; i < count && i < s.size(); ++i)
        if (s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace

TGridXY OSGridXY(double lat, double lon) {
    const TProjection& p = NationalGrid();
    return Project(p, Radians<Real>(lat), Radians<Real>(lon) - p.Long0);
}

std::string OSGridRefText(long double easting, long double northing) {
    std::string e = FormatInt(Round(static_cast<double>(easting)), 6);
    std::string n = FormatInt(Round(static_cast<double>(northing)), 7);
    // The hundred-kilometre squares, read before the figures are filled.
    const int eh = DigitsValue(e, 1), nh = DigitsValue(n, 2);
    e = ZeroFillFirst(e, 7);
    n = ZeroFillFirst(n, 7);
    char first = 0;
    int k = 0;
    if (nh < 5 && eh < 5) {
        first = 'S', k = (4 - nh) * 5 + eh;
    } else if (nh < 5) {
        first = 'T', k = (4 - nh) * 5 + (eh - 5);
    } else if (nh < 10 && eh < 5) {
        first = 'N', k = (9 - nh) * 5 + eh;
    } else if (nh >= 10 && eh < 5) {
        first = 'H', k = (14 - nh) * 5 + eh;
    } else {
        return "**************";
    }
    if (k > 7) ++k;  // there is no square letter I
    return std::string{first, static_cast<char>(65 + k), ' '} + e.substr(1, 5) + " " + n.substr(2, 5);
}

void LatLongToOSGrid(double lat, double lon, bool lettered, std::string& easting, std::string& northing,
                     std::string& gridRef) {
    const TGridXY g = OSGridXY(lat, lon);
    if (!(g.Easting >= 0 && g.Northing >= 0 && g.Easting < 700000 && g.Northing < 1300000)) {
        easting = northing = "**********";
        gridRef = "**************";
        return;
    }
    if (lettered) {
        gridRef = OSGridRefText(g.Easting, g.Northing);
    } else {
        easting = ZeroFillFirst(FormatReal(static_cast<double>(g.Easting), 9, 2), 8);
        northing = ZeroFillFirst(FormatReal(static_cast<double>(g.Northing), 9, 2), 8);
    }
}

TUTMGrid UTMGridXY(double lat, double lon, int ellipsoid) {
    TUTMGrid u;
    u.Zone = static_cast<int>(Round((lon + 183) / 6));
    int band = static_cast<int>(Round((lat + 84) / 8)) + 66;
    if (band > 72) ++band;  // no band I
    if (band > 78) ++band;  // nor O
    if (lat >= 80 && lat < 84) band = 'X';
    if (lat >= 84) {
        u.Zone = 0;
        band = lon > 0 ? 'Z' : 'Y';
    } else if (lat <= -80) {
        u.Zone = 0;
        band = lon > 0 ? 'B' : 'A';
    }
    u.Band = static_cast<char>(band);
    if (u.Zone < 1 || u.Zone > 60) return u;
    const TProjection p = UTMProjection(ellipsoid);
    const Real dLong = Radians<Real>(static_cast<Real>(lon) - 6 * (u.Zone - 30)) - p.Long0;
    u.XY = Project(p, Radians<Real>(lat), dLong);
    if (lat < 0) u.XY.Northing += 10000000;
    return u;
}

void LatLongToUTM(double lat, double lon, int ellipsoid, std::string& zoneEasting, std::string& northing) {
    const TUTMGrid u = UTMGridXY(lat, lon, ellipsoid);
    if (u.Zone < 1 || u.Zone > 60) {
        zoneEasting = std::string("  ") + u.Band + " *******";
        northing = " *******";
        return;
    }
    zoneEasting = FormatInt(u.Zone, 2) + u.Band + " " +
                  ZeroFillFirst(FormatInt(Round(static_cast<double>(u.XY.Easting)), 7), 8);
    std::string n = ZeroFillFirst(FormatInt(Round(static_cast<double>(u.XY.Northing)), 7), 8);
    n.insert(n.begin(), ' ');
    northing = std::move(n);
}

void GridToLatLong(double easting, double northing, double& lat, double& lon, bool& failed) {
    const TProjection& p = NationalGrid();
    const Real north = static_cast<Real>(northing) - p.N0;
    Real phi = Radians<Real>(70);
    TRadii r{};
    failed = true;
    for (int i = 0; i < 1001; ++i) {
        r = Radii(p, phi);
        const Real m = MeridionalArc(p, phi);
        phi += (north - m) / p.aF0;
        // Halves go to the even neighbour; a northing of exactly x.5 m can settle just on the
        // other side of the half, where the two never round alike: within a millimetre it has
        // settled all the same.
        if (std::nearbyint(north) == std::nearbyint(m) || std::fabs(north - m) < Real(0.001)) {
            failed = false;
            break;
        }
    }
    const Real t = SafeTan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const Real sec = std::sqrt(t2 + 1);
    const Real e = static_cast<Real>(easting) - p.E0;
    const Real nu = r.nu, rho = r.rho, eta2 = r.eta2;
    const Real VII = t / (2 * rho * nu);
    const Real VIII = t / (24 * rho * IntPower(nu, 3)) * (5 + 3 * t2 + eta2 - 9 * t2 * eta2);
    const Real IX = t / (720 * rho * IntPower(nu, 5)) * (61 + 90 * t2 + 45 * t4);
    const Real X = sec / nu;
    const Real XI = sec / (6 * IntPower(nu, 3)) * (nu / rho + 2 * t2);
    const Real XII = sec / (120 * IntPower(nu, 5)) * (5 + 28 * t2 + 24 * t4);
    const Real XIIA = sec / (5040 * IntPower(nu, 7)) * (61 + 662 * t2 + 1320 * t4 + 720 * t6);
    const Real latRad = phi - VII * IntPower(e, 2) + VIII * IntPower(e, 4) - IX * IntPower(e, 6);
    const Real lonRad = p.Long0 + X * e - XI * IntPower(e, 3) + XII * IntPower(e, 5) - XIIA * IntPower(e, 7);
    lat = static_cast<double>(Degrees<Real>(latRad));
    lon = static_cast<double>(Degrees<Real>(lonRad));
    // Far off the grid the meridional arc still settles, on a latitude of many turns.
    if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) failed = true;
}
