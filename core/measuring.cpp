#include "measuring.h"

#include "numbers.h"
#include "range_bearing.h"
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
    // From the mark to the cursor; the cursor counts as west of the mark only when it lies west.
    const TRangeBearing rb =
        FlatRangeBearing({Store.MarkLat, Store.MarkLong}, {Store.PresentLat, Store.PresentLong}, Store.CosLat);
    Store.RangeToWP = rb.RangeNm * Store.DistUnitFactor;
    const std::int64_t from = Round(rb.BearingTrue);
    std::int64_t to = from + 180;
    if (to >= 360) to -= 360;
    Store.MarkRangeText = FormatReal(Store.RangeToWP, 0, 4);
    Store.MarkBearingText = FormatInt(from, 3);
    std::string text = Store.MarkRangeText + " " + unit + "Bearing " + FormatInt(to, 3) + kDegree + "T To " +
                       Store.MarkBearingText + kDegree + "T From";
    if (Store.MarkTotalDist > 0) text += ". Total Distance " + FormatReal(Store.MarkTotalDist, 0, 2) + unit;
    return text;
}
