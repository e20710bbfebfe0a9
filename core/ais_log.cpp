/*
 * Records the AIS sentences as they arrive in the day's log file, and plays such a log back line
 * by line through the reader held in Store.AISLogFile. Recording remembers the last AIS line and
 * position time written, so repeats are skipped. Playback runs from StartAISPlayback through
 * NextAISPlaybackLine until the reader is at its end, and EndAISPlayback then closes the file.
 */
#include "ais_log.h"

#include <algorithm>
#include <utility>

#include "ais_decode.h"
#include "files.h"
#include "numbers.h"
#include "store.h"
#include "track.h"

TAISLogReader::~TAISLogReader() { Close(); }

// The moved-from reader is left without a file, so only one destructor closes the handle.
TAISLogReader::TAISLogReader(TAISLogReader&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}

TAISLogReader& TAISLogReader::operator=(TAISLogReader&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
    }
    return *this;
}

bool TAISLogReader::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    return file_ != nullptr;
}

void TAISLogReader::Close() {
    if (file_) std::fclose(std::exchange(file_, nullptr));
}

bool TAISLogReader::AtEnd() {
    if (!file_) return true;
    // Peeks one character and puts it back, so the next ReadLine still sees it.
    const int c = std::getc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

std::string TAISLogReader::ReadLine() {
    std::string line;
    if (!file_) return line;
    int c;
    while ((c = std::getc(file_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // An empty string comes back both for a blank line and at end of file; AtEnd tells the two
    // apart.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string AISLogPath() { return FindFile(Store.LogDir + Store.SessionLogName + ".AIS"); }

void RecordAISLogLine() {
    const std::string& position = Store.NmeaInputLine;
    const std::string time = GetCsvField(position, 1);
    const bool newAIS = Store.AISInputLine != Store.AISLogLastAIS;
    const bool newTime = time != Store.AISLogLastTime;
    std::string bytes;
    if (newAIS) bytes += TextLine(Store.AISInputLine);
    if (newTime) bytes += TextLine(position);
    // Both lines in one append: a log is never left with half of a step.
    if (!AppendToExistingFile(AISLogPath(), bytes)) return;
    // The remembered lines change only after a successful append, so a failed write is tried again
    // on the next step.
    Store.AISLogLastPos = position;
    if (newAIS) Store.AISLogLastAIS = Store.AISInputLine;
    if (newTime) Store.AISLogLastTime = time;
}

TAISLogLineKind AISLogLineKind(std::string_view line) {
    if (line.starts_with('$')) return TAISLogLineKind::Position;
    if (line.starts_with("!AIVDM")) return TAISLogLineKind::AIS;
    return TAISLogLineKind::Other;
}

int AISPlayIntervalMs(double speed) {
    // The preferences keep the speed within 1 to 50; a zero here must not stop the clock.
    const double s = std::clamp(speed, 1.0, 50.0);
    // Speed 3 gives 5000 / 3 = 1666.67, rounded to 1667 ms; a speed of 0 is clamped to 1, giving
    // 5000.
    return static_cast<int>(Round(5000 / s));
}

void ClearForAISPlayback() {
    Store.AISTargetCount = 0;
    for (TAISTarget& t : Store.AISTarget) t = AISBlankRecord;
    Store.SelectedAISTarget = 0;
    PurgeTrack();
}

bool StartAISPlayback(const std::string& fileName) {
    Store.AISPlaybackFileName = fileName;
    if (!Store.AISLogFile.Open(fileName)) return false;
    Store.AISPlayback = true;
    return true;
}

bool NextAISPlaybackLine(std::string& line) {
    if (!Store.AISPlayback || Store.AISLogFile.AtEnd()) return false;
    line = Store.AISLogFile.ReadLine();
    return true;
}

void EndAISPlayback() {
    Store.AISLogFile.Close();
    Store.AISPlayback = false;
}
