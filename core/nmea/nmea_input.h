// Position input: the serial line's characters assembled into lines, each line routed by
// its first six characters, and the position sentences ($GPRMC, $GPGGA and the combined COM
// sentence) turned into the GPS position, its companions and the decision to take a fix.
// Everything works on the store; the main window applies the indicator and runs the fix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/colours.h"
#include "state/settings.h"

// A run of this many characters without a CR is no sentence: the longest routable line has
// one character fewer, besides CR and LF.
constexpr std::size_t kNmeaLineLimit = 100;

// Appends the characters that are neither CR nor LF to NmeaRxBuffer. When the buffer then
// holds kNmeaLineLimit characters or more it is emptied, NmeaDataSeen is set and the result
// is true: the run counts as data, so the caller re-arms the no-data watchdog.
bool AssembleNmeaChars(std::string_view chars);

// Whether a received sentence is whole by its checksum. A "*hh" (hex digits in either case)
// must be the XOR of the characters between the leading "$" or "!" and the "*", and end the
// line; only an AIS sentence may go on after it, with a comma and the receiver's own fields
// (signal data that some AIS receivers add), once its own six fields are all before the "*".
// A sentence without a "*" is whole when it begins with "$": receivers older than NMEA 0183
// 2.0 send no checksum. An AIS sentence always carries one, so without it the line is damaged.
bool NmeaChecksumHolds(std::string_view line);

enum class TNmeaLineKind { Position, AIS, Other, Dropped };

// What a line is, by its first six characters: the selected position sentence of the GP
// talker, an AIS sentence, or anything else; a position or AIS sentence whose checksum does
// not hold is Dropped.
TNmeaLineKind NmeaLineKind(std::string_view line, TSentenceChoice sent);

// Routes the line that NmeaRxBuffer holds at its CR: the selected position sentence becomes
// the pending position line NmeaInputLine, an AIS sentence AISInputLine; every other line,
// and one that is Dropped, changes neither. Then, whatever the line held, NmeaDataSeen is set
// and the buffer emptied: a damaged line is still the receiver talking.
TNmeaLineKind RouteNmeaLine(TSentenceChoice sent);

// Field n of NmeaSentence (CommaField: the last field keeps the checksum text, nothing is
// trimmed).
std::string NmeaField(int n);

// What one parse does to the GPS indicator: its caption is always written (each parse starts
// by emptying it); the font colour and the hint only when the sentence says so.
struct TGpsIndicator {
    std::string Caption;
    std::optional<TColor> FontColor;
    std::optional<std::string> Hint;
    bool CheckAISMonitor = false;  // a monitor-mode position during AIS log playback
};

// Parses NmeaSentence, typed by characters 4-6 of tag (its first six characters), into
// GpsLat/GpsLong, GpsTimeText, PositionValid, GpsQuality, GpsSatellites, GpsHdop,
// PositionError, MagVariation, ComField and EventSentence. A number field that is not
// written as receivers write it (digits with at most one decimal point; an empty one reads
// as 0), a position beyond 90 degrees of latitude or 180 of longitude, or a sentence that
// ends before its position fields (up to the longitude's hemisphere) fails the parse: the
// result is false, the store is left as it was and the indicator untouched.
bool ParseNmeaSentence(std::string_view tag, TGpsIndicator& indicator);

enum class TNmeaInputOutcome {
    Malformed,   // the sentence did not parse; nothing was taken
    NoView,      // no chart view open: the position was taken, nothing more happens
    Fix,         // run the fix cycle
    EventFix,    // run the fix cycle for a new event mark, then EndEventFix
    NoPosition,  // no usable position: clear the readouts, "GPS" in red, information beep
    Nothing,     // an event mark seen before: no fix
};

// The decision part of the main window's ProcessNmeaInput: sets FixSource, parses, makes a
// valid GPS position the present position and says what the window does next. viewOpen:
// at least one chart view exists. During AIS log playback with the interface closed event
// marks are not told apart.
TNmeaInputOutcome TakeNmeaPosition(bool viewOpen, TGpsIndicator& indicator);

// After the fix cycle of an event mark: the mark is remembered so that repeats of the same
// sentence take no fix, and the automatic track starts again.
void EndEventFix();
