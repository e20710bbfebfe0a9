/*
 * Shows a chartlet picture, BMP or JPEG, in a scroll area at a zoom and reads its .ref
 * georeference file. On a georeferenced bitmap it draws the fix-log track, the newest fix on each
 * tick of Timer1, chart points added on Timer2 or from the menu, and an inverting cross-hair at
 * the mouse. TRasterImage paints the drawn copy held in Picture and passes the mouse to TCviewer.
 * TCviewer keeps the zoom (ZoomFactor, ShownWidth, ShownHeight, Stretched), the cursor in image
 * pixels and the menu's check flags. OpenImage must succeed before anything is drawn, and most
 * drawing commands return at once unless Georeferenced and IsBitmap are both set.
 */
#include "raster_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "action_wiring.h"
#include "chartlet_ref_dialog.h"
#include "check_item.h"
#include "base/file_names.h"
#include "base/files.h"
#include "jpeg_file.h"
#include "charts/chartlet_image_file.h"
#include "geo/lat_long_text.h"
#include "base/numbers.h"
#include "geo/position_readout.h"
#include "printing.h"
#include "qt_services.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"

// The shared viewer window, as a guarded pointer that reads as null once the window is destroyed.
QPointer<TCviewer> Cviewer;

namespace {

// The position readout is cut to this many characters before it is stored in Store.PosnText.
constexpr std::size_t kPosnTextLength = 60;
constexpr int kReadoutDecimals = 3;
// The period of Timer2, which adds a chart point every 2 s while auto-add is on.
constexpr int kChartPointMs = 2000;
const char* const kCaption = "Raster Image Viewer";

// Qt's reading of a file, counted with the files layer's reads.
class TCountedFile : public QFile {
public:
    using QFile::QFile;

protected:
    // Only bytes actually read are counted; an end-of-file or error result (0 or -1) adds nothing.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QFile::readData(data, maxSize);
        if (n > 0) CountBytesRead(static_cast<std::size_t>(n));
        return n;
    }
};

// Rounds the shown size and holds it between 1 and 2^30. A zoom-out can then never reach 0, which
// paintEvent divides by, and a zoom-in can never overflow an int; for example 0.4 rounds to 0 and
// becomes 1.
int RoundedSize(double x) { return static_cast<int>(std::clamp<std::int64_t>(Round(x), 1, 1 << 30)); }

}  // namespace

TRasterImage::TRasterImage(TCviewer* viewer, QWidget* parent) : QWidget(parent), viewer_(viewer) {
    setObjectName("Image1");
    // paintEvent fills every exposed rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Unstretched, the exposed part is copied 1:1. Stretched, the exposed rectangle is mapped back to
// picture pixels by the ratio of picture size to shown size. For example, a picture 1000 wide
// shown at 2000 gives sx 0.5, so exposed x 400 with width 100 reads source x 200 with width 50.
void TRasterImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, palette().window());
    const QImage& picture = viewer_->Picture.Image();
    // Before a picture is loaded only the background is drawn.
    if (picture.isNull() || !viewer_->ImageLoaded) return;
    if (!viewer_->Stretched) {
        painter.drawImage(exposed.topLeft(), picture, exposed);
        return;
    }
    // Only the exposed part is scaled: a whole picture at a high zoom would not fit in memory.
    const double sx = static_cast<double>(picture.width()) / viewer_->ShownWidth;
    const double sy = static_cast<double>(picture.height()) / viewer_->ShownHeight;
    const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(QRectF(exposed), picture, source);
}

// Linux desktops open a context menu on the right press and the menu then takes the
// release: the right press runs the press and the release at its pixel, then the menu.
void TRasterImage::mousePressEvent(QMouseEvent* event) {
    // The right button runs the whole click (press, release, menu) here, so its release is ignored
    // below.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        viewer_->Image1RightClick(at.x(), at.y());
    else
        viewer_->Image1MouseDown(at.x(), at.y());
}

