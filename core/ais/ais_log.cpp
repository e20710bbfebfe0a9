#include "ais/ais_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "ais/ais_decode.h"
#include "base/files.h"
#include "base/text.h"
#include "base/numbers.h"
#include "base/services.h"
#include "nmea/nmea_input.h"
#include "state/store.h"
#include "nav/track.h"

namespace {

// The recording writes sentences as the serial line gave them, never kNmeaLineLimit
// characters or more, and a header line shorter than that.
constexpr std::size_t kLongestAISLogLine = kNmeaLineLimit - 1;

}  // namespace

TAISLogReader::TAISLogReader() = default;

TAISLogReader::~TAISLogReader() = default;

TAISLogReader::TAISLogReader(TAISLogReader&& other) noexcept
    : lines_(std::move(other.lines_)), next_(std::move(other.next_)), ahead_(std::exchange(other.ahead_, false)) {}

TAISLogReader& TAISLogReader::operator=(TAISLogReader&& other) noexcept {
    if (this != &other) {
        lines_ = std::move(other.lines_);
        next_ = std::move(other.next_);
        ahead_ = std::exchange(other.ahead_, false);
    }
    return *this;
}

bool TAISLogReader::Open(const std::string& path) {
    Close();
    auto lines = std::make_unique<TLineReader>();
    if (!lines->Open(path)) return false;
    lines_ = std::move(lines);
    ReadAhead();
    return true;
}

void TAISLogReader::Close() {
    lines_.reset();
    next_.clear();
    ahead_ = false;
}

void TAISLogReader::ReadAhead() { ahead_ = lines_ && lines_->Next(next_, TLineReader::kWhole, kLongestAISLogLine); }

std::string TAISLogReader::ReadLine() {
    if (!ahead_) return std::string();
    std::string line = std::move(next_);
    ReadAhead();
    return line;
}

bool TAISLogReader::TooLong() const { return lines_ && lines_->TooLong(); }

namespace {

int OpenForAppend(const std::string& path) {
    // Read access lets the last line's end be looked at; a write-only file is appended all the same.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return fd;
}

}  // namespace

TAISLogWriter::~TAISLogWriter() { Close(); }

TAISLogWriter::TAISLogWriter(TAISLogWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      size_(other.size_),
      missing_(std::move(other.missing_)) {}

TAISLogWriter& TAISLogWriter::operator=(TAISLogWriter&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        size_ = other.size_;
        missing_ = std::move(other.missing_);
    }
    return *this;
}

void TAISLogWriter::Close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    size_ = -1;
}

bool TAISLogWriter::Open(const std::string& name) {
    // A log found missing, in a folder that has not changed since: it is still missing.
    // Making the log changes the folder, so it is found within a second.
    if (missing_.StillMissing(name)) return false;
    int fd = OpenForAppend(name);
    if (fd < 0 && errno == ENOENT) {
        // Not under the name as built: the folder is searched for another letter case.
        missing_.Missing(name);
        const std::string found = FindFile(name);
        if (found == name) return false;
        fd = OpenForAppend(found);
    }
    if (fd < 0) return false;
    fd_ = fd;
    name_ = name;
    size_ = -1;
    missing_.Found();
    return true;
}

bool TAISLogWriter::Append(const std::string& name, std::string_view lines) {
    if (fd_ >= 0 && name != name_) Close();
    // A log removed while it was held is sought once more: writing on would lose the lines.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fd_ < 0 && !Open(name)) return false;
        struct stat st{};
        if (::fstat(fd_, &st) != 0) {
            Close();
            return false;
        }
        if (st.st_nlink == 0) {
            Close();
            continue;
        }
        if (lines.empty()) return true;
        // Only a file that changed since the last write here can end in the middle of a line.
        const std::string_view end = st.st_size == size_ ? std::string_view() : LineEndMissing(fd_, st.st_size);
        if (!WriteToDescriptor(fd_, end) || !WriteToDescriptor(fd_, lines)) {
            // A fragment would have the next line glued to it: the file goes back to what it held.
            const int cut = ::ftruncate(fd_, st.st_size);
            static_cast<void>(cut);
            Close();
            return false;
        }
        size_ = st.st_size + static_cast<std::int64_t>(end.size() + lines.size());
        return true;
    }
    return false;
}

std::string AISLogPath() { return FindFile(Store.LogDir + Store.SessionLogName + ".AIS"); }

void HoldAISLogLines() { Store.AISLogRecording.Held = true; }

bool AISLogLinesHeld() { return Store.AISLogRecording.Held; }

bool FlushAISLogLines() {
    TAISLogRecording& rec = Store.AISLogRecording;
    rec.Held = false;
    if (rec.Steps == 0) return true;
    const bool ok = rec.Log.Append(Store.LogDir + Store.SessionLogName + ".AIS", rec.Pending);
    if (!ok) {
        // Nothing of these steps reached the log: the next lines are compared with what did.
        Store.AISLogLastAIS = rec.WrittenAIS;
        Store.AISLogLastPos = rec.WrittenPos;
        Store.AISLogLastTime = rec.WrittenTime;
    }
    rec.Steps = 0;
    rec.Pending.clear();
    return ok;
}

void RecordAISLogLine() {
    TAISLogRecording& rec = Store.AISLogRecording;
    if (rec.Steps == 0) {
        rec.WrittenAIS = Store.AISLogLastAIS;
        rec.WrittenPos = Store.AISLogLastPos;
        rec.WrittenTime = Store.AISLogLastTime;
    }
    const std::string& position = Store.NmeaInputLine;
    std::string time(CommaField(position, 1));
    // The lines of a step stay together: a log is never left with half of a step.
    if (Store.AISInputLine != Store.AISLogLastAIS) {
        rec.Pending += Store.AISInputLine;
        rec.Pending += "\r\n";
        Store.AISLogLastAIS = Store.AISInputLine;
    }
    if (time != Store.AISLogLastTime) {
        rec.Pending += position;
        rec.Pending += "\r\n";
        Store.AISLogLastTime = std::move(time);
    }
    Store.AISLogLastPos = position;
    ++rec.Steps;
    if (!rec.Held) FlushAISLogLines();
}

TAISLogLineKind AISLogLineKind(std::string_view line) {
    if (line.starts_with('$')) return TAISLogLineKind::Position;
    if (line.starts_with("!AIVDM")) return TAISLogLineKind::AIS;
    return TAISLogLineKind::Other;
}

int AISPlayIntervalMs(double speed) {
    // The preferences keep the speed within 1 to 50; a zero here must not stop the clock.
    const double s = std::clamp(speed, 1.0, 50.0);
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
    const bool tooLong = Store.AISLogFile.TooLong();
    Store.AISLogFile.Close();
    Store.AISPlayback = false;
    if (tooLong)
        ShowMessage(TMsgKind::Error, "Error reading Log File! " + Store.AISPlaybackFileName +
                                         " holds a line too long for an AIS log: the playback ends there.");
}
