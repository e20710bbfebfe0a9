/*
 * Builds the modal Preferences dialog: ten pages in a stacked widget, switched by a tab bar below
 * it or by the Page> button. Several check boxes, spin edits and the route-completion radios are
 * bound to the global Settings holder, so each change writes its member at once. LoadSettings
 * pushes Settings back into those controls. Load fills every control from a TPreferencesValues
 * record, and StoreInto reads them back. Some click handlers write Store directly (unit factor,
 * chart colours, auto tide, arrival flag), so those effects land before OK or Cancel.
 */
#include "preferences_dialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "charts/chart_datum.h"
#include "dialog_controls.h"
#include "hints.h"
#include "qt_text.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"
#include "nav/tides.h"

// Guarded pointer: it reads null once the dialog object is destroyed.
QPointer<TGlobalDlg> GlobalDlg;

namespace {

// Order must match the order of the AddPage calls, because a tab's index is its notebook page
// index.
const char* const kPageNames[] = {"Colour", "Units", "Nav", "Tide", "Chart", "Log", "DR", "Stats", "Auto", "NMEA"};
// Must equal the count of kPageNames. Page> wraps with it, and the first opening shows page
// kPageCount - 1, which is 9, "NMEA".
constexpr int kPageCount = 10;

// Turns a list of literals into the item list the radio groups take.
QStringList Items(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* i : items) list << ToQt(i);
    return list;
}

// A spin edit with its caption before and its unit after.
QWidget* Row(QWidget* parent, QLabel* caption, QWidget* field, const char* unit = "") {
    // The row is one widget, so a layout can place caption, field and unit as a single line.
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // A null caption gives a row without one, as for KnAlways.
    if (caption) h->addWidget(caption);
    h->addWidget(field);
    // An empty unit adds no label; the trailing stretch keeps the row packed to the left.
    if (*unit) h->addWidget(new QLabel(ToQt(unit), row));
    h->addStretch();
    return row;
}

// Captions in one column and their fields in the next, so that the fields line up.
QGridLayout* Columns(std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
    // Rows are numbered in list order, from 0.
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row++, 1, Qt::AlignLeft);
    }
    // The empty third column takes all spare width, so the caption and field columns keep their
    // natural widths.
    grid->setColumnStretch(2, 1);
    return grid;
}

// A check box bound to a member of the settings holder: every change of the box writes it.
void Bind(QCheckBox* box, bool& member) {
    // Captures the member by reference, so it must outlive the box. The box is the connection's
    // context, so the connection ends with the box. toggled fires only on a real change, so
    // setting an unchanged state writes nothing.
    QObject::connect(box, &QCheckBox::toggled, box, [&member](bool on) { member = on; });
}
// A radio button of the route completion: the one checked is the choice.
void Bind(QRadioButton* button, TRouteCompletion choice) {
    // Unchecking also emits toggled with false, which is ignored; only the newly checked button
    // writes its choice.
    QObject::connect(button, &QRadioButton::toggled, button, [choice](bool on) {
        if (on) Settings.RouteCompletion = choice;
    });
}
void Bind(QSpinBox* spin, std::int32_t& member) {
    // valueChanged also fires when code calls setValue, so loads write the member as well.
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [&member](int v) { member = v; });
}

// A bound spin edit shows its member, and a member outside the range takes the clamped value.
void LoadBound(QSpinBox* spin, std::int32_t& member) {
    // If the member holds 99 and the spin's range ends at 59, the spin shows 59. If the spin
    // already showed 59, no signal fires and the member stays 99, so the next line copies the
    // clamped value back.
    spin->setValue(member);
    member = spin->value();
}

void OnToggle(QAbstractButton* button, TGlobalDlg* dlg, void (TGlobalDlg::*handler)()) {
    // The toggled state is dropped; each handler reads its box itself. The dialog is the context,
    // so the connection ends with it.
    QObject::connect(button, &QAbstractButton::toggled, dlg, [dlg, handler] { (dlg->*handler)(); });
}

}  // namespace

QWidget* TGlobalDlg::AddPage(const char* name) {
    // Each page's notebook index is the order of its AddPage call.
    auto* page = new QWidget(Notebook);
    page->setObjectName(QString("Page") + name);
    Notebook->addWidget(page);
    return page;
}

