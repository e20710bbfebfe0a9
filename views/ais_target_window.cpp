/*
 * A floating tool window shows the AIS target data lines in a read-only memo, with a popup menu
 * for stay on top, word wrap, select all, copy and minimise, and a vertical spin button that steps
 * the selected target. The constructor stores the window in the global AISInfo, and the free
 * functions at the end reach it only through that pointer, each doing nothing while it is null.
 * Closing only hides the window. The spin button sits inside the memo and is placed again from the
 * event filter whenever the memo or its viewport resizes.
 */
#include "ais_target_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "action_wiring.h"
#include "check_item.h"
#include "hints.h"
#include "qt_services.h"
#include "qt_text.h"
#include "qt_text_lines.h"
#include "state/settings.h"
#include "state/store.h"

// Set by the constructor and cleared by the destructor only while it still points to that window.
TAISInfo* AISInfo = nullptr;

namespace {
constexpr Qt::WindowFlags kFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// The memo, with room kept at its right for the spin button.
class TTargetMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    void SetRightMargin(int margin) {
        // Changing the margins resizes the viewport, whose resize event calls PlaceTgtNum again;
        // the comparison ends that round trip on the second pass.
        if (viewportMargins().right() != margin) setViewportMargins(0, 0, margin, 0);
    }
};

}  // namespace

TAISInfo::TAISInfo(QWidget* parent) : QWidget(parent, kFlags | Qt::WindowStaysOnTopHint) {
    setObjectName("AISInfo");
    setWindowTitle("AIS Target Data");

    auto* memo = new TTargetMemo(this);
    Memo1 = memo;
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font("Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    Memo1->setFont(font);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // HeightFor reads the memo's font metrics, so this comes after the font is set.
    setGeometry(6, 84, 186, HeightFor(false));

    // The spin button sits in the memo's top right corner, in a margin the text keeps clear
    // of while the button shows.
    TgtNum = new TSpinButton(Qt::Vertical, Memo1);
    TgtNum->setObjectName("TgtNum");
    SetHint(TgtNum, "Select Target Number|");
    TgtNum->OnUpClick = [this] { TgtNumUpClick(); };
    TgtNum->OnDownClick = [this] { TgtNumDownClick(); };
    TgtNum->hide();
    // Both are watched: a new margin changes the viewport's geometry without resizing the memo
    // itself.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    AISpopup = new QMenu(this);
    AISpopup->setObjectName("AISpopup");
    auto item = [this](const char* name, const char* caption) {
        QAction* a = AISpopup->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto command = [this, item](const char* name, const char* caption, void (TAISInfo::*handler)()) {
        QAction* a = item(name, caption);
        OnTriggered(a, this, handler);
        return a;
    };
    StayOnTop1 = item("StayOnTop1", "&Stay On Top");
    BindCheckItem(StayOnTop1, &StayOnTop, this, [this] { StayOnTop1Click(); });
    WordWrap1 = item("WordWrap1", "&Word Wrap");
    BindCheckItem(WordWrap1, &WordWrap, this, [this] { WordWrap1Click(); });
    AISpopup->addSeparator();
    SelectAll1 = command("SelectAll1", "Select &All", &TAISInfo::SelectAll1Click);
    Copy1 = command("Copy1", "&Copy", &TAISInfo::Copy1Click);
    AISpopup->addSeparator();
    Minimise1 = command("Minimise1", "&Minimise", &TAISInfo::Minimise1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { AISpopup->popup(Memo1->mapToGlobal(at)); });

    // Registered last and left hidden until ShowAISInfo shows it.
    AISInfo = this;
    hide();
}

TAISInfo::~TAISInfo() {
    if (AISInfo == this) AISInfo = nullptr;
}

int TAISInfo::HeightFor(bool tall) const {
    // The heights hold as many lines as they did with the 13-pixel lines they were made for.
    constexpr int kLaidOutLineSpacing = 13;
    const int height = tall ? kTallHeight : kHeight;
    // The height grows in step with the font's line spacing, and max keeps it from shrinking below
    // the laid-out height. For example, a height of 130 with 16-pixel lines gives 130 * 16 / 13 =
    // 160 in integer arithmetic, while 11-pixel lines keep 130.
    return std::max(height, height * Memo1->fontMetrics().lineSpacing() / kLaidOutLineSpacing);
}

void TAISInfo::ShowTgtNum(bool visible) {
    TgtNum->setVisible(visible);
    PlaceTgtNum();
}

void TAISInfo::PlaceTgtNum() {
    const QSize size = TgtNum->sizeHint();
    // The margin is set before the viewport's geometry is read, so the position below uses the
    // narrowed text area; a hidden button gives the text the full width.
    static_cast<TTargetMemo*>(Memo1)->SetRightMargin(TgtNum->isHidden() ? 0 : size.width());
    const QRect text = Memo1->viewport()->geometry();
    // One pixel past the viewport's right edge is the first column of the kept margin.
    TgtNum->setGeometry(text.right() + 1, text.top(), size.width(), size.height());
}

bool TAISInfo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Memo1 || watched == Memo1->viewport()) && event->type() == QEvent::Resize) PlaceTgtNum();
    return QWidget::eventFilter(watched, event);
}

