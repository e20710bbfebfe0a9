/*
 * Implements the remarks document as a top-level window holding a QTextEdit, made by
 * StartRemarksDocument unless an installed starter replaces it. Typed text and clipboard pictures
 * go into the editor at the cursor. Pieces walks the document back out as text runs, PNG pictures
 * and line breaks, which SaveAs turns into RTF. Closing the window only hides it and calls
 * OnHidden, so the document and its chosen file last across shows.
 */
#include "document_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

#include "base/files.h"
#include "qt_text_lines.h"

namespace {

// Empty until InstallDocumentStarter sets it; while it is empty, StartRemarksDocument makes a
// TDocumentWindow.
TDocumentStarter gStarter;

std::string PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the picture as PNG into the byte array through the buffer.
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace

std::unique_ptr<IRemarksDocument> StartRemarksDocument() {
    if (gStarter) return gStarter();
    return std::make_unique<TDocumentWindow>();
}

void InstallDocumentStarter(TDocumentStarter starter) { gStarter = std::move(starter); }

TDocumentWindow::TDocumentWindow(QWidget* parent) : QWidget(parent, Qt::Window), editor_(new QTextEdit(this)) {
    setObjectName("RemarksDocument");
    setWindowTitle("Remarks");
    // A document left open never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    editor_->setObjectName("RemarksText");
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    resize(640, 480);
}

bool TDocumentWindow::TypeText(const std::string& text) {
    editor_->textCursor().insertText(ToQtLines(text));
    return true;
}

bool TDocumentWindow::Paste() {
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) return true;  // nothing to paste, as with an empty clipboard
    // The counter is raised before use, so the names run picture1, picture2 and so on; a later
    // paste never replaces an earlier paste's image.
    const QUrl name(QString("picture%1").arg(++pictures_));
    editor_->document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // The picture is shown at its own pixel size.
    format.setWidth(image.width());
    format.setHeight(image.height());
    editor_->textCursor().insertImage(format);
    return true;
}

bool TDocumentWindow::SetVisible(bool visible) {
    setVisible(visible);
    if (visible) raise();
    return true;
}

std::vector<TDocumentPiece> TDocumentWindow::Pieces() const {
    std::vector<TDocumentPiece> pieces;
    const QTextDocument* doc = editor_->document();
    // Each text block is a paragraph, and each one's fragments come out in document order.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                const QTextImageFormat format = fragment.charFormat().toImageFormat();
                // The picture is fetched back by the resource name its image format carries.
                const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
                // One fragment may hold the same picture several times over.
                for (int i = 0; i < fragment.length(); ++i)
                    pieces.push_back({"", PngOf(image), image.width(), image.height()});
            } else {
                pieces.push_back({FromQtLines(fragment.text()), "", 0, 0});
            }
        }
        // A line break goes between blocks but not after the last one, so two paragraphs give
        // text, "\r\n", text.
        if (block.next().isValid()) pieces.push_back({"\r\n", "", 0, 0});
    }
    return pieces;
}

bool TDocumentWindow::SaveAs(const std::string& fileName) {
    // A file is chosen only when none was chosen yet or the name changed; saving twice under one
    // name rewrites the same chosen file.
    if (!file_ || requested_ != fileName) {
        file_ = ChooseRemarksFile(fileName);
        requested_ = fileName;
    }
    // Gives false without writing when ChooseRemarksFile found no file.
    return file_ && SafeReplaceFile(file_->Path, RtfFile(*file_, RtfBody(Pieces())));
}

bool TDocumentWindow::Quit() {
    hide();
    return true;
}

void TDocumentWindow::closeEvent(QCloseEvent* event) {
    // Closing the window must not lose the remarks: the document stays until remarks mode ends.
    event->ignore();
    hide();
    if (OnHidden) OnHidden();
}