void TRasterImage::mouseMoveEvent(QMouseEvent* event) {
    viewer_->Image1MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TRasterImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return;
    viewer_->Image1MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

// The mouse's menu came with its press; the keyboard's opens at the cross-hair.
void TRasterImage::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event keeps it from reaching the viewer's own handler. The cross-hair's image
    // pixel times ZoomFactor gives its widget pixel.
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) return;
    const QPoint at(static_cast<int>(Round(viewer_->CursorX * viewer_->ZoomFactor)),
                    static_cast<int>(Round(viewer_->CursorY * viewer_->ZoomFactor)));
    viewer_->PopupMenu1Popup();
    viewer_->PopupMenu1->popup(mapToGlobal(at));
}

TCviewer::TCviewer(IViewHost* host, TCTRef* refDialog, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), refDialog_(refDialog) {
    setObjectName("Cviewer");
    setGeometry(286, 144, 475, 368);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    Image1 = new TRasterImage(this, ScrollBox1);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setWidgetResizable(false);
    // A picture larger than the window is anchored at its top left, so that it scrolls.
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The filter sees the scroll area's resizes, so the image is placed again to fill or scroll.
    ScrollBox1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);
    Timer1 = new TTimer(this);
    Timer1->setObjectName("Timer1");
    // Timer1 plots the newest fix, and Timer2 adds a chart point with any boxes it opens kept
    // above this window.
    Timer1->OnTimer = [this] { CTPlot(); };
    Timer2 = new TTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->OnTimer = [this] {
        TDialogsFrom from(this);
        TWChartPointClick();
    };
    CreateMenu();
    // The reference dialog's Help button opens the host's help topic.
    if (refDialog_) refDialog_->ShowHelp = [this](int topic) { host_->ShowHelpTopic(topic); };
    // FormCreate enables RefInfo and the other menu actions, so it must follow CreateMenu.
    FormCreate();
}

void TCviewer::CreateMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    struct Item {
        QAction** action;
        const char* name;
        const char* caption;
        const char* shortcut;
        void (TCviewer::*handler)();
        const bool* checked;
        bool separatorAfter;
    };
    // Items that have a flag pointer become check items bound to that bool field. Their handlers
    // flip the flag themselves.
    const Item items[] = {
        {&ZoomIn, "ZoomIn", "Zoom In", "F7", &TCviewer::ZoomInClick, nullptr, false},
        {&ZoomOut, "ZoomOut", "Zoom Out", "F6", &TCviewer::ZoomOutClick, nullptr, false},
        {&Normal, "Normal", "Normal 1:1", "F8", &TCviewer::NormalClick, nullptr, true},
        {&OpenChartletFile1, "OpenChartletFile1", "Open Image File", "", &TCviewer::OpenChartletFile1Click, nullptr, false},
        {&RefInfo, "RefInfo", "Reference Image", "", &TCviewer::RefInfoClick, nullptr, true},
        {&OnTop, "OnTop", "Stay On Top", "", &TCviewer::OnTopClick, &OnTopChecked, false},
        {&COV, "COV", "Track Vessel", "", &TCviewer::COVClick, &COVChecked, false},
        {&VCross, "VCross", "Show Fix Crosses", "", &TCviewer::VCrossClick, &VCrossChecked, true},
        {&Showtrackhistory, "Showtrackhistory", "Plot Track History", "", &TCviewer::ShowtrackhistoryClick, nullptr, false},
        {&ClearTrack, "ClearTrack", "Clear Track", "", &TCviewer::ClearTrackClick, nullptr, true},
        {&Autoplay, "Autoplay", "Auto Play Audio Clips", "", &TCviewer::AutoplayClick, &AutoplayChecked, false},
        {&PlaySoundFile, "PlaySoundFile", "Play Audio Clip", "Shift+F11", &TCviewer::PlaySoundFileClick, nullptr, false},
        {&StopAudioClip, "StopAudioClip", "Stop Audio Clip", "Shift+F12", &TCviewer::StopAudioClipClick, nullptr, true},
        {&CreateWP, "CreateWP", "Create TW Waypoint", "", &TCviewer::CreateWPClick, nullptr, false},
        {&TWChartPoint, "TWChartPoint", "Add TW Chart Point", "F9", &TCviewer::TWChartPointClick, nullptr, false},
        {&AutoAdd, "AutoAdd", "Auto Add Chart Points", "", &TCviewer::AutoAddClick, &AutoAddChecked, true},
        {&PrintChartletView, "PrintChartletView", "Print Raster View", "", &TCviewer::PrintChartletViewClick, nullptr, false},
        {&CopyChartletView, "CopyChartletView", "Copy Raster View", "", &TCviewer::CopyChartletViewClick, nullptr, false},
    };
    for (const Item& item : items) {
        QAction* action = PopupMenu1->addAction(item.caption);
        action->setObjectName(item.name);
        // An empty shortcut string means the item gets no key.
        if (*item.shortcut) action->setShortcut(QKeySequence(item.shortcut));
        // The shortcuts work while the window has the focus, the menu closed.
        addAction(action);
        // The boxes and dialogs a command opens lie above this window, kept on top as it may be.
        const auto run = [this, handler = item.handler] {
            TDialogsFrom from(this);
            (this->*handler)();
        };
        if (item.checked)
            BindCheckItem(action, item.checked, this, run);
        else
            OnTriggered(action, this, run);
        *item.action = action;
        if (item.separatorAfter) PopupMenu1->addSeparator();
    }
}

