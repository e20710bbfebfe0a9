// The vessel's recent track (the quick log): the last 98 fixes in FixLog, the speed and
// course over ground derived from them, and the daily fix log file that holds them.
#pragma once

#include <cstdint>
#include <string>

#include "base/records.h"

// Makes room for one new fix; the caller then stores it in Fix[FixCount]. A full log is
// thinned (TrackKeepFactor 2: the removal point sweeps from slot 2 towards the newest
// fix, so slot 1 stays and the older track keeps a lower density) or loses its oldest
// fix (factor 0).
void NextTrackSlot();

// Fix i of the track (1..FixCount), GPS datum.
TLatLong FixPosition(int i);
// The flat-earth distance in nautical miles between fixes a and b of the track.
double FixDistanceNm(int a, int b);

// SogUsed and, with at least two fixes, TripLastLeg, FixDt and FixSog over the
// averaging window of FixAverageN fixes.
void ComputeSOG();

// Course over ground in whole degrees, 0 to 360, over the averaging window; 0 with
// fewer than two fixes.
std::int16_t ComputeCOG();

// The averaging window in fixes for a log of `count` fixes (at least 2).
int TrackWindow(int count);

// Writes the FixLog block (the caller sets FixLog.Count first), as the fix cycle does after
// every fix. A failure shows "Error writing Log File!" and leaves the previous file whole;
// it is shown once, and again only after a save has worked. A damaged day's log that could
// not be moved aside when it was read is moved aside first, and while it still cannot be,
// the save fails rather than write over it.
bool SaveFixLog(const std::string& fileName);
// The same for Save Log As: every failure is reported.
bool SaveFixLogAs(const std::string& fileName);

// Reads a daily fix log into FixLog and sets FixCount. A file that cannot be read, is not
// exactly the block's size, holds a count that is not a whole number from 0 to 98, or a fix
// within the count beyond 90 degrees of latitude or 180 of longitude shows "Error reading
// Log File!" and leaves the track as it was. At most one byte past the block is read.
bool LoadFixLog(const std::string& fileName);
// As LoadFixLog, for the day's fix log that the next fix replaces: a file that cannot be
// read is first moved aside to "<name>.damaged" (never over an earlier one), every byte of
// it kept, and the message says where it went.
bool LoadDayFixLog(const std::string& fileName);

// Empties the track for the purge command: the count, the thinning state and the trip
// start again; the fix slots keep their old fixes.
void PurgeTrack();

// The trip log: distance run since the last reset, in nautical miles, and its panel text.
void ResetTrip();
std::string TripText();
