/*
 * Tests loading chart and layer files into the chart store, clearing the store, and building the
 * image written on a save. Each test starts from StoreTest's reset store with a freshly allocated
 * chart store. Load runs the two steps a file load takes: ReadChartRecords parses the bytes, then
 * AppendChartPoints adds the parsed points after those already in the store. Slot reaches the
 * store's slots, numbered from 1 up to 10800.
 */
#include <gtest/gtest.h>

#include "chart_fixtures.h"
#include "chart_files.h"
#include "store.h"
#include "test_support.h"

namespace {

class ChartFilesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        AllocateChartStore();
    }
    void Load(const std::string& bytes, TChartFileKind kind = TChartFileKind::Chart) {
        AppendChartPoints(ReadChartRecords(bytes).Points, kind);
    }
    TChartPoint& Slot(int i) { return (*Store.ChartStore)[i]; }
};

}  // namespace

TEST_F(ChartFilesTest, ReadingTakesEveryRecordButTheTerminatorUnlessTheFileEndsInsideARecord) {
    struct Case {
        std::string bytes;
        std::size_t points;
        bool dos;
    } cases[] = {
        {ChartFileOf(99), 99, false},                   // 100 records
        {ChartFileOf(99) + "12345", 100, true},         // a DOS file: no terminator
        {"", 0, false},
        {ChartFileOf(0), 0, false},                     // the terminator alone
        {"12345", 0, true},
        {ChartFileOf(10899), 10800, false},             // only the store's worth and a terminator are read
        {ChartFileOf(10899) + "12345", 10800, false},   // nor is the remainder behind them
    };
    for (const Case& c : cases) {
        Store.ChartPointCount = 7;
        TChartRecords r = ReadChartRecords(c.bytes);
        EXPECT_EQ(r.Points.size(), c.points) << c.bytes.size();
        EXPECT_EQ(r.DOSFile, c.dos) << c.bytes.size();
        EXPECT_EQ(Store.ChartAppendBase, 7);
    }
    // ChartFileOf(2) is two points and a terminator. The trailing '1' makes the file end inside a
    // record, so it reads as a DOS file, and its terminator is kept as a third point, a pen-up
    // marker.
    TChartRecords dos = ReadChartRecords(ChartFileOf(2) + "1");
    ASSERT_EQ(dos.Points.size(), 3u);
    EXPECT_EQ(dos.Points[0], Pt(50.0, 1.0));
    EXPECT_TRUE(IsPenUp(dos.Points[2]));
    EXPECT_EQ(DOSFileReadText(TChartFileKind::Chart), "TW DOS Chart file read.");
    EXPECT_EQ(DOSFileReadText(TChartFileKind::Layer), "TW DOS Layer file read.");
}

TEST_F(ChartFilesTest, AppendingFollowsThePointsAlreadyLoaded) {
    // Each ChartFileOf(n, lat) point steps 0.001 in both latitude and longitude from (lat, 1.0).
    // So slot 3 holds the first file's third point, 50.002, 1.002, and slot 4 holds the layer's
    // first point.
    Load(ChartFileOf(3, 50.0));
    Load(ChartFileOf(2, 60.0), TChartFileKind::Layer);
    EXPECT_EQ(Store.ChartPointCount, 5);
    EXPECT_EQ(Store.ChartLoadedCount, 5);
    EXPECT_EQ(Slot(3), Pt(50.002, 1.002));
    EXPECT_EQ(Slot(4), Pt(60.0, 1.0));
    EXPECT_TRUE(IsPenUp(Slot(6)));
    Load("");
    EXPECT_EQ(Store.ChartPointCount, 5);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ChartFilesTest, AFullStoreDropsTheRestOfTheFileWithOneReport) {
    // 6000 + 6000 points overflow the 10800 slots. The second file fills slots 6001 to 10800, so
    // its point at index 4799 lands in the last slot and its remaining 1200 points are dropped.
    Load(ChartFileOf(6000, 10.0));
    Load(ChartFileOf(6000, 40.0));
    EXPECT_EQ(Store.ChartPointCount, 10800);
    EXPECT_EQ(Store.ChartLoadedCount, 10800);
    EXPECT_EQ(Slot(6000), Pt(10.0 + 5999 * 0.001, 1.0 + 5999 * 0.001));
    EXPECT_EQ(Slot(10800), Pt(40.0 + 4799 * 0.001, 1.0 + 4799 * 0.001));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Chart Store full...");

    // Every further layer with points reports again in its own words; one without says nothing.
    Load(ChartFileOf(1), TChartFileKind::Layer);
    Load(ChartFileOf(0), TChartFileKind::Layer);
    Load(ChartFileOf(4), TChartFileKind::Layer);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Chart Store full...", "Chart Store Full!", "Chart Store Full!"}));
    EXPECT_EQ(Store.ChartPointCount, 10800);
}

