// Measuring from the mark to the chart cursor (the present position).
#pragma once

#include <string>

// The range and bearing text between the mark and the cursor; empty while measuring is off.
// Leaves the measured range, in display units, in RangeToWP and the parts of the text in
// MarkRangeText and MarkBearingText.
std::string MarkText();
