/*
 * Builds the modal dialog that edits one waypoint: its description, latitude and longitude texts,
 * OS grid easting and northing, shape with a preview symbol, and a radius field that only some
 * shapes use. Load and StoreInto move the values in and out. While the dialog is open, leaving a
 * lat/long field recomputes the grid fields and leaving a grid field recomputes lat/long. A shape
 * change redraws the preview. SetReadOnlyDisplay turns the dialog into a display with a single OK
 * button. Every way of closing normalises the lat/long texts and may show a chartlet.
 */
#include "waypoint_edit_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPalette>
#include <QPixmap>


#include "dialog_controls.h"
#include "waypoints/chart_waypoints.h"
#include "geo/grid_conversions.h"
#include "hints.h"
#include "lat_long_fields.h"
#include "geo/lat_long_text.h"
#include "base/file_names.h"
#include "base/numbers.h"
#include "base/text.h"
#include "qt_text.h"
#include "state/store.h"
#include "symbols.h"

// Guarded pointer to the one dialog; it turns null once the dialog is destroyed.
QPointer<TWPeditDlg> WPeditDlg;

namespace {

constexpr int kHelpContext = 12;
// A grid field holding this text is never converted back to lat/long.
const char* const kOffGrid = "**********";

// The desktop colours the fields take: their normal one, the greyed one of the read-only
// display, and the one of a field that does not apply.
QColor WindowColour() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor InactiveBorderColour() { return QApplication::palette().color(QPalette::Active, QPalette::Window); }
QColor ButtonFaceColour() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

// Changes the Base role on a copy of the field's palette, so only that field changes colour.
void SetFieldColour(QWidget* field, const QColor& colour) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    field->setPalette(p);
}
QColor FieldColour(const QWidget* field) { return field->palette().color(QPalette::Base); }

}  // namespace

TWPeditDlg::TWPeditDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("WPeditDlg");
    setWindowTitle(ToQt("Edit Nearest Waypoint"));
    setModal(true);
    // The size is fixed because every control below is placed at fixed coordinates.
    setFixedSize(365, 210);

    GroupBox1 = new QGroupBox(ToQt("Waypoint Properties"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 4, 349, 164);
    WPdesc = At(NewField(GroupBox1, "WPdesc", 24), {10, 20, 190, 21});
    Label2 = At(NewLabel(GroupBox1, "Label2", "Lat"), {10, 50, 24, 17});
    Latitude = At(NewField(GroupBox1, "Latitude", 12), {36, 48, 100, 21});
    Label3 = At(NewLabel(GroupBox1, "Label3", "Long"), {150, 50, 30, 17});
    Longitude = At(NewField(GroupBox1, "Longitude", 13), {182, 48, 108, 21});
    Label6 = At(NewLabel(GroupBox1, "Label6", "OS GB Easting           Northing"), {10, 74, 250, 16});
    Easting = At(NewField(GroupBox1, "Easting", 0), {10, 90, 110, 21});
    Northing = At(NewField(GroupBox1, "Northing", 0), {130, 90, 110, 21});
    Label4 = At(NewLabel(GroupBox1, "Label4", "Shape"), {10, 118, 40, 17});
    WPShape = new QComboBox(GroupBox1);
    WPShape->setObjectName("WPShape");
    // Editable, but typed text is never added to the list; ShowShapeByName swaps a typed code for
    // its list name.
    WPShape->setEditable(true);
    WPShape->setInsertPolicy(QComboBox::NoInsert);
    WPShape->setGeometry(56, 116, 222, 21);
    for (const char* shape : kWaypointShapeNames) WPShape->addItem(ToQt(shape));
    WPShape->setEditText(ToQt(kInitialShapeText));
    Label5 = At(NewLabel(GroupBox1, "Label5", "Radius"), {10, 140, 44, 17});
    Radius = At(NewField(GroupBox1, "Radius", 2), {56, 138, 28, 21});
    // Starts greyed; WPShapeChange recolours it or blanks it each time the dialog is shown.
    Radius->setText(ToQt("01"));
    SetFieldColour(Radius, InactiveBorderColour());
    Panel1 = new QFrame(GroupBox1);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(294, 112, 41, 41);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(2, 2, 37, 37);

    // On the group's frame, where the description field ends.
    GetAPosn = At(NewSpeedButton(GroupBox1, "GetAPosn", "Get Avg. Position"), {228, 18, 112, 23});
    // Stays disabled until UpdateGetAPosn finds an averaged position and a suitable feed.
    GetAPosn->setEnabled(false);
    Label7 = At(NewLabel(this, "Label7", "No.Wps="), {10, 180, 56, 17});
    Nwps = At(NewLabel(this, "Nwps", ""), {68, 178, 40, 21});
    Nwps->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BitBtn1 = At(NewButton(this, "BitBtn1", "OK", TAutoDefault::On), {116, 176, 75, 25});
    SetHint(BitBtn1, "Save Changes");
    BitBtn1->setDefault(true);
    BitBtn2 = At(NewButton(this, "BitBtn2", "Cancel", TAutoDefault::On), {198, 176, 75, 25});
    BitBtn3 = At(NewButton(this, "BitBtn3", "Help", TAutoDefault::On), {280, 176, 75, 25});

    connect(Latitude, &QLineEdit::textChanged, this, [this] { LatitudeChange(); });
    connect(Longitude, &QLineEdit::textChanged, this, [this] { LongitudeChange(); });
    connect(WPShape, &QComboBox::editTextChanged, this, [this] { WPShapeChange(); });
    // The event filter watches these four fields so that leaving one converts between lat/long and
    // grid.
    for (QLineEdit* field : {Latitude, Longitude, Easting, Northing}) field->installEventFilter(this);
    connect(GetAPosn, &QToolButton::clicked, this, [this] { GetAPosnClick(); });
    // A position the waypoint file cannot hold is refused here, where it was typed.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The latitude is checked first; if it is refused, the longitude is not checked and the
        // dialog stays open.
        if (AcceptLatLongField(Latitude, TLatLongField::Latitude, true) &&
            AcceptLatLongField(Longitude, TLatLongField::Longitude, true))
            accept();
    });
    // In the read-only display this button reads OK and accepts.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { readOnly_ ? accept() : reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Every way of closing (either button, Escape, the window's close box) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // The description field gets the first keystrokes.
    WPdesc->setFocus();
}

