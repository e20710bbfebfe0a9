// The AIS path of the main road: sentence assembly into the working record AISWork, and
// the merge of each completed message into the target table, with the new-target beep,
// the spoken alert clip and the AIS database.
#pragma once

#include <string>
#include <string_view>

// Takes one !AIVDM sentence. True when it completed a message, which is then decoded into
// AISWork (a blank record for types this program does not decode). A last part without
// its first part, or a message whose payload would pass 500 characters, is dropped.
bool AssembleAISSentence(std::string_view line);

// Merges AISWork into the target table by MMSI (see the merge rules in the .cpp).
void UpdateAISTargets();

// The one entry for a received or replayed !AIVDM line: assembly, then, only when a
// message was completed, the merge. A first or unmatched part merges nothing.
void ProcessAISSentence(std::string_view line);

// Makes room for one new track point of target index: the oldest drops out at 40.
void ShiftAISTargetTrack(int index);

// The clip of a relative bearing (degrees, 0 up to but not including 360); empty outside.
std::string AlertClipName(double relativeBearing);

// Remembers the clip as LastAISClip and plays HomeDir/<name>.wav.
void PlayAlertClip(const std::string& name);
