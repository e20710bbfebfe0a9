// The navigation panel's commands: the uploads of waypoints and the tidal atlas are areas of
// their own; the main window makes them and keeps the log template's waypoint text current.
#include "main_form.h"
#include "qt_text.h"
#include "state/settings.h"

void TMainForm::CreateNavigationControls() {
    Uploads = new TUploadArea(this, ApdComPort2, *this);
    Tides = new TTidesArea(this, *this);

    // The log template's W code prints the route waypoint list's text.
    if (WPName)
        connect(WPName, &QComboBox::currentTextChanged, this,
                [](const QString& text) { Settings.WPName = FromQt(text); });
}