void TAISInfo::closeEvent(QCloseEvent* event) {
    // The window is only hidden and never destroyed here, so AISInfo keeps pointing at a live
    // window.
    event->ignore();
    hide();
}

void TAISInfo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && ShowHelp) {
        ShowHelp(HelpContext);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAISInfo::StayOnTop1Click() {
    StayOnTop = !StayOnTop;
    ShowCheckState(StayOnTop1);
    // New window flags hide the window; it stays where it was.
    const bool shown = isVisible();
    setWindowFlags(kFlags | (StayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    if (shown) show();
}

void TAISInfo::WordWrap1Click() {
    WordWrap = !WordWrap;
    ShowCheckState(WordWrap1);
    Memo1->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TAISInfo::Minimise1Click() { showMinimized(); }

void TAISInfo::SelectAll1Click() { Memo1->selectAll(); }

void TAISInfo::Copy1Click() {
    const QString selected = Memo1->textCursor().selectedText();
    if (!selected.isEmpty()) {
        // A selection across lines holds paragraph separators in place of line ends.
        QString text = selected;
        // Qt's selectedText marks each line break with U+2029, which plain-text receivers do not
        // read as a new line.
        text.replace(QChar::ParagraphSeparator, '\n');
        QApplication::clipboard()->setText(text);
    }
    // The remarks get the memo's whole text followed by a blank line, whether or not anything was
    // selected.
    if (Settings.RemarksMode && TypeRemarks) {
        // A failure's box lies above this window, kept on top as it may be.
        TDialogsFrom from(this);
        TypeRemarks(Text() + "\r\n\r\n");
    }
}

void TAISInfo::TgtNumDownClick() {
    // The selection stays between 1 and AISTargetCount, and the views are still refreshed when it
    // is already at a bound.
    if (Store.SelectedAISTarget > 1) --Store.SelectedAISTarget;
    if (RefreshViews) RefreshViews();
}

void TAISInfo::TgtNumUpClick() {
    if (Store.SelectedAISTarget < Store.AISTargetCount) ++Store.SelectedAISTarget;
    if (RefreshViews) RefreshViews();
}

std::string TAISInfo::Text() const { return FromQtLines(Memo1->toPlainText()); }

void TAISInfo::SetLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << ToQt(line);
    Memo1->setPlainText(text.join('\n'));
}

void SetAISInfoLines(const std::vector<std::string>& lines) {
    if (AISInfo) AISInfo->SetLines(lines);
}

void SetTgtNumVisible(bool visible) {
    if (AISInfo) AISInfo->ShowTgtNum(visible);
}

void SetAISInfoTall(bool tall) {
    if (!AISInfo) return;
    AISInfo->resize(AISInfo->width(), AISInfo->HeightFor(tall));
    // A memo cut back to the short height is emptied as well.
    if (!tall) AISInfo->Memo1->clear();
}

void ShowAISInfo(bool shown) {
    if (AISInfo) AISInfo->setVisible(shown);
}
