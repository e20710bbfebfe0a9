#include <gtest/gtest.h>

#include <filesystem>

#include "base/numbers.h"
#include "charts/portfolio.h"
#include "charts/value_lines.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class PortfolioTest : public StoreTest {
protected:
    TempFolder dir;
    void SetUp() override {
        StoreTest::SetUp();
        Store.ChartDir = dir.Path() + "/";
        Store.CosLat = 1;
    }
    void Cfg(const std::string& name, double lat, double lon, double zoom = 20) {
        WriteAll(dir / name, FormatReal23(lat) + "\r\n" + FormatReal23(lon) + "\r\n" + FormatReal23(zoom) + "\r\n0\r\n");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (int i = 1; i <= Store.PortfolioCount; ++i) n.push_back(Store.PortfolioName[i].str());
        return n;
    }
    // The loaded chart's reference at the present position, and a chart d nm north of it.
    void Loaded(const std::string& name, double dNm) {
        Store.ChartName = name;
        Store.PresentLat = 50;
        Store.PresentLong = 1;
        Store.ChartRefLat = 50 + dNm / 60;
        Store.ChartRefLong = 1;
    }
    void CfgAt(const std::string& name, double dNm) { Cfg(name, 50 - dNm / 60, 1); }
};

}  // namespace

TEST_F(PortfolioTest, TheScanTakesEveryChartConfigurationButTheProgramsAndThePortfolios) {
    Cfg("solent.cfg", 50.75, 1.3, 15);
    Cfg("HAMBLE.CFG", 50.85, 1.31);           // the extension in any case
    Cfg("Portfolio.cfg", 50, 1);              // the portfolio chart's own
    Cfg("redur.cfg", 50, 1);                  // the program's configuration
    Cfg(".solent.cfg.tmp1.cfg", 50, 1);       // hidden
    Cfg("notes.txt", 50, 1);
    WriteAll(dir / "broken.cfg", "fifty\r\n1\r\n2\r\n");  // unreadable: left out
    Cfg("a.chart.cfg", 10, 20, 0);            // no zoom: kept (positions are what count)
    std::filesystem::create_directory(dir / "folder.cfg");
    ScanPortfolio();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HAMBLE.CFG", "a.chart.cfg", "solent.cfg"}));
    EXPECT_EQ(Store.PortfolioPos[3], (TChartRef{50.75, 1.3, 15}));
    EXPECT_EQ(Store.PortfolioPos[2], (TChartRef{10, 20, 0}));

    std::filesystem::remove(dir / "solent.cfg");
    ScanPortfolio();
    EXPECT_EQ(Store.PortfolioCount, 2);
    Store.ChartDir = dir / "none/";
    ScanPortfolio();
    EXPECT_EQ(Store.PortfolioCount, 0);
}

TEST_F(PortfolioTest, TheScanKeepsAHundredEntries) {
    for (int i = 0; i < 120; ++i) Cfg("c" + ZeroFill(FormatInt(i, 3)) + ".cfg", 50, 1);
    Cfg("c050.portfolio.cfg", 50, 1);
    Cfg("PORTFOLIO.CFG", 50, 1);
    Cfg("c010" + std::string(40, 'x') + ".cfg", 50, 1);  // too long a name to open again
    ScanPortfolio();
    ASSERT_EQ(Store.PortfolioCount, 100);
    EXPECT_EQ(Store.PortfolioName[1], "c000.cfg");
    EXPECT_EQ(Store.PortfolioName[52], "c050.portfolio.cfg");
    EXPECT_EQ(Store.PortfolioName[100], "c098.cfg");
}

TEST_F(PortfolioTest, TheNearestChartIsTheLaterOfEquallyNearChartsAndReplacesAnEquallyNearLoadedOne) {
    Loaded("home", 5);
    CfgAt("first.cfg", 3);
    CfgAt("second.cfg", 3);
    ScanPortfolio();
    EXPECT_EQ(PortfolioLookup(false), "second");

    CfgAt("first.cfg", 5);
    CfgAt("second.cfg", 6);
    ScanPortfolio();
    EXPECT_EQ(NearestChart(), "first");

    CfgAt("first.cfg", 7);
    ScanPortfolio();
    EXPECT_EQ(NearestChart(), "home");
}

TEST_F(PortfolioTest, FromThePortfolioChartEveryChartIsNearer) {
    Loaded("Portfolio", 0);
    Cfg("solent.chart.cfg", -40, 100);
    EXPECT_EQ(PortfolioLookup(true), "");
    EXPECT_EQ(NearestChart(), "solent");
    Loaded("world", 0);
    EXPECT_EQ(NearestChart(), "world");
    std::filesystem::remove(dir / "solent.chart.cfg");
    ScanPortfolio();
    Loaded("Portfolio", 0);
    EXPECT_EQ(NearestChart(), "Portfolio");
}

TEST_F(PortfolioTest, DistancesShrinkEastWestByTheCosineOfTheReferenceLatitude) {
    Loaded("home", 4);
    Store.CosLat = 0.5;
    Cfg("east.cfg", 50, 1 - 6.0 / 60);  // 6 nm of longitude are 3 nm here
    ScanPortfolio();
    EXPECT_EQ(NearestChart(), "east");
    Store.CosLat = 0.8;
    EXPECT_EQ(NearestChart(), "home");
}

// The scan reads the first three lines of every configuration in the chart folder: one of
// 2 GB (a hole that costs no disk) costs it no more than a small one and, having no number
// on its first line, is left out; the files after it are read as ever, and one whose lines
// are followed by gigabytes still gives its chart.
TEST_F(PortfolioTest, AHugeConfigurationCostsTheScanNoMoreThanASmallOneAndTheOthersAreRead) {
    Cfg("alpha.cfg", 50.1, 1);
    WriteAll(dir / "bravo.cfg", "");
    std::filesystem::resize_file(dir / "bravo.cfg", kSparseFileBytes);
    Cfg("charlie.cfg", 50.3, 1);
    std::filesystem::resize_file(dir / "charlie.cfg", kSparseFileBytes);
    Cfg("delta.cfg", 50.4, 1, 12);
    const std::uint64_t read = BytesReadBy(ScanPortfolio);
    EXPECT_LE(read, 4 * kValueFileReadBound);
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha.cfg", "charlie.cfg", "delta.cfg"}));
    EXPECT_EQ(Store.PortfolioPos[2], (TChartRef{50.3, 1, 20}));
    EXPECT_EQ(Store.PortfolioPos[3], (TChartRef{50.4, 1, 12}));
}
