#include "held_boxes.h"

THeldBoxes::THeldBoxes() : shown_(Dialogs()) { InstallDialogService(this); }

THeldBoxes::~THeldBoxes() { PutBack(); }

void THeldBoxes::Release() {
    PutBack();
    ShowHeld();
}

void THeldBoxes::ShowMessage(TMsgKind kind, const std::string& text) {
    if (kind == TMsgKind::Warning || kind == TMsgKind::Error) {
        held_.emplace_back(kind, text);
        return;
    }
    ShowHeld();
    shown_.ShowMessage(kind, text);
}

bool THeldBoxes::Confirm(TMsgKind kind, const std::string& text) {
    ShowHeld();
    return shown_.Confirm(kind, text);
}

std::optional<std::string> THeldBoxes::ChooseFile(const TFileDialogRequest& request) {
    ShowHeld();
    return shown_.ChooseFile(request);
}

TModalResult THeldBoxes::MessageDlg(const TMessageBox& box) {
    ShowHeld();
    return shown_.MessageDlg(box);
}

void THeldBoxes::Beep(TSystemSound sound) { shown_.Beep(sound); }

TModalResult THeldBoxes::ShowModalForm(const std::string& formName, const std::function<TModalResult()>& show) {
    ShowHeld();
    return shown_.ShowModalForm(formName, show);
}

void THeldBoxes::PutBack() {
    if (&Dialogs() == this) InstallDialogService(&shown_);
}

void THeldBoxes::ShowHeld() {
    // Taken out first: a box shown here may run the event loop, and a box raised meanwhile
    // goes to the shown service or joins a fresh list.
    for (const auto& [kind, text] : std::exchange(held_, {})) shown_.ShowMessage(kind, text);
}
