/*
 * Builds the command line, the start-folder choice and the failure message for each program the
 * Tools menu starts, from the store's HomeDir, LogDir, SessionLogName and BrowserProgram. The two
 * log viewers and the AIS database viewer get one path each as a quoted argument through
 * QuotedArgument. The other three programs start by bare name with HomeDir made current first.
 */
#include "dialogs/companion_programs.h"

#include "base/files.h"
#include "state/store.h"
#include "logs/text_log.h"

namespace {

// The three programs started from HomeDir report the first text; the three viewers report the
// second, which has no exclamation mark.
const char kStartFailure[] = "Application Not Available !";
const char kViewerFailure[] = "Application Not Available";

// A viewer named in the configuration opens either log; the built-in choice differs per log.
// The log's path is one argument whatever folder it lies in.
std::string LogViewerCommand(const std::string& builtIn, const std::string& log) {
    // An empty BrowserProgram falls back to builtIn, so with no viewer set the text log opens as
    // NotePad.exe followed by the quoted log path.
    return (Store.BrowserProgram.empty() ? builtIn : Store.BrowserProgram) + " " + QuotedArgument(log);
}

}  // namespace

std::string QuotedArgument(const std::string& text) {
    std::string quoted = "\"";
    // Trace: the text a"b becomes "a""b" once the outer quotes are added, so a quote inside the
    // text stays part of the one argument.
    for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

TCompanionLaunch CompanionLaunch(TCompanion companion) {
    switch (companion) {
        case TCompanion::TidalAtlasEditor:
            return {"ebbform4", true, kStartFailure};
        case TCompanion::ChartFileConvertor:
            return {"mapweld2", true, kStartFailure};
        case TCompanion::GarminConvertor:
            return {"trackmill", true, kStartFailure};
        case TCompanion::TextLogViewer:
            return {LogViewerCommand("NotePad.exe", TextLogPath()), false, kViewerFailure};
        case TCompanion::AISLogViewer: {
            // FindFile returns a case-insensitive match's name as it is on the disk, or else the
            // path unchanged, so an AIS log not written yet is still passed by its future name.
            const std::string aisLog = FindFile(Store.LogDir + Store.SessionLogName + ".AIS");
            return {LogViewerCommand("Trailscan.exe", aisLog), false, kViewerFailure};
        }
        case TCompanion::AISDatabaseViewer:
            // The database viewer ignores BrowserProgram and gets HomeDir with a trailing slash as
            // its only argument.
            return {"Targetbook.exe " + QuotedArgument(Store.HomeDir + "/"), false, kViewerFailure};
    }
    // Reached only for a value outside the enumeration; the empty launch has an empty command line
    // and failure text.
    return {};
}
