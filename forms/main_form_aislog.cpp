// The main window's side of the AIS log playback: it makes the area and answers what the
// playback asks of the serial controls, the trip read-out, the views and the menus.
#include "main_form.h"
#include "nav/track.h"
#include "qt_text.h"

void TMainForm::CreateAISLogControls() { AISLog = new TAISLogArea(this, PlayAISlog, *this); }

// The interface cannot open during a playback, from the menu no more than from the toolbar:
// live fixes would mix with the replayed ones in one track.
void TMainForm::EnableNmeaInterfaceCommands(bool on) {
    NMEAServerOnOff->setEnabled(on);
    Nserver->setEnabled(on);
}

void TMainForm::ShowClearedForPlayback() {
    Trip->setText(ToQt(TripText()));
    RefreshViews();
    UpdateMenuItems();
}
