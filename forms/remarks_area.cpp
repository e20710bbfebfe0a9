#include "remarks_area.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>

#include <algorithm>
#include <vector>

#include "action_wiring.h"
#include "base/files.h"
#include "base/services.h"
#include "form_controls.h"
#include "logs/text_log.h"
#include "nmea/templates.h"
#include "qt_text.h"
#include "qt_text_lines.h"
#include "state/settings.h"
#include "state/store.h"

TRemarksArea::TRemarksArea(QMainWindow* window) : QObject(window) {
    // The editor sits in a pane below the views; the pane has no title and cannot be moved.
    auto* pane = new QDockWidget(window);
    pane->setObjectName("RemarkPane");
    auto* noTitle = new QWidget(pane);
    noTitle->setFixedSize(0, 0);
    pane->setTitleBarWidget(noTitle);
    pane->setFeatures(QDockWidget::NoDockWidgetFeatures);
    RemarkEditor = new QPlainTextEdit(pane);
    RemarkEditor->setObjectName("RemarkEditor");
    RemarkEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RemarkEditor->setTabChangesFocus(false);
    pane->setWidget(RemarkEditor);
    window->addDockWidget(Qt::BottomDockWidgetArea, pane);

    RemarksMode = NewAction(window, "RemarksMode");
    BindCheckItem(RemarksMode, &Settings.RemarksMode, this, [this] { RemarksModeClick(); });
    SaveRemark = NewAction(window, "SaveRemark");
    SaveRemark1 = NewAction(window, "SaveRemark1");
    for (QAction* save : {SaveRemark, SaveRemark1})
        OnTriggered(save, this, &TRemarksArea::SaveRemarkClick);
    DiscardRemark = NewAction(window, "DiscardRemark");
    OnTriggered(DiscardRemark, this, &TRemarksArea::DiscardRemarkClick);
    ShowHideDocument1 = NewAction(window, "ShowHideDocument1");
    ShowHideDocument1->setEnabled(false);
    BindCheckItem(ShowHideDocument1, &DocumentShown, this, [this] { ShowHideDocument1Click(); });
    CopyView = NewAction(window, "CopyView");
    ShowRemarkControls(false);
}

void TRemarksArea::ShowRemarkControls(bool shown) {
    RemarkEditor->parentWidget()->setVisible(shown);  // the pane, and the editor with it
    SaveRemark->setVisible(shown);
}

std::string TRemarksArea::RemarksFileName() { return Store.LogDir + Store.SessionLogName + ".doc"; }

IRemarksDocument* TRemarksArea::RunningDocument() const { return Settings.RemarksMode ? WordApp.get() : nullptr; }

// A document call failed, or there is no document: remarks mode ends without a save.
void TRemarksArea::RemarksStopped() {
    ShowMessage(TMsgKind::Warning, "Word is not running! - Remarks mode stopped.");
    Settings.RemarksMode = false;
    ShowCheckState(RemarksMode);
}

bool TRemarksArea::CloseRemarksDocument(const std::string& failure) {
    if (!WordApp || !WordApp->SaveAs(RemarksFileName())) {
        ShowMessage(TMsgKind::Error, failure);
        return false;
    }
    if (!WordApp->Quit()) ShowMessage(TMsgKind::Error, failure);
    WordApp.reset();
    return true;
}

void TRemarksArea::RemarksModeClick() {
    if (!Settings.RemarksMode) {
        Settings.RemarksMode = true;
        WordApp = StartRemarksDocument();
        // Before the day's first fix the log date is not set yet; the heading still carries the day.
        const std::string date = Store.LogDate.empty() ? TodayLogDate() : ExpandLogTemplate("@d");
        const std::string heading = "EVENT LOG " + date + "\r\n~~~~~~~~~~~~~~~~~~\r\n";
        if (!WordApp || !WordApp->TypeText(heading)) {
            WordApp.reset();
            ShowMessage(TMsgKind::Error, "Cannot Start Word !");
            Settings.RemarksMode = false;
            ShowHideDocument1->setEnabled(false);
            return;
        }
        WordApp->OnHidden = [this] {
            DocumentShown = false;
            ShowCheckState(ShowHideDocument1);
        };
        DocumentShown = false;
        ShowHideDocument1->setEnabled(true);
        return;
    }
    // A document gone away while the remark was typed stops remarks mode: nothing more to save.
    if (!SavePendingRemark()) return;
    Settings.RemarksMode = false;
    // A document that could not be saved stays open in remarks mode, so that ending remarks
    // mode again, once the cause is mended, loses nothing.
    if (!CloseRemarksDocument("Error sutting down word")) {
        Settings.RemarksMode = true;
        return;
    }
    DocumentShown = false;
    ShowHideDocument1->setEnabled(false);
    ShowCheckState(ShowHideDocument1);
}

