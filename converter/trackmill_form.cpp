/*
 * Builds the converter's window and its about box with Qt and wires each button to a handler that
 * calls the conversion and settings functions. The first showing records the start folder and
 * fills the two name boxes from the settings file kept there. Closing returns to that folder and
 * writes the boxes back, since browsing moves the current folder in between. Start runs
 * ConvertFile on the typed names and the chosen type, appends the listed lines to the viewer,
 * shows the counter, then any warning before the success message. The id of the checked conversion
 * radio button doubles as the TConversionType value.
 */
#include "trackmill_form.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "base/files.h"
#include "dialog_controls.h"
#include "hints.h"
#include "base/numbers.h"
#include "qt_text.h"
#include "trackmill.h"
#include "trackmill_settings.h"

namespace trackmill {

namespace {

// The starting text of both name boxes: a pattern, not a file. It stays until the settings file or
// a browse replaces it.
const char* const kNoFile = "./*.txt";

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(ToQt("Information"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    ProductName = Named(new QLabel(ToQt("Trackmill"), this), "ProductName");
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = Named(new QLabel(ToQt("Version 1.0"), this), "Version");
    Comments = Named(new QLabel(ToQt("Converts Track and Waypoint files exported in tab delimited format from Mapsource "
                                     "to Tarnwick Text log and Waypoint file format."),
                                this),
                     "Comments");
    // With the fixed width set below, word wrap breaks the long description over several lines
    // instead of widening the box.
    Comments->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    // The icon spans the first two rows, beside the product name and the version.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(ProductName, 0, 1);
    layout->addWidget(Version, 1, 1);
    layout->addWidget(Comments, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
    setFixedWidth(320);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(ToQt("Garmin Mapsource Tab Delimited  File  to TWIK Format  Convertor Ver 1.0"));

    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Total = Named(new QLabel(ToQt("0"), Panel1), "Total");
    Total->setFrameShape(QFrame::Panel);
    Total->setFrameShadow(QFrame::Sunken);
    Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Total->setMinimumWidth(60);
    Label6 = Named(new QLabel(ToQt("Total Lines"), Panel1), "Label6");
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(Label6);
    panelLayout->addWidget(Total);

    Conv = Named(new QGroupBox(ToQt("Conversion Type"), this), "Conv");
    convGroup_ = new QButtonGroup(this);
    auto* convLayout = new QVBoxLayout(Conv);
    int index = 0;
    // Buttons get ids 0 and 1 in this order, the values of TConversionType's Track and Waypoint,
    // which startClick casts ConvIndex into.
    for (const char* item : {"Track File", "Waypoint File"}) {
        auto* b = new QRadioButton(ToQt(item), Conv);
        convGroup_->addButton(b, index++);
        convLayout->addWidget(b);
    }
    // Track is checked before any click, so ConvIndex gives a valid type even if the user never
    // picks one.
    SetConvIndex(0);
    // ConvClick runs only on a click, not on the SetConvIndex above, so until then the dialogs
    // keep the txt defaults set below.
    connect(convGroup_, &QButtonGroup::idClicked, this, [this] { ConvClick(); });

    Label2 = Named(new QLabel(ToQt("Input File"), this), "Label2");
    INFile = Named(new QLineEdit(ToQt(kNoFile), this), "INFile");
    BrowseRep = NewSpeedButton(this, "BrowseRep", "Browse", "Select input file");
    Label3 = Named(new QLabel(ToQt("Output File"), this), "Label3");
    Opfile = Named(new QLineEdit(ToQt(kNoFile), this), "Opfile");
    BrowseOp = NewSpeedButton(this, "BrowseOp", "Browse", "Set output file");
    start = NewSpeedButton(this, "start", "Start", "Start Conversion|");
    Exit = NewSpeedButton(this, "Exit", "Exit", "Quit the program");
    SpeedButton1 = NewSpeedButton(this, "SpeedButton1", "Clear", "Clear the conversion viewer");
    SpeedButton2 = NewSpeedButton(this, "SpeedButton2", "", "Information|");
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));

    Label1 = Named(new QLabel(ToQt("First 500 conversions"), this), "Label1");
    Results = Named(new QPlainTextEdit(this), "Results");
    Results->setReadOnly(true);
    Results->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Results->setLineWrapMode(QPlainTextEdit::NoWrap);
    Results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    OpenDialog1.DialogName = "OpenDialog1";
    OpenDialog1.Filter = "Mapsource tab delimited|*.txt|All Files|*.*";
    OpenDialog1.DefaultExt = "txt";
    SaveDialog1.DialogName = "SaveDialog1";
    SaveDialog1.Save = true;
    SaveDialog1.Filter = "Converted Track Files|*.txt|Converted Waypoint File|*.wpt|All Files|*.*";
    SaveDialog1.DefaultExt = "txt";

    connect(BrowseRep, &QToolButton::clicked, this, [this] { BrowseRepClick(); });
    connect(BrowseOp, &QToolButton::clicked, this, [this] { BrowseOpClick(); });
    connect(start, &QToolButton::clicked, this, [this] { startClick(); });
    connect(Exit, &QToolButton::clicked, this, [this] { ExitClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    auto* names = new QGridLayout;
    names->addWidget(Label2, 0, 0);
    names->addWidget(INFile, 0, 1);
    names->addWidget(BrowseRep, 0, 2);
    names->addWidget(Label3, 1, 0);
    names->addWidget(Opfile, 1, 1);
    names->addWidget(BrowseOp, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {start, SpeedButton1, SpeedButton2, Exit}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Panel1);
    auto* top = new QHBoxLayout;
    top->addWidget(Conv);
    top->addLayout(names, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(Label1);
    layout->addWidget(Results, 1);
    resize(640, 480);
}

// checkedId gives -1 when no button is checked.
int TForm1::ConvIndex() const { return convGroup_->checkedId(); }

void TForm1::SetConvIndex(int index) {
    // An index without a button, anything but 0 or 1, is passed over and leaves the check as it
    // was.
    if (QAbstractButton* b = convGroup_->button(index)) b->setChecked(true);
}

void TForm1::showEvent(QShowEvent* e) {
    // Runs on every showing, but the activated_ flag lets FormActivate act only on the first.
    FormActivate();
    QWidget::showEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
}

void TForm1::FormActivate() {
    if (activated_) return;
    activated_ = true;
    // The folder current at the first showing is where TKM.CFG is read and later written. Browse
    // changes the current folder, so it is kept here.
    startFolder_ = CurrentFolder();
    // With no settings or unreadable settings, both boxes keep kNoFile.
    if (auto settings = ReadTrackmillSettings(startFolder_)) {
        INFile->setText(ToQt(settings->InFile));
        Opfile->setText(ToQt(settings->OutFile));
    }
}

void TForm1::FormClose() {
    // A window closed without ever having been shown takes the folder that is current now.
    if (!activated_) startFolder_ = CurrentFolder();
    // When returning to the start folder fails, the settings are not written and that error is
    // shown instead.
    std::string error = EnterFolder(startFolder_);
    if (error.empty()) error = WriteTrackmillSettings(startFolder_, {FromQt(INFile->text()), FromQt(Opfile->text())});
    if (!error.empty()) ShowMessage(TMsgKind::Error, error);
}

void TForm1::Browse(QLineEdit* box, TFileDialogRequest& dialog) {
    // The dialog opens in the folder of the name in the box, made current here. A name without a
    // folder leaves the current folder. The move lasts, so names typed without a folder are then
    // read against the new folder.
    std::string error = EnterFolderOf(FromQt(box->text()));
    if (!error.empty()) {
        ShowMessage(TMsgKind::Error, error);
        return;
    }
    // When no file is chosen, the box is left as it was.
    if (auto chosen = ExecuteFileDialog(dialog)) box->setText(ToQt(*chosen));
}

void TForm1::BrowseRepClick() { Browse(INFile, OpenDialog1); }

void TForm1::BrowseOpClick() { Browse(Opfile, SaveDialog1); }

void TForm1::ConvClick() {
    // Track output is offered as *.txg and waypoint output as *.wpt. The input side is reset to
    // txt each time.
    OpenDialog1.FileName = "*.txt";
    OpenDialog1.DefaultExt = "txt";
    bool track = ConvIndex() == static_cast<int>(TConversionType::Track);
    SaveDialog1.FileName = track ? "*.txg" : "*.wpt";
    SaveDialog1.DefaultExt = track ? "txg" : "wpt";
}

void TForm1::startClick() {
    // The cast relies on the button ids equalling the enum values.
    TConversionResult r = ConvertFile(FromQt(INFile->text()), FromQt(Opfile->text()),
                                      static_cast<TConversionType>(ConvIndex()));
    // On failure the viewer and the total are left untouched.
    if (!r.Ok) {
        ShowMessage(TMsgKind::Error, r.Error);
        return;
    }
    // Lines are appended, so earlier conversions stay in the viewer until Clear.
    for (const std::string& line : r.Listed) Results->appendPlainText(ToQt(line));
    // Counter is the number the next line would get: starting at 1, after three output lines it
    // reads 4.
    Total->setText(ToQt(FormatInt(r.Counter, 4)));
    // Paints the label at once, before the modal message boxes below block the event loop.
    Total->repaint();
    Beep();
    // The points passed over or written without their time, or none found at all, are told
    // first, so that the success is not taken for the whole story.
    if (std::string warning = ConversionWarning(r); !warning.empty()) ShowMessage(TMsgKind::Warning, warning);
    ShowMessage(TMsgKind::Information, "File successfully converted");
}

void TForm1::SpeedButton1Click() {
    Results->clear();
    Total->setText(ToQt("0"));
}

void TForm1::SpeedButton2Click() {
    // AboutBox stays null until the program entry creates it, and until then this button does
    // nothing.
    if (AboutBox) AboutBox->exec();
}

// close() goes through closeEvent, so Exit saves the settings just as closing the window does.
void TForm1::ExitClick() { close(); }

}  // namespace trackmill
