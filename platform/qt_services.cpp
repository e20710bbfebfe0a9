#include "qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include "qt_text.h"

namespace {
QMessageBox::Icon IconOf(TMsgKind kind) {
    switch (kind) {
        case TMsgKind::Warning: return QMessageBox::Warning;
        case TMsgKind::Error: return QMessageBox::Critical;
        case TMsgKind::Information: return QMessageBox::Information;
        case TMsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void QtDialogService::ShowMessage(TMsgKind kind, const std::string& text) {
    QMessageBox box(IconOf(kind), QApplication::applicationName(), ToQt(text), QMessageBox::Ok, owner_);
    box.exec();
}

bool QtDialogService::Confirm(TMsgKind kind, const std::string& text) {
    QMessageBox box(IconOf(kind), QApplication::applicationName(), ToQt(text),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

QString ToQtFilter(const std::string& filter) {
    QStringList parts = ToQt(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (label.contains('(') ? label : label + " (" + patterns + ")");
    }
    return out.join(";;");
}

std::optional<std::string> QtDialogService::ChooseFile(const TFileDialogRequest& request) {
    QFileDialog dlg(owner_, ToQt(request.Title), ToQt(request.InitialDir), ToQtFilter(request.Filter));
    dlg.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.DefaultExt.empty()) dlg.setDefaultSuffix(ToQt(request.DefaultExt));
    if (const QStringList filters = dlg.nameFilters(); request.FilterIndex > 1 && request.FilterIndex <= filters.size())
        dlg.selectNameFilter(filters[request.FilterIndex - 1]);
    if (!request.FileName.empty()) dlg.selectFile(ToQt(request.FileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return FromQt(dlg.selectedFiles().first());
}

void QtDialogService::Beep(TSystemSound) { QApplication::beep(); }

void InstallQtServices() {
    static QtDialogService dialogs;
    InstallDialogService(&dialogs);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize s = screen->size();
        SetScreenSize({s.width(), s.height()});
    }
}