void TCviewer::FormCreate() {
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTopChecked);
    // The fix timer runs at the store's fix interval but stays off until Track Vessel is checked.
    Timer1->SetInterval(Store.FixIntervalMs);
    Timer1->SetEnabled(false);
    Timer2->SetInterval(kChartPointMs);
    Timer2->SetEnabled(false);
    Ref = TChartletRef{};
    Ref.TrackColour = clRed;
    Ref.TrackWidth = 1;
    ZoomFactor = 1.0;
    // Until a reference file says otherwise the picture's grid is the default one.
    ShownHeight = Ref.RefHeight;
    ShownWidth = Ref.RefWidth;
    ImageLoaded = Georeferenced = false;
    Ref.AutoPlayClip = 0;
    RefInfo->setEnabled(false);
    UpdateChartletMenu();
}

// FormShow runs on every show, so a name set in ChartletName is opened as the window appears.
void TCviewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TDialogsFrom from(this);
    FormShow();
}

void TCviewer::FormShow() {
    // An ordinary show with no name pending leaves the picture as it stands.
    if (ChartletName.empty()) return;
    const std::string file = ChartletImageFile(Store.ChartDir, ChartletName);
    if (file.empty())
        ShowMessage(TMsgKind::Error, "Non existant File");
    else
        OpenImage(file);
    CursorX = CursorY = 0;
}

void TCviewer::ShowInFront() {
    show();
    raise();
    activateWindow();
}

// Closing and showing again makes showEvent run even when the window was already visible, so the
// named chartlet is opened. The name is cleared afterwards so that later shows do not load it
// again.
void TCviewer::ShowChartlet(const std::string& name) {
    ChartletName = name;
    close();
    show();
    ChartletName.clear();
}

void TCviewer::OpenChartletFile1Click() {
    TFileDialogRequest request;
    request.DialogName = "OpenChartlet";
    request.InitialDir = Store.ChartDir;
    // Pairs of description and pattern, separated by bars, in the form ExecuteFileDialog takes.
    request.Filter = "Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg";
    request.DefaultExt = "bmp";
    if (auto file = ExecuteFileDialog(request)) OpenImage(*file);
}

