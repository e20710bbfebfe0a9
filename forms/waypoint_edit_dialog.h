// The waypoint editor: one chart waypoint's description, position (latitude and longitude
// texts or OS grid), shape with its preview and the radius digits. The chart waypoint
// commands load a value struct into it, show it and take the values back; it never writes the database itself.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <string>

#include "canvas.h"
#include "waypoints/waypoint_edit_values.h"

class TWPeditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWPeditDlg(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* WPdesc = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Latitude = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Longitude = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Easting = nullptr;
    QLineEdit* Northing = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* WPShape = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Radius = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* GetAPosn = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Nwps = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel; the only button, an OK one, in the read-only display
    QPushButton* BitBtn3 = nullptr;  // Help

    // The dialog's working position: after ToOSClick the texts' position (longitude west
    // positive), after ToLatLongClick or GetAPosnClick the converted or averaged one (east positive).
    double WPEditLat = 0, WPEditLong = 0;
    int WPShapeCode = 0;
    // An averaged position "lat,long,fom,alt" (longitude east positive). Nothing fills it
    // yet, so the button that takes it stays disabled.
    std::string AvgPosnText;
    TCanvas Preview;  // what Image1 shows
    std::function<void(int topic)> ShowHelp;  // the main window's help, handed over at each opening
    // Opens a chartlet by name in the raster image viewer; a chartlet waypoint's closing calls it.
    std::function<void(const std::string& name)> ShowChartlet;

    // The fields take the values in the order the commands have always filled them (the
    // position before the shape, whose change reads it, and the radius after it); a shape
    // and radius not given stay as they are. StoreInto hands every field back.
    void Load(const TWaypointEditValues& values);
    void StoreInto(TWaypointEditValues& values) const;

    // The nearest waypoint shown for reading only: greyed fields, one OK button and nothing
    // to store whichever way the dialog closes. Off again restores the editor.
    void SetReadOnlyDisplay(bool on);
    bool ReadOnlyDisplay() const { return readOnly_; }

    void WPShapeChange();
    void LatitudeChange();
    void LongitudeChange();
    void ToOSClick();
    void ToLatLongClick();
    void GetAPosnClick();
    std::string AvgField(int n) const;
    void FormClose();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateGetAPosn();
    void ShowShapeByName();
    bool readOnly_ = false;
};

// The one waypoint editor, created by the program entry with the other forms.
extern QPointer<TWPeditDlg> WPeditDlg;
