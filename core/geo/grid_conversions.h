// Ordnance Survey National Grid and UTM positions for display and entry. Every routine here
// takes and gives longitude EAST positive (the rest of the program keeps it west positive,
// so callers change the sign). No datum shift is made.
#pragma once

#include <string>

// Numeric form (lettered false): fills easting and northing, e.g. "651409.90" and "313177.27".
// Lettered form: fills gridRef, e.g. "TG 51409 13177". Off the grid all three become asterisks.
// Texts not filled keep what the caller passed in.
void LatLongToOSGrid(double lat, double lon, bool lettered, std::string& easting, std::string& northing,
                     std::string& gridRef);

// Zone, band and easting ("30U 0633890") and northing (" 5629305") on ellipsoid 1-8
// (1 International 1924 ... 8 WGS 1984; any other number is 1).
void LatLongToUTM(double lat, double lon, int ellipsoid, std::string& zoneEasting, std::string& northing);

// National Grid easting and northing in metres back to a position. failed is set when the
// latitude did not settle within the iteration limit, or when the values lie so far off the
// grid that the series gives no position on the earth (beyond 90 or 180 degrees).
void GridToLatLong(double easting, double northing, double& lat, double& lon, bool& failed);

// The unrounded grid values behind the texts.
struct TGridXY {
    long double Easting = 0, Northing = 0;
};
TGridXY OSGridXY(double lat, double lon);
struct TUTMGrid {
    int Zone = 0;     // 1..60; outside that the texts are asterisks
    char Band = 'C';
    TGridXY XY;
};
TUTMGrid UTMGridXY(double lat, double lon, int ellipsoid);

// The lettered reference of a National Grid easting and northing inside the grid.
std::string OSGridRefText(long double easting, long double northing);
