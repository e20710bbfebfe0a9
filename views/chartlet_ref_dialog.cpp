#include "chartlet_ref_dialog.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cstdint>

#include "chartlet_ref.h"
#include "lat_long_fields.h"

QPointer<TCTRef> CTRef;

namespace {

QLineEdit* Field(QWidget* parent, const char* name, int x, int y, int w) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, 21);
    return edit;
}

void Caption(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
}

QSpinBox* OffsetBox(QWidget* parent, const char* name, int x, int y) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-kRefOffsetLimit, kRefOffsetLimit);
    box->setGeometry(x, y, 73, 22);
    return box;
}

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
    setFixedSize(336, 268);

    Caption(this, "Image File Name", 8, 8);
    CTname = Field(this, "CTname", 120, 6, 200);
    CTname->setReadOnly(true);
    Caption(this, "Image Width Pixels", 8, 34);
    CTwidth = Field(this, "CTwidth", 120, 32, 60);
    Caption(this, "Image Height Pixels", 8, 60);
    CTHeight = Field(this, "CTHeight", 120, 58, 60);
    Caption(this, "LAT", 120, 84);
    Caption(this, "LONG", 220, 84);
    Caption(this, "NW Corner", 8, 102);
    NWLat = Field(this, "NWLat", 120, 100, 95);
    NWLong = Field(this, "NWLong", 220, 100, 105);
    Caption(this, "SE Corner", 8, 128);
    SELat = Field(this, "SELat", 120, 126, 95);
    SELong = Field(this, "SELong", 220, 126, 105);

    Caption(this, "Lat Offset", 8, 156);
    LatOffs = OffsetBox(this, "LatOffs", 70, 154);
    Caption(this, "Long Offset", 150, 156);
    LongOffs = OffsetBox(this, "LongOffs", 220, 154);

    TrackC = new QGroupBox("Track Colour", this);
    TrackC->setObjectName("TrackC");
    TrackC->setGeometry(8, 182, 150, 56);
    auto* colours = new QGridLayout(TrackC);
    const char* colourNames[] = {"Red", "Black", "Blue", "Green"};
    for (int i = 0; i < 4; ++i) {
        TrackCItems[static_cast<std::size_t>(i)] = new QRadioButton(colourNames[i], TrackC);
        colours->addWidget(TrackCItems[static_cast<std::size_t>(i)], i % 2, i / 2);
    }
    TrackW = new QGroupBox("Thickness", this);
    TrackW->setObjectName("TrackW");
    TrackW->setGeometry(164, 182, 80, 56);
    auto* widths = new QGridLayout(TrackW);
    const char* widthNames[] = {"Thin", "Thick"};
    for (int i = 0; i < 2; ++i) {
        TrackWItems[static_cast<std::size_t>(i)] = new QRadioButton(widthNames[i], TrackW);
        widths->addWidget(TrackWItems[static_cast<std::size_t>(i)], i, 0);
    }

    AudioClip = new QCheckBox("This Image File has an associated audio clip \"file name.wav\" :", this);
    AudioClip->setObjectName("AudioClip");
    AudioClip->setLayoutDirection(Qt::RightToLeft);
    AudioClip->setGeometry(8, 242, 320, 20);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(250, 182, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(250, 210, 75, 25);
    BitBtn3 = new QPushButton("Help", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setGeometry(250, 32, 75, 25);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(NWLat, &QLineEdit::textChanged, this, [this] { NWLatChange(); });
    connect(SELat, &QLineEdit::textChanged, this, [this] { SELatChange(); });
    connect(NWLong, &QLineEdit::textChanged, this, [this] { NWLongChange(); });
    connect(SELong, &QLineEdit::textChanged, this, [this] { SELongChange(); });

    QWidget* order[] = {CTname, CTwidth, CTHeight, NWLat, NWLong, SELat, SELong, BitBtn1, BitBtn2, BitBtn3,
                        TrackCItems[0], TrackWItems[0], LatOffs, LongOffs, AudioClip};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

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

void TCTRef::ShowTrackColour(TColor colour) {
    for (std::size_t i = 0; i < kTrackColours.size(); ++i)
        if (kTrackColours[i] == colour) TrackCItems[i]->setChecked(true);
}

TColor TCTRef::ChosenTrackColour(TColor otherwise) const {
    const int i = TrackCIndex();
    return i < 0 ? otherwise : kTrackColours[static_cast<std::size_t>(i)];
}

void TCTRef::EnableBitmapFields(bool bitmap) {
    for (QWidget* w : std::initializer_list<QWidget*>{NWLat, NWLong, SELat, SELong, TrackC, TrackW, LatOffs, LongOffs})
        w->setEnabled(bitmap);
}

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

void TCTRef::done(int result) {
    FormClose();
    QDialog::done(result);
}
