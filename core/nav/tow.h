// The towed body and the antenna on the vessel: the tow rows that tow navigation, the
// templates and the remarks read, the tow position text, and the antenna location.
#pragma once

#include <string>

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
