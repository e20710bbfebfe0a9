#include <gtest/gtest.h>

#include <filesystem>

#include "chart_fixtures.h"
#include "charts/chart_editing.h"
#include "charts/chart_files.h"
#include "state/store.h"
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
        bool remain;
    } cases[] = {
        {ChartFileOf(99), 99, false, false},                  // 100 records
        {ChartFileOf(99) + "12345", 100, true, false},        // a DOS file: no terminator
        {"", 0, false, false},
        {ChartFileOf(0), 0, false, false},                    // the terminator alone
        {"12345", 0, true, false},
        {ChartFileOf(10800), 10800, false, false},            // the store's worth and its terminator
        {ChartFileOf(10800) + "12345", 10801, true, false},   // a DOS file one point too long
        // Only the store's worth and one more record are read; the terminator is not
        // reached, so each of them is a point, one more than the store holds.
        {ChartFileOf(10899), 10801, false, true},
        {ChartFileOf(10899) + "12345", 10801, false, true},   // nor is the remainder behind them
    };
    for (const Case& c : cases) {
        Store.ChartPointCount = 7;
        TChartRecords r = ReadChartRecords(c.bytes);
        EXPECT_EQ(r.Points.size(), c.points) << c.bytes.size();
        EXPECT_EQ(r.DOSFile, c.dos) << c.bytes.size();
        EXPECT_EQ(r.RecordsRemain, c.remain) << c.bytes.size();
        EXPECT_EQ(Store.ChartAppendBase, 7);
    }
    TChartRecords dos = ReadChartRecords(ChartFileOf(2) + "1");
    ASSERT_EQ(dos.Points.size(), 3u);
    EXPECT_EQ(dos.Points[0], Pt(50.0, 1.0));
    EXPECT_TRUE(IsPenUp(dos.Points[2]));
    EXPECT_EQ(DOSFileReadText(TChartFileKind::Chart), "TW DOS Chart file read.");
    EXPECT_EQ(DOSFileReadText(TChartFileKind::Layer), "TW DOS Layer file read.");
}

TEST_F(ChartFilesTest, AppendingFollowsThePointsAlreadyLoaded) {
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
    for (const Case& c : cases) {
        Store.LayerFlags = c.flags;
        Store.ChartLoadedCount = c.loaded;
        EXPECT_EQ(ChartSaveFirstSlot(c.name), c.first) << c.name << " " << c.flags;
    }
    EXPECT_EQ(LayerFileName("/c/", "solent", 3), "/c/solent.003");
}

TEST_F(ChartFilesTest, AFileLargerThanTheStoreIsReadOnlyAsFarAsItsPointsAreKeptAndIsKnownAsCutShort) {
    TempFolder dir;
    const std::string big = dir / "big.cht", fits = dir / "fits.cht";
    WriteAll(big, ChartFileOf(20000));
    WriteAll(fits, ChartFileOf(10800));
    std::string bytes;
    ASSERT_TRUE(ReadChartFileBytes(big, bytes));
    EXPECT_EQ(bytes.size(), 10802u * 12);  // the store's worth, a terminator and one record to tell
    TChartRecords records = ReadChartRecords(bytes);
    EXPECT_TRUE(records.RecordsRemain);
    AppendChartFile(records, TChartFileKind::Chart, big);
    EXPECT_EQ(Store.ChartPointCount, 10800);
    EXPECT_EQ(Slot(10800), Pt(50.0 + 10799 * 0.001, 1.0 + 10799 * 0.001));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart Store full..."});
    EXPECT_TRUE(IsCutShortFile(big));
    EXPECT_FALSE(IsCutShortFile(fits));
    ForgetCutShortFile(big);  // written from the store: it holds what the store holds
    EXPECT_FALSE(IsCutShortFile(big));

    // A file that fills the store exactly loses nothing and says nothing.
    ClearChartStore();
    dialogs.Messages.clear();
    ASSERT_TRUE(ReadChartFileBytes(fits, bytes));
    AppendChartFile(ReadChartRecords(bytes), TChartFileKind::Chart, fits);
    EXPECT_EQ(Store.ChartPointCount, 10800);
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_FALSE(IsCutShortFile(fits));
    // A layer that finds the store full is cut short as a whole.
    const std::string layer = dir / "fits.000";
    WriteAll(layer, ChartFileOf(1));
    ASSERT_TRUE(ReadChartFileBytes(layer, bytes));
    AppendChartFile(ReadChartRecords(bytes), TChartFileKind::Layer, layer, 0);
    EXPECT_TRUE(IsCutShortFile(layer));
    EXPECT_FALSE(ReadChartFileBytes(dir / "gone.cht", bytes));
}

