// The programs the Tools menu starts beside this one: how each command line is made, whether
// the start folder is made current first, and what is said when the start fails.
#pragma once

#include <string>

enum class TCompanion {
    TidalAtlasEditor,
    ChartFileConvertor,
    GarminConvertor,
    TextLogViewer,
    AISLogViewer,
    AISDatabaseViewer,
};

struct TCompanionLaunch {
    std::string CommandLine;
    bool FromHomeDir = false;  // HomeDir is made the current folder before the start
    std::string Failure;       // the message when the program does not start
};

// A text as one word of a command line, whatever it holds: in double quotes, each double
// quote in it doubled (the launcher splits it back so).
std::string QuotedArgument(const std::string& text);

// From the store's HomeDir, LogDir, SessionLogName and BrowserProgram. The logs are named as
// they are on the disk when they exist there in another letter case, and by the name they will
// have when they do not exist yet (the viewer says so).
TCompanionLaunch CompanionLaunch(TCompanion companion);
