// The chart waypoint database (WPDB, WPDBName, WPDBCount: up to 600 marks) and its files:
// <chart>.wpt in the standard waypoint line layout, <chart>.wps in the DOS layout.
#pragma once

#include <string>

#include "base/records.h"
#include "waypoints/waypoint_line.h"

// Appends the waypoints of the chart `name` (its file name without folder and extension)
// from ChartDir/<name>.wpt; when that file does not open, from the DOS file
// ChartDir/<name>.WPS (any letter case). Stops at 600 entries. Any unreadable number gives
// one warning after the whole file, and so does a line too long for the layout, where the
// reading stops; the lines read stay loaded. A file that is there but cannot be read is
// reported, and the database is not saved over it, nor over one whose reading stopped short,
// until it reads whole again.
void LoadWaypointDatabase(const std::string& name);

// The file the database is saved to beside a chart file: its folder and base name with
// ".wpt" (standard) or ".wps" (DOS).
std::string WaypointDatabaseFileName(const std::string& chartFileName, TWaypointLayout layout);
// Writes entries 1..WPDBCount, replacing the file whole; on failure (also a position the
// line layout cannot hold, or a file that could not be read when its chart was loaded) the
// error box "Error writing WP database file!" and the old file stays as it was.
bool SaveWaypointDatabaseFile(const std::string& fileName, TWaypointLayout layout);

// The database waypoint nearest to a position (flat earth on CosLat); of equal distances
// the earlier one. 0 when the database is empty.
int NearestChartWaypoint(const TLatLong& at);