bool TCviewer::LoadPicture(const std::string& file, bool jpeg) {
    QImage picture;
    if (jpeg) {
        picture = ReadJpegFile(file);
    } else {
        // A bitmap is first checked against its file's length, then against the size in its
        // header, before any pixel is read.
        if (!BitmapFitsItsFile(file)) return false;
        TCountedFile device(ToQt(file));
        if (!device.open(QIODevice::ReadOnly)) return false;
        QImageReader reader(&device, "bmp");
        // The header's size is checked before any pixel is read; Qt's own allocation limit
        // (process-wide) is lifted to the same size for the read, so one limit holds for both kinds.
        const QSize size = reader.size();
        if (!ChartletSizeAllowed(size.width(), size.height())) return false;
        const int qtLimit = QImageReader::allocationLimit();
        // The limit is in megabytes: four bytes per pixel at kMaxChartletPixels, divided by 1 MiB.
        // The earlier value is put back right after the read.
        QImageReader::setAllocationLimit(static_cast<int>(kMaxChartletPixels * 4 / (1024 * 1024)));
        picture = reader.read();
        QImageReader::setAllocationLimit(qtLimit);
    }
    if (picture.isNull()) return false;
    Picture.Take(std::move(picture));
    return true;
}

// Every failure returns before any viewer state changes.
bool TCviewer::OpenImage(const std::string& file) {
    // A picture that cannot be loaded leaves the one shown as it was, still georeferenced.
    if (!FileExists(file)) {
        ShowMessage(TMsgKind::Error, "Non existant File");
        return false;
    }
    const bool jpeg = IsJpegFile(file);
    if (!LoadPicture(file, jpeg)) {
        ShowMessage(TMsgKind::Error, "Invalid image file " + file);
        return false;
    }
    // Tracking belonged to the previous picture, so it stops and its menu check is cleared.
    Timer1->SetEnabled(false);
    COVChecked = false;
    ShowCheckState(COV);
    Georeferenced = false;
    IsBitmap = !jpeg;
    RefInfo->setEnabled(true);
    ImageLoaded = true;
    ImageFile = file;
    ImageName = BaseNameOf(file);
    if (refDialog_) refDialog_->CTname->setText(ToQt(ImageName));
    // The reference file is expected beside the image, with the same base name and ".ref".
    RefFileName = PathOf(file) + ImageName + ".ref";
    setWindowTitle(ToQt(ViewerCaption()));

    const TRefReadResult read = ReadChartletRef(RefFileName, Ref);
    if (refDialog_) {
        refDialog_->LatOffs->setValue(Ref.LatOffs);
        refDialog_->LongOffs->setValue(Ref.LongOffs);
    }
    // With a bad number, the picture is shown at once and Georeferenced stays false.
    if (read == TRefReadResult::BadNumber) {
        Repaint();
        return true;
    }
    // Only a fully read reference resets the zoom and the cursor and centres the view. Any other
    // result leaves the zoom as it was and Georeferenced false.
    if (read == TRefReadResult::Read) {
        CursorX = CursorY = 0;
        ShowAtReferenceSize();
        ScrollToMiddle();
        Georeferenced = ::Georeferenced(Ref);
    }
    UpdateChartletMenu();
    Repaint();
    // The clip plays on open only when both the reference and the user's Auto Play setting ask for
    // it.
    if (Ref.AutoPlayClip == 1 && AutoplayChecked) PlayClip();
    return true;
}

std::string TCviewer::ViewerCaption() const { return std::string(kCaption) + " (" + ImageName + ")"; }

QSize TCviewer::DisplaySize() const {
    // Stretched pictures take the zoomed size; otherwise the picture's own pixel size is used.
    if (Stretched) return {ShownWidth, ShownHeight};
    return Picture.Image().isNull() ? QSize(0, 0) : QSize(Picture.Width(), Picture.Height());
}

// A picture the window holds whole takes the whole window; one larger than the window in
// either direction is anchored at its top left and scrolls.
void TCviewer::PlaceImage() {
    // The maximum viewport size is the space without scroll bars, so a picture that fits takes the
    // whole viewport and one that does not keeps its own size.
    const QSize picture = DisplaySize(), client = ScrollBox1->maximumViewportSize();
    const bool fits = picture.width() <= client.width() && picture.height() <= client.height();
    Image1->resize(fits ? client : picture);
}

