/*
 * Builds chart points and their file bytes: ChartOf makes a short line of points, ChartBytes
 * writes any list record by record, and ChartFileOf adds the terminator.
 */
#include "chart_fixtures.h"

#include <cstdint>

TChartPoint Pt(double lat, double lon, int lineType) { return *MakeChartPoint(lat, lon, lineType); }

std::string ChartBytes(const std::vector<TChartPoint>& points) {
    std::string bytes;
    std::uint8_t rec[kChartPointBytes];
    for (const TChartPoint& p : points) {
        WriteChartPoint(p, rec);
        bytes.append(reinterpret_cast<const char*>(rec), kChartPointBytes);
    }
    return bytes;
}

std::vector<TChartPoint> ChartOf(int n, double lat0) {
    std::vector<TChartPoint> points;
    // Each step adds 0.001 degrees to both coordinates, so ChartOf(3) gives (50, 1), (50.001,
    // 1.001) and (50.002, 1.002).
    for (int i = 0; i < n; ++i) points.push_back(Pt(lat0 + i * 0.001, 1.0 + i * 0.001));
    return points;
}

std::string ChartFileOf(int n, double lat0) {
    std::vector<TChartPoint> points = ChartOf(n, lat0);
    points.push_back(EmptyChartPoint);
    return ChartBytes(points);
}
