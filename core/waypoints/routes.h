// The route of up to 40 waypoints (RouteWP, RouteWPName, RouteCount, ActiveWP), its editing
// routines and its files: .rte in the standard waypoint line layout (read and written), the
// DOS .prn in the DOS layout (read only).
#pragma once

#include <string>
#include <string_view>

#include "base/records.h"

// The name field a waypoint in route slot 1..40 gets without a name of its own: "A".."Z"
// for slots 1-26, "a".."n" for 27-40, then 23 blanks, the symbol code "19" and 3 blanks.
TWaypointName DefaultRouteWPName(int slot);

// The editing routines work at the present position (the chart view sets it to its cursor
// first). With WPSnapMode on and chart waypoints loaded, a new waypoint takes the nearest
// chart waypoint's position and whole name field instead.

// Adds a waypoint at the end; a full route has its last waypoint replaced, without a message.
void AppendRouteWP();
// Inserts a waypoint before the active one, which stays active (with snapping the inserted
// chart waypoint becomes active). An active waypoint past the end appends.
void InsertRouteWP();
// Renames the active waypoint (symbol 19, blank radius; an empty name gives the default
// name) and, when `move`, moves it to the present position.
void UpdateActiveWP(std::string_view name, bool move);
// Removes the active waypoint (the last one when the active one is past the end).
void DeleteActiveWP();

// Replaces the route by the waypoints of a route file; the layout follows the extension
// ("rte" or "prn", any letter case; any other reads nothing). At most 40 lines are read.
// Messages: "Route File does not exist !", "Route File <name> cannot be read !" for one
// that is there (a folder, no permission), "Route file format error !" (once, the lines
// read stay loaded; also for a line too long for the layout, where the reading stops).
// Afterwards ActiveWP is 1 when the route holds waypoints.
void ReadRouteFile(const std::string& fileName);
// The leg to the active waypoint starts at the present position: range and bearing to the
// waypoint from here, and the cross-track error is measured from the line they give.
void StartLegHere();

// Writes waypoints 1..RouteCount in the .rte layout, replacing the file whole. False when
// a waypoint lies off the globe or the file could not be written (the old file stays as it was).
bool WriteRouteFile(const std::string& fileName);
