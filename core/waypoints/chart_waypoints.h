// The chart waypoint commands' rules apart from their dialog: the shape list, what the
// radius field means for a shape, the name field built from the dialog's texts, and the
// changes to the waypoint database (WPDB, WPDBName, WPDBCount).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/records.h"

// The editor's shape list, code 0 to 36 in order ("00   Medium Cross" ... "36   Large cross").
extern const std::array<const char*, 37> kWaypointShapeNames;
// What the shape list shows before a shape was ever chosen.
constexpr const char* kInitialShapeText = "00   Medium Cross +";

// The symbol code of a shape text: the number in its first two characters (0 when none).
int WaypointShapeCode(std::string_view shapeText);

// The radius field of a shape: its two characters are a circle's radius number for the
// circle shapes, the zoom from which a blank waypoint's name shows, or a chartlet pointer's
// direction; every other shape has no use for them.
struct TRadiusField {
    bool Enabled = false;
    const char* Label = "Radius";
};
TRadiusField RadiusFieldFor(std::string_view shapeText);

// The 29-character name field: the description (cut or padded to 24), the shape's two
// digits, the radius digits (blanks when the field is disabled or empty) and a blank.
TWaypointName WaypointNameField(std::string_view description, std::string_view shapeText, std::string_view radiusText,
                                bool radiusEnabled);

// Adds a waypoint after the last one and gives its index; a full database has its last
// waypoint replaced, after the warning "Waypoint Database Full Overwriting last WP!".
int AppendChartWaypoint(const TLatLong& pos, const TWaypointName& name);
// Replaces waypoint n.
void SetChartWaypoint(int n, const TLatLong& pos, const TWaypointName& name);
// Removes waypoint n; the ones behind it move down one place, keeping their order.
void RemoveChartWaypoint(int n);
