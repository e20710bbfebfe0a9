// The AIS path of the main road: sentence assembly into the working record AISWork, and
// the merge of each completed message into the target table, with the new-target beep,
// the spoken alert clip and the AIS database.
#pragma once

#include <string>
#include <string_view>

#include "base/records.h"

// Takes one !AIVDM sentence. True when it completed a message, which is then decoded into
// AISWork (a blank record for types this program does not decode). A last part without
// its first part, or a message whose payload would pass 500 characters, is dropped.
bool AssembleAISSentence(std::string_view line);

// Merges AISWork into the target table by MMSI (see the merge rules in the .cpp).
void UpdateAISTargets();

// The one entry for a received or replayed !AIVDM line: assembly, then, only when a
// message was completed, the merge. A first or unmatched part merges nothing.
void ProcessAISSentence(std::string_view line);

// The target of the table nearest `present` (degrees, longitude west-positive), by the flat
// distance from the stored positions without the chart offsets. Index is 0 with an empty
// table and 1 whenever the table holds one target; the first of equal distances wins.
// RangeNm is the distance of the nearest, 99999 when no distance beats it.
struct TNearestAISTarget {
    int Index = 0;
    double RangeNm = 99999;
};
TNearestAISTarget FindNearestAISTarget(const TLatLong& present, double cosLat);

// Removes the targets not heard within AISTimeout before `now` (days) and closes up the
// table, the live records keeping their order and the freed ones left blank. The selection
// stays on its vessel; a removed one hands it to the record that takes its place, or to
// the last record when it was the last.
void ExpireAISTargets(double now);

// Makes room for one new track point of target index: the oldest drops out at 40.
void ShiftAISTargetTrack(int index);

// The clip of a relative bearing (degrees, 0 up to but not including 360); empty outside.
std::string AlertClipName(double relativeBearing);

// Remembers the clip as LastAISClip and plays HomeDir/<name>.wav.
void PlayAlertClip(const std::string& name);
