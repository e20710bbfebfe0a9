/*
 * Tests reading and writing a chart's .cfg file, one value per line: reference latitude, longitude
 * and scale, an integer, and a latitude and a longitude offset. ReadChartConfig finds the .cfg
 * beside the chart whatever the case of the names. It fills the store's present position,
 * reference, view, offsets and derived scale factors, and returns Read, Missing or BadNumber.
 * WriteChartConfig writes the view back. The fixture sets a 1024 by 768 plot and a non-default
 * view and offsets, so each test can see which fields a read leaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/files.h"
#include "charts/chart_config.h"
#include "charts/value_lines.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class ChartConfigTest : public StoreTest {
protected:
    TempFolder dir;
    std::string chart = dir / "solent.cht";
    void SetUp() override {
        StoreTest::SetUp();
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        Store.LatOffset = 0.25;  // the previous chart's
        Store.LongOffset = -0.5;
        Store.ViewLat = 1;
        Store.ViewLong = 2;
        Store.ViewScale = 3;
    }
};

}  // namespace

TEST_F(ChartConfigTest, ASixLineFileGivesTheReferenceTheViewAndTheOffsets) {
    // Six lines in the writer's fixed exponent form, carriage return and line feed between them,
    // in the order the overview gives.
    WriteAll(dir / "solent.cfg", " 5.08000000000000E+0001\r\n 1.10000000000000E+0000\r\n 4.00000000000000E+0001\r\n-7\r\n"
                                 " 1.00000000000000E-0003\r\n-2.00000000000000E-0003\r\n");
    EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Read);
    EXPECT_DOUBLE_EQ(Store.PresentLat, 50.8);
    EXPECT_DOUBLE_EQ(Store.PresentLong, 1.1);
    EXPECT_DOUBLE_EQ(Store.ChartScale, 40);
    EXPECT_EQ(Store.ChartCfgInt, -7);
    EXPECT_DOUBLE_EQ(Store.LatOffset, 0.001);
    EXPECT_DOUBLE_EQ(Store.LongOffset, -0.002);
    EXPECT_EQ((TChartRef{Store.ChartRefLat, Store.ChartRefLong, Store.ChartRefScale}), (TChartRef{50.8, 1.1, 40}));
    EXPECT_EQ((TChartRef{Store.ViewLat, Store.ViewLong, Store.ViewScale}), (TChartRef{50.8, 1.1, 40}));
    double cosLat = std::cos(50.8 * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(Store.CosLat, cosLat);
    // 768 / 200 × 38 × 0.63 ≈ 91.93, divided by cos 50.8° ≈ 0.632, gives about 145.5, which rounds
    // to 145.
    EXPECT_EQ(Store.PixPerDegLatBase, std::nearbyint(768 / 200.0 * 38 * 0.63 / cosLat));
    EXPECT_EQ(Store.PixPerDegLongBase, 88);  // 1024 / 640 x 55
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ChartConfigTest, ShortFilesKeepThePreviousOffsetsAndNeverGiveAZeroZoom) {
    struct Case {
        const char* text;
        double lat, scale;
        int cfgInt;
    } cases[] = {
        {"50.5\r\n1.25\r\n12.5\r\n70000\r\n", 50.5, 12.5, 70000 - 65536},  // the integer keeps its low 16 bits
        {"50.5\n1.25\n", 50.5, kSmallestZoom, 0},
        {"50.5  rest of the line\r\n1.25\r\n-3\r\n0\r\n", 50.5, kSmallestZoom, 0},
    };
    // With fewer than six lines, the offsets keep the previous chart's values. A missing scale, or
    // the negative one in the third case, becomes kSmallestZoom. A missing integer reads as 0,
    // replacing the 99 set first. Text after a number on its line is ignored.
    for (const Case& c : cases) {
        Store.ChartCfgInt = 99;
        WriteAll(dir / "solent.cfg", c.text);
        EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Read) << c.text;
        EXPECT_DOUBLE_EQ(Store.PresentLat, c.lat);
        EXPECT_DOUBLE_EQ(Store.PresentLong, 1.25);
        EXPECT_DOUBLE_EQ(Store.ChartScale, c.scale) << c.text;
        EXPECT_DOUBLE_EQ(Store.ChartRefScale, c.scale);
        EXPECT_DOUBLE_EQ(Store.ViewScale, c.scale);
        EXPECT_EQ(Store.ChartCfgInt, c.cfgInt) << c.text;
        EXPECT_DOUBLE_EQ(Store.LatOffset, 0.25);
        EXPECT_DOUBLE_EQ(Store.LongOffset, -0.5);
    }
}

TEST_F(ChartConfigTest, AMissingFileGivesTheDefaultsAndLeavesTheView) {
    Store.ChartCfgInt = 5;
    // With no .cfg, position and reference take 0, 0 and scale 0.04, and the integer and offsets
    // are zeroed with CosLat 1. The view keeps SetUp's 1, 2, 3, and nothing is reported.
    EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Missing);
    EXPECT_EQ((TChartRef{Store.PresentLat, Store.PresentLong, Store.ChartScale}), (TChartRef{0, 0, 0.04}));
    EXPECT_EQ((TChartRef{Store.ChartRefLat, Store.ChartRefLong, Store.ChartRefScale}), (TChartRef{0, 0, 0.04}));
    EXPECT_EQ((TChartRef{Store.ViewLat, Store.ViewLong, Store.ViewScale}), (TChartRef{1, 2, 3}));
    EXPECT_EQ(Store.ChartCfgInt, 0);
    EXPECT_EQ(Store.LatOffset, 0);
    EXPECT_EQ(Store.LongOffset, 0);
    EXPECT_EQ(Store.CosLat, 1);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ChartConfigTest, TheFileIsFoundWhateverTheCaseOfItsNameAndTheChartsExtension) {
    WriteAll(dir / "SOLENT.CFG", "50.5\r\n1.25\r\n8\r\n0\r\n");
    // A chart named solent.003 finds SOLENT.CFG: the chart's extension is replaced, and the name
    // is matched without regard to case.
    EXPECT_EQ(ReadChartConfig(dir / "solent.003"), TChartConfigResult::Read);
    EXPECT_DOUBLE_EQ(Store.ChartScale, 8);
}

TEST_F(ChartConfigTest, AValueThatIsNotANumberOrOffTheGlobeStopsTheReadingThere) {
    struct Case {
        std::string Text;
        double Lat, Long;  // as the reading left them; the bad value reads as 0
    };
    // Each case stops at its first bad value. In the third, latitude 90.001 is off the globe, so
    // PresentLat reads 0 and PresentLong keeps the 7 set before the read. In the fourth, longitude
    // -180.001 reads 0 after latitude -90 was taken.
    const Case cases[] = {
        {"50.5\r\n1.25\r\nforty\r\n0\r\n", 50.5, 1.25},
        {ReadAll(FixturePath("core/fixtures/chart_lat_1e70.cfg")), 20.77, 0},  // longitude 1.3e70
        {"90.001\r\n1.25\r\n8\r\n0\r\n", 0, 7},
        {"-90\r\n-180.001\r\n8\r\n0\r\n", -90, 0},
        {"50.5\r\n1.25\r\n8\r\n0\r\n90.5\r\n0\r\n", 50.5, 1.25},     // the latitude offset
        {"50.5\r\n1.25\r\n8\r\n0\r\n0\r\n-1e300\r\n", 50.5, 1.25},  // the longitude offset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        dialogs.Messages.clear();
        Store.ChartRefLat = 9;
        Store.PresentLong = 7;
        WriteAll(dir / "solent.cfg", c.Text);
        // A failed read leaves ChartRefLat at 9 and the view at SetUp's values, and reports one
        // error naming the .cfg file. An offset out of range is not stored, as the bounds checked
        // below show.
        EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::BadNumber);
        EXPECT_DOUBLE_EQ(Store.PresentLat, c.Lat);
        EXPECT_DOUBLE_EQ(Store.PresentLong, c.Long);
        EXPECT_DOUBLE_EQ(Store.ChartRefLat, 9);
        EXPECT_DOUBLE_EQ(Store.ViewLat, 1);
        EXPECT_LE(std::fabs(Store.LatOffset), 90);
        EXPECT_LE(std::fabs(Store.LongOffset), 180);
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(dialogs.Messages[0].Text, "Invalid numeric input in " + dir / "solent.cfg");
    }
    // The ends of the globe themselves are positions.
    WriteAll(dir / "solent.cfg", "-90\r\n180\r\n8\r\n0\r\n90\r\n-180\r\n");
    EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Read);
    EXPECT_EQ((TChartRef{Store.ChartRefLat, Store.ChartRefLong, Store.ChartRefScale}), (TChartRef{-90, 180, 8}));
}

// ReadChartRef needs only three lines. It returns false for a latitude or longitude off the globe
// and for a missing file.
TEST(ChartRef, ThePortfolioTakesOnlyPositionsOnTheGlobe) {
    TempFolder dir;
    const std::string file = dir / "solent.cfg";
    TChartRef ref;
    WriteAll(file, "50.5\r\n-180\r\n8\r\n");
    EXPECT_TRUE(ReadChartRef(file, ref));
    EXPECT_EQ(ref, (TChartRef{50.5, -180, 8}));
    EXPECT_FALSE(ReadChartRef(FixturePath("core/fixtures/chart_lat_1e70.cfg"), ref));
    WriteAll(file, "-90.5\r\n0\r\n8\r\n");
    EXPECT_FALSE(ReadChartRef(file, ref));
    EXPECT_FALSE(ReadChartRef(dir / "gone.cfg", ref));
}

TEST_F(ChartConfigTest, WritingPutsTheViewIntoTheFileAndReadingGivesItBack) {
    Store.ViewLat = 50.5;
    Store.ViewLong = -1.25;
    Store.ViewScale = 0.03125;
    Store.ChartCfgInt = -12;
    Store.LatOffset = 0;
    Store.LongOffset = 1e-4;
    // Written for solent.001, the values go to solent.cfg. Each real is a sign (a space for plus),
    // one digit, 14 decimals and a four-digit signed exponent; the integer is plain.
    ASSERT_TRUE(WriteChartConfig(dir / "solent.001"));
    EXPECT_EQ(ReadAll(dir / "solent.cfg"),
              " 5.05000000000000E+0001\r\n-1.25000000000000E+0000\r\n 3.12500000000000E-0002\r\n-12\r\n"
              " 0.00000000000000E+0000\r\n 1.00000000000000E-0004\r\n");
    // The store is replaced by a fresh TStore, so the values read back come from the file alone.
    Store = TStore{};
    EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Read);
    EXPECT_EQ((TChartRef{Store.ChartRefLat, Store.ChartRefLong, Store.ChartRefScale}), (TChartRef{50.5, -1.25, 0.03125}));
    EXPECT_EQ(Store.ChartCfgInt, -12);
    EXPECT_DOUBLE_EQ(Store.LongOffset, 1e-4);
}

TEST_F(ChartConfigTest, AFileThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteChartConfig(dir / "gone/solent.cht"));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Error Writing Chart Config File");
}

// A save that failed part-way leaves the old file whole, and the next save, with room on
// the disk again, writes the new one whole.
TEST_F(ChartConfigTest, ASaveAfterAFailedOneWritesTheWholeFile) {
    const std::string file = dir / "solent.cfg", old = "50.5\r\n1.25\r\n8\r\n0\r\n";
    WriteAll(file, old);
    Store.ViewLat = 50.75;
    WithFileSizeLimit(30, [&] { EXPECT_FALSE(WriteChartConfig(chart)); });
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error Writing Chart Config File"});
    EXPECT_TRUE(WriteChartConfig(chart));
    EXPECT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(ReadChartConfig(chart), TChartConfigResult::Read);
    // The second save wrote the new latitude 50.75, SetUp's view longitude 2 and scale 3, and its
    // -0.5 longitude offset.
    EXPECT_EQ((TChartRef{Store.ChartRefLat, Store.ChartRefLong, Store.ChartRefScale}), (TChartRef{50.75, 2, 3}));
    EXPECT_DOUBLE_EQ(Store.LongOffset, -0.5);
}

// Only the six value lines are read, and none longer than a value line can be: a file of
// 2 GB, a hole that costs no disk, is answered from its first bytes, as the same lines in a
// small file are. A line too long is no number: the reading stops there.
TEST_F(ChartConfigTest, AFileOfAnySizeIsReadOnlyAsFarAsItsSixValueLines) {
    const std::string six = "50.5\r\n1.25\r\n8\r\n-7\r\n0.001\r\n0.002\r\n";
    const std::string longest = "50.5" + std::string(kLongestValueLine - 4, ' ');
    struct Case {
        std::string head;  // the file's first bytes
        bool huge;         // then a hole up to 2 GB
        TChartConfigResult result;
        double lat, latOffset;
        int cfgInt;
    };
    const Case cases[] = {
        {"", true, TChartConfigResult::BadNumber, 0, 0.25, 99},                            // line 1 runs on
        {"50.5\r\n1.25\r\n8\r\n-7\r\n", true, TChartConfigResult::BadNumber, 50.5, 0, -7},  // line 5 does
        {six, true, TChartConfigResult::Read, 50.5, 0.001, -7},                             // line 7 is never read
        {longest + "\r\n1.25\r\n8\r\n-7\r\n", false, TChartConfigResult::Read, 50.5, 0.25, -7},
        {longest + " \r\n1.25\r\n8\r\n-7\r\n", false, TChartConfigResult::BadNumber, 0, 0.25, 99},
    };
    const std::string file = dir / "solent.cfg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.substr(0, 40) + (c.huge ? " and 2 GB" : ""));
        dialogs.Messages.clear();
        Store.LatOffset = 0.25;
        Store.ChartCfgInt = 99;
        WriteAll(file, c.head);
        // resize_file extends the file with a hole of zero bytes up to kSparseFileBytes. A line
        // that runs into the hole therefore has no line ending.
        if (c.huge) std::filesystem::resize_file(file, kSparseFileBytes);
        TChartConfigResult result{};
        // BytesReadBy counts the bytes taken from the file, and kValueFileReadBound caps them, so
        // the cost of a read does not grow with the file's size.
        EXPECT_LE(BytesReadBy([&] { result = ReadChartConfig(chart); }), kValueFileReadBound);
        EXPECT_EQ(result, c.result);
        EXPECT_DOUBLE_EQ(Store.PresentLat, c.lat);
        EXPECT_DOUBLE_EQ(Store.LatOffset, c.latOffset);
        EXPECT_EQ(Store.ChartCfgInt, c.cfgInt);
        if (c.result == TChartConfigResult::Read) {
            EXPECT_TRUE(dialogs.Messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(dialogs.Messages[0].Text, "Invalid numeric input in " + file);
    }
}
