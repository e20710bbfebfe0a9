// Navigation along the route, once per fix: range and bearing to the active waypoint,
// arrival and advance, the tidal stream and the heading to steer against it, velocity made
// good, time to go, cross-track error, the display texts, and the output sentences.
#pragma once

void NavUpdate();
