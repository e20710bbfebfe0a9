// Measuring from the mark to the chart cursor (the present position).
#pragma once

#include <string>

// The range and bearing text between the mark and the cursor; empty while measuring is off.
// Leaves the measured range, in display units, in RangeToWP and MarkLastRange and the parts
// of the text in MarkRangeText and MarkBearingText.
std::string MarkText();

// Measuring on (the mark goes to the cursor at the next redraw) or off. The caller then
// starts the total again (MarkTotalDist := 0).
void SetMeasuring(bool on);
// Totalising needs a cursor that no fix moves: measuring on, no dead reckoning, no NMEA.
bool TotaliseEnabled();
// Adds the last measured range to the total and starts the next leg at the cursor.
void TotaliseMeasure();
