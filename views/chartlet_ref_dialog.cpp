/*
 * Builds the chartlet reference dialog's controls in code: a grid of captions and fields, the
 * colour and thickness button groups, the sound clip box and the three buttons. The viewer fills
 * the fields, shows the dialog modally and reads the values back through SizeValue, TrackCIndex,
 * TrackWIndex and ChosenTrackColour. Typing in a corner field runs the latitude/longitude typing
 * aid. Any close brings the four corner texts to their full form first, and an accepted close is
 * held back while an enabled corner does not parse.
 */
#include "chartlet_ref_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cstdint>

#include "charts/chartlet_ref.h"
#include "dialog_controls.h"
#include "lat_long_fields.h"

// The shared dialog, held as a guarded pointer that reads as null once the dialog object is
// destroyed.
QPointer<TCTRef> CTRef;

namespace {

// A named line edit at a fixed pixel width, so the grid sizes its columns around the fields rather
// than stretching them.
QLineEdit* Field(QWidget* parent, const char* name, int width) {
    QLineEdit* edit = NewField(parent, name);
    edit->setFixedWidth(width);
    return edit;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// An offset spin box that runs from -kRefOffsetLimit to kRefOffsetLimit and starts at 0.
QSpinBox* OffsetBox(QWidget* parent, const char* name) {
    QSpinBox* box = NewSpin(parent, name, {-kRefOffsetLimit, kRefOffsetLimit}, 0);
    box->setFixedWidth(73);
    return box;
}

// Gives the index of the first checked button in array order, or -1 when none is checked, for
// example before the viewer has shown any width.
template <std::size_t N>
int CheckedIndex(const std::array<QRadioButton*, N>& items) {
    for (std::size_t i = 0; i < N; ++i)
        if (items[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

}  // namespace

TCTRef::TCTRef(QWidget* parent) : QDialog(parent) {
    setObjectName("CTRef");
    setWindowTitle("Image Reference Information");

    // The captions in a column of their own, the fields beside them, the buttons on the
    // right: each column as wide as its widest caption in the font.
    auto* grid = new QGridLayout;
    grid->addWidget(Caption(this, "Image File Name"), 0, 0);
    CTname = Field(this, "CTname", 200);
    CTname->setReadOnly(true);
    grid->addWidget(CTname, 0, 1, 1, 3);
    grid->addWidget(Caption(this, "Image Width Pixels"), 1, 0);
    CTwidth = Field(this, "CTwidth", 60);
    grid->addWidget(CTwidth, 1, 1);
    grid->addWidget(Caption(this, "Image Height Pixels"), 2, 0);
    CTHeight = Field(this, "CTHeight", 60);
    grid->addWidget(CTHeight, 2, 1);
    grid->addWidget(Caption(this, "LAT"), 3, 1);
    grid->addWidget(Caption(this, "LONG"), 3, 2, 1, 2);
    grid->addWidget(Caption(this, "NW Corner"), 4, 0);
    NWLat = Field(this, "NWLat", 95);
    NWLong = Field(this, "NWLong", 105);
    grid->addWidget(NWLat, 4, 1);
    grid->addWidget(NWLong, 4, 2, 1, 2);
    grid->addWidget(Caption(this, "SE Corner"), 5, 0);
    SELat = Field(this, "SELat", 95);
    SELong = Field(this, "SELong", 105);
    grid->addWidget(SELat, 5, 1);
    grid->addWidget(SELong, 5, 2, 1, 2);
    grid->addWidget(Caption(this, "Lat Offset"), 6, 0);
    LatOffs = OffsetBox(this, "LatOffs");
    grid->addWidget(LatOffs, 6, 1);
    grid->addWidget(Caption(this, "Long Offset"), 6, 2);
    LongOffs = OffsetBox(this, "LongOffs");
    grid->addWidget(LongOffs, 6, 3);

    // The buttons go two to a column (i % 2 gives the row, i / 2 the column), so Red and Black
    // stand in the first column and Blue and Green in the second. Their indices stay in the order
    // of kTrackColours.
    TrackC = new QGroupBox("Track Colour", this);
    TrackC->setObjectName("TrackC");
    auto* colours = new QGridLayout(TrackC);
    const char* colourNames[] = {"Red", "Black", "Blue", "Green"};
    for (int i = 0; i < 4; ++i) {
        TrackCItems[static_cast<std::size_t>(i)] = new QRadioButton(colourNames[i], TrackC);
        colours->addWidget(TrackCItems[static_cast<std::size_t>(i)], i % 2, i / 2);
    }
    TrackW = new QGroupBox("Thickness", this);
    TrackW->setObjectName("TrackW");
    auto* widths = new QVBoxLayout(TrackW);
    const char* widthNames[] = {"Thin", "Thick"};
    for (int i = 0; i < 2; ++i) {
        TrackWItems[static_cast<std::size_t>(i)] = new QRadioButton(widthNames[i], TrackW);
        widths->addWidget(TrackWItems[static_cast<std::size_t>(i)]);
    }

    AudioClip = NewCheck(this, "AudioClip", "This Image File has an associated audio clip \"file name.wav\" :", false);
    // Right-to-left puts the box after its long caption instead of before it.
    AudioClip->setLayoutDirection(Qt::RightToLeft);

    // Only OK is the default button, so Enter accepts the dialog.
    BitBtn1 = NewButton(this, "BitBtn1", "OK", TAutoDefault::On);
    BitBtn1->setDefault(true);
    BitBtn2 = NewButton(this, "BitBtn2", "Cancel", TAutoDefault::On);
    BitBtn3 = NewButton(this, "BitBtn3", "Help", TAutoDefault::On);
    // Help sits in a fifth grid column, beside the width row.
    grid->addWidget(BitBtn3, 1, 4);
    auto* okCancel = new QVBoxLayout;
    okCancel->addWidget(BitBtn1);
    okCancel->addWidget(BitBtn2);
    okCancel->addStretch(1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(TrackC);
    groups->addWidget(TrackW);
    groups->addStretch(1);
    groups->addLayout(okCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(groups);
    layout->addWidget(AudioClip);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Accept and reject both pass through done(), where the corner texts are normalised and
    // checked.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(NWLat, &QLineEdit::textChanged, this, [this] { NWLatChange(); });
    connect(SELat, &QLineEdit::textChanged, this, [this] { SELatChange(); });
    connect(NWLong, &QLineEdit::textChanged, this, [this] { NWLongChange(); });
    connect(SELong, &QLineEdit::textChanged, this, [this] { SELongChange(); });

    // The tab order follows this list, chained pair by pair. Only the first button of each group
    // is in the chain.
    QWidget* order[] = {CTname, CTwidth, CTHeight, NWLat, NWLong, SELat, SELong, BitBtn1, BitBtn2, BitBtn3,
                        TrackCItems[0], TrackWItems[0], LatOffs, LongOffs, AudioClip};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The clamp runs on each digit, so n never passes 2^30 and the int cast always fits. For example "
// -12ab" skips two blanks, notes the sign, reads 12 and gives -12; "abc" gives 0; "9999999999"
// stops at 1073741824.
int TCTRef::SizeValue(const QLineEdit* field) {
    const QString text = field->text();
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Digits past the largest size a picture may have would only overflow.
    constexpr std::int64_t kLimit = 1 << 30;
    std::int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(n * 10 + (text[i].unicode() - '0'), kLimit);
    return static_cast<int>(negative ? -n : n);
}

int TCTRef::TrackCIndex() const { return CheckedIndex(TrackCItems); }
int TCTRef::TrackWIndex() const { return CheckedIndex(TrackWItems); }

// Every button whose colour equals the given one is checked. With no match, whatever was checked
// before stays checked.
void TCTRef::ShowTrackColour(TColor colour) {
    for (std::size_t i = 0; i < kTrackColours.size(); ++i)
        if (kTrackColours[i] == colour) TrackCItems[i]->setChecked(true);
}

// Gives the colour of the checked button, or `otherwise` when no button is checked.
TColor TCTRef::ChosenTrackColour(TColor otherwise) const {
    const int i = TrackCIndex();
    return i < 0 ? otherwise : kTrackColours[static_cast<std::size_t>(i)];
}

// For a JPEG the corners, offsets and track pen are disabled. done() then skips the disabled
// corners.
void TCTRef::EnableBitmapFields(bool bitmap) {
    for (QWidget* w : std::initializer_list<QWidget*>{NWLat, NWLong, SELat, SELong, TrackC, TrackW, LatOffs, LongOffs})
        w->setEnabled(bitmap);
}

// Each corner field runs its typing aid as latitude or longitude on every text change.
void TCTRef::NWLatChange() { ApplyLatLongTypingAid(NWLat, TLatLongField::Latitude); }
void TCTRef::SELatChange() { ApplyLatLongTypingAid(SELat, TLatLongField::Latitude); }
void TCTRef::NWLongChange() { ApplyLatLongTypingAid(NWLong, TLatLongField::Longitude); }
void TCTRef::SELongChange() { ApplyLatLongTypingAid(SELong, TLatLongField::Longitude); }

void TCTRef::FormClose() {
    NormaliseLatLongField(NWLat, TLatLongField::Latitude);
    NormaliseLatLongField(NWLong, TLatLongField::Longitude);
    NormaliseLatLongField(SELat, TLatLongField::Latitude);
    NormaliseLatLongField(SELong, TLatLongField::Longitude);
}

void TCTRef::BitBtn3Click() {
    if (ShowHelp) ShowHelp(kHelpContext);
}

// FormClose runs for every result. On OK, each enabled corner must pass AcceptLatLongField; the
// first one that fails returns without closing, so the dialog stays open.
void TCTRef::done(int result) {
    FormClose();
    // A corner is taken only as its text's columns read; the reference file holds any
    // longitude the three degree digits give, beyond 180 degrees too.
    if (result == QDialog::Accepted) {
        const std::pair<QLineEdit*, TLatLongField> corners[] = {{NWLat, TLatLongField::Latitude},
                                                                {NWLong, TLatLongField::Longitude},
                                                                {SELat, TLatLongField::Latitude},
                                                                {SELong, TLatLongField::Longitude}};
        for (const auto& [field, kind] : corners)
            if (field->isEnabled() && !AcceptLatLongField(field, kind, false)) return;
    }
    QDialog::done(result);
}
