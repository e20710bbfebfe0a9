// A launcher that starts nothing: it records each command line with the folder that was
// current for it, and answers with the scripted results (a start, unless told otherwise).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/files.h"
#include "launcher.h"

class RecordingLauncher : public ILauncher {
public:
    struct Start {
        std::string CommandLine;
        std::string Folder;
    };
    std::vector<Start> Starts;
    std::deque<int> Results;  // next results; kProgramStarted when none is left

    RecordingLauncher() { InstallLauncher(this); }
    ~RecordingLauncher() override { InstallLauncher(nullptr); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    int WinExec(const std::string& commandLine) override {
        Starts.push_back({commandLine, CurrentFolder()});
        if (Results.empty()) return kProgramStarted;
        int r = Results.front();
        Results.pop_front();
        return r;
    }
    std::vector<std::string> CommandLines() const {
        std::vector<std::string> lines;
        for (const Start& s : Starts) lines.push_back(s.CommandLine);
        return lines;
    }
};