void TCviewer::Repaint() {
    PlaceImage();
    Image1->update();
}

bool TCviewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox1 && event->type() == QEvent::Resize) PlaceImage();
    return QWidget::eventFilter(watched, event);
}

// Not stretched, the picture is drawn at its own pixels. ShownWidth and ShownHeight then hold the
// reference size for scrolling and the position readout.
void TCviewer::ShowAtReferenceSize() {
    ZoomFactor = 1.0;
    ShownHeight = Ref.RefHeight;
    ShownWidth = Ref.RefWidth;
    Stretched = false;
    Repaint();
}

void TCviewer::ScrollToMiddle() {
    const QSize client = ScrollBox1->viewport()->size();
    // For example, shown 1000 wide in a 400-wide viewport scrolls to 301. The scroll bars clamp
    // any value outside their range.
    ScrollBox1->horizontalScrollBar()->setValue((ShownWidth - client.width()) / 2 + 1);
    ScrollBox1->verticalScrollBar()->setValue((ShownHeight - client.height()) / 2 + 1);
}

void TCviewer::ScrollToCentre(int x, int y) {
    const QSize client = ScrollBox1->viewport()->size();
    const auto at = [this](int shown, int clientSize, int p) {
        // The scroll value that puts image pixel p at the viewport's middle. For example, shown
        // 1000, client 400, p 700 at zoom 1 gives 300 + 700 + 1 - 500 = 501, and pixel 700 then
        // lies about 200 into the viewport.
        return static_cast<int>((shown - clientSize) / 2 + Round(p * ZoomFactor) + 1 - shown / 2);
    };
    ScrollBox1->horizontalScrollBar()->setValue(at(ShownWidth, client.width(), x));
    ScrollBox1->verticalScrollBar()->setValue(at(ShownHeight, client.height(), y));
}

void TCviewer::RefInfoClick() {
    if (!refDialog_) return;
    TCTRef& d = *refDialog_;
    d.CTHeight->setText(QString::number(Ref.RefHeight));
    d.CTwidth->setText(QString::number(Ref.RefWidth));
    const TLatLongText nw = FormatLatLong(Ref.RefNWLat, Ref.RefNWLong);
    const TLatLongText se = FormatLatLong(Ref.RefSELat, Ref.RefSELong);
    d.NWLat->setText(ToQt(nw.Lat));
    d.NWLong->setText(ToQt(nw.Long));
    d.SELat->setText(ToQt(se.Lat));
    d.SELong->setText(ToQt(se.Long));
    d.ShowTrackColour(Ref.TrackColour);
    // Only widths 1 and 2 have a button; any other width leaves the group as it was.
    if (Ref.TrackWidth == 1 || Ref.TrackWidth == 2) d.TrackWItems[static_cast<std::size_t>(Ref.TrackWidth - 1)]->setChecked(true);
    d.AudioClip->setChecked(Ref.AutoPlayClip == 1);
    UpdateChartletMenu();

    const TModalResult result = ShowModal("TCTRef", &d);
    // The corner texts are brought to their full form before they are parsed.
    d.FormClose();
    if (result == mrOk) {
        Ref.RefHeight = TCTRef::SizeValue(d.CTHeight);
        Ref.RefWidth = TCTRef::SizeValue(d.CTwidth);
        const TLatLong nwPos = ParseLatLong(FromQt(d.NWLat->text()), FromQt(d.NWLong->text()));
        const TLatLong sePos = ParseLatLong(FromQt(d.SELat->text()), FromQt(d.SELong->text()));
        Ref.RefNWLat = nwPos.Lat;
        Ref.RefNWLong = nwPos.Long;
        Ref.RefSELat = sePos.Lat;
        Ref.RefSELong = sePos.Long;
        // An unchecked colour or width group keeps the reference's earlier value.
        Ref.TrackColour = d.ChosenTrackColour(Ref.TrackColour);
        if (d.TrackWIndex() >= 0) Ref.TrackWidth = d.TrackWIndex() + 1;
        Ref.AutoPlayClip = d.AudioClip->isChecked() ? 1 : 0;
        Ref.LatOffs = d.LatOffs->value();
        Ref.LongOffs = d.LongOffs->value();
        // The new reference restores the pristine picture and re-centres it before the user is
        // asked whether to save it.
        ShowAtReferenceSize();
        ClearTrackClick();
        ScrollToMiddle();
        if (Confirm("Save modified chartlet reference data file ?") && !WriteChartletRef(RefFileName, Ref))
            ShowMessage(TMsgKind::Error, "Error writing reference file!");
    }
    // Georeferenced is worked out again on either result, but the track is redrawn only after OK.
    Georeferenced = ::Georeferenced(Ref);
    if (result == mrOk) ShowtrackhistoryClick();
    UpdateChartletMenu();
}