TGlobalDlg::TGlobalDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("GlobalDlg");
    setWindowTitle(ToQt("Preferences"));
    setModal(true);
    Notebook = Named(new QStackedWidget(this), "Notebook");
    TabSet = Named(new QTabBar(this), "TabSet");
    // Tabs drawn for the bottom edge; the tab bar sits below the notebook in the layout at the
    // end.
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->setExpanding(false);

    // "Colour"
    {
        QWidget* p = AddPage("Colour");
        auto* v = new QVBoxLayout(p);
        GlobalColor = new TColorGrid("GlobalColor", p);
        // The grid stays disabled until "Custom" is chosen in Defaults; DefaultsClick switches it.
        GlobalColor->setEnabled(false);
        Defaults = new TRadioGroup("Defaults", ToQt("Coastline / Background Colour"),
                                   Items({"TW Windows", "TW Classic", "White on Black", "Black on White", "Custom"}), p);
        Defaults->SetItemIndex(0);
        Defaults->OnClick = [this] { DefaultsClick(); };
        GlobalColor->OnChange = [this] { GlobalColorChange(); };
        TextColourFG = NewCheck(p, "TextColourFG", "Text = FG", false);
        TrackColourFG = NewCheck(p, "TrackColourFG", "Track=FG", false);
        TideColourFG = NewCheck(p, "TideColourFG", "Tides=FG", false);
        v->addWidget(GlobalColor);
        v->addWidget(Defaults);
        for (QWidget* w : {TextColourFG, TrackColourFG, TideColourFG}) v->addWidget(w);
        v->addStretch();
    }
    // "Units"
    {
        QWidget* p = AddPage("Units");
        auto* v = new QVBoxLayout(p);
        auto* units = Named(new QGroupBox(ToQt("Units"), p), "UnitsGroup");
        auto* uv = new QVBoxLayout(units);
        Naut = NewRadio(units, "Naut", "Nautical Miles");
        Kilo = NewRadio(units, "Kilo", "Kilometres");
        Stat = NewRadio(units, "Stat", "Statute Miles");
        Naut->setChecked(true);
        for (QWidget* w : {Naut, Kilo, Stat}) uv->addWidget(w);
        KnAlways = NewCheck(p, "KnAlways", "Speed always", true);
        auto* mode = Named(new QGroupBox(ToQt("Position Display Mode"), p), "PosnModeFrame");
        auto* mv = new QVBoxLayout(mode);
        LatLongMode = NewRadio(mode, "LatLongMode", "Lat/Long");
        LatLongMode->setChecked(true);
        mv->addWidget(LatLongMode);
        // Array index 0 to 8 becomes PosnMode[0] to PosnMode[8]; StoreInto and Load rely on
        // exactly these nine slots.
        const std::pair<const char*, const char*> modes[9] = {
            {"OSGridMode", "British Grid"}, {"UTMint1924", "UTM Intl. 1924"}, {"Bessel", "Bessel"},
            {"Clarke1866", "Clarke 1866"},  {"Clarke1880", "Clarke 1880"},    {"Everest", "Everest"},
            {"Australian", "Australian 1967"}, {"WGS1972", "UTM WGS 1972"},  {"WGS1984", "UTM WGS 1984"},
        };
        for (int i = 0; i < 9; ++i) {
            PosnMode[i] = NewRadio(mode, modes[i].first, modes[i].second);
            mv->addWidget(PosnMode[i]);
        }
        v->addWidget(units);
        v->addWidget(Row(p, nullptr, KnAlways, "in Knots"));
        v->addWidget(mode);
        v->addStretch();
        // Only the radio that becomes checked acts, so a change of unit runs one handler, not two.
        connect(Naut, &QRadioButton::toggled, this, [this](bool on) { if (on) NautClick(); });
        connect(Kilo, &QRadioButton::toggled, this, [this](bool on) { if (on) KiloClick(); });
        connect(Stat, &QRadioButton::toggled, this, [this](bool on) { if (on) StatClick(); });
    }
    // "Nav"
    {
        QWidget* p = AddPage("Nav");
        auto* v = new QVBoxLayout(p);
        WP_auto = NewCheck(p, "WP_auto", "Auto Waypoint", true);
        // Default 20 on the x 0.01 Nm scale is 0.20 Nm. WP_autoClick enables the spin only while
        // Auto Waypoint is checked.
        CapDist = NewSpin(p, "CapDist", PrefsRange::CapDist, 20);
        RevRoute = NewCheck(p, "RevRoute", "Reversed route", false);
        WPVoice = NewCheck(p, "WPVoice", "WP Voice", false);
        SetHint(WPVoice, "Spoken WP approach warning|");
        auto* completion = Named(new QGroupBox(ToQt("On Completion of route ..."), p), "CompletionGroup");
        auto* cv = new QVBoxLayout(completion);
        NormalMode = NewRadio(completion, "NormalMode", "Normal - Prompt for next waypoint");
        Reverse = NewRadio(completion, "Reverse", "Reverse current route");
        RepRoute = NewRadio(completion, "RepRoute", "Repeat current route");
        NormalMode->setChecked(true);
        for (QWidget* w : {NormalMode, Reverse, RepRoute}) cv->addWidget(w);
        // Default 5 on the same scale is 0.05 Nm.
        Deadband = NewSpin(p, "Deadband", PrefsRange::Deadband, 5);
        Voice = NewCheck(p, "Voice", "XTE Voice -", false);
        SetHint(Voice, "Spoken steering instructions|");
        Vfreq = NewCheck(p, "Vfreq", "Only on change", false);
        SetHint(Vfreq, "Speak when change of status|");
        // Starts disabled; VoiceClick enables it whenever Voice becomes checked.
        Vfreq->setEnabled(false);
        AISvoice = NewCheck(p, "AISvoice", "AIS New Target Announcement Voice", false);
        v->addWidget(WP_auto);
        v->addWidget(Row(p, NewLabel(p, "CapDistLabel", "Change at Rng :"), CapDist, "x 0.01 Nm"));
        v->addWidget(RevRoute);
        v->addWidget(WPVoice);
        v->addWidget(completion);
        v->addWidget(Row(p, NewLabel(p, "DeadbandLabel", "XTE Deadband :"), Deadband, "x 0.01 Nm"));
        auto* voice = new QWidget(p);
        auto* vh = new QHBoxLayout(voice);
        vh->setContentsMargins(0, 0, 0, 0);
        vh->addWidget(Voice);
        vh->addWidget(Vfreq);
        vh->addStretch();
        v->addWidget(voice);
        v->addWidget(AISvoice);
        v->addStretch();
        OnToggle(WP_auto, this, &TGlobalDlg::WP_autoClick);
        OnToggle(Voice, this, &TGlobalDlg::VoiceClick);
        OnToggle(WPVoice, this, &TGlobalDlg::WPVoiceClick);
        OnToggle(RevRoute, this, &TGlobalDlg::RevRouteClick);
        // RepRoute's toggled fires on both check and uncheck; RevRouteClick clears Reversed route
        // whenever Repeat is the choice.
        OnToggle(RepRoute, this, &TGlobalDlg::RepRouteClick);
    }
    // "Tide"
    {
        QWidget* p = AddPage("Tide");
        auto* v = new QVBoxLayout(p);
        auto* port = Named(new QGroupBox(ToQt("Tidal Data - Standard Port"), p), "StandardPortGroup");
        auto* pv = new QVBoxLayout(port);
        HWhour = NewSpin(port, "HWhour", PrefsRange::HWhour, 12);
        HWMin = NewSpin(port, "HWMin", PrefsRange::HWMin, 0);
        Vspeed = NewSpin(port, "Vspeed", PrefsRange::Vspeed, 6);
        SetHint(Vspeed, "To the nearest knot|");
        pv->addWidget(Row(port, NewLabel(port, "HWhourLabel", "Hour"), HWhour));
        pv->addWidget(Row(port, NewLabel(port, "HWMinLabel", "Minute"), HWMin));
        pv->addWidget(Row(port, NewLabel(port, "VspeedLabel", "Vessel's Water speed "), Vspeed, "Knots"));
        auto* local = Named(new QGroupBox(ToQt("Enter Local Tide"), p), "LocalTideGroup");
        auto* lv = new QVBoxLayout(local);
        ManTide = NewCheck(local, "ManTide", "Use", false);
        AvTide = NewButton(local, "AvTide", "Average");
        SetHint(AvTide, "Calculate average tide for this leg|");
        Tset = NewSpin(local, "Tset", PrefsRange::Tset, 0);
        // Each step of the set is 45 degrees.
        Tset->setSingleStep(45);
        TDrift = NewSpin(local, "TDrift", PrefsRange::TDrift, 0);
        Label30 = NewLabel(local, "Label30", "Set \xB0T");
        Label31 = NewLabel(local, "Label31", "Drift x0.1kn");
        // These follow ManTide: ManTideClick enables them only while it is checked.
        for (QWidget* w : std::initializer_list<QWidget*>{AvTide, Tset, TDrift, Label30, Label31}) w->setEnabled(false);
        auto* use = new QWidget(local);
        auto* uh = new QHBoxLayout(use);
        uh->setContentsMargins(0, 0, 0, 0);
        uh->addWidget(ManTide);
        uh->addWidget(AvTide);
        uh->addStretch();
        lv->addWidget(use);
        lv->addWidget(Row(local, Label30, Tset));
        lv->addWidget(Row(local, Label31, TDrift));
        v->addWidget(port);
        v->addWidget(local);
        v->addStretch();
        OnToggle(ManTide, this, &TGlobalDlg::ManTideClick);
        connect(AvTide, &QPushButton::clicked, this, [this] { AvTideClick(); });
    }
    // "Chart"
    {
        QWidget* p = AddPage("Chart");
        auto* v = new QVBoxLayout(p);
        ALmode = NewCheck(p, "ALmode", "Autoload charts when required", false);
        auto* offsets = Named(new QGroupBox(ToQt("Chart Offsets for GPS WG84 positions:"), p), "OffsetsGroup");
        auto* ov = new QVBoxLayout(offsets);
        // Both offsets count in 0.001 minutes, negative for south and west, as the captions say.
        LatOffs = NewSpin(offsets, "LatOffs", PrefsRange::ChartOffset, 0);
        LongOffs = NewSpin(offsets, "LongOffs", PrefsRange::ChartOffset, 0);
        Cht2WGS84 = NewButton(offsets, "Cht2WGS84", "->WGS84");
        SetHint(Cht2WGS84, "Remove offsets from chart and set values to 0|");
        Cht2WGS84Label = NewLabel(offsets, "Cht2WGS84Label", "Convert chart to WGS84");
        // Load enables the button and its label from TPreferencesValues::Cht2WGS84; StoreInto
        // reads the enabled state back.
        Cht2WGS84->setEnabled(false);
        Cht2WGS84Label->setEnabled(false);
        ov->addLayout(Columns({{NewLabel(offsets, "LatOffsLabel", "LAT x 0.001 Mins (S -ve)"), LatOffs},
                               {NewLabel(offsets, "LongOffsLabel", "LONG x 0.001 Mins (W -ve)"), LongOffs},
                               {Cht2WGS84Label, Cht2WGS84}}));
        ViewAngle = NewSpin(p, "ViewAngle", PrefsRange::ViewAngle, 0);
        HUPdeadB = NewSpin(p, "HUPdeadB", PrefsRange::HUPdeadB, 0);
        HeadUp = NewCheck(p, "HeadUp", "Heading Up While Navigating", false);
        NoOffsets = NewCheck(p, "NoOffsets", "Display Survey Log Without Offsets", false);
        v->addWidget(ALmode);
        v->addWidget(offsets);
        v->addLayout(Columns({{NewLabel(p, "ViewAngleLabel", "Viewing Angle 0\xB0 = North up"), ViewAngle},
                              {NewLabel(p, "HUPdeadBLabel", "Heading Up Dead Band \xB0"), HUPdeadB}}));
        v->addWidget(HeadUp);
        v->addWidget(NoOffsets);
        v->addStretch();
        connect(Cht2WGS84, &QPushButton::clicked, this, [this] { Cht2WGS84Click(); });
    }
    // "Log"
    {
        QWidget* p = AddPage("Log");
        auto* v = new QVBoxLayout(p);
        KeepTextLog = NewCheck(p, "KeepTextLog", "Keep Text Log every", false);
        RepRate = NewSpin(p, "RepRate", PrefsRange::RepRate, 1);
        LogParse = NewField(p, "LogParse", static_cast<int>(kTextEditLength));
        // Default text-log format. OKBtnClick puts "@p:5," in front of a format without "@p".
        LogParse->setText(ToQt("@f,@t,@p:3,@q,@c,@s"));
        BrowserPath = NewField(p, "BrowserPath", static_cast<int>(kTextEditLength));
        TBrowse = NewButton(p, "TBrowse", "...");
        auto* automatic = Named(new QGroupBox(ToQt("Automatic Log"), p), "AutomaticLogGroup");
        auto* av = new QVBoxLayout(automatic);
        KeepLog = NewRadio(automatic, "KeepLog", "Intelligent Log Disposal");
        LoseLog = NewRadio(automatic, "LoseLog", "Discard old fixes if log is full ");
        KeepLog->setChecked(true);
        av->addWidget(KeepLog);
        av->addWidget(LoseLog);
        PBspeed = NewSpin(p, "PBspeed", PrefsRange::PBspeed, 1);
        auto* every = new QHBoxLayout;
        every->addWidget(KeepTextLog);
        every->addWidget(RepRate);
        every->addWidget(NewLabel(p, "RepRateUnit", "Fixes"));
        every->addStretch();
        v->addLayout(every);
        v->addWidget(LogParse);
        v->addWidget(NewLabel(p, "BrowserLabel", "Choose Text Log Viewer"));
        // The browse button beside the field it fills.
        auto* viewer = new QHBoxLayout;
        // Stretch factor 1 lets the path field take the width, with the browse button kept at its
        // natural size.
        viewer->addWidget(BrowserPath, 1);
        viewer->addWidget(TBrowse);
        v->addLayout(viewer);
        v->addWidget(automatic);
        v->addWidget(Row(p, NewLabel(p, "PBspeedLabel", "Log Playback Speed"), PBspeed));
        v->addStretch();
        connect(TBrowse, &QPushButton::clicked, this, [this] { TBrowseClick(); });
    }
    // "DR"
    {
        QWidget* p = AddPage("DR");
        auto* v = new QVBoxLayout(p);
        Mspeed = new TRadioGroup("Mspeed", ToQt("Speed"), Items({"Use Hull Speed  (seeTidal tab)", "Use Last Logged SOG"}), p);
        Mcourse = new TRadioGroup("Mcourse", ToQt("Course"),
                                  Items({"Use Bearing to Current Waypoint", "Use Last Logged COG"}), p);
        // Both DR choices start on their first item until Load sets them.
        Mspeed->SetItemIndex(0);
        Mcourse->SetItemIndex(0);
        v->addWidget(Mspeed);
        v->addWidget(Mcourse);
        v->addStretch();
    }
    // "Stats"
    {
        QWidget* p = AddPage("Stats");
        auto* form = new QFormLayout(p);
        // Labels, not edits: Load writes their texts and StoreInto copies the texts back
        // unchanged.
        const std::pair<QLabel**, std::pair<const char*, const char*>> stats[] = {
            {&Cpoints, {"Cpoints", "Chart Points"}},  {&Lmask, {"Lmask", "Layer Mask"}},
            {&Wpoints, {"Wpoints", "Waypoints"}},     {&TidePoints, {"TidePoints", "Tide diamonds"}},
            {&Rpoints, {"Rpoints", "Route WPs"}},     {&Lpoints, {"Lpoints", "Quick Log"}},
            {&AISNtargets, {"AISNtargets", "AIS database"}},
        };
        for (const auto& [label, names] : stats) {
            *label = NewLabel(p, names.first, "");
            form->addRow(ToQt(names.second), *label);
        }
        auto* session = Named(new QGroupBox(ToQt("Session Text Log Information"), p), "SessionGroup");
        auto* sf = new QFormLayout(session);
        // Load enables these fields and their captions only when TextLogNumbersFree is set;
        // StoreInto reports that flag from Spoints' enabled state.
        Spoints = NewSpin(session, "Spoints", PrefsRange::TextLogNumber, 0);
        Enumber = NewSpin(session, "Enumber", PrefsRange::TextLogNumber, 0);
        SpointsLabel = NewLabel(session, "SpointsLabel", "Text Log Fix #");
        EnumberLabel = NewLabel(session, "EnumberLabel", "Event Number");
        sf->addRow(SpointsLabel, Spoints);
        sf->addRow(EnumberLabel, Enumber);
        form->addRow(session);
    }
    // "Auto"
    {
        QWidget* p = AddPage("Auto");
        auto* v = new QVBoxLayout(p);
        auto* pilot = Named(new QGroupBox(ToQt("Auto Pilot NMEA Output"), p), "AutoPilotGroup");
        auto* pv = new QVBoxLayout(pilot);
        NMEAOutputOn = NewCheck(pilot, "NMEAOutputOn", "Send NMEA sentences on Fix:", false);
        pv->addWidget(NMEAOutputOn);
        const std::pair<QCheckBox**, std::pair<const char*, const char*>> sentences[] = {
            {&sendAPB, {"sendAPB", "$ECAPB"}}, {&SendBOD, {"SendBOD", "$ECBOD"}}, {&sendXTE, {"sendXTE", "$ECXTE"}},
            {&sendHSC, {"sendHSC", "$ECHSC"}}, {&sendBWR, {"sendBWR", "$ECBWR"}}, {&SendRMB, {"SendRMB", "$ECRMB"}},
            {&SendVTG, {"SendVTG", "$ECVTG"}},
        };
        for (int i = 0; i < 7; ++i) {
            *sentences[i].first = NewCheck(pilot, sentences[i].second.first, sentences[i].second.second, i < 4);
            pv->addWidget(*sentences[i].first);
        }
        Variation = NewSpin(pilot, "Variation", PrefsRange::Variation, -4);
        SetHint(Variation, "Magnetic variation to nearest degree - west negative|");
        VariationLabel = NewLabel(pilot, "VariationLabel", "Magnetic Variation W-ve:");
        pv->addWidget(Row(pilot, VariationLabel, Variation));
        auto* custom = Named(new QGroupBox(ToQt("Custom NMEA Output"), p), "CustomGroup");
        // Kept so NMEAOutputOnClick can enable or disable the whole custom group at once.
        CustomGroup = custom;
        auto* cv = new QVBoxLayout(custom);
        SendCustom = NewCheck(custom, "SendCustom", "", false);
        CustomNMEA = NewField(custom, "CustomNMEA", static_cast<int>(kCustomSentenceLength));
        // SendCustomClick enables the sentence field only while SendCustom is checked.
        CustomNMEA->setEnabled(false);
        cv->addWidget(SendCustom);
        cv->addWidget(CustomNMEA);
        v->addWidget(pilot);
        v->addWidget(custom);
        v->addStretch();
        OnToggle(NMEAOutputOn, this, &TGlobalDlg::NMEAOutputOnClick);
        OnToggle(SendCustom, this, &TGlobalDlg::SendCustomClick);
        // Run once by hand: the box starts unchecked and no toggled signal fires, so this disables
        // the sentence boxes, variation and custom group to match.
        NMEAOutputOnClick();
    }
    // "NMEA"
    {
        QWidget* p = AddPage("NMEA");
        auto* v = new QVBoxLayout(p);
        COMno = NewSpin(p, "COMno", PrefsRange::COMno, 1);
        // No baud item is chosen here; Load sets it from TPreferencesValues::Rate.
        Rate = new TRadioGroup("Rate", ToQt("Baud Rate"), Items({"4800 NMEA", "38400 HS-NMEA"}), p);
        Sent = new TRadioGroup("Sent", ToQt("NMEA Sentence"), Items({"GGA", "RMC"}), p);
        Sent->SetItemIndex(0);
        AutoLaunch = NewCheck(p, "AutoLaunch", "Auto Open NMEA I/F on Start", false);
        v->addWidget(Row(p, NewLabel(p, "COMnoLabel", "COM Port Number :"), COMno));
        v->addWidget(Rate);
        v->addWidget(Sent);
        v->addWidget(AutoLaunch);
        v->addStretch();
    }

    // The tab set takes the notebook's page names.
    for (const char* name : kPageNames) TabSet->addTab(ToQt(name));
    // A tab click, or Page> moving the tab, switches the notebook through TabSetClick.
    connect(TabSet, &QTabBar::currentChanged, this, [this](int i) { TabSetClick(i); });
    // The first opening shows the last page; later ones the page last shown.
    TabSet->setCurrentIndex(kPageCount - 1);
    // Set explicitly as well; the tab's change already reaches TabSetClick, and this keeps the two
    // in step.
    Notebook->setCurrentIndex(kPageCount - 1);

    OKBtn = NewButton(this, "OKBtn", "OK");
    CancelBtn = NewButton(this, "CancelBtn", "Cancel");
    HelpBtn = NewButton(this, "HelpBtn", "Help");
    PageBtn = NewButton(this, "PageBtn", "&Page>");
    // Enter pages forward instead of accepting the dialog.
    PageBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel closes without StoreInto-style reading. Bound Settings members and the Store values
    // written by the click handlers keep what they took while the dialog was open.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(PageBtn, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    // The settings holder's members follow their controls.
    Bind(TextColourFG, Settings.TextColourFG);
    Bind(TrackColourFG, Settings.TrackColourFG);
    Bind(TideColourFG, Settings.TideColourFG);
    Bind(RevRoute, Settings.RevRoute);
    Bind(WPVoice, Settings.WPVoice);
    Bind(NormalMode, TRouteCompletion::Normal);
    Bind(Reverse, TRouteCompletion::Reverse);
    Bind(RepRoute, TRouteCompletion::Repeat);
    Bind(Voice, Settings.Voice);
    Bind(Vfreq, Settings.Vfreq);
    Bind(AISvoice, Settings.AISvoice);
    Bind(HWhour, Settings.HWhour);
    Bind(HWMin, Settings.HWMin);
    Bind(ManTide, Settings.ManTide);
    Bind(Tset, Settings.Tset);
    Bind(TDrift, Settings.TDrift);
    Bind(HUPdeadB, Settings.HUPdeadB);
    Bind(HeadUp, Settings.HeadUp);
    Bind(RepRate, Settings.RepRate);
    // Item 1 means RMC and any other item means GGA; LoadSettings maps it back the same way.
    Sent->OnClick = [this] { Settings.Sent = Sent->ItemIndex() == 1 ? TSentenceChoice::RMC : TSentenceChoice::GGA; };
    // Runs after the binds. Each control it changes writes its member back, and LoadBound pulls
    // out-of-range spin members into range.
    LoadSettings();

    auto* buttons = new QVBoxLayout;
    // OK, Cancel, Help and Page> form a column on the right, with the notebook and its tabs on the
    // left.
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn, PageBtn}) buttons->addWidget(b);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(Notebook, 1);
    left->addWidget(TabSet);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

