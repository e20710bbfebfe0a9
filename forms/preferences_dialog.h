// The preferences dialog: ten pages of settings. The main window loads its values into it
// and takes them back on OK (main_form_preferences.cpp); the handlers here act at once and stay even after Cancel.
// Controls that other parts of the program read directly are bound to the settings holder.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

#include <functional>

#include "colour_grid.h"
#include "dialogs/preferences_values.h"
#include "radio_group.h"

class TGlobalDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGlobalDlg(QWidget* parent = nullptr);

    QStackedWidget* Notebook = nullptr;
    QTabBar* TabSet = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* PageBtn = nullptr;

    // "Colour"
    TColorGrid* GlobalColor = nullptr;
    TRadioGroup* Defaults = nullptr;
    QCheckBox* TextColourFG = nullptr;
    QCheckBox* TrackColourFG = nullptr;
    QCheckBox* TideColourFG = nullptr;
    // "Units"
    QRadioButton* Naut = nullptr;
    QRadioButton* Kilo = nullptr;
    QRadioButton* Stat = nullptr;
    QCheckBox* KnAlways = nullptr;
    QRadioButton* LatLongMode = nullptr;
    // OSGridMode, UTMint1924, Bessel, Clarke1866, Clarke1880, Everest, Australian, WGS1972,
    // WGS1984: the position modes 0 to 8.
    QRadioButton* PosnMode[9] = {};
    // "Nav"
    QCheckBox* WP_auto = nullptr;
    QSpinBox* CapDist = nullptr;
    QCheckBox* RevRoute = nullptr;
    QCheckBox* WPVoice = nullptr;
    QRadioButton* NormalMode = nullptr;
    QRadioButton* Reverse = nullptr;
    QRadioButton* RepRoute = nullptr;
    QSpinBox* Deadband = nullptr;
    QCheckBox* Voice = nullptr;
    QCheckBox* Vfreq = nullptr;
    QCheckBox* AISvoice = nullptr;
    // "Tide"
    QSpinBox* HWhour = nullptr;
    QSpinBox* HWMin = nullptr;
    QSpinBox* Vspeed = nullptr;
    QCheckBox* ManTide = nullptr;
    QPushButton* AvTide = nullptr;
    QSpinBox* Tset = nullptr;
    QSpinBox* TDrift = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    // "Chart"
    QCheckBox* ALmode = nullptr;
    QSpinBox* LatOffs = nullptr;
    QSpinBox* LongOffs = nullptr;
    QPushButton* Cht2WGS84 = nullptr;
    QLabel* Cht2WGS84Label = nullptr;
    QSpinBox* ViewAngle = nullptr;
    QSpinBox* HUPdeadB = nullptr;
    QCheckBox* HeadUp = nullptr;
    QCheckBox* NoOffsets = nullptr;
    // "Log"
    QCheckBox* KeepTextLog = nullptr;
    QSpinBox* RepRate = nullptr;
    QLineEdit* LogParse = nullptr;
    QLineEdit* BrowserPath = nullptr;
    QPushButton* TBrowse = nullptr;
    QRadioButton* KeepLog = nullptr;
    QRadioButton* LoseLog = nullptr;
    QSpinBox* PBspeed = nullptr;
    // "DR"
    TRadioGroup* Mspeed = nullptr;
    TRadioGroup* Mcourse = nullptr;
    // "Stats"
    QLabel* Cpoints = nullptr;
    QLabel* Lmask = nullptr;
    QLabel* Wpoints = nullptr;
    QLabel* TidePoints = nullptr;
    QLabel* Rpoints = nullptr;
    QLabel* Lpoints = nullptr;
    QLabel* AISNtargets = nullptr;
    QSpinBox* Spoints = nullptr;
    QSpinBox* Enumber = nullptr;
    QLabel* SpointsLabel = nullptr;
    QLabel* EnumberLabel = nullptr;
    // "Auto"
    QCheckBox* NMEAOutputOn = nullptr;
    QCheckBox* sendAPB = nullptr;
    QCheckBox* SendBOD = nullptr;
    QCheckBox* sendXTE = nullptr;
    QCheckBox* sendHSC = nullptr;
    QCheckBox* sendBWR = nullptr;
    QCheckBox* SendRMB = nullptr;
    QCheckBox* SendVTG = nullptr;
    QSpinBox* Variation = nullptr;
    QLabel* VariationLabel = nullptr;
    QWidget* CustomGroup = nullptr;
    QCheckBox* SendCustom = nullptr;
    QLineEdit* CustomNMEA = nullptr;
    // "NMEA"
    QSpinBox* COMno = nullptr;
    TRadioGroup* Rate = nullptr;
    TRadioGroup* Sent = nullptr;
    QCheckBox* AutoLaunch = nullptr;

    // The controls bound to the settings holder take its values (the opening does this first).
    void LoadSettings();
    // The controls take the values after the settings holder's, in the order the program has
    // always filled them: a control whose value changes runs its handler, as a click would.
    void Load(const TPreferencesValues& values);
    // The controls' values, the ones the opening leaves alone included.
    void StoreInto(TPreferencesValues& values) const;
    // The checked unit button.
    TDistUnit Unit() const;

    void TabSetClick(int index);
    void SpeedButton1Click();
    void OKBtnClick();
    void HelpBtnClick();
    void NautClick();
    void KiloClick();
    void StatClick();
    void GlobalColorChange();
    void DefaultsClick();
    void WP_autoClick();
    void VoiceClick();
    void WPVoiceClick();
    void RevRouteClick();
    void RepRouteClick();
    void SendCustomClick();
    void NMEAOutputOnClick();
    void ManTideClick();
    void AvTideClick();
    void TBrowseClick();
    void Cht2WGS84Click();

    // The main window's RefreshViews and help, handed over at each opening.
    std::function<void()> RefreshViews;
    std::function<void(int topic)> ShowHelp;

private:
    QWidget* AddPage(const char* name);
};

// The one preferences dialog, created by the program entry with the other forms.
extern QPointer<TGlobalDlg> GlobalDlg;
