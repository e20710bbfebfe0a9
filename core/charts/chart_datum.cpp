/*
 * Shifts chart points and chart waypoints, in place, by the datum offsets LatOffset and LongOffset
 * held in the store.
 */
#include "charts/chart_datum.h"

#include <algorithm>

#include "base/records.h"
#include "state/store.h"

void MoveChartPointsByOffsets() {
    if (!Store.ChartStore) return;
    // The sums are taken in long double and only then rounded back to double.
    const long double dLat = Store.LatOffset, dLong = Store.LongOffset;
    const int last = std::min<int>(Store.ChartPointCount, kChartStoreSize);
    for (int i = 1; i <= last; ++i) {
        TChartPoint& p = (*Store.ChartStore)[i];
        if (IsPenUp(p)) continue;
        auto lat = DoubleToReal48(static_cast<double>(Real48ToDouble(p.Lat) - dLat));
        auto lon = DoubleToReal48(static_cast<double>(Real48ToDouble(p.Long) + dLong));
        // A point whose moved values the six-byte real cannot hold keeps its old values.
        if (lat && lon) p = TChartPoint{*lat, *lon};
    }
}

void MoveChartWaypointsByOffsets() {
    const long double dLat = Store.LatOffset, dLong = Store.LongOffset;
    // Waypoints count from 1, and the count is capped at kMaxWPDB.
    const int count = std::min<int>(Store.WPDBCount, kMaxWPDB);
    for (int i = 1; i <= count; ++i) {
        TLatLong& wp = Store.WPDB[i];
        wp.Lat = static_cast<double>(wp.Lat - dLat);
        wp.Long = static_cast<double>(wp.Long + dLong);
    }
}