// Pushes the bound Settings members into their controls. Route completion checks one of its three
// radios, whose Bind writes the same choice back.
void TGlobalDlg::LoadSettings() {
    TextColourFG->setChecked(Settings.TextColourFG);
    TrackColourFG->setChecked(Settings.TrackColourFG);
    TideColourFG->setChecked(Settings.TideColourFG);
    RevRoute->setChecked(Settings.RevRoute);
    WPVoice->setChecked(Settings.WPVoice);
    Voice->setChecked(Settings.Voice);
    Vfreq->setChecked(Settings.Vfreq);
    AISvoice->setChecked(Settings.AISvoice);
    switch (Settings.RouteCompletion) {
        case TRouteCompletion::Normal: NormalMode->setChecked(true); break;
        case TRouteCompletion::Reverse: Reverse->setChecked(true); break;
        case TRouteCompletion::Repeat: RepRoute->setChecked(true); break;
    }
    LoadBound(HWhour, Settings.HWhour);
    LoadBound(HWMin, Settings.HWMin);
    ManTide->setChecked(Settings.ManTide);
    LoadBound(Tset, Settings.Tset);
    LoadBound(TDrift, Settings.TDrift);
    LoadBound(HUPdeadB, Settings.HUPdeadB);
    HeadUp->setChecked(Settings.HeadUp);
    LoadBound(RepRate, Settings.RepRate);
    Sent->SetItemIndex(Settings.Sent == TSentenceChoice::RMC ? 1 : 0);
}

