/*
 * Builds the navigation read-out labels, each named after its member and given a hint. The GPS
 * status label starts bold and silver, reading "GPS ?".
 */
#include "main_form.h"

#include <QFont>

#include "form_controls.h"
#include "qt_colours.h"

namespace {
// The label starts with no text; callers fill it in.
QLabel* NavReadout(QWidget* owner, const char* name, const std::string& hint) {
    auto* label = new QLabel(owner);
    label->setObjectName(name);
    SetHint(label, hint);
    return label;
}
}  // namespace

void TMainForm::CreateReadoutControls() {
    RngToWp = NavReadout(this, "RngToWp", "Waypoint Distance|");
    BearingToWP = NavReadout(this, "BearingToWP", "Waypoint Bearing|");
    SpeedMG = NavReadout(this, "SpeedMG", "VMG to Waypoint|");
    TimeToWP = NavReadout(this, "TimeToWP", "Time to Waypoint|");
    CourseOG = NavReadout(this, "CourseOG", "Course over ground|");
    SpeedOG = NavReadout(this, "SpeedOG", "Speed over ground|");
    GPSIndicator = NavReadout(this, "GPSIndicator", "GPS and position data status|");
    GPSIndicator->setText("GPS ?");
    QFont bold = GPSIndicator->font();
    bold.setBold(true);
    GPSIndicator->setFont(bold);
    SetFontColor(GPSIndicator, clSilver);
}

// The GPS label is emptied too and loses its "GPS ?" text; the serial close sets that text again
// afterwards.
void TMainForm::ClearNavReadouts() {
    for (QLabel* readout : {RngToWp, BearingToWP, SpeedMG, TimeToWP, CourseOG, SpeedOG, GPSIndicator})
        readout->clear();
}
