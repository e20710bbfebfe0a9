// The program's help: every help request (a topic number) goes to one help file.
#pragma once

#include <string>
#include <utility>
#include <vector>

class THelpSystemHook {
public:
    explicit THelpSystemHook(std::string helpFile) : helpFile_(std::move(helpFile)) {}
    const std::string& HelpFile() const { return helpFile_; }

    // Records the request; the help viewer shows the topic from the help file.
    void ShowTopic(int topic) {
        Requests.push_back(topic);
        windowOpen_ = true;
    }
    bool WindowOpen() const { return windowOpen_; }
    // Closes a help window that is still open.
    void CloseHelpWindow() { windowOpen_ = false; }

    std::vector<int> Requests;

private:
    std::string helpFile_;
    bool windowOpen_ = false;
};
