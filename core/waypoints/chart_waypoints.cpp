/*
 * Turns the waypoint editor's texts into database entries and edits the 1-based waypoint arrays in
 * Store. A shape text starts with a two-digit code. That code gives both the symbol number and the
 * meaning of the radius field. WaypointNameField packs the description, code and radius into one
 * fixed-width name. Append and remove go through SetChartWaypoint, so WPDB and WPDBName always
 * change together.
 */
#include "waypoints/chart_waypoints.h"

#include "base/numbers.h"
#include "base/services.h"
#include "state/store.h"

// Each entry's first two characters are the code that WaypointShapeCode and RadiusFieldFor read
// back, so the list order must match the codes.
const std::array<const char*, 37> kWaypointShapeNames = {
    "00   Medium Cross",
    "01   Small Cross",
    "02   Point",
    "03   East Cardinal",
    "04   Isolated Danger",
    "05   Light or Lighthouse",
    "06   South Cardinal",
    "07   Starboard Channel Mark",
    "08   Port Channel Mark",
    "09   West Cardinal",
    "10   Race Mark",
    "11   Post or Pile",
    "12   North Cardinal",
    "13   Fairway Buoy",
    "14   Wreck",
    "15   Wreck Exposed at low water",
    "16   Rock Awash",
    "17   Tide rip / Overfalls",
    "18   Racon",
    "19   Small Circle (route waypoint)",
    "20   Circle Radius R# x 0.01 Nm",
    "21   Circle Radius R# x 1.0 Nm",
    "22   Anchorage",
    "23   Blank (no shape)",
    "24   Visitors",
    "25   Small yellow sphere",
    "26   Large yellow sphere",
    "27   Small green sphere",
    "28   Small red sphere",
    "29   Large Circle with X",
    "30   Circle Radius R# x 1 m",
    "31   Circle Radius R# x 0.1 Km",
    "32   Chartlet / Information",
    "33   Chartlet with audio clip",
    "34   Small white sphere",
    "35   Light beam",
    "36   Large cross",
};

int WaypointShapeCode(std::string_view shapeText) {
    // Only the first two characters are read: "07   Starboard Channel Mark" gives 7.
    return static_cast<int>(Trunc(LeadingNumber(shapeText.substr(0, 2))));
}

TRadiusField RadiusFieldFor(std::string_view shapeText) {
    // A text shorter than two characters yields a shorter digits string, which matches none of the
    // codes, so the field stays disabled.
    const std::string_view digits = shapeText.substr(0, 2);
    if (digits == "32" || digits == "33") return {true, "Pointer"};
    if (digits == "23") return {true, "Zoom"};
    // Codes 20, 21, 30 and 31 are the four circle shapes whose radius the two digits scale.
    for (const char* circle : {"20", "21", "30", "31"})
        if (digits == circle) return {true, "Radius"};
    return {false, "Radius"};
}

TWaypointName WaypointNameField(std::string_view description, std::string_view shapeText, std::string_view radiusText,
                                bool radiusEnabled) {
    // For example, "Fort" with shape "20   Circle..." and radius "5" enabled gives "Fort" and 20
    // blanks, then "20", then "05", then a blank: 29 characters.
    std::string field(description.substr(0, 24));
    field.resize(24, ' ');
    std::string shape(shapeText.substr(0, 2));
    // A one-character shape is zero-padded ("7" gives "07"), and an empty one becomes "00".
    field += std::string(2 - shape.size(), '0') + shape;
    // Radius text longer than two characters is cut to two. A disabled or empty radius becomes two
    // blanks, so the field width never changes.
    std::string radius = radiusEnabled ? std::string(radiusText.substr(0, 2)) : std::string();
    if (radius.size() == 1) radius.insert(0, "0");
    if (radius.empty()) radius = "  ";
    return field + radius + " ";
}

int AppendChartWaypoint(const TLatLong& pos, const TWaypointName& name) {
    // The count is raised first and then clamped. In a full database this overwrites waypoint 600
    // and never writes past kMaxWPDB.
    ++Store.WPDBCount;
    if (Store.WPDBCount > kMaxWPDB) {
        ShowMessage(TMsgKind::Warning, "Waypoint Database Full Overwriting last WP!");
        Store.WPDBCount = kMaxWPDB;
    }
    SetChartWaypoint(Store.WPDBCount, pos, name);
    return Store.WPDBCount;
}

void SetChartWaypoint(int n, const TLatLong& pos, const TWaypointName& name) {
    Store.WPDB[n] = pos;
    Store.WPDBName[n] = name;
}

void RemoveChartWaypoint(int n) {
    // Each waypoint from n+1 up is copied one place down. The old last slot keeps a stale copy
    // that now lies outside the count.
    for (int k = n; k < Store.WPDBCount; ++k) SetChartWaypoint(k, Store.WPDB[k + 1], Store.WPDBName[k + 1]);
    --Store.WPDBCount;
}
