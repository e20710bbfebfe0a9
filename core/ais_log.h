// The AIS log: the day's record of the AIS sentences received, each with the position
// sentence that was current, and its playback one line at a time. The file is text: the
// header line "AIS Log Date : " and the log name (made with the day's logs), then AIS lines
// with a position line after them whenever its time changed, every line ended by CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A log opened for playback: its own handle, apart from the recording's appends.
class TAISLogReader {
public:
    TAISLogReader() = default;
    ~TAISLogReader();
    TAISLogReader(TAISLogReader&& other) noexcept;
    TAISLogReader& operator=(TAISLogReader&& other) noexcept;
    TAISLogReader(const TAISLogReader&) = delete;
    TAISLogReader& operator=(const TAISLogReader&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    // True past the last line, and when no file is open.
    bool AtEnd();
    // The next line without its end (CR LF or LF).
    std::string ReadLine();

private:
    std::FILE* file_ = nullptr;
};

// The day's AIS log: LogDir + SessionLogName + ".AIS", whatever the letter case on disk.
std::string AISLogPath();

// The recording step for the line in AISInputLine: the line is appended unless it repeats
// the last one written, then the pending position line NmeaInputLine when its time field
// differs from the last one written (so an emptied position line is written once, empty).
// A log that is missing or cannot be written is passed over silently and remembers nothing.
void RecordAISLogLine();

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

// The next line of the playback into line; false when no playback runs or the log is at its end.
bool NextAISPlaybackLine(std::string& line);

// The playback ends: its file is closed.
void EndAISPlayback();
