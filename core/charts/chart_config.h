// The chart configuration file <chart>.cfg beside every chart: reference latitude,
// longitude (west positive) and zoom, an integer carried unchanged, and the datum offsets,
// one value a line. Lines 5 and 6 may be missing (an older file carries no offsets).
#pragma once

#include <string>

#include "base/records.h"

// The smallest zoom a view allows; a configuration with no usable zoom opens at it.
constexpr double kSmallestZoom = 0.03125;

enum class TChartConfigResult {
    Read,       // the file was found and read
    Missing,    // no such file: the defaults are set
    BadNumber,  // a value line is not a number: reading stopped there (reported)
};

// <folder of fileName><base name of fileName>.cfg, whatever the chart file's extension.
std::string ChartConfigFileName(const std::string& chartFileName);

// Reads the configuration of the chart file `fileName` into the present position, the
// chart reference and the view (the reference becomes where a view of it opens), and
// derives CosLat and the views' pixels per degree from it. Only the six value lines are
// read, however large the file is. A missing or unreadable file gives the reference 0, 0 at
// zoom 0.04 with no offsets and leaves the view where it was. A value line that is not a
// number (a line longer than a value line can be is none), or a latitude (reference or
// offset) beyond 90 degrees or a longitude beyond 180, stops the reading there with
// "Invalid numeric input in <file>".
TChartConfigResult ReadChartConfig(const std::string& fileName);

// Writes the view centre and zoom, ChartCfgInt and the offsets as the configuration of the
// chart file `fileName`, replacing the old file whole; false after "Error Writing Chart
// Config File".
bool WriteChartConfig(const std::string& fileName);

// Lines 1-3 of a configuration file (latitude, longitude, zoom): what the portfolio keeps
// of every chart, and all that is read of it. False when the file cannot be read, or one of
// them is not a number, is too long a line, or the position is off the globe.
bool ReadChartRef(const std::string& file, TChartRef& ref);

// CosLat from a reference latitude, and the views' pixels per degree at zoom 1 from it and
// the view bitmap size.
void SetViewBases(double refLat);
