#include "qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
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

QString CaptionOf(const std::string& caption) {
    return caption.empty() ? QApplication::applicationName() : ToQt(BoxText(caption));
}

constexpr char kEllipsis = '\x85';  // "..." as one character of code page 1252
}  // namespace

std::string BoxText(const std::string& text) {
    std::string shown;
    std::size_t lines = 0, from = 0;
    while (from <= text.size()) {
        if (lines == kBoxLines) {
            shown += kEllipsis;
            break;
        }
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + from, end - from);
        if (line.size() <= kBoxLineChars) {
            shown += line;
        } else {
            const std::size_t half = kBoxLineChars / 2;
            shown.append(line.substr(0, half)).append(1, kEllipsis).append(line.substr(line.size() - half));
        }
        ++lines;
        if (end == text.size()) break;
        shown += '\n';
        from = end + 1;
    }
    return shown;
}

void QtDialogService::ShowMessage(TMsgKind kind, const std::string& text) {
    QMessageBox box(IconOf(kind), QApplication::applicationName(), ToQt(BoxText(text)), QMessageBox::Ok, owner_);
    box.exec();
}

bool QtDialogService::Confirm(TMsgKind kind, const std::string& text) {
    QMessageBox box(IconOf(kind), QApplication::applicationName(), ToQt(BoxText(text)),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

TModalResult QtDialogService::MessageDlg(const TMessageBox& request) {
    QMessageBox box(IconOf(request.Kind), CaptionOf(request.Caption), ToQt(BoxText(request.Text)), QMessageBox::Ok,
                    owner_);
    if (request.Buttons != TMsgButtons::OK) box.addButton(QMessageBox::Cancel);
    QAbstractButton* help = nullptr;
    if (request.Buttons == TMsgButtons::OKCancelHelp) {
        // Qt's message box closes on every button; this one must stay open while the user
        // reads the topic, so Help gets no role that closes the box.
        help = box.addButton(QMessageBox::Help);
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, &box, [this, topic = request.HelpTopic] {
            if (ShowHelp) ShowHelp(topic);
        });
    }
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? mrOk : mrCancel;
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

QtDialogService& QtDialogs() {
    static QtDialogService dialogs;
    return dialogs;
}

TModalResult ShowModal(const std::string& formName, QDialog* dialog) {
    return Dialogs().ShowModalForm(formName, [dialog] { return dialog->exec() == QDialog::Accepted ? mrOk : mrCancel; });
}

void InstallQtServices() {
    InstallDialogService(&QtDialogs());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize s = screen->size();
        SetScreenSize({s.width(), s.height()});
    }
}
