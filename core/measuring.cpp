#include "measuring.h"

#include <cmath>
#include <numbers>

#include "numbers.h"
#include "store.h"

namespace {

const char kDegree = '\xB0';

// The four-character unit label; each test overrides the one before, so 1.15081 reads
// statute miles and 1.852 kilometres.
std::string MarkUnitLabel(double factor) {
    std::string u;
    if (factor < 1.1) u = "Nm  ";
    if (factor > 1.2) u = "Km  ";
    if (factor > 1.0 && factor < 1.8) u = "Mls ";
    return u;
}

}  // namespace

std::string MarkText() {
    if (!Store.MarkOn) return std::string();
    const std::string unit = MarkUnitLabel(Store.DistUnitFactor);
    const double dLat = Store.MarkLat - Store.PresentLat;
    const double dLong = Store.MarkLong - Store.PresentLong;
    Store.RangeToWP = 60.0 * std::sqrt(dLat * dLat + (dLong * Store.CosLat) * (dLong * Store.CosLat)) *
                      Store.DistUnitFactor;
    const double a = std::atan((dLat / (dLong + 1e-9)) / Store.CosLat) * 180.0 / std::numbers::pi;
    // From the mark to the cursor; the cursor counts as west of the mark only when it lies west.
    std::int64_t from = Round(a) + (Store.MarkLong < Store.PresentLong ? 270 : 90);
    std::int64_t to = from + 180;
    if (to >= 360) to -= 360;
    Store.MarkRangeText = FormatReal(Store.RangeToWP, 0, 4);
    Store.MarkBearingText = FormatInt(from, 3);
    std::string text = Store.MarkRangeText + " " + unit + "Bearing " + FormatInt(to, 3) + kDegree + "T To " +
                       Store.MarkBearingText + kDegree + "T From";
    if (Store.MarkTotalDist > 0) text += ". Total Distance " + FormatReal(Store.MarkTotalDist, 0, 2) + unit;
    return text;
}
