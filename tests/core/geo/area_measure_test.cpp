// The area text of a counted region: units, formula and the small-area forms.
#include <gtest/gtest.h>

#include "geo/area_measure.h"
#include "test_support.h"

class AreaTest : public StoreTest {};

TEST_F(AreaTest, UnitsFormulaAndSmallAreas) {
    struct Case {
        double unitFactor, cosLat, areaFactor, zoom;
        std::int64_t pixels;
        const char* text;
    };
    const Case cases[] = {
        {1.0, 1, 1, 1, 1000, "Area = 722.50 Sq. Nm"},
        {1.852, 1, 1, 1, 1000, "Area = 247810.56 Hectares"},   // 1.852^2 x 100 x 0.7225 x 1000
        {1.150779, 1, 1, 1, 1000, "Area = 612352.76 Acres"},   // statute miles: the last rule wins
        {1.0, 0.5, 2, 2, 1000, "Area = 90.31 Sq. Nm"},         // cos^2 x count / zoom^2 x factor
        // 0.05 ha: square metres without decimals.
        {1.852, 1, 0.05 / (1.852 * 1.852 * 100 * 722.5), 1, 1000, "Area = 500 Sq. Metres"},
        // Below 0.1 acre: square feet at 43560.17 to the acre.
        {1.150779, 1, 0.05 / (1.150779 * 1.150779 * 640 * 722.5), 1, 1000, "Area = 2178 Sq. Feet"},
        {1.0, 1, 1, 1, 0, "Area = 0.00 Sq. Nm"},
    };
    for (const Case& c : cases) {
        Store.DistUnitFactor = c.unitFactor;
        Store.CosLat = c.cosLat;
        Store.AreaFactor = c.areaFactor;
        EXPECT_EQ(AreaText(c.pixels, c.zoom), c.text) << c.unitFactor << " " << c.pixels;
    }
}
