/*
 * Gives the flat-earth true bearing between two positions, scaling east-west differences by the
 * reference latitude's cosine.
 */
#include "flat_earth.h"

#include <cmath>
#include <numbers>

double FlatEarthBearing(double fromLat, double fromLong, double toLat, double toLong, double cosLat) {
    double dLat = fromLat - toLat;
    double dLong = fromLong - toLong;
    double a = std::atan((dLat / (dLong + 1e-9)) / cosLat) * 180.0 / std::numbers::pi;
    return fromLong < toLong ? a + 270.0 : a + 90.0;
}
