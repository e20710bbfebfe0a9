// Trackmill's conversion: MapSource tab-delimited track and waypoint exports into the
// navigation program's text log layout and waypoint database layout. Plain C++; the
// window only gathers the names and shows the results.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "waypoints/waypoint_line.h"

// A MapSource position "N51 28.123 W0 12.345": hemisphere letter, degrees, a blank and
// minutes (mm or mm.mmm with any number of decimals, up to 60), for the latitude and then
// the longitude.
struct TMapSourceHalf : TLineCoord {
    std::string MinutesText;  // as the export wrote them: the outputs round them from this
};
struct TMapSourcePosition {
    TMapSourceHalf Lat, Long;
};
// Empty when the field does not hold both halves with readable degrees and minutes, or
// holds a latitude beyond 90 or a longitude beyond 180 degrees. Exports in decimal degrees
// or in degrees, minutes and seconds cannot be read. Minutes of 60 (an exporter's rounding
// of 59.9995 and up) are the next degree.
std::optional<TMapSourcePosition> ParseMapSourcePosition(std::string_view field);

enum class TConversionType { Track = 0, Waypoint = 1 };

// True for the lines a conversion of that type takes: those that start with its record
// word, "Trackpoint" or "Waypoint".
bool IsPointLine(std::string_view line, TConversionType type);

// The text log line of a "Trackpoint" line, numbered `counter`: counter (6 digits), time
// hh:mm:ss, latitude ddmm.mmm, its letter, longitude dddmm.mmm, its letter, altitude, date
// dd/mm/yy, joined by commas. The date and time are read in the layouts that regional
// settings give them (day, month and year with "/", "." or "-", year first, the US month
// first; 24-hour or 12-hour time, with or without seconds); a slash date is read day first
// unless the line's own date can only be month first. A date and time that cannot be read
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
    int Counter = 1;                  // the number the next output line would get
    std::vector<std::string> Listed;  // the header lines and the first 500 converted lines
    int Unreadable = 0;               // point lines passed over: their position could not be read
    int NoTime = 0;                   // track points written without date and time: they could not be read
};
// The parts of the warning shown before the success message: the points passed over, and
// the points written without their date and time.
std::string UnreadablePointsText(int count);
std::string UnreadableTimesText(int count);
// The warning of a conversion, one line for each of those counts that is not 0; empty when
// every point was read whole.
std::string ConversionWarning(const TConversionResult& r);
// Only exports in WGS 84, the datum of GPS positions and of the charts, are converted. The
// error of an export whose Datum line names another.
std::string OtherDatumText(std::string_view datum);
// The longest line an export is read for. MapSource's longest lines, waypoints with every
// field filled, run to a few hundred characters; a longer line is no line of an export (a
// file of another kind, or a damaged one), and the conversion stops there without reading
// on for its end.
constexpr std::size_t kLongestExportLine = 64 * 1024;
// The error of a conversion stopped by such a line, the lineNumber-th of the input.
std::string TooLongLineText(int lineNumber);
// Converts the file inName into outName (names as typed, relative to the current folder),
// a line at a time: what is held is the output, never the whole input. Point lines are
// read by the columns of the last Header line before them that names a position, else by
// MapSource's places; a slash date is read day first unless a date of the export can only
// be month first, and then every one is read month first. The output is written whole or
// not at all; an input and output that are the same file, and an export in another datum
// than WGS 84, are refused.
TConversionResult ConvertFile(const std::string& inName, const std::string& outName, TConversionType type);

// The settings file TKM.CFG in the start folder: the two file names, then two empty lines.
struct TTrackmillSettings {
    std::string InFile, OutFile;
};
// The longest file name the system opens: PATH_MAX less its closing NUL.
constexpr std::size_t kLongestFileName = 4095;
// Empty when the file cannot be read, or when one of its names is longer than a file name
// can be: that file is not one this program wrote.
std::optional<TTrackmillSettings> ReadTrackmillSettings(const std::string& folder);
// Empty on success, else the system's error text.
std::string WriteTrackmillSettings(const std::string& folder, const TTrackmillSettings& settings);

// Makes a folder current. Empty on success, else the system's error text.
std::string EnterFolder(const std::string& folder);
// Makes the folder part of a file name text (up to its last separator) the current folder;
// a name without a folder leaves it. Empty on success, else the system's error text.
std::string EnterFolderOf(const std::string& nameText);