namespace {

// Where the remarks go when the day's document cannot be saved at exit: a file whose name
// says so, beside the logs, else in the start folder, else in the system's temporary folder.
// The name it was saved under, or empty when none would take it.
std::string SaveRemarksElsewhere(IRemarksDocument& document) {
    const std::string name = Store.SessionLogName + "-remarks-rescued.doc";
    std::vector<std::string> tried;
    for (const std::string& folder : {Store.LogDir, Store.HomeDir, FromQt(QDir::tempPath())}) {
        const std::string file = WithSlash(folder) + name;
        if (std::find(tried.begin(), tried.end(), file) != tried.end()) continue;
        tried.push_back(file);
        if (document.SaveAs(file)) return file;
    }
    return std::string();
}

}  // namespace

void TRemarksArea::EndRemarksAtExit() {
    if (!Settings.RemarksMode || !SavePendingRemark()) return;
    Settings.RemarksMode = false;
    if (!WordApp) {
        ShowMessage(TMsgKind::Error, "Error shutting down word");
        return;
    }
    // The exit cannot be stopped any more, so the remarks are not given up while a save
    // can still be made: the user may try again (after freeing the disk, say), or they go
    // to a file of their own that the message names.
    const std::string file = RemarksFileName();
    bool saved = WordApp->SaveAs(file);
    while (!saved && Dialogs().Confirm(TMsgKind::Error, "Error shutting down word - the remarks could not be saved in " +
                                                            file + ". Try again?"))
        saved = WordApp->SaveAs(file);
    if (!saved) {
        const std::string kept = SaveRemarksElsewhere(*WordApp);
        if (kept.empty())
            ShowMessage(TMsgKind::Error, "Error shutting down word - the remarks could not be saved anywhere and are lost.");
        else
            ShowMessage(TMsgKind::Warning, "The remarks could not be saved in " + file + ". They are kept in " + kept + ".");
    }
    if (!WordApp->Quit()) ShowMessage(TMsgKind::Error, "Error shutting down word");
    WordApp.reset();
}

void TRemarksArea::ShowRemarkEditor(const std::string& positionText) {
    if (!Settings.RemarksMode || !Store.TextLogOn) return;
    ShowRemarkControls(true);
    RemarkEditor->setPlainText(ToQtLines(ManualFixRemarkText(positionText)));
    RemarkEditor->moveCursor(QTextCursor::End);
    RemarkEditor->setFocus();
}

bool TRemarksArea::SavePendingRemark() {
    if (RemarkEditor->parentWidget()->isHidden() || RemarkEditor->toPlainText().isEmpty()) return true;
    if (Confirm("Save the remark before the document is closed ?"))
        SaveRemarkClick();
    else
        DiscardRemarkClick();
    return Settings.RemarksMode;
}

void TRemarksArea::SaveRemarkClick() {
    ShowRemarkControls(false);
    IRemarksDocument* document = RunningDocument();
    if (!document || !document->TypeText(FromQtLines(RemarkEditor->toPlainText())) ||
        !document->TypeText("\r\n\r\n"))
        RemarksStopped();
}

void TRemarksArea::TypeRemarksText(const std::string& text) {
    IRemarksDocument* document = RunningDocument();
    if (!document || !document->TypeText(text)) RemarksStopped();
}

void TRemarksArea::DiscardRemarkClick() { ShowRemarkControls(false); }

void TRemarksArea::ShowHideDocument1Click() {
    IRemarksDocument* document = RunningDocument();
    if (!document || !document->SetVisible(!DocumentShown)) {
        RemarksStopped();
        return;
    }
    DocumentShown = !DocumentShown;
}

void TRemarksArea::CopyPicture(const QImage& picture, const std::string& caption) {
    QApplication::clipboard()->setImage(picture);
    if (!Settings.RemarksMode) return;
    IRemarksDocument* document = RunningDocument();
    if (!document || !document->Paste() || !document->TypeText(caption)) RemarksStopped();
}

void TRemarksArea::CopyToRemarks(const std::string& text) {
    IRemarksDocument* document = RunningDocument();
    if (!document || !document->Paste() || !document->TypeText(text) || !document->SaveAs(RemarksFileName()))
        RemarksStopped();
}
