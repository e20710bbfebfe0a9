// The boxes of an automatic start. Such a start runs unattended: a warning or an error raised
// while the main window is made (a damaged day's log, a start folder that cannot be written)
// or while the first tick loads the route and chart (a file read in part, a format error, a
// chart configuration that holds no number) must not keep the NMEA interface shut until
// someone answers it. While installed, the holder keeps those boxes back; released, it shows
// them in the order they came, each with its own kind, once the interface is open and the
// fix timer runs, so the fixes go on under them. Any other box (the news that the program
// ends, a question, a form) first shows what waits, so the order stays and nothing is lost.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/services.h"

class THeldBoxes : public IDialogService {
public:
    // Installs itself in front of the dialog service installed now.
    THeldBoxes();
    ~THeldBoxes() override;
    THeldBoxes(const THeldBoxes&) = delete;
    THeldBoxes& operator=(const THeldBoxes&) = delete;
    // Shows what waits; from here on every box is shown at once.
    void Release();

    void ShowMessage(TMsgKind kind, const std::string& text) override;
    bool Confirm(TMsgKind kind, const std::string& text) override;
    std::optional<std::string> ChooseFile(const TFileDialogRequest& request) override;
    TModalResult MessageDlg(const TMessageBox& box) override;
    void Beep(TSystemSound sound) override;
    TModalResult ShowModalForm(const std::string& formName, const std::function<TModalResult()>& show) override;

private:
    void PutBack();
    void ShowHeld();

    IDialogService& shown_;
    std::vector<std::pair<TMsgKind, std::string>> held_;
};
