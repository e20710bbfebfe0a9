// Steps of the picture whose drawing comes with later work on the view: the AIS targets,
// the outlines and range rings, and the mouse on the bitmap. Until each arrives its step draws nothing, so the redraw around it
// already runs in its full order.
#include "chart_view.h"

void TMDIChild::DrawRangeRings() {}
void TMDIChild::DrawVesselOutline() {}
void TMDIChild::DrawSelectedAISOutline() {}
int TMDIChild::NearestAISTarget() { return 0; }
void TMDIChild::DrawAISTarget(int) {}
void TMDIChild::DrawAISTargetTrack(int) {}
void TMDIChild::RefreshAISTargets() {}
void TMDIChild::Image1MouseDown(int, int) {}
void TMDIChild::Image1MouseMove(int, int) {}
void TMDIChild::Image1MouseUp(int, int) {}
void TMDIChild::Image1DblClick() {}
