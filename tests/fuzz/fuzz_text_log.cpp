// The day's text log: taken up when the logs open (its template line and its count of
// lines), then one fix line and one event line appended through its template. Read again,
// the log keeps its template and counts the lines appended.
#include "base/files.h"
#include "fuzz_support.h"
#include "state/store.h"
#include "logs/text_log.h"

namespace {

// The lines a template expands to that the count of data lines takes in.
int CountedLines(const std::string& appended) {
    return SummariseTextLog("\r\n\r\n" + appended).DataLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshHome();
    Store.TextLogOn = true;
    Store.LogFormat = Store.LogFileFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = Store.LogDir + TodayLogDate() + ".txt";
    PutFile(path, input);
    // The log is read once, a line at a time, and never past a line too long for it.
    const std::uint64_t read = BytesRead();
    OpenDailyLogs();
    Require(BytesRead() - read <= input.size(), "the text log was read more than once");

    const TTextLogSummary before = SummariseTextLog(FileText(path));
    const bool endsWhole = input.empty() || input.back() == '\n';
    if (!WriteTextLogLine(false) || !WriteTextLogLine(true)) return 0;
    const std::string text = FileText(path);
    const TTextLogSummary after = SummariseTextLog(text);
    // A log that had its template line keeps it, whatever is appended below it.
    if (!before.Template.empty()) RequireSame("text log template", before.Template, after.Template);
    if (endsWhole && !before.Template.empty())
        Require(after.DataLines == before.DataLines + CountedLines(text.substr(input.size())),
                "the text log does not count the lines appended");
    return 0;
}
