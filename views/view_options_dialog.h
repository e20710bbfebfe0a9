// The view options dialog, shared by the chart views: one view's zoom, symbol thresholds,
// layers and survey log settings. A view loads its options into it, shows it and takes them
// back on OK (TMDIChild::ViewBtnClick). ShowScale, ShowEPE, ShowTrack and ShowV are bound to
// the settings holder: the redraw and the log playback read them there, for whichever view
// the dialog last showed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <array>
#include <string>

class TMDIChild;

// What the dialog reads and writes of one view: its picture's settings and whether the
// window stays on top.
struct TViewProperties {
    double Zoom = 1;
    int IntZoom = 1;
    bool KeepOnTop = false;
    bool TrackOn = true;
    bool RouteOn = true;
    bool WaypointsOn = true;
    bool TidesOn = true;
    int ShapeThreshold = 15;
    int TextThreshold = 100;
    int TideTextThreshold = 20;
    char PlotFieldCode = '-';
    bool SurveyLogOn = false;
    bool EventsOnlyOn = false;
    bool SurveyTrackOn = false;
    bool GraticuleOn = false;
    bool VesselOn = true;
    bool TowShapeOn = false;
    bool ColourPlotOn = false;
    double PlotRangeValue = 10;
    bool LastNOn = false;
    int LastNCount = 100;
    bool AutoZoomOn = false;
    std::array<bool, 7> LayerOn{true, true, true, true, true, true, true};
    double HiLiteValue = 0;
};
TViewProperties ViewPropertiesOf(const TMDIChild& view);
void SetViewProperties(TMDIChild& view, const TViewProperties& options);

class TView_ZoomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TView_ZoomDlg(QWidget* parent = nullptr);

    QSpinBox* xZoom = nullptr;
    QSpinBox* xShape = nullptr;
    QSpinBox* xText = nullptr;
    QSpinBox* xTidal = nullptr;
    QCheckBox* AutoZoom = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;  // Cancel
    QCheckBox* ShowWPS = nullptr;
    QCheckBox* ShowRT = nullptr;
    QCheckBox* ShowTide = nullptr;
    QCheckBox* ShowScale = nullptr;
    QCheckBox* ShowTrack = nullptr;
    QCheckBox* ShowV = nullptr;
    QCheckBox* ShowEPE = nullptr;
    QCheckBox* OnTop = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    std::array<QCheckBox*, 7> Lay{};  // Lay0 to Lay6
    QToolButton* All = nullptr;
    QToolButton* None = nullptr;
    QCheckBox* PlotTextLog = nullptr;
    QCheckBox* EVonly = nullptr;
    QCheckBox* SVtrack = nullptr;
    QComboBox* PlotV = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* UseCrosses = nullptr;
    QCheckBox* Ubow = nullptr;
    QCheckBox* BlobOn = nullptr;
    QSpinBox* PlotRange = nullptr;
    QCheckBox* Last200 = nullptr;
    QSpinBox* Nshow = nullptr;
    QLineEdit* HiLite = nullptr;

    // The controls take one view's options; a check box or spin edit that changes runs its
    // handler, the text of PlotV runs none. The settings holder's boxes take its values first.
    void Load(const TViewProperties& options);
    // The controls' values into the options, in the order of the table they follow.
    void StoreInto(TViewProperties& options) const;
    // PlotV's text when it names more than its field's code (the data plot shows it).
    std::string PlotVText() const;

    void PlotTextLogClick();
    void PlotVChange();
    void UbowClick();
    void BlobOnClick();
    void Last200Click();
    void AutoZoomClick();
    void AllClick();
    void NoneClick();
    void Lay1Click();
    void NshowChange();

protected:
    // Centred on the screen, the OK button focused.
    void showEvent(QShowEvent* event) override;

private:
    // PlotV back on its first item, "- None".
    void ShowNoField();
};

// The one view options dialog, created by the program entry with the other forms.
extern QPointer<TView_ZoomDlg> View_ZoomDlg;
