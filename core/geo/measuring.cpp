#include "geo/measuring.h"

#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "state/store.h"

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
    // Kept apart from RangeToWP, which the route commands also write, for the running total.
    Store.MarkLastRange = Store.RangeToWP;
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

void SetMeasuring(bool on) {
    Store.MarkOn = on;
    if (on) {
        Store.MarkLat = Store.PresentLat;
        Store.MarkLong = Store.PresentLong;
        Store.MarkPending = true;
    }
}

bool TotaliseEnabled() { return Store.MarkOn && !Store.DRMode && !Store.NmeaOpen; }

void TotaliseMeasure() {
    if (!Store.MarkOn) return;
    Store.MarkTotalDist += Store.MarkLastRange;
    Store.MarkLat = Store.PresentLat;
    Store.MarkLong = Store.PresentLong;
    MarkText();
    Store.MarkPending = true;
}
