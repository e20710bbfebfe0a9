/*
 * Edits one chart view's display options through a modal dialog. ViewPropertiesOf copies the view
 * into a TViewProperties, Load puts that into the controls, the handlers enable controls and check
 * the chosen log fields against Store.LogFormat, and after OK StoreInto reads the controls back
 * and SetViewProperties writes them into the view. TMDIChild::ViewBtnClick runs that sequence and
 * then refreshes the view's timer, data label and centre. Four check boxes also write straight
 * into Settings on every toggle, Load's toggles included, so Settings follows the last view
 * loaded.
 */
#include "view_options_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>


#include "chart_view.h"
#include "dialog_controls.h"
#include "hints.h"
#include "qt_services.h"
#include "base/file_names.h"
#include "base/numbers.h"
#include "qt_text.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

// A QPointer becomes null when the dialog is destroyed, which is what lets ViewBtnClick build a
// fresh one in that case.
QPointer<TView_ZoomDlg> View_ZoomDlg;

namespace {

// The spin boxes' ranges; Load clamps every stored value into them, so an IntZoom of 20000 shows
// as 12000 and is saved back as 12000 on OK.
constexpr TSpinRange kThreshold{0, 12000}, kPlotRange{0, 10000}, kNshow{0, 100000};
// PlotV's first item; StoreInto keeps only its leading '-', which PlotVChange and the default
// PlotFieldCode both read as no field.
const char* const kNoField = "- None";

// The data plot's selection back to its whole width.
void ResetPlotSelection() {
    Store.PlotSelEnd = 65530;
    Store.PlotSelEndX = 120;
}

// The lambda keeps a reference to member, so member must live at least as long as the box; every
// caller here passes a Settings field.
void BindSetting(QCheckBox* box, bool& member) {
    QObject::connect(box, &QCheckBox::toggled, box, [&member](bool on) { member = on; });
}

}  // namespace

// Copies field by field; any field added to TViewProperties needs a line here and in
// SetViewProperties, or it is lost on the way through the dialog.
TViewProperties ViewPropertiesOf(const TMDIChild& v) {
    TViewProperties o;
    o.Zoom = v.Picture.Zoom;
    o.IntZoom = v.Picture.IntZoom;
    o.KeepOnTop = v.KeepOnTop;
    o.TrackOn = v.Picture.TrackOn;
    o.RouteOn = v.Picture.RouteOn;
    o.WaypointsOn = v.Picture.WaypointsOn;
    o.TidesOn = v.Picture.TidesOn;
    o.ShapeThreshold = v.Picture.ShapeThreshold;
    o.TextThreshold = v.Picture.TextThreshold;
    o.TideTextThreshold = v.Picture.TideTextThreshold;
    o.PlotFieldCode = v.Picture.PlotFieldCode;
    o.SurveyLogOn = v.Picture.SurveyLogOn;
    o.EventsOnlyOn = v.Picture.EventsOnlyOn;
    o.SurveyTrackOn = v.Picture.SurveyTrackOn;
    o.GraticuleOn = v.Picture.GraticuleOn;
    o.VesselOn = v.Picture.VesselOn;
    o.TowShapeOn = v.Picture.TowShapeOn;
    o.ColourPlotOn = v.Picture.ColourPlotOn;
    o.PlotRangeValue = v.Picture.PlotRangeValue;
    o.LastNOn = v.Picture.LastNOn;
    o.LastNCount = v.Picture.LastNCount;
    o.AutoZoomOn = v.Picture.AutoZoomOn;
    o.LayerOn = v.Picture.LayerOn;
    o.HiLiteValue = v.Picture.HiLiteValue;
    return o;
}

// The exact mirror of ViewPropertiesOf; HiLiteValue and TowShapeOn come only from StoreInto, never
// from a control Load fills.
void SetViewProperties(TMDIChild& v, const TViewProperties& o) {
    v.Picture.Zoom = o.Zoom;
    v.Picture.IntZoom = o.IntZoom;
    v.KeepOnTop = o.KeepOnTop;
    v.Picture.TrackOn = o.TrackOn;
    v.Picture.RouteOn = o.RouteOn;
    v.Picture.WaypointsOn = o.WaypointsOn;
    v.Picture.TidesOn = o.TidesOn;
    v.Picture.ShapeThreshold = o.ShapeThreshold;
    v.Picture.TextThreshold = o.TextThreshold;
    v.Picture.TideTextThreshold = o.TideTextThreshold;
    v.Picture.PlotFieldCode = o.PlotFieldCode;
    v.Picture.SurveyLogOn = o.SurveyLogOn;
    v.Picture.EventsOnlyOn = o.EventsOnlyOn;
    v.Picture.SurveyTrackOn = o.SurveyTrackOn;
    v.Picture.GraticuleOn = o.GraticuleOn;
    v.Picture.VesselOn = o.VesselOn;
    v.Picture.TowShapeOn = o.TowShapeOn;
    v.Picture.ColourPlotOn = o.ColourPlotOn;
    v.Picture.PlotRangeValue = o.PlotRangeValue;
    v.Picture.LastNOn = o.LastNOn;
    v.Picture.LastNCount = o.LastNCount;
    v.Picture.AutoZoomOn = o.AutoZoomOn;
    v.Picture.LayerOn = o.LayerOn;
    v.Picture.HiLiteValue = o.HiLiteValue;
}