TEST_F(ChartFilesTest, ClearingLeavesAnEmptyStoreThatLoadsEveryLayer) {
    Load(ChartFileOf(4));
    Store.ChartCfgInt = 3;
    Store.ChartName = "solent";
    Store.WPDBCount = 9;
    Store.SnapIndex = 2;
    Store.LayerFlags = "-*--------";
    ClearChartStore();
    EXPECT_EQ(Store.ChartPointCount, 0);
    EXPECT_EQ(Store.ChartCfgInt, 0);
    EXPECT_EQ(Store.ChartName, "");
    EXPECT_EQ(Store.WPDBCount, 0);
    EXPECT_EQ(Store.SnapIndex, 0);
    EXPECT_EQ(Store.LayerFlags, "**********");
    EXPECT_TRUE(IsPenUp(Slot(1)));
}

TEST_F(ChartFilesTest, SavingShrinksRunsOfPenUpMarkersToTheirLast) {
    const TChartPoint M = EmptyChartPoint;
    std::vector<TChartPoint> slots = {Pt(50.1, 1.1), M, M, Pt(50.2, 1.2, 3), M};
    for (std::size_t i = 0; i < slots.size(); ++i) Slot(static_cast<int>(i) + 1) = slots[i];
    Store.ChartPointCount = 5;
    // Saving from slot 1 drops the first of the two adjacent markers. It also drops slot 5,
    // because slot 6 past the count is a marker too. The image then ends in one marker, so four
    // records remain and Removed is 2.
    TChartFileImage img = ChartFileImage(1);
    EXPECT_EQ(img.Removed, 2);
    EXPECT_EQ(img.Bytes, ChartBytes({Pt(50.1, 1.1), M, Pt(50.2, 1.2, 3), M}));

    Store.ChartPointCount = 0;
    img = ChartFileImage(1);
    EXPECT_EQ(img.Removed, 0);
    EXPECT_EQ(img.Bytes, ChartBytes({M}));

    // The last slot of a full store has no next slot: it counts as a marker.
    for (int i = 1; i <= 10800; ++i) Slot(i) = Pt(50.0, 1.0);
    Slot(10800) = M;
    Store.ChartPointCount = 10800;
    img = ChartFileImage(10799);
    EXPECT_EQ(img.Removed, 1);
    EXPECT_EQ(img.Bytes, ChartBytes({Pt(50.0, 1.0), M}));
}

TEST_F(ChartFilesTest, ALayerSaveWritesOnlyWhatWasAddedWhileALayerIsSuppressed) {
    struct Case {
        const char* name;
        const char* flags;
        int loaded;
        int first;
    } cases[] = {
        {"/c/solent.cht", "----------", 40, 1},
        {"/c/solent.CHT", "-*--------", 40, 1},
        {"/c/solent.003", "**********", 40, 1},
        {"/c/solent.003", "----------", 40, 40},
        {"/c/solent.003", "*-********", 0, 1},
    };
    // A .cht file, in either case, is saved from slot 1. A numbered layer file is saved from slot
    // 1 when every flag is '*', and from ChartLoadedCount (40) when all flags are '-'. With
    // nothing loaded it starts at 1 again.
    for (const Case& c : cases) {
        Store.LayerFlags = c.flags;
        Store.ChartLoadedCount = c.loaded;
        EXPECT_EQ(ChartSaveFirstSlot(c.name), c.first) << c.name << " " << c.flags;
    }
    EXPECT_EQ(LayerFileName("/c/", "solent", 3), "/c/solent.003");
}
