// What the waypoint editor shows and hands back, and how it maps to the chart waypoints.
#pragma once

#include <optional>
#include <string>

#include "base/records.h"
#include "geo/lat_long_text.h"

struct TWaypointEditValues {
    int WaypointCount = 0;  // Nwps
    TLatLongText Position;  // Latitude, Longitude
    std::string Description;  // WPdesc
    // The shape text and the radius digits; a new waypoint leaves both as the editor shows them.
    std::optional<std::string> Shape;
    std::optional<std::string> Radius;
    bool RadiusApplies = false;  // the radius field enabled: read back only
};

// A new waypoint at the cursor. An event mark's position is the receiver's, so it goes into
// the chart's datum while timed fixes come in through the open interface.
TWaypointEditValues NewWaypointValues();
// Chart waypoint n as the editor shows it.
TWaypointEditValues ChartWaypointValues(int n);

// What the editor hands back: the position its texts give, and the waypoint's name field.
TLatLong WaypointPositionOf(const TWaypointEditValues& values);
TWaypointName WaypointNameOf(const TWaypointEditValues& values);