TView_ZoomDlg::TView_ZoomDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("View_ZoomDlg");
    setWindowTitle(ToQt("View and Zoom Properties"));
    setModal(true);
    // The child widgets inherit the dialog's font, so every control is drawn bold.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    xZoom = NewSpin(this, "xZoom", kThreshold, 15);
    xShape = NewSpin(this, "xShape", kThreshold, 15);
    xText = NewSpin(this, "xText", kThreshold, 100);
    xTidal = NewSpin(this, "xTidal", kThreshold, 20);
    AutoZoom = NewCheck(this, "AutoZoom", "Auto Zoom", false);
    OKBtn = NewButton(this, "OKBtn", "OK");
    BitBtn1 = NewButton(this, "BitBtn1", "Cancel");
    OKBtn->setDefault(true);
    ShowWPS = NewCheck(this, "ShowWPS", "Show Waypoints", true);
    ShowRT = NewCheck(this, "ShowRT", " Show Route", true);
    ShowTide = NewCheck(this, "ShowTide", "Show Tides", true);
    ShowScale = NewCheck(this, "ShowScale", "Show Graticule", false);
    ShowTrack = NewCheck(this, "ShowTrack", "Show Track", true);
    ShowV = NewCheck(this, "ShowV", "Show Vessel", false);
    ShowEPE = NewCheck(this, "ShowEPE", "Show EPE", false);
    OnTop = NewCheck(this, "OnTop", "Keep on top", false);

    GroupBox2 = new QGroupBox(ToQt("Show Line Style"), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* layers = new QHBoxLayout(GroupBox2);
    const char* const hints[7] = {"Solid foreground|", "Dashed light green|", "Dashed blue|", "Dashed light blue|",
                                  "Solid light green|", "Solid blue|", "Solid light blue|"};
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Lay" + std::to_string(i);
        Lay[static_cast<std::size_t>(i)] = NewCheck(GroupBox2, name.c_str(), std::to_string(i).c_str(), true);
        SetHint(Lay[static_cast<std::size_t>(i)], hints[i]);
        layers->addWidget(Lay[static_cast<std::size_t>(i)]);
    }
    // Layer 0 cannot be clicked; only Lay1Click, All, None and Load change it.
    Lay[0]->setEnabled(false);
    All = NewSpeedButton(GroupBox2, "All", "All");
    None = NewSpeedButton(GroupBox2, "None", "None");
    layers->addWidget(All);
    layers->addWidget(None);

    PlotTextLog = NewCheck(this, "PlotTextLog", "Plot Survey Log", false);
    EVonly = NewCheck(this, "EVonly", "Show Events Only", false);
    SVtrack = NewCheck(this, "SVtrack", " Show Survey Track", false);
    PlotV = new QComboBox(this);
    PlotV->setObjectName("PlotV");
    PlotV->setEditable(true);
    PlotV->addItems({ToQt(kNoField), "Date", "Fix Number", "Quality of fix", "Speed Over Ground",
                     "Time (Sys. or UT)", "Vel. made good to WP", "X Cross Track Error", "Y Position decimal deg."});
    // One typed character at most; choosing an item still shows its whole text.
    PlotV->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(".?"), PlotV));
    PlotV->setCurrentIndex(0);
    GroupBox1 = new QGroupBox(ToQt("Survey Log"), this);
    GroupBox1->setObjectName("GroupBox1");
    Label5 = NewLabel(GroupBox1, "Label5", "V");
    Label6 = NewLabel(GroupBox1, "Label6", " Range");
    Label7 = NewLabel(GroupBox1, "Label7", "Highlight text if absolute value greater than ");
    UseCrosses = NewCheck(GroupBox1, "UseCrosses", "Show Fix Crosses X", false);
    Ubow = NewCheck(GroupBox1, "Ubow", " Plot Tow", false);
    BlobOn = NewCheck(GroupBox1, "BlobOn", "Colour", false);
    PlotRange = NewSpin(GroupBox1, "PlotRange", kPlotRange, 10);
    Last200 = NewCheck(GroupBox1, "Last200", "Show Last N=", false);
    Nshow = NewSpin(GroupBox1, "Nshow", kNshow, 100, 100);
    HiLite = NewField(GroupBox1, "HiLite");
    HiLite->setText(ToQt("1000.00"));
    // Survey controls start disabled. PlotTextLogClick enables most of them, PlotRange and Label6
    // follow BlobOn, and Nshow follows Last200.
    for (QWidget* w : std::initializer_list<QWidget*>{EVonly, SVtrack, PlotV, Label5, Label6, Label7, UseCrosses, Ubow,
                                                      BlobOn, PlotRange, Last200, Nshow, HiLite})
        w->setEnabled(false);

    // Handlers follow every change of their control, by the user or by loading a view.
    for (QCheckBox* box : {PlotTextLog, EVonly, SVtrack})
        connect(box, &QCheckBox::toggled, this, [this] { PlotTextLogClick(); });
    // editTextChanged also fires when an item is chosen from the list; ShowNoField blocks signals
    // so its own reset does not come back here.
    connect(PlotV, &QComboBox::editTextChanged, this, [this] { PlotVChange(); });
    connect(Ubow, &QCheckBox::toggled, this, [this] { UbowClick(); });
    connect(BlobOn, &QCheckBox::toggled, this, [this] { BlobOnClick(); });
    connect(Last200, &QCheckBox::toggled, this, [this] { Last200Click(); });
    connect(AutoZoom, &QCheckBox::toggled, this, [this] { AutoZoomClick(); });
    // Also fires when Load sets a different N, which resets the plot selection.
    connect(Nshow, &QSpinBox::valueChanged, this, [this] { NshowChange(); });
    connect(All, &QToolButton::clicked, this, [this] { AllClick(); });
    connect(None, &QToolButton::clicked, this, [this] { NoneClick(); });
    // Clicks only: None unchecks every layer without bringing layer 0 back.
    for (int i = 1; i <= 6; ++i)
        connect(Lay[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this] { Lay1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    // These writes happen on any toggle, programmatic ones included, with no check for OK.
    BindSetting(ShowScale, Settings.ShowScale);
    BindSetting(ShowEPE, Settings.ShowEPE);
    BindSetting(ShowTrack, Settings.ShowTrack);
    BindSetting(ShowV, Settings.ShowV);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QSpinBox*> zooms[] = {{"Absolute Zoom Value:", xZoom}, {"WP Shape Threshold:", xShape},
                                                      {"WP Text Threshold:", xText}, {"Tidal Text Threshold:", xTidal}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(ToQt(zooms[i].first), this);
        l->setObjectName(QString("Label%1").arg(i + 1));
        grid->addWidget(l, i, 0);
        grid->addWidget(zooms[i].second, i, 1);
    }
    grid->addWidget(AutoZoom, 4, 0);
    // Check box k (from 0) goes to grid row (k+5)/2+3 and column (k+5)%2. ShowWPS lands at row 5,
    // column 1; ShowRT and ShowTide at row 6; OnTop alone at row 9, column 0.
    int row = 5;
    for (QCheckBox* box : {ShowWPS, ShowRT, ShowTide, ShowScale, ShowTrack, ShowV, ShowEPE, OnTop})
        grid->addWidget(box, row / 2 + 3, row % 2), ++row;
    auto* survey = new QGridLayout(GroupBox1);
    survey->addWidget(Label5, 0, 0);
    survey->addWidget(UseCrosses, 0, 1);
    survey->addWidget(Ubow, 0, 2);
    survey->addWidget(BlobOn, 1, 0);
    survey->addWidget(Label6, 1, 1);
    survey->addWidget(PlotRange, 1, 2);
    survey->addWidget(Last200, 2, 0);
    survey->addWidget(Nshow, 2, 1);
    survey->addWidget(Label7, 3, 0, 1, 2);
    survey->addWidget(HiLite, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(GroupBox2);
    layout->addWidget(PlotTextLog);
    layout->addWidget(EVonly);
    layout->addWidget(SVtrack);
    layout->addWidget(PlotV);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
}

void TView_ZoomDlg::Load(const TViewProperties& o) {
    // These four boxes first take Settings. ShowTrack, ShowScale and ShowV are then overwritten by
    // the view's values, and through BindSetting those values go back into Settings; ShowEPE keeps
    // the Settings value.
    ShowScale->setChecked(Settings.ShowScale);
    ShowEPE->setChecked(Settings.ShowEPE);
    ShowTrack->setChecked(Settings.ShowTrack);
    ShowV->setChecked(Settings.ShowV);

    xZoom->setValue(kThreshold.Clamp(o.IntZoom));
    OnTop->setChecked(o.KeepOnTop);
    ShowTrack->setChecked(o.TrackOn);
    ShowRT->setChecked(o.RouteOn);
    ShowWPS->setChecked(o.WaypointsOn);
    ShowTide->setChecked(o.TidesOn);
    xShape->setValue(kThreshold.Clamp(o.ShapeThreshold));
    xText->setValue(kThreshold.Clamp(o.TextThreshold));
    xTidal->setValue(kThreshold.Clamp(o.TideTextThreshold));
    {
        // Keeps PlotVChange from warning about the log format while a view's stored code is merely
        // being shown; the text is that single character, such as "-".
        const QSignalBlocker quiet(PlotV);
        PlotV->setEditText(ToQt(std::string(1, o.PlotFieldCode)));
    }
    // Set directly because PlotTextLog's toggled signal, and so PlotTextLogClick, only runs when
    // the box actually changes state.
    PlotV->setEnabled(o.SurveyLogOn);
    PlotTextLog->setChecked(o.SurveyLogOn);
    EVonly->setChecked(o.EventsOnlyOn);
    SVtrack->setChecked(o.SurveyTrackOn);
    ShowScale->setChecked(o.GraticuleOn);
    ShowV->setChecked(o.VesselOn);
    BlobOn->setChecked(o.ColourPlotOn);
    // PlotRangeValue is a double; it is rounded before being clamped to 0 through 10000.
    PlotRange->setValue(kPlotRange.Clamp(Round(o.PlotRangeValue)));
    Last200->setChecked(o.LastNOn);
    Nshow->setValue(kNshow.Clamp(o.LastNCount));
    AutoZoom->setChecked(o.AutoZoomOn);
    // A layer loaded shown brings layer 0 with it, as its click would; one loaded hidden
    // does not, so a view with every layer hidden keeps them hidden.
    for (int i = 0; i <= 6; ++i) {
        QCheckBox* box = Lay[static_cast<std::size_t>(i)];
        const bool on = o.LayerOn[static_cast<std::size_t>(i)];
        if (box->isChecked() == on) continue;
        box->setChecked(on);
        if (i > 0 && on) Lay1Click();
    }
}

// Runs on every show, so each opening is centred afresh and Enter presses OK.
void TView_ZoomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    OKBtn->setFocus();
}

void TView_ZoomDlg::StoreInto(TViewProperties& o) const {
    // A zero in the spin box keeps the view's earlier Zoom. IntZoom is then rounded from that
    // Zoom, so a kept Zoom of 2.6 gives IntZoom 3.
    if (xZoom->value() > 0) o.Zoom = xZoom->value();
    o.IntZoom = static_cast<int>(Round(o.Zoom));
    o.KeepOnTop = OnTop->isChecked();
    o.TrackOn = ShowTrack->isChecked();
    o.RouteOn = ShowRT->isChecked();
    o.WaypointsOn = ShowWPS->isChecked();
    o.TidesOn = ShowTide->isChecked();
    o.ShapeThreshold = xShape->value();
    o.TextThreshold = xText->value();
    o.TideTextThreshold = xTidal->value();
    const std::string plotted = FromQt(PlotV->currentText());
    // An empty text is saved as '-', the same as choosing "- None".
    o.PlotFieldCode = plotted.empty() ? '-' : plotted[0];
    o.SurveyLogOn = PlotTextLog->isChecked();
    o.EventsOnlyOn = EVonly->isChecked();
    o.SurveyTrackOn = SVtrack->isChecked();
    o.GraticuleOn = ShowScale->isChecked();
    o.VesselOn = ShowV->isChecked();
    // The tow shape needs both the vessel shown and Store.VesselShapeOn.
    o.TowShapeOn = ShowV->isChecked() && Store.VesselShapeOn;
    o.ColourPlotOn = BlobOn->isChecked();
    o.PlotRangeValue = PlotRange->value();
    o.LastNOn = Last200->isChecked();
    o.LastNCount = Nshow->value();
    o.AutoZoomOn = AutoZoom->isChecked();
    for (int i = 0; i <= 6; ++i) o.LayerOn[static_cast<std::size_t>(i)] = Lay[static_cast<std::size_t>(i)]->isChecked();
    // A text that is no number gives 0: the highlight then marks every value, harmlessly.
    o.HiLiteValue = HiLite->text().trimmed().toDouble();
}

// A single typed character gives an empty string; an item's full text, "- None" included, is
// returned as it stands.
std::string TView_ZoomDlg::PlotVText() const {
    const std::string text = FromQt(PlotV->currentText());
    return text.size() > 1 ? text : std::string();
}

// Also connected to EVonly and SVtrack; re-running it there just reapplies PlotTextLog's state.
void TView_ZoomDlg::PlotTextLogClick() {
    const bool on = PlotTextLog->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{PlotV, BlobOn, EVonly, SVtrack, Label5, UseCrosses, Ubow, Last200})
        w->setEnabled(on);
}

