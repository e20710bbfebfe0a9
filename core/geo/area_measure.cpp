#include "geo/area_measure.h"

#include "base/numbers.h"
#include "state/store.h"

namespace {

struct TAreaUnit {
    const char* Name;
    double PerSquareUnit;  // area units in one square display unit
};

}  // namespace

std::string AreaText(std::int64_t pixels, double zoom) {
    const double f = Store.DistUnitFactor;
    // The rules overlap on purpose: the last one that applies wins, so statute miles (between
    // the nautical mile and the kilometre) give acres.
    TAreaUnit unit{" Sq. Nm", 1};
    if (f < 1.1) unit = {" Sq. Nm", 1};
    if (f > 1.2) unit = {" Hectares", 100};
    if (f > 1.0 && f < 1.8) unit = {" Acres", 640};
    const double cos = Store.CosLat;
    double area = f * f * unit.PerSquareUnit * 0.7225 * cos * cos * static_cast<double>(pixels) / (zoom * zoom) *
                  Store.AreaFactor;
    int decimals = 2;
    if (area < 0.1 && unit.PerSquareUnit == 100) {
        area *= 10000;
        unit.Name = " Sq. Metres";
        decimals = 0;
    } else if (area < 0.1 && unit.PerSquareUnit == 640) {
        area *= 43560.17;
        unit.Name = " Sq. Feet";
        decimals = 0;
    }
    return "Area = " + FormatReal(area, 0, decimals) + unit.Name;
}