void TGlobalDlg::Load(const TPreferencesValues& v) {
    // Settings first. The colour boxes below are set again from the record, and through their
    // binds they also overwrite Settings' colour flags.
    LoadSettings();
    for (QWidget* w : std::initializer_list<QWidget*>{Spoints, Enumber, SpointsLabel, EnumberLabel})
        w->setEnabled(v.TextLogNumbersFree);
    GlobalColor->SetForegroundIndex(v.GlobalColorFG);
    GlobalColor->SetBackgroundIndex(v.GlobalColorBG);
    Defaults->SetItemIndex(v.Defaults);
    TextColourFG->setChecked(v.TextColourFG);
    TrackColourFG->setChecked(v.TrackColourFG);
    TideColourFG->setChecked(v.TideColourFG);
    LatOffs->setValue(v.LatOffs);
    LongOffs->setValue(v.LongOffs);
    Cht2WGS84->setEnabled(v.Cht2WGS84);
    Cht2WGS84Label->setEnabled(v.Cht2WGS84);
    ALmode->setChecked(v.ALmode);
    LogParse->setText(ToQt(v.LogParse));
    BrowserPath->setText(ToQt(v.BrowserPath));
    Vspeed->setValue(v.Vspeed);
    PBspeed->setValue(v.PBspeed);
    KeepTextLog->setChecked(v.KeepTextLog);
    (v.KeepLog ? KeepLog : LoseLog)->setChecked(true);
    switch (v.Unit) {
        case TDistUnit::Nautical: Naut->setChecked(true); break;
        case TDistUnit::Kilometres: Kilo->setChecked(true); break;
        case TDistUnit::Statute: Stat->setChecked(true); break;
    }
    // An index outside 0 to 8 checks no mode radio. LatLongMode is then checked only when the
    // record asks, else the previous check stays.
    if (v.PosnMode >= 0 && v.PosnMode <= 8) PosnMode[v.PosnMode]->setChecked(true);
    if (v.LatLongMode) LatLongMode->setChecked(true);
    KnAlways->setChecked(v.KnAlways);
    AutoLaunch->setChecked(v.AutoLaunch);
    COMno->setValue(v.COMno);
    Rate->SetItemIndex(v.Rate);
    CapDist->setValue(v.CapDist);
    Deadband->setValue(v.Deadband);
    Cpoints->setText(ToQt(v.Cpoints));
    Lmask->setText(ToQt(v.Lmask));
    TidePoints->setText(ToQt(v.TidePoints));
    Wpoints->setText(ToQt(v.Wpoints));
    Rpoints->setText(ToQt(v.Rpoints));
    Lpoints->setText(ToQt(v.Lpoints));
    Spoints->setValue(v.Spoints);
    Enumber->setValue(v.Enumber);
    AISNtargets->setText(ToQt(v.AISNtargets));
    Mspeed->SetItemIndex(v.Mspeed);
    Mcourse->SetItemIndex(v.Mcourse);
    CustomNMEA->setText(ToQt(v.CustomNMEA));
    SendVTG->setChecked(v.SendVTG);
    sendAPB->setChecked(v.sendAPB);
    sendXTE->setChecked(v.sendXTE);
    sendHSC->setChecked(v.sendHSC);
    sendBWR->setChecked(v.sendBWR);
    SendBOD->setChecked(v.SendBOD);
    SendRMB->setChecked(v.SendRMB);
    SendCustom->setChecked(v.SendCustom);
    Variation->setValue(v.Variation);
    NMEAOutputOn->setChecked(v.NMEAOutputOn);
    // Called directly because setChecked with an unchanged state emits no toggled, and the
    // enabling must still match the box.
    NMEAOutputOnClick();
}

