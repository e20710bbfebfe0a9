// Tidal streams: the atlas of diamonds with their set and rate for each hour from six
// hours before to six hours after high water, the tidal hour, and the stream at a position.
#pragma once

#include <string>

// Reads the diamond file and its flow rate file (the name's last three characters made
// "FLO", found whatever its letter case) into the tables. Either file missing or cut short
// is reported and leaves the atlas as it was; the count is the diamonds both files hold.
// Of each file only the records kept are read.
bool LoadTidalStreams(const std::string& fileName);

// The tidal hour, -6..6, of a time of day against the high-water hour: the minutes round
// the hour and the tidal cycle counts 13 whole hours.
int TideHourOf(int hour, int minute, int highWaterHour);
// TideHour from the computer's clock (ClockHour, ClockMin, ClockSec are set from it).
void TideHourFromClock();

// One tide step from the last stepped hour (+6 is followed by -6); TideHour takes it.
// Returns the status text, or nothing while no atlas is loaded.
std::string TideStep();

// The diamond nearest a position (the first of equal distances); 0 without diamonds.
int NearestDiamondTo(double lat, double lon);

// While AutoTide is on: TideSet, TideDrift and NearestDiamond from the diamond nearest the
// present position at TideHour; a stream of 0 knots at 0 degrees without an atlas.
void NearestTidalStream();

// Moves a position one hour along the dead-reckoning course and speed (the bearing to the
// waypoint or the logged course; the hull speed or the logged speed).
void AdvanceDRHour(double& lat, double& lon);

// The preferences' Average button: the mean stream over the hours to the active waypoint
// goes to the manual set and rate (Settings.Tset, Settings.TDrift).
void AverageTideForLeg();
