// Starting another program by name, as the desktop the program was made for did: the command
// line's first word is the program and the rest its arguments (double quotes group a path with
// blanks), never handed to a shell. The program is looked for in the current folder, the
// program's own folder and the folders of PATH, with or without ".exe" and whatever its letter
// case, and runs on by itself: nobody waits for it.
#pragma once

#include <string>
#include <vector>

// A start gives 32 or more; below 32 it failed.
constexpr int kProgramStarted = 33;
constexpr int kProgramNotFound = 2;
constexpr int kProgramNotStarted = 11;

class ILauncher {
public:
    virtual ~ILauncher() = default;
    virtual int WinExec(const std::string& commandLine) = 0;
};

ILauncher& Launcher();
// nullptr puts back the system's launcher.
void InstallLauncher(ILauncher* launcher);

// Blanks (and control characters) separate the words; a double quote begins a part that runs
// to the next double quote, blanks and all; the quotes themselves are dropped, and two double
// quotes inside such a part stand for one (QuotedArgument writes a text so).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The executable file a program name means, searched in the folders in order; a name with a
// folder in it is looked up there alone. Empty when there is none.
std::string FindProgram(const std::string& name, const std::vector<std::string>& folders);