// Copies every control the record covers back into it. Cht2WGS84 and TextLogNumbersFree are taken
// from the enabled states Load gave them.
void TGlobalDlg::StoreInto(TPreferencesValues& v) const {
    v.TextLogNumbersFree = Spoints->isEnabled();
    v.GlobalColorFG = GlobalColor->ForegroundIndex();
    v.GlobalColorBG = GlobalColor->BackgroundIndex();
    v.Defaults = Defaults->ItemIndex();
    v.TextColourFG = TextColourFG->isChecked();
    v.TrackColourFG = TrackColourFG->isChecked();
    v.TideColourFG = TideColourFG->isChecked();
    v.LatOffs = LatOffs->value();
    v.LongOffs = LongOffs->value();
    v.Cht2WGS84 = Cht2WGS84->isEnabled();
    v.ALmode = ALmode->isChecked();
    v.LogParse = FromQt(LogParse->text());
    v.BrowserPath = FromQt(BrowserPath->text());
    v.Vspeed = Vspeed->value();
    v.PBspeed = PBspeed->value();
    v.KeepTextLog = KeepTextLog->isChecked();
    v.KeepLog = KeepLog->isChecked();
    v.Unit = Unit();
    // -1 when none of the nine is checked, which is the case when Lat/Long is the display mode.
    v.PosnMode = -1;
    for (int mode = 0; mode <= 8; ++mode)
        if (PosnMode[mode]->isChecked()) v.PosnMode = mode;
    v.LatLongMode = LatLongMode->isChecked();
    v.KnAlways = KnAlways->isChecked();
    v.AutoLaunch = AutoLaunch->isChecked();
    v.COMno = COMno->value();
    v.Rate = Rate->ItemIndex();
    v.CapDist = CapDist->value();
    v.Deadband = Deadband->value();
    v.Cpoints = FromQt(Cpoints->text());
    v.Lmask = FromQt(Lmask->text());
    v.TidePoints = FromQt(TidePoints->text());
    v.Wpoints = FromQt(Wpoints->text());
    v.Rpoints = FromQt(Rpoints->text());
    v.Lpoints = FromQt(Lpoints->text());
    v.Spoints = Spoints->value();
    v.Enumber = Enumber->value();
    v.AISNtargets = FromQt(AISNtargets->text());
    v.Mspeed = Mspeed->ItemIndex();
    v.Mcourse = Mcourse->ItemIndex();
    v.CustomNMEA = FromQt(CustomNMEA->text());
    v.SendVTG = SendVTG->isChecked();
    v.sendAPB = sendAPB->isChecked();
    v.sendXTE = sendXTE->isChecked();
    v.sendHSC = sendHSC->isChecked();
    v.sendBWR = sendBWR->isChecked();
    v.SendBOD = SendBOD->isChecked();
    v.SendRMB = SendRMB->isChecked();
    v.SendCustom = SendCustom->isChecked();
    v.Variation = Variation->value();
    v.NMEAOutputOn = NMEAOutputOn->isChecked();
    v.RevRoute = RevRoute->isChecked();
    v.WP_auto = WP_auto->isChecked();
    v.HWhour = HWhour->value();
    v.HWMin = HWMin->value();
    v.Tset = Tset->value();
    v.TDrift = TDrift->value();
    v.HeadUp = HeadUp->isChecked();
    v.ViewAngle = ViewAngle->value();
}

