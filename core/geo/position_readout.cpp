#include "geo/position_readout.h"

#include <cmath>

#include "geo/grid_conversions.h"
#include "base/numbers.h"
#include "state/store.h"

namespace {

// One half of the read-out: degrees in `degWidth` characters, the degree sign, the minutes
// and the hemisphere letter, every blank made "0".
std::string Part(double value, int degWidth, bool minutesDecimal, int decimals, char positive, char negative) {
    // Worked on the size alone: the degrees of a value far south or east saturate at the
    // most negative integer, which has no positive counterpart to print.
    const double size = std::fabs(value);
    const std::int64_t d = Trunc(size);
    const double m = (size - static_cast<double>(d)) * 60.0;
    std::string s = FormatInt(d, degWidth) + "\xB0";
    if (minutesDecimal) {
        s += FormatReal(m, decimals + 3, decimals);
    } else {
        const double frac = m - static_cast<double>(Trunc(m));
        s += FormatInt(Trunc(m), 2) + "'";
        s += FormatReal(static_cast<double>(Trunc(frac * 600.0)) / 10.0, 4, 1);
    }
    s += value >= 0 ? positive : negative;
    return ZeroFill(s);
}

}  // namespace

std::string LatLongReadout(double lat, double lon, bool minutesDecimal, int decimals) {
    return Part(lat, 2, minutesDecimal, decimals, 'N', 'S') + " " + Part(lon, 3, minutesDecimal, decimals, 'W', 'E');
}

std::string PositionReadout(double lat, double lon, int decimals) {
    // The grid routines take longitude east-positive.
    if (Store.GridReadout && Store.PosnDisplayMode == 0) {
        std::string easting, northing, gridRef;
        LatLongToOSGrid(lat, -lon, Store.MinutesDecimal, easting, northing, gridRef);
        return Store.MinutesDecimal ? gridRef : "E" + easting + " N" + northing;
    }
    if (Store.GridReadout && Store.PosnDisplayMode >= 1 && Store.PosnDisplayMode <= 8) {
        std::string zoneEasting, northing;
        LatLongToUTM(lat, -lon, Store.PosnDisplayMode, zoneEasting, northing);
        return zoneEasting + northing;
    }
    return LatLongReadout(lat, lon, Store.MinutesDecimal, decimals);
}
