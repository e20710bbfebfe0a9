// The mouse on a chart view's bitmap: the press and a drag move the cursor cross and the
// present position, the release draws the measuring line, the double click picks the
// nearest AIS target in the AIS view and shows the nearest chart waypoint elsewhere.
#include "ais/ais_target_text.h"
#include "ais_target_window.h"
#include "chart_view.h"
#include "base/date_time.h"
#include "base/services.h"
#include "state/store.h"

void TMDIChild::Image1MouseDown(int x, int y) {
    Picture.CursorPress(x, y);
    Dragging = true;
    Image1->update();
}

void TMDIChild::Image1MouseMove(int x, int y) {
    if (!Dragging) return;
    Picture.CursorDrag(x, y);
    Image1->update();
}

void TMDIChild::Image1MouseUp(int x, int y) {
    Picture.CursorRelease(x, y);
    Dragging = false;
    Image1->update();
}

void TMDIChild::Image1RightClick(int x, int y) {
    Image1MouseDown(x, y);
    Image1MouseUp(x, y);
    PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
}

void TMDIChild::Image1DblClick() {
    if (!Picture.IsAISView || !Picture.Options.ShowAIS) {
        host_->WaypointSnapMode1Click();
        return;
    }
    if (!Picture.SelectNearestTarget()) return;
    Image1->update();
    host_->RefreshViews();
    SetAISInfoLines(FormatAISTargetInfo(Store.SelectedAISTarget, DateTimeToDays(Clock().Now())));
}