// Nautical is the fallback when neither Kilometres nor Statute is checked.
TDistUnit TGlobalDlg::Unit() const {
    if (Kilo->isChecked()) return TDistUnit::Kilometres;
    if (Stat->isChecked()) return TDistUnit::Statute;
    return TDistUnit::Nautical;
}

void TGlobalDlg::TabSetClick(int index) {
    // A platform that runs out of window resources here has no counterpart: pages always open.
    Notebook->setCurrentIndex(index);
}

// Moves the tab, not the notebook; from page 9 it wraps as (9 + 1) % 10 = 0. The tab change
// reaches TabSetClick.
void TGlobalDlg::SpeedButton1Click() { TabSet->setCurrentIndex((Notebook->currentIndex() + 1) % kPageCount); }

void TGlobalDlg::OKBtnClick() {
    // The view refresh runs only when a callback has been supplied.
    if (RefreshViews) RefreshViews();
    std::string format = FromQt(LogParse->text());
    // A format like "@t,@q" with no EventSentence becomes "@p:5,@t,@q". With EventSentence set,
    // the format is left as it is.
    if (format.find("@p") == std::string::npos && !Store.EventSentence) {
        LogParse->setText(ToQt("@p:5," + format));
        ShowMessage(TMsgKind::Warning, "You omitted position from the log format - it will be added!");
    }
    accept();
}