// A chart file of 2 GB (a hole that costs no disk) is read only as far as the store takes
// its points: the store fills, the rest is known to be there, and nothing more is read.
TEST_F(ChartFilesTest, AChartFileOfAnySizeCostsNoMoreThanTheStoreItFills) {
    TempFolder dir;
    const std::string huge = dir / "huge.cht";
    WriteAll(huge, ChartFileOf(2, 50.0));
    std::filesystem::resize_file(huge, kSparseFileBytes);
    std::string bytes;
    EXPECT_EQ(BytesReadBy([&] { ASSERT_TRUE(ReadChartFileBytes(huge, bytes)); }), kChartFileReadBytes);
    const TChartRecords records = ReadChartRecords(bytes);
    EXPECT_TRUE(records.RecordsRemain);
    EXPECT_FALSE(records.DOSFile);
    AppendChartFile(records, TChartFileKind::Chart, huge);
    EXPECT_EQ(Store.ChartPointCount, kChartStoreSize);
    EXPECT_EQ(Slot(1), Pt(50.0, 1.0));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart Store full..."});
    EXPECT_TRUE(IsCutShortFile(huge));
}

TEST_F(ChartFilesTest, AChartSavedOverItselfLeavesItsLayersToTheirFiles) {
    TempFolder dir;
    WriteAll(dir / "solent.cht", ChartFileOf(3, 50.0));
    WriteAll(dir / "solent.000", ChartFileOf(2, 51.0));
    WriteAll(dir / "solent.002", ChartFileOf(1, 52.0));
    auto load = [&](const std::string& name, TChartFileKind kind, int layer) {
        std::string bytes;
        ASSERT_TRUE(ReadChartFileBytes(dir / name, bytes));
        AppendChartFile(ReadChartRecords(bytes), kind, dir / name, layer);
    };
    load("solent.cht", TChartFileKind::Chart, -1);
    load("solent.000", TChartFileKind::Layer, 0);
    load("solent.002", TChartFileKind::Layer, 2);
    ++Store.ChartPointCount;  // a point added by editing
    Slot(7) = Pt(53.0, 1.0);
    std::vector<TChartPoint> own = ChartOf(3, 50.0);
    own.push_back(Pt(53.0, 1.0));
    own.push_back(EmptyChartPoint);
    std::vector<TChartPoint> all = ChartOf(3, 50.0);
    for (const TChartPoint& p : {Pt(51.0, 1.0), Pt(51.001, 1.001), Pt(52.0, 1.0), Pt(53.0, 1.0), EmptyChartPoint})
        all.push_back(p);
    EXPECT_EQ(ChartFileImage(1, dir / "solent.cht").Bytes, ChartBytes(own));
    EXPECT_EQ(ChartFileImage(1, dir / "SOLENT.CHT").Bytes, ChartBytes(own));  // the same layers, found by case
    // Under another name the layers would not load again: they go into the chart.
    EXPECT_EQ(ChartFileImage(1, dir / "hamble.cht").Bytes, ChartBytes(all));
    EXPECT_EQ(ChartFileImage(1).Bytes, ChartBytes(all));

    // Slots loaded again from another file are no longer the layer's.
    Store.ChartPointCount = 3;
    load("solent.002", TChartFileKind::Layer, 2);  // slot 4 now; slot 5 no longer belongs to layer 0
    Store.ChartPointCount = 5;
    std::vector<TChartPoint> kept = ChartOf(3, 50.0);
    kept.push_back(Pt(51.001, 1.001));
    kept.push_back(EmptyChartPoint);
    EXPECT_EQ(ChartFileImage(1, dir / "solent.cht").Bytes, ChartBytes(kept));
    // Emptying the store, or starting a new chart, forgets them all.
    for (auto empty : {&ClearChartStore, &StartNewChart}) {
        ClearChartStore();
        load("solent.cht", TChartFileKind::Chart, -1);
        load("solent.000", TChartFileKind::Layer, 0);
        empty();
        for (int i = 1; i <= 6; ++i) Slot(i) = Pt(54.0, 1.0);
        Store.ChartPointCount = 6;
        EXPECT_EQ(ChartFileImage(1, dir / "solent.cht").Bytes.size(), 7u * 12);
    }
}
