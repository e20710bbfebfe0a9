#include "logs/text_log.h"

#include <filesystem>

#include "ais/ais_log.h"
#include "base/file_names.h"
#include "base/files.h"
#include "base/line_reader.h"
#include "base/numbers.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nmea/templates.h"
#include "nav/tow.h"
#include "nav/track.h"

namespace {

constexpr std::size_t kAISDatabaseRecordBytes = 824;

std::string TwoDigits(int n) { return ZeroFill(FormatInt(n, 2)); }

std::string LogHeader(const std::string& title) { return TextLine(title + Store.SessionLogName); }

bool CreateTextLog(const std::string& path) {
    return SafeReplaceFile(path, LogHeader("Log Date : ") + TextLine(Store.LogFormat));
}

}  // namespace

std::string TodayLogDate() {
    TDateTime t = Clock().Now();
    return TwoDigits(t.Day) + "-" + TwoDigits(t.Month) + "-" + TwoDigits(t.Year % 100);
}

std::string TextLogPath() { return FindFile(Store.LogDir + Store.SessionLogName + ".txt"); }

namespace {
// Pen-up lines count as data lines, event lines and empty lines do not.
bool IsTextLogDataLine(std::string_view line) { return !line.empty() && line[0] != '*'; }
}  // namespace

TTextLogSummary SummariseTextLog(std::string_view bytes) {
    TTextLogSummary s;
    auto lines = SplitLines(bytes);
    if (lines.size() >= 2) s.Template = lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (IsTextLogDataLine(lines[i])) ++s.DataLines;
    return s;
}

bool SummariseTextLogFile(const std::string& path, TTextLogSummary& s) {
    s = TTextLogSummary{};
    TLineReader lines;
    if (!lines.Open(path)) return false;
    // Of a log of any length only its template is kept; of every later line its first character.
    std::string line;
    if (lines.Next(line, 0, kTextLogLineLimit) && lines.Next(s.Template, TLineReader::kWhole, kTextLogLineLimit))
        while (lines.Next(line, 1, kTextLogLineLimit))
            if (IsTextLogDataLine(line)) ++s.DataLines;
    s.LineTooLong = lines.TooLong();
    return !lines.Failed() && !lines.TooLong();
}

void UseTextLog(bool restartNumbering) {
    std::string path = TextLogPath();
    if (FileExists(path)) {
        // A log that cannot be read is passed over, never replaced: new lines follow what it holds.
        TTextLogSummary s;
        if (!SummariseTextLogFile(path, s)) {
            if (s.LineTooLong)
                ShowMessage(TMsgKind::Error, "Error reading Log File! " + path +
                                                 " holds a line too long for a text log: its lines are not counted, "
                                                 "and new lines are added after it.");
            return;
        }
        Store.TextLogLines = s.DataLines;
        Store.FixNumber = s.DataLines;
        // A log without its template line keeps the configured one: an empty template
        // would write blank lines all day.
        if (!s.Template.empty()) Store.LogFormat = s.Template;
        Store.LogFileFormat = Store.LogFormat;
        return;
    }
    if (CreateTextLog(path)) Store.LogFileFormat = Store.LogFormat;
    if (restartNumbering) Store.FixNumber = 0;
}

void OpenDailyLogs() {
    Store.LogDate = TodayLogDate();
    Store.SessionLogName = Store.LogDate;
    Store.TextLogName = Store.SessionLogName;

    // The day's track continues from its fix log; without one LogDate stays empty until
    // the next fix.
    std::string fixLog = FindFile(Store.LogDir + Store.LogDate + ".log");
    if (!FileExists(fixLog) || !LoadDayFixLog(fixLog)) Store.LogDate.clear();

    UseTextLog(false);

    std::string aisLog = AISLogPath();
    if (!FileExists(aisLog)) SafeReplaceFile(aisLog, LogHeader("AIS Log Date : "));

    std::string database = FindFile(Store.HomeDir + "/VIRAD.ADB");
    if (FileExists(database)) {
        std::error_code ec;
        auto size = std::filesystem::file_size(database, ec);
        if (!ec) Store.AISDBCount = static_cast<std::int32_t>(size / kAISDatabaseRecordBytes);
    } else {
        SafeReplaceFile(database, "");
    }
}

bool WriteTextLogLine(bool event) {
    if (!Store.TextLogOn) return true;
    const auto fixNumber = Store.FixNumber;
    const auto eventNumber = Store.EventNumber;
    std::string lines;
    if (Store.EventSentence && Settings.PenUp1) lines += TextLine("# -b");
    ++Store.FixNumber;
    if (event) {
        ++Store.EventNumber;
        lines += TextLine("*" + std::to_string(Store.EventNumber));
    }
    lines += TextLine(ExpandLogTemplate(Store.LogFormat));
    // Appending to a file that is gone would start a log without its header lines, whose
    // first data line the next start would take for the template.
    std::string path = TextLogPath();
    if (!FileExists(path) || !AppendTextLines(path, lines)) {
        Store.FixNumber = fixNumber;
        Store.EventNumber = eventNumber;
        // Marked before the box is shown: the fixes that come while it is open are not
        // reported again.
        if (!Store.TextLogErrorShown) {
            Store.TextLogErrorShown = true;
            ShowMessage(TMsgKind::Warning, "Error Writing Text Log");
        }
        return false;
    }
    Store.TextLogErrorShown = false;
    return true;
}

bool OpenLogFile(const std::string& fileName) {
    std::string ext = UpperCase(ExtOf(fileName));
    bool named = ext == "LOG" || ext == "TXT";
    if (ext == "LOG") {
        // Today's log is the one the next fix writes: a damaged one is kept aside first.
        if (std::filesystem::path(fileName).filename() == TodayLogDate() + ".log")
            LoadDayFixLog(fileName);
        else
            LoadFixLog(fileName);
        Store.SessionLogName = BaseNameOf(fileName);
        Store.LogDir = PathOf(fileName);
    } else if (ext == "TXT") {
        Store.SessionLogName = BaseNameOf(fileName);
        Store.TextLogName = Store.SessionLogName;
        Store.LogDir = PathOf(fileName);
    }
    Store.TextLogLines = 0;
    UseTextLog(true);
    return named;
}

void AskTextLogRestart() {
    if (Store.LogFormat == Store.LogFileFormat) return;
    if (!Dialogs().Confirm(TMsgKind::Warning, "Log format has changed ! Overwrite the log file ?")) {
        Store.LogFormat = Store.LogFileFormat;
        return;
    }
    if (!CreateTextLog(TextLogPath())) return;
    Store.LogFileFormat = Store.LogFormat;
    Store.FixNumber = 0;
    Store.EventNumber = 0;
}

std::string ManualFixRemarkText(const std::string& posnPanelText) {
    // Typed into the remarks document rather than written to a file.
    const char* const kCrLf = "\r\n";
    return "Event Number: " + std::to_string(Store.EventNumber) + ExpandLogTemplate("  Fix Number: @f") + kCrLf +
           ExpandLogTemplate("Date: @d") + ExpandLogTemplate("  Time: @t") + kCrLf +
           "Ant. Position: " + posnPanelText + kCrLf +
           "Tow Position: " + TowPositionText() + kCrLf +
           "Remarks: ";
}
