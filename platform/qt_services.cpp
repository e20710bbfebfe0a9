#include "qt_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <utility>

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

// A box or dialog of the service's own, made for one use. It is its window's child, and a
// window may go while the box's event loop runs (and take its children with it): so the box
// lives on the heap, is read only while it is there, and is deleted at the end if it still is.
template <class Box>
class TOwnedBox {
public:
    explicit TOwnedBox(Box* box) : box_(box) {}
    ~TOwnedBox() { delete box_.data(); }
    TOwnedBox(const TOwnedBox&) = delete;
    TOwnedBox& operator=(const TOwnedBox&) = delete;
    Box* operator->() const { return box_.data(); }
    Box& operator*() const { return *box_; }
    Box* get() const { return box_.data(); }
    explicit operator bool() const { return !box_.isNull(); }

private:
    QPointer<Box> box_;
};

// The window whose command runs now (TDialogsFrom), and the modal dialog that ran when the
// command began.
QPointer<QWidget> gCommandWindow, gCommandModal;
}  // namespace

TDialogsFrom::TDialogsFrom(QWidget* window) : previous_(gCommandWindow), previousModal_(gCommandModal) {
    gCommandWindow = window;
    gCommandModal = QApplication::activeModalWidget();
}

TDialogsFrom::~TDialogsFrom() {
    gCommandWindow = previous_;
    gCommandModal = previousModal_;
}

QWidget* QtDialogService::ParentWindow() const {
    QWidget* const modal = QApplication::activeModalWidget();
    // The command's window, unless the command has opened a modal dialog since it began:
    // nothing else takes input while that runs, so whatever opens then is the dialog's.
    if (gCommandWindow && gCommandWindow->isVisible() && modal == gCommandModal) return gCommandWindow->window();
    if (modal) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return owner_ ? owner_->window() : nullptr;
}

void OpenAbove(QWidget* dialog) {
    QWidget* over = QtDialogs().ParentWindow();
    if (!over || over == dialog) return;
    // The handles exist once the windows were made native; a dialog's own parent gave it its
    // transient parent when it was first made, and this one replaces it.
    over->winId();
    dialog->winId();
    if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(over->windowHandle());
}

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
    TOwnedBox<QMessageBox> box(
        new QMessageBox(IconOf(kind), QApplication::applicationName(), ToQt(BoxText(text)), QMessageBox::Ok, ParentWindow()));
    box->exec();
}

bool QtDialogService::Confirm(TMsgKind kind, const std::string& text) {
    TOwnedBox<QMessageBox> box(new QMessageBox(IconOf(kind), QApplication::applicationName(), ToQt(BoxText(text)),
                                               QMessageBox::Yes | QMessageBox::No, ParentWindow()));
    return box->exec() == QMessageBox::Yes;
}

TModalResult QtDialogService::MessageDlg(const TMessageBox& request) {
    TOwnedBox<QMessageBox> box(new QMessageBox(IconOf(request.Kind), CaptionOf(request.Caption),
                                               ToQt(BoxText(request.Text)), QMessageBox::Ok, ParentWindow()));
    if (request.Buttons != TMsgButtons::OK) box->addButton(QMessageBox::Cancel);
    QAbstractButton* help = nullptr;
    if (request.Buttons == TMsgButtons::OKCancelHelp) {
        // Qt's message box closes on every button; this one must stay open while the user
        // reads the topic, so Help gets no role that closes the box.
        help = box->addButton(QMessageBox::Help);
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, box.get(), [this, topic = request.HelpTopic] {
            if (ShowHelp) ShowHelp(topic);
        });
    }
    box->exec();
    return box && box->clickedButton() == box->button(QMessageBox::Ok) ? mrOk : mrCancel;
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

