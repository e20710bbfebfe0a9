/*
 * Reads, writes and searches the chart's waypoint database in Store.WPDB, WPDBName and WPDBCount.
 * Loading looks first for the standard .wpt file in the chart folder and then for the DOS .WPS
 * file. Saving builds the text first and replaces the file only when that text could be made.
 */
#include "waypoint_db.h"

#include "file_names.h"
#include "files.h"
#include "range_bearing.h"
#include "services.h"
#include "store.h"

void LoadWaypointDatabase(const std::string& name) {
    TLineReader lines;
    TWaypointLayout layout = TWaypointLayout::Standard;
    if (!lines.Open(FindFile(Store.ChartDir + name + ".wpt"))) {
        // The DOS writer puts its file beside the chart, so that is where it is sought.
        layout = TWaypointLayout::DOS;
        // When neither file opens, the database is left exactly as it was, with no message.
        if (!lines.Open(FindFile(Store.ChartDir + name + ".WPS"))) return;
    }
    if (ReadWaypointLines(lines, layout, Store.WPDB, Store.WPDBName, Store.WPDBCount))
        ShowMessage(TMsgKind::Warning, "Format errors detected in Waypoint database file!");
}

std::string WaypointDatabaseFileName(const std::string& chartFileName, TWaypointLayout layout) {
    return PathOf(chartFileName) + BaseNameOf(chartFileName) + (layout == TWaypointLayout::Standard ? ".wpt" : ".wps");
}

bool SaveWaypointDatabaseFile(const std::string& fileName, TWaypointLayout layout) {
    std::optional<std::string> text = WaypointLinesText(Store.WPDB, Store.WPDBName, Store.WPDBCount, layout);
    if (text && SafeReplaceFile(fileName, *text)) return true;
    ShowMessage(TMsgKind::Error, "Error writing WP database file!");
    return false;
}

int NearestChartWaypoint(const TLatLong& at) {
    // Indices run 1..WPDBCount. The result stays 0 for an empty database, or when no waypoint lies
    // nearer than 99999.
    int best = 0;
    double bestDist = 99999.0;
    for (int k = 1; k <= Store.WPDBCount; ++k) {
        double d = FlatDistanceNm(Store.WPDB[k], at, Store.CosLat);
        if (d < bestDist) {
            bestDist = d;
            best = k;
        }
    }
    return best;
}
