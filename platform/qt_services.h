// The desktop services over Qt: message boxes, file dialogs, system sounds, screen size.
#pragma once

#include <QWidget>

#include "services.h"

class QtDialogService : public IDialogService {
public:
    explicit QtDialogService(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowMessage(TMsgKind kind, const std::string& text) override;
    bool Confirm(TMsgKind kind, const std::string& text) override;
    std::optional<std::string> ChooseFile(const TFileDialogRequest& request) override;
    void Beep(TSystemSound sound) override;

private:
    QWidget* owner_;
};

// Installs the Qt services and reads the screen size; called once by each program's entry.
void InstallQtServices();
// "Charts (*.cht)|*.cht|All (*.*)|*.*" as a Qt filter list.
QString ToQtFilter(const std::string& filter);
