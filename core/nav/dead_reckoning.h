// The position and time of a fix that the GPS does not give whole: dead reckoning from the
// newest fix, and the fix time from the GPS sentence or the computer's clock.
#pragma once

#include <cstdint>

// DrLat, DrLong one fix interval on from the newest fix (from the present position when
// the log is empty) at the course and speed the preferences choose; FixSource "DR".
void DeadReckon();

// The fix time: the GPS time plus the time zone when the GPS gives it and the timing
// settings ask for it, else the computer's clock. Sets FixMinutes (the time stored with
// the fix), FixTimeText and FixTime. A GPS time that is no time of day (an hour above 23
// after the zone, a minute or second of 60 or more) shows one error box and gives false:
// the fix cycle then stops before anything is stored.
bool GetFixTime(std::int32_t& hour, std::int32_t& minute, std::int32_t& second, std::int32_t& millisecond);
