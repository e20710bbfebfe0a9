// A chartlet's reference file and its georeference: the 11-line ".ref" text beside the
// image (size, north-west and south-east corners, track pen, datum offsets, sound clip
// flag) and the mapping between positions and image pixels it gives.
#pragma once

#include <string>

#include "base/colours.h"
#include "base/records.h"

// The datum offsets are held in 0.001 minute and limited to 10 minutes either way.
constexpr int kRefOffsetLimit = 10000;
constexpr double kRefOffsetUnitsPerDegree = 60000;

struct TChartletRef {
    int RefHeight = 400, RefWidth = 600;
    double RefNWLat = 0, RefNWLong = 0;  // longitudes west positive
    double RefSELat = 0, RefSELong = 0;
    TColor TrackColour = clRed;
    int TrackWidth = 2;
    int LatOffs = 0, LongOffs = 0;
    int AutoPlayClip = 0;

    double RefLatOffset() const { return LatOffs / kRefOffsetUnitsPerDegree; }
    double RefLongOffset() const { return LongOffs / kRefOffsetUnitsPerDegree; }
};

// The image's folder, its name up to the first "." and ".ref".
std::string ChartletRefFileName(const std::string& imageFile);

// The picture a chartlet name stands for: chartDir + name + ".jpg" when that exists, else
// ".bmp", both through the case-insensitive lookup. Empty when the name resolves (through
// "..", an absolute path or a link) to a file outside the chart folder and its sub-folders:
// a name taken from a waypoint description opens nothing else.
std::string ChartletImageFile(const std::string& chartDir, const std::string& name);

// The corners span more than 1e-7 degrees southward and eastward, over a grid of at least
// one pixel each way.
bool Georeferenced(const TChartletRef& ref);

enum class TRefReadResult { Missing, Read, BadNumber };
// Only the 11 lines are read, however large the file is. Missing (also a file that cannot
// be read): ref becomes the defaults. Read: all 11 lines taken, each line's leading number
// with the rest of the line skipped, the offsets limited. BadNumber: reading stopped at a
// line without a readable number (a line longer than a value line can be is none), or with
// a corner beyond 1.79769313486231e308 either way, which would not read back once written
// ("Invalid numeric input in " + file has been shown), and the lines before it are taken.
TRefReadResult ReadChartletRef(const std::string& file, TChartletRef& ref);
// The 11 lines, CR LF, replacing the file whole; false (old file untouched) on failure.
bool WriteChartletRef(const std::string& file, const TChartletRef& ref);
std::string ChartletRefText(const TChartletRef& ref);

struct TImagePixel {
    int X = 0, Y = 0;
    bool operator==(const TImagePixel&) const = default;
};
// The image pixel of a fix (receiver datum, longitude west positive) on a georeferenced
// image: moved into the image's datum, then mapped linearly over the reference grid.
TImagePixel FixToPixel(const TChartletRef& ref, double lat, double lon);
// The position (image datum) of a pixel of the image shown at shownWidth x shownHeight.
TLatLong ShownPixelToLatLong(const TChartletRef& ref, int x, int y, int shownWidth, int shownHeight);