void TCviewer::Zoom(bool in) {
    // Zooming in stops with a beep at kMaxShownHeight. Zooming out has only RoundedSize's floor of
    // 1.
    if (in && ShownHeight >= kMaxShownHeight) {
        Beep();
    } else {
        ZoomFactor = in ? ZoomFactor * kZoomStep : ZoomFactor / kZoomStep;
        ShownHeight = RoundedSize(in ? ShownHeight * kZoomStep : ShownHeight / kZoomStep);
        ShownWidth = RoundedSize(in ? ShownWidth * kZoomStep : ShownWidth / kZoomStep);
        Stretched = true;
        Repaint();
        // The scroll uses the cursor before ClearTrackClick sets it back to zero. The track is
        // then drawn again without the cross-hair or chart point lines.
        ScrollToCentre(CursorX, CursorY);
        ClearTrackClick();
        ShowtrackhistoryClick();
    }
    // The cursor is reset even when the zoom was refused.
    CursorX = CursorY = 0;
}

void TCviewer::ZoomInClick() { Zoom(true); }
void TCviewer::ZoomOutClick() { Zoom(false); }

void TCviewer::NormalClick() {
    ShowAtReferenceSize();
    ClearTrackClick();
    ShowtrackhistoryClick();
    ScrollToMiddle();
    CursorX = CursorY = 0;
    if (ImageLoaded) setWindowTitle(ToQt(ViewerCaption()));
}

void TCviewer::OnTopClick() {
    OnTopChecked = !OnTopChecked;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTopChecked);
    // Changing a window's flags hides it.
    if (shown) show();
}

void TCviewer::COVClick() {
    COVChecked = !COVChecked;
    // The track history is drawn first, and the pen is lifted so that the first live fix starts a
    // new line. It is then plotted at once, without waiting a timer period.
    if (COVChecked) {
        Timer1->SetEnabled(true);
        ShowtrackhistoryClick();
        ChartletPenUp = true;
        CTPlot();
    } else {
        Timer1->SetEnabled(false);
        ChartletPenUp = false;
    }
}

void TCviewer::VCrossClick() { VCrossChecked = !VCrossChecked; }
void TCviewer::AutoplayClick() { AutoplayChecked = !AutoplayChecked; }

void TCviewer::AutoAddClick() {
    AutoAddChecked = !AutoAddChecked;
    // Timer2 runs exactly while auto-add is checked.
    Timer2->SetEnabled(AutoAddChecked);
}

void TCviewer::ClearTrackClick() {
    if (ImageFile.empty() || Picture.Loaded().isNull()) return;
    // Restore also clears CrossShown, so the next cursor move does not invert the old spot.
    Picture.Restore();
    ImageLoaded = true;
    CursorX = CursorY = 0;
    ChartletPenUp = true;
    Repaint();
}

