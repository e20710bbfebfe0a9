/*
 * Edits the chart store from the chart cursor: the edit mode, points or breaks added at the
 * cursor, snapping to the nearest point and moving or deleting it, a new chart, and a survey grid
 * with its undo. A point's stored latitude carries its line type as LineTypeOffset, which is 200
 * times the type. SnapIndex links the calls: adding, the nearest search and the grid set it, and
 * the change and delete calls act on it.
 */
#include "charts/chart_editing.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// Nautical miles in one metre, a nautical mile being 1852 metres.
constexpr double kNmPerMetre = 0.000539956804;

// Checks neither the store nor the index, so callers need ChartStore allocated and i inside it.
TChartPoint& Slot(int i) { return (*Store.ChartStore)[i]; }

// A stored point; a value the six-byte real cannot hold (no real position is one) leaves a
// break rather than stopping the program.
TChartPoint StoredPoint(double storedLat, double lon) {
    return MakeChartPoint(storedLat, lon, 0).value_or(EmptyChartPoint);
}

// Line type 2 at latitude 50, for example, is stored as 450.
TChartPoint CursorPoint() { return StoredPoint(Store.PresentLat + Store.LineTypeOffset, Store.PresentLong); }

// The new point's slot is the new count. There is no room check here: AddChartPoint checks, and
// MakeSurveyGrid relies on GridFits.
void Append(const TChartPoint& p) { Slot(++Store.ChartPointCount) = p; }

bool SnapIndexValid() { return Store.SnapIndex >= 1 && Store.SnapIndex <= Store.ChartPointCount; }


}  // namespace

void SetChartEditMode(bool on) {
    Store.ChartEditMode = on;
}

TChartEditChange ToggleChartEditMode(int viewCount) {
    TChartEditChange change = TChartEditChange::Refused;
    if (Store.ChartEditMode) {
        SetChartEditMode(false);
        change = TChartEditChange::Left;
    } else if (viewCount == 1 && Store.FixCount == 0) {
        SetChartEditMode(true);
        // Entering the mode records the count, so an undo before any grid drops nothing.
        Store.GridUndoCount = Store.ChartPointCount;
        change = TChartEditChange::Entered;
    }
    // This runs after every outcome, Refused included.
    Store.AutoLoadChart = !Store.ChartEditMode;
    return change;
}

bool AddChartPoint() {
    if (Store.ChartPointCount >= kChartStoreSize) return false;
    Append(Settings.PenUp1 ? EmptyChartPoint : CursorPoint());
    Store.SnapIndex = Store.ChartPointCount;
    return true;
}

bool LineTypeChosen(int k) { return !Settings.PenUp1 && Store.LineType == k; }

bool ChooseLineType(int k) {
    if (LineTypeChosen(k)) return false;
    Settings.PenUp1 = false;
    Store.LineType = k;
    Store.LineTypeOffset = 200 * k;
    if (Store.EventSentence && Store.NmeaOpen && Store.FixIntervalMs > 0) {
        Store.PresentLat += Store.LatOffset;
        Store.PresentLong -= Store.LongOffset;
    }
    return true;
}

void ChoosePenUp() { Settings.PenUp1 = true; }

int FindNearestChartPoint() {
    double best = 99999;
    int bestSlot = 0;
    for (int i = 1; i <= Store.ChartPointCount; ++i) {
        const double y = Real48ToDouble(Slot(i).Lat);
        const double x = Real48ToDouble(Slot(i).Long);
        const double dLat = ChartLatitude(y) - Store.PresentLat;
        const double dLong = (x - Store.PresentLong) * Store.CosLat;
        // Degrees times 60 gives nautical miles, and the longitude difference is shrunk by CosLat.
        // The strict comparison below keeps the lower slot when two distances are equal.
        const double distance = 60 * std::sqrt(dLat * dLat + dLong * dLong);
        if (distance < best) {
            best = distance;
            bestSlot = i;
        }
    }
    if (bestSlot == 0) return 0;
    Store.SnapIndex = bestSlot;
    Store.LineTypeOffset = 200 * ChartLineType(Real48ToDouble(Slot(bestSlot).Lat));
    return bestSlot;
}

