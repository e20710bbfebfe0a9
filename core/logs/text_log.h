// The day's logs: the fix log (track.h), the text event log, the AIS log and the AIS
// database beside the program. The text log is a text file: line 1 "Log Date : " and the
// session name, line 2 the template its lines were started with, then one line per logged
// fix (with "# -b" pen-up and "*n" event lines before it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Today's date of the computer's clock as "dd-mm-yy", the name of the day's logs.
std::string TodayLogDate();

// The text log in use: LogDir + SessionLogName + ".txt".
std::string TextLogPath();

// Longer than any line a text log is written with: its template is a line the preferences'
// field holds (32,767 characters), and a data line puts in each code's text, a few dozen
// characters at most (a position, a read-out, a field of a sentence). A longer line is no
// text log's, and a file of gigabytes without a line end is not scanned through for its end.
constexpr std::size_t kTextLogLineLimit = std::size_t{1} << 20;

// What the program reads back from a text log: the template (line 2) and the number of
// data lines (every later line that is not empty and does not start with "*").
struct TTextLogSummary {
    std::string Template;
    int DataLines = 0;
    bool LineTooLong = false;  // the file holds a line longer than any a text log is written with
};
TTextLogSummary SummariseTextLog(std::string_view bytes);
// The same read from a file a line at a time, keeping only the template; false when the
// file cannot be read, or when reading stopped at a line longer than any a text log holds
// (LineTooLong), which is not read to its end.
bool SummariseTextLogFile(const std::string& path, TTextLogSummary& s);

// Makes the text log in use current: an existing one gives its template and its line count
// (FixNumber continues from it); a missing one is created with its two header lines, and
// with restartNumbering FixNumber starts again at 0. One that cannot be read is left as it
// is, and one with a line too long for a text log is reported ("Error reading Log File!").
void UseTextLog(bool restartNumbering);

// At start: the day's names, today's fix log when there is one, the text log, the AIS log
// and the AIS database's record count. Files that can be neither read nor created are
// passed over.
void OpenDailyLogs();

// One logged fix: the pen-up line for an event-mark sentence while the pen is up, the
// event line for a manual fix, then the expansion of LogFormat. Nothing while text logging
// is off. A failed append is reported once ("Error Writing Text Log") until one works again,
// and the numbers stay as they were.
bool WriteTextLogLine(bool event);

// A log file the user opened: a ".log" replaces the track and names the session, a ".txt"
// becomes the text log in use; then the text log in use is read or created. True when the
// file named the session (and LogDir).
bool OpenLogFile(const std::string& fileName);

// After the preferences changed LogFormat: asks whether to start the text log again with the
// new template; No keeps the old template.
void AskTextLogRestart();

// The remark text of a manual fix, lines ending CR LF; the user types after "Remarks: ".
std::string ManualFixRemarkText(const std::string& posnPanelText);
