// Moving a chart drawn on another datum onto the GPS datum by its offsets.
#pragma once

// Every chart point in slots 1..ChartPointCount but the pen-up markers moves by LatOffset
// (subtracted) and LongOffset (added, longitudes being west positive); the line type held in
// the latitude stays.
void MoveChartPointsByOffsets();
// Every chart waypoint moves the same way.
void MoveChartWaypointsByOffsets();
