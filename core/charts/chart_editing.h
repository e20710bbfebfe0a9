// Drawing and correcting the chart on screen: the chart cursor (PresentLat, PresentLong) is the
// pen, and every routine here works on the chart store. The pen state is one value: pen up
// (Settings.PenUp1) or the line type LineType. A snapped point (SnapIndex) counts only while it
// names a slot of the chart, 1..ChartPointCount; no routine touches a slot outside that range.
#pragma once

#include <string>

// Chart edit mode, the store's flag that the Chart Edit item shows.
void SetChartEditMode(bool on);

enum class TChartEditChange { Left, Entered, Refused };
// The Chart Edit command: leaves the mode, or enters it when exactly one view is open and
// the track holds no fixes. Automatic chart loading runs exactly while the mode is off.
TChartEditChange ToggleChartEditMode(int viewCount);

// Adds a point at the cursor (a break while the pen is up) and snaps to it. False when the
// store is full; nothing changes then.
bool AddChartPoint();

// Whether Line Type k is the pen state now.
bool LineTypeChosen(int k);
// Makes line type k (0..6) the pen state. False when it already was: nothing changes and no
// point is to be added. While an event mark is being taken with the fixes running, the cursor
// is moved into the chart datum first.
bool ChooseLineType(int k);
// Lifts the pen; the line type is kept for the next line.
void ChoosePenUp();

// The slot nearest the cursor, breaks included at their stored -1, -1 (of equal distances the
// lower slot); it becomes the snapped point and its line type's offset the one for the next
// point. 0, and nothing changed, when the chart holds no point.
int FindNearestChartPoint();
// Moves the cursor onto the nearest chart point. False when there is none.
bool SnapToChart();
// Moves the snapped point to the cursor, or turns it into a break; with no snapped point the
// nearest one is taken. False when the chart holds no point.
bool ChangeSnappedPoint(bool Delete);
// Turns the snapped point into a break and snaps to the slot before it, so that repeated
// deletions walk back through the points added last.
bool DeleteSnappedPoint();

// An empty chart of one break, named "New Chart", without datum offsets.
void StartNewChart();

struct TSurveyGridSpec {
    int Lines = 10;          // N
    double LengthM = 100;    // L
    double SpacingM = 10;    // P
    double BearingDeg = 0;   // b, degrees true
    bool Alternate = false;  // alternate lines take the next line type
};
// The vector from a line's centre to its first end, in degrees.
struct TGridHalfLine {
    double dLat = 0;
    double dLong = 0;
};
// The store's room for a grid of that many lines: 3 N + 2 points.
bool GridFits(int lines);
// Adds the grid at the cursor: a break, then each line's two ends and a break, and a final
// break; the last slot becomes the snapped point and GridUndoCount the count before. The
// caller checks GridFits first.
TGridHalfLine MakeSurveyGrid(const TSurveyGridSpec& spec);
// The status line's "dLat / dLong".
std::string GridHalfLineText(const TGridHalfLine& v);
// Drops the points added since GridUndoCount; never adds slots back to the chart.
void UndoSurveyGrid();