// Looks for "@" plus the uppercased first character in the uppercased log format. "Speed Over
// Ground" passes if the format contains "@S" or "@s". Text starting with '-' skips the check, and
// an empty text resets to "- None".
void TView_ZoomDlg::PlotVChange() {
    const std::string text = FromQt(PlotV->currentText());
    bool known = !text.empty();
    if (known && text[0] != '-') {
        const std::string format = UpperCase(Store.LogFormat);
        const std::string code = "@" + UpperCase(text.substr(0, 1));
        if (format.find(code) == std::string::npos) {
            ShowMessage(TMsgKind::Warning, "The selected field is not in the current log format !");
            known = false;
        }
    }
    if (!known) ShowNoField();
}

// Signals are blocked so setting the text does not re-enter PlotVChange.
void TView_ZoomDlg::ShowNoField() {
    const QSignalBlocker quiet(PlotV);
    PlotV->setCurrentIndex(0);
    PlotV->setEditText(ToQt(kNoField));
}

// Needs "@>" in the log format. On failure it warns, resets PlotV and unchecks Ubow; that uncheck
// re-enters here and returns at the first test.
void TView_ZoomDlg::UbowClick() {
    if (!Ubow->isChecked() || Store.LogFormat.find("@>") != std::string::npos) return;
    ShowMessage(TMsgKind::Warning, "The tow position is not in the current log format !");
    ShowNoField();
    Ubow->setChecked(false);
}

