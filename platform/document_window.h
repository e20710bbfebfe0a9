// The program's own word processor for the remarks: a window holding one document, in which
// the user may also write. Saving writes RTF through the safe file replacement, continuing
// the day's file when the program wrote it.
#pragma once

#include <QTextEdit>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "remarks_document.h"
#include "logs/remarks_rtf.h"

class TDocumentWindow : public QWidget, public IRemarksDocument {
    Q_OBJECT
public:
    explicit TDocumentWindow(QWidget* parent = nullptr);

    bool TypeText(const std::string& text) override;
    bool Paste() override;
    bool SetVisible(bool visible) override;
    bool SaveAs(const std::string& fileName) override;
    bool Quit() override;

    // What the document holds, in order.
    std::vector<TDocumentPiece> Pieces() const;
    QTextEdit* Editor() const { return editor_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* editor_;
    int pictures_ = 0;
    // The file the first save under a name chose; later saves under that name rewrite it
    // from the same beginning, so nothing is written twice.
    std::string requested_;
    std::optional<TRemarksFile> file_;
};
