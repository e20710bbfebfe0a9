// The desktop services over Qt: message boxes, file dialogs, system sounds, screen size.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

#include "base/services.h"

class QtDialogService : public IDialogService {
public:
    explicit QtDialogService(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowMessage(TMsgKind kind, const std::string& text) override;
    bool Confirm(TMsgKind kind, const std::string& text) override;
    std::optional<std::string> ChooseFile(const TFileDialogRequest& request) override;
    TModalResult MessageDlg(const TMessageBox& box) override;
    void Beep(TSystemSound sound) override;
    // Opens a help topic for a box's Help button (the program's help system sets it).
    std::function<void(int topic)> ShowHelp;

private:
    QWidget* owner_;
};

// The installed Qt service (the program entry gives it its help).
QtDialogService& QtDialogs();

// Runs one of the program's own dialogs modally through the dialog service: OK when the
// dialog was accepted, Cancel when it was rejected or closed.
TModalResult ShowModal(const std::string& formName, QDialog* dialog);

// Installs the Qt services and reads the screen size; called once by each program's entry.
void InstallQtServices();
// What a box shows of a text: a line longer than kBoxLineChars keeps its start and its end
// around an ellipsis (a name pasted into a message may be megabytes long), and lines after
// the kBoxLines-th give way to one ellipsis, so a box lays out at once whatever it is given.
constexpr std::size_t kBoxLineChars = 240;
constexpr std::size_t kBoxLines = 40;
std::string BoxText(const std::string& text);
// "Charts (*.cht)|*.cht|All (*.*)|*.*" as a Qt filter list.
QString ToQtFilter(const std::string& filter);
