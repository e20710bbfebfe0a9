// The AIS log: the day's record of the AIS sentences received, each with the position
// sentence that was current, and its playback one line at a time. The file is text: the
// header line "AIS Log Date : " and the log name (made with the day's logs), then AIS lines
// with a position line after them whenever its time changed, every line ended by CR LF.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/line_reader.h"

// A log opened for playback: its own handle, apart from the recording's appends. A line
// longer than any the recording writes (a sentence as received, or the header line) ends the
// log there: it is not read to its end, and TooLong() says why.
class TAISLogReader {
public:
    TAISLogReader();
    ~TAISLogReader();
    TAISLogReader(TAISLogReader&& other) noexcept;
    TAISLogReader& operator=(TAISLogReader&& other) noexcept;
    TAISLogReader(const TAISLogReader&) = delete;
    TAISLogReader& operator=(const TAISLogReader&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return lines_ != nullptr; }
    // True past the last line, and when no file is open.
    bool AtEnd() const { return !ahead_; }
    // The next line without its end (CR LF or LF).
    std::string ReadLine();
    // Reading stopped at a line too long for an AIS log.
    bool TooLong() const;

private:
    void ReadAhead();

    std::unique_ptr<TLineReader> lines_;
    std::string next_;    // the line ReadLine gives next
    bool ahead_ = false;  // next_ holds a line
};

// The AIS log held open while recording, so that a line costs one write and no lookup of
// its name: found once (whatever its letter case), found and opened again when the log's
// name changes, when the file was removed, and after a write fails. The log is never
// created here (it must start with its header line).
class TAISLogWriter {
public:
    TAISLogWriter() = default;
    ~TAISLogWriter();
    TAISLogWriter(TAISLogWriter&& other) noexcept;
    TAISLogWriter& operator=(TAISLogWriter&& other) noexcept;
    TAISLogWriter(const TAISLogWriter&) = delete;
    TAISLogWriter& operator=(const TAISLogWriter&) = delete;

    // Appends whole lines to the log named `name` in one write. A last line left without
    // its end by another hand gets one first, so the lines stand alone. False when the log
    // is missing or the write failed; nothing of the lines is left in the file then.
    // Empty lines only check that the log is there.
    bool Append(const std::string& name, std::string_view lines);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    bool Open(const std::string& name);

    int fd_ = -1;
    std::string name_;        // the name asked for, before the letter-case lookup
    std::int64_t size_ = -1;  // the file's size after the last write through fd_; -1 unknown
    // A log found missing is sought by letter case again only once its folder has changed.
    TMissingFile missing_;
};

// The recording's state beside the store's last-written lines: the open log and the lines
// collected while the steps of one read of the serial port are held for one write.
struct TAISLogRecording {
    TAISLogWriter Log;
    bool Held = false;
    int Steps = 0;         // recording steps collected since the last write
    std::string Pending;   // their lines
    std::string WrittenAIS, WrittenPos, WrittenTime;  // AISLogLast... as last written
};

// The day's AIS log: LogDir + SessionLogName + ".AIS", whatever the letter case on disk.
std::string AISLogPath();

// The recording step for the line in AISInputLine: the line is appended unless it repeats
// the last one written, then the pending position line NmeaInputLine when its time field
// differs from the last one written (so an emptied position line is written once, empty).
// A log that is missing or cannot be written is passed over silently and remembers nothing.
// While the steps are held, their lines are collected and written by FlushAISLogLines.
void RecordAISLogLine();
// The following recording steps collect their lines for one write.
void HoldAISLogLines();
bool AISLogLinesHeld();
// Writes the lines collected since HoldAISLogLines in one write and ends the hold. When the
// write fails (or the log is missing) the steps remember nothing, as single steps would.
bool FlushAISLogLines();

enum class TAISLogLineKind { Position, AIS, Other };
// What a played line feeds: a "$" line the position path, an "!AIVDM" line the AIS path;
// the header and empty lines nothing.
TAISLogLineKind AISLogLineKind(std::string_view line);

// The playback timer's interval for a speed of 1 to 50 (a speed outside is taken as the
// nearer end): 5000 ms over the speed, to the nearest millisecond.
int AISPlayIntervalMs(double speed);

// What starting a playback empties: the target table and its selection, the track and the trip.
void ClearForAISPlayback();

// Opens the chosen log for playback: its name is kept for the views, and on success the
// playback runs. False when the file cannot be opened; nothing runs then.
bool StartAISPlayback(const std::string& fileName);

// The next line of the playback into line; false when no playback runs, the log is at its
// end, or its next line is too long for an AIS log.
bool NextAISPlaybackLine(std::string& line);

// The playback ends: its file is closed. A log that ended at a line too long for it is
// reported ("Error reading Log File!") once the playback no longer runs.
void EndAISPlayback();
