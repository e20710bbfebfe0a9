// The AIS targets in the picture, the vessel and target outlines and the range rings.
// Until their drawing arrives each step draws nothing, so the redraw around them already
// runs in its full order.
#include "chart_picture.h"

void TChartPicture::DrawRangeRings() {}
void TChartPicture::DrawVesselOutline() {}
void TChartPicture::DrawSelectedAISOutline() {}
int TChartPicture::NearestAISTarget() { return 0; }
void TChartPicture::DrawAISTarget(int) {}
void TChartPicture::DrawAISTargetTrack(int) {}
void TChartPicture::RefreshAISTargets() {}