// At each showing, a two-character shape code is replaced by its list name first, so WPShapeChange
// works out the radius, preview and grid fields from the text shown.
void TWPeditDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowShapeByName();
    WPShapeChange();
}

// A waypoint line holds its shape as a code; the list names it.
void TWPeditDlg::ShowShapeByName() {
    // Only a text of exactly two characters counts as a code. The first list item beginning with
    // it wins, and a text that matches no item is left as it is.
    const QString code = WPShape->currentText();
    if (code.size() != 2) return;
    for (int i = 0; i < WPShape->count(); ++i)
        if (WPShape->itemText(i).startsWith(code)) {
            WPShape->setEditText(WPShape->itemText(i));
            return;
        }
}

// Always passes the event on to the base filter, so the field still handles its own focus change.
bool TWPeditDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a field for another control; a window or pop-up taking the focus is no leaving.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == Latitude || watched == Longitude) ToOSClick();
        if (watched == Easting || watched == Northing) ToLatLongClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TWPeditDlg::Load(const TWaypointEditValues& v) {
    // A missing shape or radius leaves the field holding whatever it already held.
    Nwps->setNum(v.WaypointCount);
    Latitude->setText(ToQt(v.Position.Lat));
    Longitude->setText(ToQt(v.Position.Long));
    WPdesc->setText(ToQt(v.Description));
    if (v.Shape) WPShape->setEditText(ToQt(*v.Shape));
    if (v.Radius) Radius->setText(ToQt(*v.Radius));
}

void TWPeditDlg::StoreInto(TWaypointEditValues& v) const {
    // The waypoint count is read back from the label's text.
    v.WaypointCount = Nwps->text().toInt();
    v.Position = {FromQt(Latitude->text()), FromQt(Longitude->text())};
    v.Description = FromQt(WPdesc->text());
    v.Shape = FromQt(WPShape->currentText());
    // The radius text is stored even when the shape does not use it; RadiusApplies tells the
    // caller whether it counts.
    v.Radius = FromQt(Radius->text());
    v.RadiusApplies = Radius->isEnabled();
}

// The fields are greyed and the group disabled, so nothing can be edited. OK is hidden and Cancel
// is relabelled OK. GetAPosn is refreshed because it also depends on readOnly_.
void TWPeditDlg::SetReadOnlyDisplay(bool on) {
    readOnly_ = on;
    const QColor colour = on ? InactiveBorderColour() : WindowColour();
    for (QWidget* field : std::initializer_list<QWidget*>{WPdesc, Latitude, Longitude, Easting, Northing, WPShape, Radius})
        SetFieldColour(field, colour);
    BitBtn2->setText(ToQt(on ? "OK" : "Cancel"));
    BitBtn1->setVisible(!on);
    GroupBox1->setEnabled(!on);
    UpdateGetAPosn();
}

void TWPeditDlg::UpdateGetAPosn() {
    // Compares only the first eight characters, upper-cased; substr also copes with a shorter
    // service name.
    const std::string service = UpperCase(Store.CfgDdeService.substr(0, 8));
    // Enabled only when an averaged position text exists, the NMEA interface is open, the service
    // matches one of the two names, and the dialog is editable.
    GetAPosn->setEnabled(!AvgPosnText.empty() && Store.NmeaOpen && (service == "FEEDHUB2" || service == "FEEDHUB3") &&
                         !readOnly_);
}

