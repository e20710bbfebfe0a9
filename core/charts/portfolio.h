// The chart portfolio: every chart configuration file in the chart folder, with the chart's
// reference position and zoom. The nearest-chart rule, the automatic chart loading and the
// views' outline drawing all work from this one scan.
#pragma once

#include <string>

// Rebuilds PortfolioName, PortfolioPos and PortfolioCount from the *.cfg files of ChartDir
// (letter case ignored, in name order), passing over the program configuration redur.cfg
// and the portfolio chart's own PORTFOLIO.CFG; at most 100 entries. Of each file only its
// first three lines are read. A file that cannot be read, or whose first three lines are not
// numbers, is left out. An entry's zoom may be 0
// or less: it still counts for the nearest chart, but has no outline to draw.
void ScanPortfolio();

// The base name of the portfolio chart nearest to the present position (flat earth on
// CosLat), or ChartName when none is at least as near as the loaded chart's reference. Of
// equal distances the later entry wins. While the portfolio chart itself is loaded every
// entry is nearer.
std::string NearestChart();

// With scan true, ScanPortfolio (the result is empty); otherwise NearestChart.
std::string PortfolioLookup(bool scan);

// True for the portfolio chart's name (PORTFOLIO in any letter case).
bool IsPortfolioChart(const std::string& chartName);
