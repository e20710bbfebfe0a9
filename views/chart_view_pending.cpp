// Steps of the picture whose drawing comes with later work on the view: the chart layers
// and symbols, the AIS targets, the outlines and range rings, the mouse on the bitmap and
// the measuring text. Until each arrives its step draws nothing, so the redraw around it
// already runs in its full order.
#include "chart_view.h"

void TMDIChild::DrawChartLayers() {}
void TMDIChild::DrawTides() {}
void TMDIChild::DrawTrack() {}
void TMDIChild::DrawGraticule() {}
void TMDIChild::DrawWorldGrid() {}
void TMDIChild::DrawWaypointsAndRoute() {}
void TMDIChild::ShowChtsClick() {}
void TMDIChild::DrawSymbol(int, int, int, int, double, double) {}
void TMDIChild::DrawRangeRings() {}
int TMDIChild::NearestAISTarget() { return 0; }
void TMDIChild::DrawAISTarget(int) {}
void TMDIChild::DrawAISTargetTrack(int) {}
void TMDIChild::RefreshAISTargets() {}
void TMDIChild::Image1MouseDown(int, int) {}
void TMDIChild::Image1MouseMove(int, int) {}
void TMDIChild::Image1MouseUp(int, int) {}
void TMDIChild::Image1DblClick() {}
std::string TMDIChild::MarkStatusText() const { return {}; }
