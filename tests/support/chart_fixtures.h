// Chart points and chart files for the tests of the chart loaders and writers.
#pragma once

#include <string>
#include <vector>

#include "base/records.h"

// A point of line type t (the stored latitude is lat + 200 t).
TChartPoint Pt(double lat, double lon, int lineType = 0);
// The 12 bytes of each point, in order.
std::string ChartBytes(const std::vector<TChartPoint>& points);
// n points of a chart followed by the terminator, as a chart writer leaves them.
std::vector<TChartPoint> ChartOf(int n, double lat0 = 50.0);
std::string ChartFileOf(int n, double lat0 = 50.0);