namespace {
int Widest(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// The file list's columns side by side, with room for its frame and a vertical scroll bar.
int ListWidth(const QTreeView& tree) {
    int width = 2 * tree.frameWidth() + tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
    for (int column = 0; column < tree.header()->count(); ++column) width += tree.columnWidth(column);
    return width;
}

class TWidenList : public QObject {
public:
    TWidenList(QFileDialog* dlg, QTreeView* tree) : QObject(dlg), dlg_(dlg), tree_(tree) {
        // Whatever the folder holds beyond the texts foreseen widens its column once listed.
        if (auto* files = qobject_cast<QFileSystemModel*>(tree->model()))
            connect(files, &QFileSystemModel::directoryLoaded, this, [this] {
                for (int column = 1; column < tree_->header()->count(); ++column) {
                    const int before = tree_->columnWidth(column);
                    tree_->resizeColumnToContents(column);
                    if (tree_->columnWidth(column) < before) tree_->setColumnWidth(column, before);
                }
                if (dlg_->isVisible()) Widen();
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dlg_ && event->type() == QEvent::Show) Widen();
        return false;
    }

private:
    void Widen() {
        const int missing = ListWidth(*tree_) - tree_->width();
        if (missing <= 0) return;
        QSize size(dlg_->width() + missing, dlg_->height());
        if (const QScreen* screen = dlg_->screen()) size = size.boundedTo(screen->availableGeometry().size());
        const int added = size.width() - dlg_->width();
        dlg_->resize(size);
        if (auto* splitter = dlg_->findChild<QSplitter*>("splitter"); splitter && splitter->count() == 2) {
            QList<int> sizes = splitter->sizes();
            sizes[1] += added;
            splitter->setSizes(sizes);
        }
    }

    QFileDialog* dlg_;
    QTreeView* tree_;
};
}  // namespace

void FitFileDialog(QFileDialog& dlg) {
    auto* tree = dlg.findChild<QTreeView*>("treeView");
    if (!tree) return;  // a desktop's own dialog lays itself out
    // Qt lays the columns out for "128.88 GB" and "10/29/81 02:02PM" and cuts what it then
    // shows ("672 bytes", "17 Dec 2014 12:02:12"): each column is made as wide as the longest
    // text of its kind as the file list writes it, and the dialog wide enough for them all.
    const QLocale locale = QLocale::system();
    QStringList sizes, dates;
    for (const qint64 bytes : {qint64{1023}, (qint64{1} << 20) - 1, (qint64{1} << 30) - 1, (qint64{1} << 40) - 1})
        sizes << locale.formattedDataSize(bytes);
    for (int month = 1; month <= 12; ++month)
        dates << locale.toString(QDateTime(QDate(2024, month, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    // The kinds of file the dialog lists, as the file list names them.
    QStringList types{"Folder"};
    const QMimeDatabase mime;
    static const QRegularExpression kPattern(R"(\*\.(\w+))");
    for (auto match = kPattern.globalMatch(dlg.nameFilters().join(' ')); match.hasNext();) {
        const QString suffix = match.next().captured(1);
        types << mime.mimeTypeForFile("name." + suffix, QMimeDatabase::MatchExtension).comment() << suffix + " File";
    }
    const QFontMetrics metrics = tree->fontMetrics();
    const int margin =
        2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + metrics.averageCharWidth();
    QHeaderView* header = tree->header();
    const std::pair<int, const QStringList*> columns[] = {{1, &sizes}, {2, &types}, {3, &dates}};
    for (const auto& [column, texts] : columns)
        header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                Widest(metrics, *texts) + margin}));
    const QSize hint = dlg.sizeHint();
    QSize size(hint.width() - tree->sizeHint().width() + ListWidth(*tree), std::max(hint.height(), kFileDialogHeight));
    if (const QScreen* screen = dlg.screen()) size = size.boundedTo(screen->availableGeometry().size());
    dlg.resize(size);
    // The places at the left take what the layout gives them: once it is laid out, as the
    // dialog comes up and when the folder is listed, the list is given the width it lacks.
    dlg.installEventFilter(new TWidenList(&dlg, tree));
}

std::optional<std::string> QtDialogService::ChooseFile(const TFileDialogRequest& request) {
    TOwnedBox<QFileDialog> dlg(
        new QFileDialog(ParentWindow(), ToQt(request.Title), ToQt(request.InitialDir), ToQtFilter(request.Filter)));
    FitFileDialog(*dlg);
    dlg->setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.DefaultExt.empty()) dlg->setDefaultSuffix(ToQt(request.DefaultExt));
    if (const QStringList filters = dlg->nameFilters(); request.FilterIndex > 1 && request.FilterIndex <= filters.size())
        dlg->selectNameFilter(filters[request.FilterIndex - 1]);
    if (!request.FileName.empty()) dlg->selectFile(ToQt(request.FileName));
    if (dlg->exec() != QDialog::Accepted || !dlg || dlg->selectedFiles().isEmpty()) return std::nullopt;
    return FromQt(dlg->selectedFiles().first());
}

void QtDialogService::Beep(TSystemSound) { QApplication::beep(); }

QtDialogService& QtDialogs() {
    static QtDialogService dialogs;
    return dialogs;
}

TModalResult ShowModal(const std::string& formName, QDialog* dialog) {
    return Dialogs().ShowModalForm(formName, [dialog] {
        OpenAbove(dialog);
        return dialog->exec() == QDialog::Accepted ? mrOk : mrCancel;
    });
}

void InstallQtServices() {
    InstallDialogService(&QtDialogs());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize s = screen->size();
        SetScreenSize({s.width(), s.height()});
    }
}