void TGlobalDlg::HelpBtnClick() {
    // Help opens only when a help callback has been supplied.
    if (ShowHelp) ShowHelp(32);
}

// The factor changes in Store as soon as the radio is checked, before OK.
void TGlobalDlg::NautClick() { Store.DistUnitFactor = DistUnitFactorOf(TDistUnit::Nautical); }
void TGlobalDlg::KiloClick() { Store.DistUnitFactor = DistUnitFactorOf(TDistUnit::Kilometres); }
void TGlobalDlg::StatClick() { Store.DistUnitFactor = DistUnitFactorOf(TDistUnit::Statute); }

// Chart colours follow the grid at once, taken from its current indices.
void TGlobalDlg::GlobalColorChange() {
    Store.ChartBackColor = GridColour(GlobalColor->BackgroundIndex());
    Store.ChartForeColor = GridColour(GlobalColor->ForegroundIndex());
}

// -1 means no item chosen. Each click on Custom flips the grid's enabled state; enabling also
// clears the three FG boxes. Any other item sets the grid from its scheme, sets the FG boxes as
// the scheme says and locks the grid again.
void TGlobalDlg::DefaultsClick() {
    const int item = Defaults->ItemIndex();
    if (item < 0) return;
    if (item == kCustomScheme) {
        const bool enable = !GlobalColor->isEnabled();
        GlobalColor->setEnabled(enable);
        if (enable)
            for (QCheckBox* box : {TextColourFG, TrackColourFG, TideColourFG}) box->setChecked(false);
        return;
    }
    const TColourScheme scheme = ColourSchemeOf(item);
    GlobalColor->SetBackgroundIndex(scheme.Background);
    GlobalColor->SetForegroundIndex(scheme.Foreground);
    for (QCheckBox* box : {TextColourFG, TrackColourFG, TideColourFG}) box->setChecked(scheme.FGBoxes);
    GlobalColor->setEnabled(false);
}

