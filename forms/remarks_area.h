// Remarks mode: the day's event log document with a heading, the remarks of manual fixes and
// pictures of a view or of the data plot, saved beside the day's logs when remarks mode ends.
// The area needs nothing of the main window but the window it docks its editor pane in: what
// it shows comes in as arguments (the position read-out, the picture to copy).
#pragma once

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "remarks_document.h"

class TRemarksArea : public QObject {
public:
    // Makes the editor pane (docked below the views of window) and the commands; the commands
    // are children of window, so that its menu bar finds them by name.
    explicit TRemarksArea(QMainWindow* window);

    QPlainTextEdit* RemarkEditor = nullptr;
    QAction* RemarksMode = nullptr;
    QAction* SaveRemark = nullptr;         // toolbar "!", shown with the editor
    QAction* SaveRemark1 = nullptr;
    QAction* DiscardRemark = nullptr;
    QAction* ShowHideDocument1 = nullptr;
    QAction* CopyView = nullptr;           // the main window answers it: it knows the active view
    std::unique_ptr<IRemarksDocument> WordApp;  // the remarks document while remarks mode is on
    bool DocumentShown = false;                  // ShowHideDocument1's mark

    void RemarksModeClick();
    void SaveRemarkClick();
    void DiscardRemarkClick();
    void ShowHideDocument1Click();
    // The picture goes to the clipboard; in remarks mode it is pasted into the document with
    // caption typed below it.
    void CopyPicture(const QImage& picture, const std::string& caption);
    // Another window's picture, already on the clipboard, pasted with its caption and saved.
    void CopyToRemarks(const std::string& text);
    // The manual fix's remark: the editor shown with the fix's text, in remarks mode with
    // text logging on. positionText is the position panel's caption.
    void ShowRemarkEditor(const std::string& positionText);
    // Shutdown: a remark not saved yet asked about, then the document saved and closed; a
    // failure is reported and the exit goes on.
    void EndRemarksAtExit();
    // The document's name for the day's logs.
    static std::string RemarksFileName();
    // Types text into the remarks document; a document gone away ends remarks mode.
    void TypeRemarksText(const std::string& text);

private:
    IRemarksDocument* RunningDocument() const;
    void RemarksStopped();
    bool CloseRemarksDocument(const std::string& failure);
    // Before the document is closed: a remark shown in the editor with text, not saved yet,
    // is typed into the document or dropped, as the user answers. False when typing it
    // stopped remarks mode.
    bool SavePendingRemark();
    void ShowRemarkControls(bool shown);
};
