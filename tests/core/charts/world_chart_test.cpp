// The sample start folder's world chart, read back record by record as the chart readers see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/records.h"
#include "state/store.h"

namespace {

const std::string kWorldChart = std::string(WICK_SOURCE_DIR) + "/examples/home/charts/world.cht";

std::vector<TChartPoint> ReadRecords(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    EXPECT_EQ(bytes.size() % kChartPointBytes, 0u) << "a record cut short";
    std::vector<TChartPoint> records;
    for (std::size_t i = 0; i + kChartPointBytes <= bytes.size(); i += kChartPointBytes)
        records.push_back(ReadChartPoint(reinterpret_cast<const std::uint8_t*>(bytes.data()) + i));
    return records;
}

}  // namespace

TEST(WorldChart, IsAChartFileThatFitsTheStoreWithRoomToSpare) {
    auto records = ReadRecords(kWorldChart);
    ASSERT_GE(records.size(), 2u);
    EXPECT_TRUE(IsPenUp(records.back())) << "the file ends with the pen-up marker";
    std::size_t points = records.size() - 1;
    EXPECT_LE(points, 9000u) << "room left for layers and edits";
    EXPECT_LE(points, static_cast<std::size_t>(kChartStoreSize));
    EXPECT_GT(points, 3000u) << "a whole world coastline";

    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        const auto& r = records[i];
        if (IsPenUp(r)) {
            EXPECT_FALSE(IsPenUp(records[i + 1])) << "an empty line at record " << i;
            continue;
        }
        double stored = Real48ToDouble(r.Lat);
        EXPECT_EQ(ChartLineType(stored), 0) << "record " << i;
        EXPECT_LE(std::fabs(stored), 90.0) << "record " << i;
        double lon = Real48ToDouble(r.Long);
        EXPECT_LE(std::fabs(lon), 180.0) << "record " << i;
        // A line never jumps across the 180th meridian (it would streak across the chart).
        if (i > 0 && !IsPenUp(records[i - 1])) {
            EXPECT_LT(std::fabs(lon - Real48ToDouble(records[i - 1].Long)), 180.0) << "record " << i;
        }
    }
}

TEST(WorldChart, HoldsKnownCoastlinesWestPositive) {
    auto records = ReadRecords(kWorldChart);
    // Places on the coast, longitude west-positive as the chart holds it.
    struct Place { const char* Name; double Lat, Long; };
    const Place places[] = {
        {"Cape Horn", -55.98, 67.27},
        {"Cape Agulhas", -34.83, -20.00},
        {"Land's End", 50.07, 5.71},
        {"Cape York", -10.69, -142.53},
        {"Cape Farewell", 59.78, 43.90},
    };
    for (const auto& place : places) {
        double best = 1e9;
        for (const auto& r : records) {
            if (IsPenUp(r)) continue;
            double dLat = Real48ToDouble(r.Lat) - place.Lat;
            double dLong = Real48ToDouble(r.Long) - place.Long;
            best = std::min(best, std::hypot(dLat, dLong));
        }
        EXPECT_LT(best, 1.0) << place.Name;  // the 110 m outline is coarse
    }
}
