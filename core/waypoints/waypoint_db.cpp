#include "waypoints/waypoint_db.h"

#include <algorithm>
#include <filesystem>

#include "base/file_names.h"
#include "base/files.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/store.h"

namespace {

// One name for a file however it was reached (letter case found, a folder given twice).
std::string FileIdentity(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(FindFile(fileName), ec);
    return ec ? fileName : p.string();
}

bool SavingOverItLosesWaypoints(const std::string& fileName) {
    const auto& unreadable = Store.UnreadableWPFiles;
    return std::find(unreadable.begin(), unreadable.end(), FileIdentity(fileName)) != unreadable.end();
}

// A file that was not read whole would lose the waypoints it was not read for if it were
// saved over: it is kept as it is until it reads whole again.
void KeepFromSavingOver(const std::string& fileName, bool keep) {
    const std::string identity = FileIdentity(fileName);
    auto& unreadable = Store.UnreadableWPFiles;
    unreadable.erase(std::remove(unreadable.begin(), unreadable.end(), identity), unreadable.end());
    if (keep) unreadable.push_back(identity);
}

// Opens one waypoint file. A file that is there but cannot be read is reported.
bool OpenWaypointFile(const std::string& fileName, TLineReader& lines) {
    if (lines.Open(fileName)) return true;
    if (!PathExists(fileName)) return false;
    KeepFromSavingOver(fileName, true);
    ShowMessage(TMsgKind::Warning, "Waypoint database file " + fileName +
                                       " cannot be read! Its waypoints are not loaded, and it will not be saved over.");
    return false;
}

}  // namespace

void LoadWaypointDatabase(const std::string& name) {
    TLineReader lines;
    TWaypointLayout layout = TWaypointLayout::Standard;
    std::string file = FindFile(Store.ChartDir + name + ".wpt");
    if (!OpenWaypointFile(file, lines)) {
        // The DOS writer puts its file beside the chart, so that is where it is sought.
        layout = TWaypointLayout::DOS;
        file = FindFile(Store.ChartDir + name + ".WPS");
        if (!OpenWaypointFile(file, lines)) return;
    }
    const TWaypointLinesRead read = ReadWaypointLines(lines, layout, Store.WPDB, Store.WPDBName, Store.WPDBCount);
    KeepFromSavingOver(file, read.StoppedShort);
    if (read.Faulty()) ShowMessage(TMsgKind::Warning, "Format errors detected in Waypoint database file!");
}

std::string WaypointDatabaseFileName(const std::string& chartFileName, TWaypointLayout layout) {
    return PathOf(chartFileName) + BaseNameOf(chartFileName) + (layout == TWaypointLayout::Standard ? ".wpt" : ".wps");
}

bool SaveWaypointDatabaseFile(const std::string& fileName, TWaypointLayout layout) {
    if (SavingOverItLosesWaypoints(fileName)) {
        ShowMessage(TMsgKind::Error, "Error writing WP database file! " + fileName +
                                         " could not be read when its chart was loaded; it is left as it is, so that "
                                         "its waypoints are not lost.");
        return false;
    }
    std::optional<std::string> text = WaypointLinesText(Store.WPDB, Store.WPDBName, Store.WPDBCount, layout);
    if (text && SafeReplaceFile(fileName, *text)) return true;
    ShowMessage(TMsgKind::Error, "Error writing WP database file!");
    return false;
}

int NearestChartWaypoint(const TLatLong& at) {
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
