// Navigation along the route, once per fix: range and bearing to the active waypoint,
// arrival and advance, the tidal stream and the heading to steer against it, velocity made
// good, time to go, cross-track error, the display texts, and the output sentences.
#pragma once

void NavUpdate();

// A vessel on the active waypoint (nearer than the route files can tell two positions
// apart) has no leg to it, and no bearing to measure the cross-track error from: it has
// arrived there. With automatic advance the next waypoint in the route's direction that lies
// elsewhere becomes active, as the arrival at the next fix would make it.
void PassWaypointsUnderVessel();