void TView_ZoomDlg::BlobOnClick() {
    PlotRange->setEnabled(BlobOn->isChecked());
    Label6->setEnabled(BlobOn->isChecked());
}

// N is editable only while Last N is on; turning it off resets the plot selection.
void TView_ZoomDlg::Last200Click() {
    Nshow->setEnabled(Last200->isChecked());
    if (!Last200->isChecked()) ResetPlotSelection();
}

// Runs on each toggle, both on and off.
void TView_ZoomDlg::AutoZoomClick() { RangeBearingToWP(); }

// setChecked does not emit clicked, so Lay1Click does not run here; layer 0 is set along with the
// rest.
void TView_ZoomDlg::AllClick() {
    for (QCheckBox* box : Lay) box->setChecked(true);
}

void TView_ZoomDlg::NoneClick() {
    for (QCheckBox* box : Lay) box->setChecked(false);
}

// Layer 0 also carries the chart's pen-up markers: any other layer shown needs it.
void TView_ZoomDlg::Lay1Click() { Lay[0]->setChecked(true); }

void TView_ZoomDlg::NshowChange() { ResetPlotSelection(); }

// Load runs before the dialog shows and StoreInto only after OK. Cancel leaves the view's
// properties unchanged, though the bound boxes have already written Settings during Load.
void TMDIChild::ViewBtnClick() {
    if (!View_ZoomDlg) View_ZoomDlg = new TView_ZoomDlg(window());
    TView_ZoomDlg& d = *View_ZoomDlg;
    TViewProperties options = ViewPropertiesOf(*this);
    d.Load(options);
    if (ShowModal("View_ZoomDlg", &d) != mrOk) return;

    d.StoreInto(options);
    SetViewProperties(*this, options);
    // The AIS view's target refresh runs while its own track is hidden; showing the track
    // again starts it afresh.
    if (Picture.TrackOn && RefRate->Running() && Picture.IsAISView) Store.FixCount = 0;
    // The refresh timer runs only in the AIS view while its track is hidden.
    RefRate->SetEnabled(Picture.IsAISView && !Picture.TrackOn);
    // Only the AIS view passes PlotV's full text to the data plot's title.
    if (const std::string text = d.PlotVText(); !text.empty() && Picture.IsAISView)
        host_->ShowDataLabel(text);
    CentreButton1Click();
    // The view's new Zoom, set from the dialog, becomes the shared ViewScale after the view has
    // re-centred.
    Store.ViewScale = Picture.Zoom;
}
