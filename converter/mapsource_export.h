// MapSource's tab-delimited text exports: the records of an export, each known by its whole
// record word, and what their fields hold in MapSource's layouts (positions, dates and times,
// altitudes, the columns a Header line names, the datum). Plain C++; what is made of the
// records is the conversion's (trackmill.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_reader.h"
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
// Empty when the field does not hold both halves with readable degrees and minutes, N or S
// before the latitude and E or W before the longitude, or holds a latitude beyond 90 or a
// longitude beyond 180 degrees. Exports in decimal degrees or in degrees, minutes and seconds
// cannot be read. Minutes of 60 (an exporter's rounding of 59.9995 and up) are the next degree.
std::optional<TMapSourcePosition> ParseMapSourcePosition(std::string_view field);

// A track point's date and time as regional settings write them: a date of three numbers with
// "/", "." or "-" between them, year first when the first has four digits, a two-digit year
// one of the 2000s; a time h:mm or h:mm:ss, 24-hour or with AM or PM (in either case, after a
// blank or not), and after it the time zone in parentheses when MapSource shows it, "(UTC-7)".
// The time is taken as written: the zone is dropped, as every other export gives its local
// time without one.
struct TPointTime {
    bool Read = false;  // the field holds a date and a time in one of those layouts
    int Hour = 0, Minute = 0, Second = 0;
    int First = 0, Middle = 0, Year = 0;  // day and month as written, the year's last two digits
    bool Leap = false;                    // February of that year has 29 days
    bool Slash = false;                   // "/" between day and month: the export may write either first
};
TPointTime ReadPointTime(std::string_view field);
// A slash date that reads only month first: its middle number is no month.
bool ShowsMonthFirst(const TPointTime& t);
// The time hh:mm:ss and date dd/mm/yy, the date read month first when the export writes so;
// empty when they cannot be read in that order.
struct TTimeTexts {
    std::string Time, Date;
};
std::optional<TTimeTexts> TimeTexts(const TPointTime& t, bool monthFirst);

// An altitude as MapSource writes it ("15 m", "1,309 m", "1.309 m", "1 309 ft") without its
// thousands separators: a ",", "." , blank or no-break blank between a digit and a group of
// three. Anything else stays as it stands.
std::string AltitudeWithoutSeparators(std::string_view field);

// The datum a Datum line names, without the blanks around it, counts as WGS 84 when it is
// that datum in any spelling ("WGS 84", "wgs84") or names none.
bool IsWGS84(std::string_view datum);

enum class TRecordKind { Other, Header, Datum, Trackpoint, Waypoint };
// The kind of a line by its whole record word, the text before its first TAB: "Trackpointx"
// is no Trackpoint.
TRecordKind RecordKindOf(std::string_view line);

// The fields of a point line that a conversion takes, by their number in the line (field 0 is
// the record word, so 0 stands for a column the export does not have).
struct TPointColumns {
    int Name = 0, Description = 0, Position = 0, Time = 0, Altitude = 0;
};
// The places MapSource gives the columns of Trackpoint or Waypoint lines.
TPointColumns DefaultColumns(TRecordKind point);
// The columns a Header line names for the point lines after it, the first of two titles
// counting. Empty for a Header of a record that has no position (Track, Route): it does not
// name the points' columns.
std::optional<TPointColumns> HeaderColumns(std::string_view line);

// The longest line an export is read for. MapSource's longest lines, waypoints with every
// field filled, run to a few hundred characters; a longer line is no line of an export (a
// file of another kind, or a damaged one), and reading stops there without reading on for
// its end.
constexpr std::size_t kLongestExportLine = 64 * 1024;

// An export read a record at a time, a line held at once. A byte-order mark before the first
// line is no part of it. Point lines are read by the columns of the last Header line before
// them that names a position, else by MapSource's places for the kind of point asked for.
class TMapSourceExport {
public:
    // False when the file cannot be opened (errno tells why).
    bool Open(const std::string& path, TRecordKind points);
    // The next record; false past the last one, or when reading stopped at a read error or at
    // a line longer than an export holds.
    bool Next();
    bool Failed() const { return lines_.Failed(); }
    bool TooLong() const { return lines_.TooLong(); }

    TRecordKind Kind() const { return kind_; }
    int LineNumber() const { return lineNumber_; }
    std::string_view Line() const { return line_; }
    std::string_view Field(int n) const { return FieldOf(line_, n, '\t'); }
    // The field in a column of the point lines, empty for a column the export does not have.
    std::string_view PointField(int TPointColumns::* column) const;
    // The datum of a Datum line, without its blanks around it.
    std::string_view Datum() const { return Trim(Field(1)); }

private:
    TLineReader lines_;
    std::string line_;
    TRecordKind kind_ = TRecordKind::Other;
    TPointColumns columns_;
    int lineNumber_ = 0;
};
