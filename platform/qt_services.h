// The desktop services over Qt: message boxes, file dialogs, system sounds, screen size.
#pragma once

#include <QDialog>
#include <QPointer>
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
    // The window a box or dialog opened now belongs to, and lies above as its transient
    // child under any window manager: the window whose command runs (TDialogsFrom), else
    // the modal dialog that holds the input, else the active window, else the owner. A
    // modal dialog the command itself opened takes the command window's place.
    QWidget* ParentWindow() const;

private:
    QPointer<QWidget> owner_;
};

// The installed Qt service (the program entry gives it its help).
QtDialogService& QtDialogs();

// Held while a window's own command runs: the boxes and dialogs the command opens are that
// window's. A window kept on top covers every ordinary window, so a box that belonged to
// no window, or to the main window, would open underneath it, out of reach. The innermost
// holds; a window that is gone or hidden gives way to the active one.
class TDialogsFrom {
public:
    explicit TDialogsFrom(QWidget* window);
    ~TDialogsFrom();
    TDialogsFrom(const TDialogsFrom&) = delete;
    TDialogsFrom& operator=(const TDialogsFrom&) = delete;

private:
    QPointer<QWidget> previous_, previousModal_;
};

// Makes a dialog that lives on between uses (one of the program's forms, the print dialog)
// the transient child of the window it opens from now, as each new box is.
void OpenAbove(QWidget* dialog);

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
// Qt's own file dialog at a size that shows its columns whole, the longest size and date
// texts included, within the screen (on 1280 x 800 too); the service makes every file
// dialog through it.
constexpr int kFileDialogHeight = 480;
class QFileDialog;
void FitFileDialog(QFileDialog& dlg);
// "Charts (*.cht)|*.cht|All (*.*)|*.*" as a Qt filter list.
QString ToQtFilter(const std::string& filter);