void TCviewer::CTPlot() {
    // Fixes are numbered from 1 in the log, so the newest one is Fix[FixCount]. A count outside
    // 1..kMaxFixes draws nothing.
    if (!Georeferenced || !IsBitmap || Store.FixCount < 1 || Store.FixCount > kMaxFixes) return;
    const TImagePixel p = Picture.PlotFix(Ref, Store.FixLog.Fix[Store.FixCount], ChartletPenUp, VCrossChecked);
    ChartletPenUp = false;
    // While Track Vessel is on, the view follows each new fix.
    if (COVChecked) ScrollToCentre(p.X, p.Y);
    Repaint();
}

void TCviewer::ShowtrackhistoryClick() {
    if (!Georeferenced || !IsBitmap) return;
    // The next live fix starts a new line instead of joining the end of the drawn history.
    ChartletPenUp = true;
    Picture.DrawTrack(Ref, Store.FixLog, Store.FixCount, VCrossChecked);
    Repaint();
}

std::string TCviewer::PixelToLatLong(int x, int y, int decimals) {
    // Takes widget pixels and converts them through the shown size. The position is kept in
    // ClickLat and ClickLong for CreateWP and TWChartPoint.
    const TLatLong pos = ShownPixelToLatLong(Ref, x, y, ShownWidth, ShownHeight);
    ClickLat = pos.Lat;
    ClickLong = pos.Long;
    const std::string text = PositionReadout(pos.Lat, pos.Long, decimals);
    Store.PosnText = text.substr(0, kPosnTextLength);
    return text;
}

void TCviewer::DrawCursorCross(int x, int y) {
    // A JPEG has no cross-hair, because the track pen is offered only for bitmaps.
    if (IsBitmap) Picture.InvertCrossHair(x, y, Ref.TrackWidth);
}

void TCviewer::MoveCrossHair(int x, int y) {
    if (!ImageLoaded) return;
    if (Georeferenced) setWindowTitle(ToQt(PixelToLatLong(x, y, kReadoutDecimals)));
    // The old cross-hair is erased by inverting it again at the old cursor, but only when one is
    // shown.
    if (IsBitmap && Picture.CrossShown) DrawCursorCross(CursorX, CursorY);
    // Widget pixels become image pixels by dividing by the zoom; for example, at zoom 2 the widget
    // pixel 300 becomes 150.
    CursorX = static_cast<int>(Round(x / ZoomFactor));
    CursorY = static_cast<int>(Round(y / ZoomFactor));
    if (IsBitmap) {
        DrawCursorCross(CursorX, CursorY);
        Picture.CrossShown = true;
    }
    Repaint();
}

void TCviewer::Image1MouseDown(int x, int y) {
    // The fix timer is held while the mouse is down. It restarts on release only if tracking is
    // on.
    Timer1->SetEnabled(false);
    MoveCrossHair(x, y);
    Dragging = true;
}

void TCviewer::Image1MouseMove(int x, int y) {
    if (Dragging) MoveCrossHair(x, y);
}

void TCviewer::Image1MouseUp(int x, int y) {
    MoveCrossHair(x, y);
    Dragging = false;
    // The cross-hair leaves the canvas pen at the cursor, so the next fix must start with a move
    // rather than a line.
    ChartletPenUp = true;
    Timer1->SetEnabled(COVChecked);
}

void TCviewer::Image1RightClick(int x, int y) {
    Image1MouseDown(x, y);
    Image1MouseUp(x, y);
    PopupMenu1Popup();
    PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
}

void TCviewer::PlayClip() {
    IMediaPlayer& player = MediaPlayer();
    // The clip before ends first, so its end notice cannot come after this one started.
    if (player.Playing()) player.Stop();
    // The clip is looked for beside the image, with the same base name and ".wav".
    player.Play(FindFile(PathOf(ImageFile) + ImageName + ".wav"));
    // The spoken cues wait only while the clip really plays: a clip that ended at once
    // (missing, no sound device) has already given the sound back.
    if (player.Playing()) Store.SoundFree = false;
}

