/*
 * Fills the waypoint editor's values from the present position or from chart waypoint n, and turns
 * the values the editor hands back into a position and a name field.
 */
#include "waypoints/waypoint_edit_values.h"

#include "base/short_field.h"
#include "state/store.h"
#include "waypoints/chart_waypoints.h"

TWaypointEditValues NewWaypointValues() {
    TLatLong at{Store.PresentLat, Store.PresentLong};
    // The offset applies only while event sentences come with timed fixes through the open
    // interface: latitude plus LatOffset, longitude minus LongOffset.
    if (Store.EventSentence && Store.NmeaOpen && Store.FixIntervalMs > 0)
        at = {Store.PresentLat + Store.LatOffset, Store.PresentLong - Store.LongOffset};
    TWaypointEditValues v;
    v.WaypointCount = Store.WPDBCount;
    v.Position = FormatLatLong(at.Lat, at.Long);
    return v;
}

TWaypointEditValues ChartWaypointValues(int n) {
    TWaypointEditValues v;
    v.WaypointCount = Store.WPDBCount;
    v.Position = FormatLatLong(Store.WPDB[n].Lat, Store.WPDB[n].Long);
    const std::string name = Store.WPDBName[n].str();
    v.Description = ShortField(name, 1, 24);
    // Name characters 25-26 are the shape and 27-28 the radius; a shorter name leaves them empty.
    v.Shape = name.size() > 24 ? name.substr(24, 2) : std::string();
    v.Radius = name.size() > 26 ? name.substr(26, 2) : std::string();
    return v;
}

TLatLong WaypointPositionOf(const TWaypointEditValues& v) { return ParseLatLong(v.Position.Lat, v.Position.Long); }

TWaypointName WaypointNameOf(const TWaypointEditValues& v) {
    return WaypointNameField(v.Description, v.Shape.value_or(""), v.Radius.value_or(""), v.RadiusApplies);
}
