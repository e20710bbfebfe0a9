// The program's help: every help request (a topic number) opens the one help file at that
// topic in an installed help viewer, started through the launcher. Each request is recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

class THelpSystemHook {
public:
    explicit THelpSystemHook(std::string helpFile) : helpFile_(std::move(helpFile)) {}
    const std::string& HelpFile() const { return helpFile_; }

    // Starts the first viewer that can be started; when none can, or the help file is
    // missing, says so once.
    void ShowTopic(int topic);
    bool WindowOpen() const { return windowOpen_; }
    // Forgets a help window that is still open; the viewer runs on by itself.
    void CloseHelpWindow() { windowOpen_ = false; }

    std::vector<int> Requests;

    // The viewers tried, in order, with the command line each is given for a topic.
    static std::vector<std::string> ViewerCommands(const std::string& helpFile, int topic);

private:
    std::string helpFile_;
    bool windowOpen_ = false;
};
