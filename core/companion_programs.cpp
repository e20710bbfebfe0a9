/*
 * Gives, for each companion program, the command line to run, a flag and the message shown when it
 * cannot start. The log viewers' commands are built from Store's folders, log names and configured
 * browser.
 */
#include "companion_programs.h"

#include "files.h"
#include "store.h"
#include "text_log.h"

namespace {

// Programs get the message with "!", viewers the one without.
const char kStartFailure[] = "Application Not Available !";
const char kViewerFailure[] = "Application Not Available";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A viewer named in the configuration opens either log; the built-in choice differs per log.
std::string LogViewerCommand(const std::string& builtIn, const std::string& log, bool quoteForBuiltIn) {
    // A configured viewer always gets the log path quoted, whichever log it opens.
    if (!Store.BrowserProgram.empty()) return Store.BrowserProgram + " " + Quoted(log);
    // The built-in text viewer gets the path unquoted, the AIS viewer gets it quoted.
    return builtIn + " " + (quoteForBuiltIn ? Quoted(log) : log);
}

}  // namespace

TCompanionLaunch CompanionLaunch(TCompanion companion) {
    switch (companion) {
        case TCompanion::TidalAtlasEditor:
            return {"ebbform4", true, kStartFailure};
        case TCompanion::ChartFileConvertor:
            return {"mapweld2", true, kStartFailure};
        case TCompanion::GarminConvertor:
            return {"trackmill", true, kStartFailure};
        case TCompanion::TextLogViewer:
            return {LogViewerCommand("NotePad.exe", TextLogPath(), false), false, kViewerFailure};
        case TCompanion::AISLogViewer: {
            const std::string aisLog = FindFile(Store.LogDir + Store.SessionLogName + ".AIS");
            return {LogViewerCommand("Trailscan.exe", aisLog, true), false, kViewerFailure};
        }
        case TCompanion::AISDatabaseViewer:
            return {"Targetbook.exe " + Quoted(Store.HomeDir + "/"), false, kViewerFailure};
    }
    // Reached only for a value outside the listed cases, giving a default-built launch.
    return {};
}
