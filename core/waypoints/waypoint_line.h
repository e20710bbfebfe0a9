// The fixed-column waypoint line: one waypoint as one line of text. The chart waypoint
// database (.wpt) and route files (.rte) use the standard 57-column layout; the DOS
// waypoint file (.wps) and DOS route file (.prn) the 51-column one. Trackmill writes the
// standard layout too, so this is the one place the columns live.
//
//   cols 1-29  name field (description 1-24, symbol 25-26, radius 27-28, 29)
//   col  30    N or S, then degrees (3 columns), ".", minutes (8.5; DOS 5.2)
//   two blanks, then W or E, degrees (3), ".", minutes
//
// After composing, the blanks of each half after its first degree column become "0", so
// 5 degrees of latitude stand as " 05" and of longitude as "005".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/line_reader.h"
#include "base/fixed_types.h"
#include "base/records.h"

enum class TWaypointLayout { Standard, DOS };

// One half of a line as it is written: hemisphere letter, whole degrees, minutes.
struct TLineCoord {
    char Letter = 'N';
    double Degrees = 0;
    double Minutes = 0;
};

// The line from its parts, without a line end. A name field shorter than 29 characters
// is padded with blanks so that the positions keep their columns, a longer one cut. The
// caller keeps the degrees within three digits and the minutes below 60.
std::string ComposeWaypointLine(std::string_view nameField, const TLineCoord& lat, const TLineCoord& lon,
                                TWaypointLayout layout);
// The line of a waypoint (latitude north positive, longitude west positive), without a line
// end. Empty for a position off the globe: the layout cannot hold it.
std::optional<std::string> FormatWaypointLine(std::string_view nameField, const TLatLong& pos, TWaypointLayout layout);

struct TWaypointLine {
    TWaypointName Name;
    TLatLong Pos;
    // A numeric slice could not be read, or a coordinate was off the globe: it counted as 0.
    bool FormatError = false;
};
// Reads one line. "S" in the latitude letter column and "E" in the longitude one (exactly
// those capitals) make the value negative; anything else counts as north or west. A
// latitude beyond 90 degrees or a longitude beyond 180 is a format error.
TWaypointLine ParseWaypointLine(std::string_view line, TWaypointLayout layout);

// The columns of the wider (standard) layout: nothing after them is read.
constexpr std::size_t kWaypointLineColumns = 57;
// The longest line a waypoint file may hold. What stands after the layout's columns is not
// read, so a line may carry blanks or a note there; a line longer than this is no waypoint
// line (a file of NUL bytes, a file of another kind), and reading stops at it rather than
// scan what may be gigabytes for its end.
constexpr std::size_t kLongestWaypointLine = 255;
// The most the lines of a file that `lines` waypoints are read from take of it: each line
// at its longest with its CR LF, and the line given up on. (The line reader reads ahead by
// up to one block beyond this.)
constexpr std::uint64_t WaypointLinesBytes(std::size_t lines) { return (lines + 1) * (kLongestWaypointLine + 2); }

struct TWaypointLinesRead {
    bool FormatError = false;   // a slice of a line read could not be read
    bool StoppedShort = false;  // a line too long for any layout, or a failed read, ended the reading
    // Either is the file's format error: the lines read stay loaded.
    bool Faulty() const { return FormatError || StoppedShort; }
};

// Appends the lines of a file after the first `count` entries of a position and name array
// pair, while count is below N; the rest of the file is not read. Every line read is kept
// and counted, also one with an unreadable slice; a line too long for any layout is not,
// and ends the reading.
template <std::size_t N>
TWaypointLinesRead ReadWaypointLines(TLineReader& reader, TWaypointLayout layout, FixedArray<TLatLong, N>& pos,
                                     FixedArray<TWaypointName, N>& names, std::int32_t& count) {
    TWaypointLinesRead read;
    std::string text;
    while (count < static_cast<std::int32_t>(N) && reader.Next(text, kWaypointLineColumns, kLongestWaypointLine)) {
        TWaypointLine line = ParseWaypointLine(text, layout);
        ++count;
        names[count] = line.Name;
        pos[count] = line.Pos;
        read.FormatError = read.FormatError || line.FormatError;
    }
    read.StoppedShort = reader.TooLong() || reader.Failed();
    return read;
}

// Entries 1..count as the text of a file, each line ended by CR LF. Empty when an entry's
// position cannot be written: the writer then reports the file as not written.
template <std::size_t N>
std::optional<std::string> WaypointLinesText(const FixedArray<TLatLong, N>& pos,
                                             const FixedArray<TWaypointName, N>& names, std::int32_t count,
                                             TWaypointLayout layout) {
    std::string text;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::optional<std::string> line = FormatWaypointLine(names[i], pos[i], layout);
        if (!line) return std::nullopt;
        text += TextLine(*line);
    }
    return text;
}