void TWPeditDlg::WPShapeChange() {
    // Refreshes the grid fields from the position, which also fills them at each showing through
    // showEvent.
    ToOSClick();
    UpdateGetAPosn();
    const std::string shape = FromQt(WPShape->currentText());
    const TRadiusField radius = RadiusFieldFor(shape);
    Radius->setEnabled(radius.Enabled);
    if (radius.Enabled) {
        // The blanks a shape without a radius left would fill the two places and refuse
        // every digit typed.
        Radius->setText(Radius->text().trimmed());
        // Copies the shape box's colour, so the radius field also turns grey in the read-only
        // display.
        SetFieldColour(Radius, FieldColour(WPShape));
    } else {
        Radius->setText(ToQt("  "));
        SetFieldColour(Radius, ButtonFaceColour());
    }
    Label5->setText(ToQt(radius.Label));
    // The preview is 37 by 37 pixels in the chart's colours, and the symbol is drawn at 18,18, the
    // middle pixel.
    Preview.NewImage(37, 37, Store.ChartBackColor, Store.ChartForeColor);
    // Kept so that FormClose can decide whether to show a chartlet.
    WPShapeCode = WaypointShapeCode(shape);
    DrawWPSymbol(Preview, 18, 18, WPShapeCode);
    Image1->setPixmap(QPixmap::fromImage(Preview.Image()));
}


void TWPeditDlg::LatitudeChange() { ApplyLatLongTypingAid(Latitude, TLatLongField::Latitude); }

void TWPeditDlg::LongitudeChange() { ApplyLatLongTypingAid(Longitude, TLatLongField::Longitude); }

// Normalises both texts, parses them into WPEditLat and WPEditLong, and fills the grid fields. The
// conversion takes the longitude with the opposite sign to WPEditLong, and the grid reference it
// returns is not used.
void TWPeditDlg::ToOSClick() {
    NormaliseLatLongField(Latitude, TLatLongField::Latitude);
    NormaliseLatLongField(Longitude, TLatLongField::Longitude);
    const TLatLong pos = ParseLatLong(FromQt(Latitude->text()), FromQt(Longitude->text()));
    WPEditLat = pos.Lat;
    WPEditLong = pos.Long;
    std::string easting, northing, gridRef;
    LatLongToOSGrid(WPEditLat, -WPEditLong, false, easting, northing, gridRef);
    Easting->setText(ToQt(easting));
    Northing->setText(ToQt(northing));
}

// Reads the leading number of each grid field and, on success, writes new lat/long texts. The
// longitude is negated back, matching the sign flip in ToOSClick.
void TWPeditDlg::ToLatLongClick() {
    const std::string easting = FromQt(Easting->text()), northing = FromQt(Northing->text());
    if (easting == kOffGrid || northing == kOffGrid) return;
    double lat = 0, lon = 0;
    bool failed = false;
    GridToLatLong(LeadingNumber(easting), LeadingNumber(northing), lat, lon, failed);
    // A grid position the inverse does not settle on leaves the texts as they were.
    if (failed) return;
    WPEditLat = lat;
    WPEditLong = lon;
    const TLatLongText texts = FormatLatLong(WPEditLat, -WPEditLong);
    Latitude->setText(ToQt(texts.Lat));
    Longitude->setText(ToQt(texts.Long));
}

// n counts the fields of the averaged text with "AVG," placed in front of it.
std::string TWPeditDlg::AvgField(int n) const {
    return std::string(CommaField("AVG," + AvgPosnText, n));
}

void TWPeditDlg::GetAPosnClick() {
    // After this, fields 1 and 2 give the position, field 4 the altitude, and field 3 the value
    // shown after "Fom=". The description is overwritten.
    WPEditLat = LeadingNumber(AvgField(1));
    WPEditLong = LeadingNumber(AvgField(2));
    WPdesc->setText(ToQt("Alt=" + AvgField(4) + "m Fom=" + AvgField(3)));
    // Into the chart's datum, as every fix is.
    const TLatLongText texts = FormatLatLong(WPEditLat + Store.LatOffset, -WPEditLong - Store.LongOffset);
    Latitude->setText(ToQt(texts.Lat));
    Longitude->setText(ToQt(texts.Long));
    // Re-parses the offset texts, so WPEditLat and WPEditLong end up holding the offset position
    // rather than the raw average.
    ToOSClick();
}

// Runs however the dialog closes, so the lat/long texts are normalised even on Cancel.
void TWPeditDlg::FormClose() {
    NormaliseLatLongField(Latitude, TLatLongField::Latitude);
    NormaliseLatLongField(Longitude, TLatLongField::Longitude);
    // The chartlet is shown only for these two shape codes, and only when a chartlet function was
    // handed over.
    if ((WPShapeCode == 32 || WPShapeCode == 33) && ShowChartlet) ShowChartlet(FromQt(WPdesc->text()));
}

void TWPeditDlg::BitBtn3Click() {
    if (ShowHelp) ShowHelp(kHelpContext);
}
