// The towed body and the antenna on the vessel: the tow rows that tow navigation, the
// templates and the remarks read, the tow position text, and the antenna location.
#pragma once

#include <string>

#include "base/records.h"

// The tow rows from the present position along the course over ground: row 1 the tow
// reference point, 2 the port point, 3 the starboard point, 4 row 1 again, 5 the tow
// position midway between 2 and 3; with their texts in the position read-out's form.
// The fix cycle runs it on every fix, after the chart loading and before navigation.
void UpdateVesselGeometry();

// The tow position as "50°30.1234N 001°05.5000W"; also copies it to WorkLat, WorkLong.
std::string TowPositionText();

// The first step of locating the antenna: the cursor, taken to the receiver datum, becomes
// fix 1 (with the current fix time) so that the next fix can compare with it. False (and
// nothing changed) when the fix time cannot be had.
bool StartAntennaLocation();

// A hull to scale turned to `heading` (degrees): the stern centre lies `along` ahead of and
// `across` to port of `antenna` (offsets in degrees of latitude, negative astern and to
// starboard), with a transom of `beam` metres, parallel sides of three quarters of `length`
// metres and a pointed bow. cosLat shortens the degrees of longitude; longitudes west-positive.
struct THullOutline {
    double Heading = 0;
    TLatLong Stern, PortQuarter, PortShoulder, Bow, StarboardQuarter, StarboardShoulder;
};
THullOutline HullOutlineOf(const TLatLong& antenna, double heading, double along, double across, double length,
                           double beam, double cosLat);
