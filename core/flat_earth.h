// Distances and bearings on the flat earth of the chart: one degree of latitude is 60
// nautical miles and the east-west scale is the cosine of the chart's reference latitude.
#pragma once

// The true bearing (0..360, north 0, east 90) from one position to another, longitudes
// west positive; the 1e-9 keeps a point due north or south from dividing by zero.
double FlatEarthBearing(double fromLat, double fromLong, double toLat, double toLong, double cosLat);