void TGlobalDlg::WP_autoClick() { CapDist->setEnabled(WP_auto->isChecked()); }

// The "Only on change" option is available only while XTE Voice is checked.
void TGlobalDlg::VoiceClick() { Vfreq->setEnabled(Voice->isChecked()); }

// The spoken approach warning waits for the next arrival.
void TGlobalDlg::WPVoiceClick() { Store.WPArrived = false; }

// A route cannot be both repeated and reversed.
void TGlobalDlg::RevRouteClick() {
    // Checking Reversed while Repeat is chosen unchecks it at once, and choosing Repeat clears it.
    if (RepRoute->isChecked()) RevRoute->setChecked(false);
}
void TGlobalDlg::RepRouteClick() { RevRouteClick(); }

void TGlobalDlg::SendCustomClick() { CustomNMEA->setEnabled(SendCustom->isChecked()); }

void TGlobalDlg::NMEAOutputOnClick() {
    const bool on = NMEAOutputOn->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{sendAPB, SendBOD, sendBWR, sendXTE, sendHSC, SendRMB, SendVTG,
                                                      Variation, VariationLabel, CustomGroup})
        w->setEnabled(on);
}

void TGlobalDlg::ManTideClick() {
    const bool on = ManTide->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Tset, TDrift, Label30, Label31, AvTide}) w->setEnabled(on);
    // Manual tide switches automatic tide off, and the reverse.
    Store.AutoTide = !on;
}

void TGlobalDlg::AvTideClick() {
    // Shows whatever tide set and drift Settings holds after the average, clamped to the spins'
    // ranges by LoadBound.
    AverageTideForLeg();
    LoadBound(Tset, Settings.Tset);
    LoadBound(TDrift, Settings.TDrift);
}

void TGlobalDlg::TBrowseClick() {
    // Programs here have no ".exe": the dialog starts on "All files" and adds no extension.
    TFileDialogRequest request;
    request.DialogName = "OpenDialog1";
    request.Filter = "Program files|*.exe|All files|*.*";
    // Filter indices count from 1, so 2 is "All files". The path changes only when a file was
    // chosen.
    request.FilterIndex = 2;
    if (auto chosen = Dialogs().ChooseFile(request)) BrowserPath->setText(ToQt(*chosen));
}

void TGlobalDlg::Cht2WGS84Click() {
    if (!Confirm("This will edit the chart! - Are you sure?")) {
        ShowMessage(TMsgKind::Information, "No changes were made.");
        return;
    }
    // The spin offsets go to Store for the move, then are zeroed in Store and in the spins, so a
    // second run moves nothing.
    Store.LatOffset = ChartOffsetOf(LatOffs->value());
    Store.LongOffset = ChartOffsetOf(LongOffs->value());
    MoveChartPointsByOffsets();
    if (Confirm("Do you want to process the chart waypoints too?")) MoveChartWaypointsByOffsets();
    Store.LatOffset = Store.LongOffset = 0;
    LatOffs->setValue(0);
    LongOffs->setValue(0);
    ShowMessage(TMsgKind::Information, "Done - Click OK to redraw chart. Save the chart to update files on disk");
}
