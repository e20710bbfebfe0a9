// Trackmill's conversion: MapSource tab-delimited track and waypoint exports (read as
// mapsource_export.h reads them) into the navigation program's text log layout and waypoint
// database layout. Plain C++; the window only gathers the names and shows the results.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapsource_export.h"

enum class TConversionType { Track = 0, Waypoint = 1 };

// True for the lines a conversion of that type takes: those whose record word is its point's,
// "Trackpoint" or "Waypoint".
bool IsPointLine(std::string_view line, TConversionType type);

// Test seams: the line ConvertFile writes for one point line of an export without Header
// lines, its date read month first when its own date can only be so.
// The text log line of a "Trackpoint" line, numbered `counter`: counter (6 digits), time
// hh:mm:ss, latitude ddmm.mmm, its letter, longitude dddmm.mmm, its letter, altitude without
// thousands separators, date dd/mm/yy, joined by commas. A date and time that cannot be read
// leave both empty. Empty for any other line and for a point whose position cannot be read.
std::string ConvertTrackLine(std::string_view line, int counter);
// The 57-column waypoint line of a "Waypoint" line: name and description in the name
// columns, symbol 00. Empty for any other line and for a point whose position cannot be read.
std::string ConvertWaypointLine(std::string_view line);

// The track output's first two lines: the text log's date line and its template line.
extern const char* const kTrackDateLine;
extern const char* const kTrackTemplateLine;
constexpr int kListedLines = 500;

struct TConversionResult {
    bool Ok = false;
    std::string Error;                // the text of the error box when not Ok
    TConversionType Type = TConversionType::Track;
    int Counter = 1;                  // the number the next output line would get
    std::vector<std::string> Listed;  // the header lines and the first 500 converted lines
    int Unreadable = 0;               // point lines passed over: their position could not be read
    int NoTime = 0;                   // track points written without date and time
    bool NoPoints = false;            // the export holds no point line of the type
    bool OutputKept = false;          // and the output that was there was left as it was
};
// The parts of the warning shown before the success message: the points passed over, the
// points written without their date and time, an export without points of the type.
std::string UnreadablePointsText(int count);
std::string UnreadableTimesText(int count);
std::string NoPointsText(TConversionType type, bool outputKept);
// The warning of a conversion, one line for each of those that holds; empty when every point
// was read whole.
std::string ConversionWarning(const TConversionResult& r);
// Only exports in WGS 84, the datum of GPS positions and of the charts, are converted. The
// error of an export whose Datum line names another.
std::string OtherDatumText(std::string_view datum);
// The error of a conversion stopped by a line longer than an export holds, the
// lineNumber-th of the input.
std::string TooLongLineText(int lineNumber);
// Converts the file inName into outName (names as typed, relative to the current folder).
// The export is read twice, a line at a time: once for what it holds (another datum than
// WGS 84, which is refused; whether a slash date can only be month first, which makes every
// one read so; whether it has a point line of the type at all), once to convert, the output
// written as it comes to the file that replaces the old one when, and only when, it is whole.
// What is held is a line and a piece of the output, never the export or the output. An input
// and output that are the same file are refused, and an export without a point line of the
// type leaves an output that is there as it was.
TConversionResult ConvertFile(const std::string& inName, const std::string& outName, TConversionType type);
