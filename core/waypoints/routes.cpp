/*
 * Edits the active route in Store.RouteWP, RouteWPName and RouteCount, around the selected
 * waypoint ActiveWP. These are 1-based and hold up to kMaxRouteWP waypoints. New waypoints come
 * from NewRouteWaypoint. That is either a snapped copy of the nearest chart waypoint, or the
 * present position under a letter name from DefaultRouteWPName. Reading a route file empties the
 * route first and selects waypoint 1 only when something was read. Writing replaces the file only
 * when the route's text could be built.
 */
#include "waypoints/routes.h"

#include "base/file_names.h"
#include "base/files.h"
#include "nav/navigation.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/store.h"
#include "waypoints/waypoint_db.h"
#include "waypoints/waypoint_line.h"

namespace {

// Snapped tells InsertRouteWP that the waypoint came from the database, so the selection stays on
// it.
struct TNewWaypoint {
    TLatLong Pos;
    TWaypointName Name;
    bool Snapped = false;
};

// The waypoint the editing routines add: the nearest chart waypoint when snapping, else
// the present position with the default name of `slot`.
TNewWaypoint NewRouteWaypoint(int slot) {
    if (Store.WPSnapMode && Store.WPDBCount >= 1) {
        int k = NearestChartWaypoint({Store.PresentLat, Store.PresentLong});
        // NearestChartWaypoint can return 0, so the present-position fallback below is still
        // needed with snapping on.
        if (k > 0) return {Store.WPDB[k], Store.WPDBName[k], true};
    }
    return {{Store.PresentLat, Store.PresentLong}, DefaultRouteWPName(slot), false};
}

// An ActiveWP past RouteCount names a stale slot, so the editing commands that use this refuse it.
bool ActiveWPInRoute() { return Store.ActiveWP >= 1 && Store.ActiveWP <= Store.RouteCount; }


}  // namespace

TWaypointName DefaultRouteWPName(int slot) {
    // Slots 1..26 become 'A'..'Z' (64+1 = 65 is 'A'). From 27 the offset 70 gives 'a' (97) up to
    // 'n' for slot 40 (110). Shape 19, the small circle, follows with a blank radius.
    char letter = static_cast<char>(slot <= 26 ? 64 + slot : 70 + slot);
    return std::string(1, letter) + std::string(23, ' ') + "19   ";
}

void AppendRouteWP() {
    // A full route replaces its 40th waypoint instead of growing. The default name is built for
    // the slot the waypoint lands in.
    TNewWaypoint wp = NewRouteWaypoint(Store.RouteCount < kMaxRouteWP ? Store.RouteCount + 1 : kMaxRouteWP);
    if (Store.RouteCount < kMaxRouteWP) ++Store.RouteCount;
    Store.RouteWP[Store.RouteCount] = wp.Pos;
    Store.RouteWPName[Store.RouteCount] = wp.Name;
}

void InsertRouteWP() {
    if (Store.ActiveWP < 1 || Store.ActiveWP > kMaxRouteWP) {
        ShowMessage(TMsgKind::Warning, "Select a waypoint first !");
        return;
    }
    if (Store.RouteCount >= kMaxRouteWP) {
        ShowMessage(TMsgKind::Error, "40 Waypoints in the route - Delete one first!");
        return;
    }
    // Past the end (after deletions at the end) the insertion appends: slots beyond the
    // route hold stale waypoints that must not come back.
    if (Store.ActiveWP > Store.RouteCount + 1) Store.ActiveWP = Store.RouteCount + 1;
    TNewWaypoint wp = NewRouteWaypoint(Store.ActiveWP);
    ++Store.RouteCount;
    // Working down from the top copies each waypoint before it is overwritten. Inserting at 2 in a
    // 3-waypoint route moves 3 to 4, then 2 to 3.
    for (int i = Store.RouteCount; i > Store.ActiveWP; --i) {
        Store.RouteWP[i] = Store.RouteWP[i - 1];
        Store.RouteWPName[i] = Store.RouteWPName[i - 1];
    }
    Store.RouteWP[Store.ActiveWP] = wp.Pos;
    Store.RouteWPName[Store.ActiveWP] = wp.Name;
    // A position insert moves the selection onto the waypoint that was selected, now one place up,
    // so repeated inserts land in order before it.
    if (!wp.Snapped) ++Store.ActiveWP;
}

void UpdateActiveWP(std::string_view name, bool move) {
    if (!ActiveWPInRoute()) {
        ShowMessage(TMsgKind::Warning, "Select a waypoint first !");
        return;
    }
    if (move) Store.RouteWP[Store.ActiveWP] = {Store.PresentLat, Store.PresentLong};
    if (name.empty()) {
        Store.RouteWPName[Store.ActiveWP] = DefaultRouteWPName(Store.ActiveWP);
        return;
    }
    // A given name is cut or padded to 24 characters and gets the same route shape code as the
    // default names.
    std::string field(name.substr(0, 24));
    field.resize(24, ' ');
    Store.RouteWPName[Store.ActiveWP] = field + "19   ";
}

void DeleteActiveWP() {
    // ActiveWP is left unchanged, so after the last waypoint is deleted it can point one past the
    // route. InsertRouteWP and ActiveWPInRoute both handle that value.
    if (Store.ActiveWP < 1 || Store.ActiveWP > kMaxRouteWP || Store.RouteCount < 1) return;
    for (int i = Store.ActiveWP; i < Store.RouteCount; ++i) {
        Store.RouteWP[i] = Store.RouteWP[i + 1];
        Store.RouteWPName[i] = Store.RouteWPName[i + 1];
    }
    --Store.RouteCount;
}

void ReadRouteFile(const std::string& fileName) {
    // The route is cleared before the file is opened, so a missing or unreadable file leaves an
    // empty route marked changed.
    Store.RouteCount = 0;
    Store.ActiveWP = 0;
    Store.RouteChanged = true;
    TLineReader lines;
    const std::string file = FindFile(fileName);
    if (!lines.Open(file)) {
        ShowMessage(TMsgKind::Warning, PathExists(file) ? "Route File " + file + " cannot be read !"
                                                        : std::string("Route File does not exist !"));
        return;
    }
    const std::string ext = UpperCase(ExtOf(fileName));
    TWaypointLinesRead read;
    // Only RTE (standard layout) and PRN (DOS layout) are parsed, compared in upper case. Any
    // other extension reads nothing and leaves the route empty.
    if (ext == "RTE" || ext == "PRN") {
        TWaypointLayout layout = ext == "RTE" ? TWaypointLayout::Standard : TWaypointLayout::DOS;
        read = ReadWaypointLines(lines, layout, Store.RouteWP, Store.RouteWPName, Store.RouteCount);
    }
    if (read.Faulty()) ShowMessage(TMsgKind::Warning, "Route file format error !");
    if (Store.RouteCount > 0) {
        Store.ActiveWP = 1;
        Store.RouteChanged = true;
        Store.KeepActiveWP = true;
    }
}

void StartLegHere() {
    PassWaypointsUnderVessel();  // a leg of no length has no bearing
    RangeBearingToWP();
    // LegBearing takes the bearing that RangeBearingToWP has just left in BearingToWPTrue.
    Store.LegBearing = Store.BearingToWPTrue;
}

bool WriteRouteFile(const std::string& fileName) {
    std::optional<std::string> text =
        WaypointLinesText(Store.RouteWP, Store.RouteWPName, Store.RouteCount, TWaypointLayout::Standard);
    // Either failure returns false and shows no message, unlike the database save.
    return text && SafeReplaceFile(fileName, *text);
}