bool SnapToChart() {
    const int i = FindNearestChartPoint();
    if (i == 0) return false;
    // LineTypeOffset was just set from this point's line type, so subtracting it recovers the
    // latitude.
    Store.PresentLat = Real48ToDouble(Slot(i).Lat) - Store.LineTypeOffset;
    Store.PresentLong = Real48ToDouble(Slot(i).Long);
    return true;
}

bool ChangeSnappedPoint(bool Delete) {
    // Short-circuit: the nearest search runs only when SnapIndex names no slot, and that search
    // sets SnapIndex.
    if (!SnapIndexValid() && FindNearestChartPoint() == 0) return false;
    Slot(Store.SnapIndex) = Delete ? EmptyChartPoint : CursorPoint();
    return true;
}

bool DeleteSnappedPoint() {
    if (!ChangeSnappedPoint(true)) return false;
    // From slot 1 this gives 0, which names no slot, so the next change searches for the nearest
    // point again.
    --Store.SnapIndex;
    return true;
}

void StartNewChart() {
    Store.ChartName = "New Chart";
    Store.ChartPointCount = 1;
    Store.ChartFileSlots.clear();  // the points drawn next are the new chart's, whatever slot they take
    Slot(1) = EmptyChartPoint;
    Store.LatOffset = 0;
    Store.LongOffset = 0;
}

bool GridFits(int lines) { return Store.ChartPointCount + 3 * lines + 2 <= kChartStoreSize; }

TGridHalfLine MakeSurveyGrid(const TSurveyGridSpec& spec) {
    const double a = Radians(180 - spec.BearingDeg);
    const double cosA = std::cos(a), sinA = std::sin(a);
    const double k = kNmPerMetre, L = spec.LengthM, P = spec.SpacingM, cosLat = Store.CosLat;
    Store.GridUndoCount = Store.ChartPointCount;
    Append(EmptyChartPoint);
    // Half the line's length in degrees: L metres times kNmPerMetre gives nautical miles, and
    // dividing by 120 takes half of that at 60 miles a degree. 100 m, for example, gives about
    // 0.00045 degrees of latitude.
    const TGridHalfLine v{cosA * L * k / 120, sinA * L * k / (120 * cosLat)};
    // The line type after the current one, with 6 wrapping round to 0.
    const int alternateType = Store.LineType == 6 ? 0 : Store.LineType + 1;
    for (int i = 0; i < spec.Lines; ++i) {
        if (spec.Alternate) Store.LineTypeOffset = 200 * (i % 2 == 1 ? alternateType : Store.LineType);
        for (int e = 0; e <= 1; ++e) {
            // Line i is set i spacings across the bearing, and v puts its centre on the cursor; e
            // is 0 for one end and 1 for the other.
            const double lat = Store.PresentLat + cosA * e * L * k / 60 + sinA * i * P * k / 60 +
                               Store.LineTypeOffset - v.dLat;
            const double lon = Store.PresentLong - cosA * i * P * k / (60 * cosLat) -
                               sinA * (1 - e) * L * k / (60 * cosLat) + v.dLong;
            Append(StoredPoint(lat, lon));
        }
        Append(EmptyChartPoint);
    }
    if (spec.Alternate) Store.LineTypeOffset = 200 * Store.LineType;
    Append(EmptyChartPoint);
    Store.SnapIndex = Store.ChartPointCount;
    return v;
}

std::string GridHalfLineText(const TGridHalfLine& v) { return FormatGeneral(v.dLat) + " / " + FormatGeneral(v.dLong); }

void UndoSurveyGrid() { Store.ChartPointCount = std::min(Store.ChartPointCount, Store.GridUndoCount); }
