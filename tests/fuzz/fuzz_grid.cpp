// The National Grid inverse: an easting and northing (as typed, two numbers separated by a
// blank) turned into a position; inside the grid the position converts back to the same
// easting and northing to the metre. The position then goes through every read-out.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "geo/grid_conversions.h"
#include "base/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return 0;
    double easting = 0, northing = 0;
    if (!ParseReal(text.substr(0, blank), easting) || !ParseReal(text.substr(blank + 1), northing)) return 0;

    double lat = 0, lon = 0;
    bool failed = false;
    GridToLatLong(easting, northing, lat, lon, failed);
    if (failed) return 0;
    if (easting >= 0 && easting <= 700000 && northing >= 0 && northing <= 1300000) {
        const TGridXY back = OSGridXY(lat, lon);
        Require(std::fabs(static_cast<double>(back.Easting) - easting) < 1 &&
                    std::fabs(static_cast<double>(back.Northing) - northing) < 1,
                "a grid position does not convert back to itself");
    }
    std::string e, n, ref;
    LatLongToOSGrid(lat, lon, false, e, n, ref);
    LatLongToOSGrid(lat, lon, true, e, n, ref);
    for (int ellipsoid = 1; ellipsoid <= 8; ++ellipsoid) LatLongToUTM(lat, lon, ellipsoid, e, n);
    return 0;
}
