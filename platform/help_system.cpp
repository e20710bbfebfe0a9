#include "help_system.h"

#include "dialogs/companion_programs.h"
#include "base/files.h"
#include "launcher.h"
#include "base/services.h"

std::vector<std::string> THelpSystemHook::ViewerCommands(const std::string& helpFile, int topic) {
    const std::string file = QuotedArgument(helpFile);
    // xchm opens a topic by its context number; kchmviewer opens the file at its start.
    return {"xchm -c " + std::to_string(topic) + " " + file, "kchmviewer " + file};
}

void THelpSystemHook::ShowTopic(int topic) {
    Requests.push_back(topic);
    // A viewer given a file that is not there opens on its own pages instead of saying so.
    const std::string file = FindFile(helpFile_);
    if (!FileExists(file)) {
        ShowMessage(TMsgKind::Warning, "Help File " + helpFile_ + " not found");
        return;
    }
    for (const std::string& command : ViewerCommands(file, topic))
        if (Launcher().WinExec(command) >= 32) {
            windowOpen_ = true;
            return;
        }
    ShowMessage(TMsgKind::Warning, "Application Not Available");
}