void TCviewer::PlaySoundFileClick() {
    // Plays only when the reference file says the image has a clip.
    if (ImageLoaded && Ref.AutoPlayClip == 1) PlayClip();
}

void TCviewer::StopAudioClipClick() {
    MediaPlayer().Stop();
    // Stopping the clip gives the sound back to the spoken cues.
    Store.SoundFree = true;
}

void TCviewer::CreateWPClick() {
    // The last clicked position becomes the present position that the host's waypoint command
    // uses.
    Store.PresentLat = ClickLat;
    Store.PresentLong = ClickLong;
    host_->AddChartWaypoint1Click();
}

void TCviewer::TWChartPointClick() {
    if (!Georeferenced || !IsBitmap) return;
    // Points are added only with exactly one open view, an empty fix log, at least one chart point
    // already, chart edit mode on and a view scale of at least 1.
    if (host_->OpenViewCount() != 1 || Store.FixCount != 0 || Store.ChartPointCount < 1 || !Store.ChartEditMode ||
        Store.ViewScale < 1.0)
        return;
    // A cursor that has not moved adds nothing, so auto-add does not repeat a point every 2 s.
    if (CursorX == LastPointX && CursorY == LastPointY) return;
    Store.PresentLat = ClickLat;
    Store.PresentLong = ClickLong;
    host_->AddChartPoint1Click();
    // The line runs from the previous point to the cursor; Settings.PenUp1 draws only the cross.
    Picture.DrawChartPointLine(Ref, {LastPointX, LastPointY}, {CursorX, CursorY}, Settings.PenUp1, VCrossChecked);
    LastPointX = CursorX;
    LastPointY = CursorY;
    ScrollToCentre(CursorX, CursorY);
    Repaint();
}

void TCviewer::PrintChartletViewClick() {
    if (!Printing().ShowPrintDialog()) return;
    // Prints the whole window as grabbed on screen.
    Printing().PrintImage(grab().toImage());
}

void TCviewer::CopyChartletViewClick() {
    // Copies only the visible part of the picture. With remarks mode on, the title, which holds
    // the readout or the caption, goes to the remarks too.
    QApplication::clipboard()->setImage(ScrollBox1->viewport()->grab().toImage());
    if (Settings.RemarksMode) host_->CopyToRemarks(FromQt(windowTitle()) + "\r\n\r\n");
}

void TCviewer::UpdateChartletMenu() {
    // Track and waypoint commands need a georeferenced bitmap, and chart points also need chart
    // edit mode. Tracking and crosses need a bitmap, zoom and output need a loaded image, and the
    // clip commands need a clip.
    const bool geoBitmap = Georeferenced && IsBitmap;
    const bool clip = Ref.AutoPlayClip == 1;
    for (QAction* a : {CreateWP, ClearTrack, Showtrackhistory}) a->setEnabled(geoBitmap);
    for (QAction* a : {TWChartPoint, AutoAdd}) a->setEnabled(geoBitmap && Store.ChartEditMode);
    for (QAction* a : {COV, VCross}) a->setEnabled(IsBitmap);
    for (QAction* a : {ZoomIn, ZoomOut, Normal, CopyChartletView, PrintChartletView}) a->setEnabled(ImageLoaded);
    for (QAction* a : {PlaySoundFile, StopAudioClip}) a->setEnabled(clip);
    if (refDialog_) refDialog_->EnableBitmapFields(IsBitmap);
}

void TCviewer::PopupMenu1Popup() {
    // Enabled and checked states are refreshed just before the menu is shown.
    UpdateChartletMenu();
    ShowCheckStates(PopupMenu1);
}

void TCviewer::keyPressEvent(QKeyEvent* event) {
    // Only an unmodified F1 opens help; any other key goes to the default handling.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
        host_->ShowHelpTopic(kHelpContext);
    else
        QWidget::keyPressEvent(event);
}

// Context menu requests from the rest of the window open the menu at the pointer; the image
// accepts its own.
void TCviewer::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1Popup();
    PopupMenu1->popup(event->globalPos());
}
