// The sample start folder's chartlet as it is committed: its reference file must fit the
// picture beside it, so that the cursor and the track fall where the chart has them. A
// picture drawn again over another area, or at another size, with the old reference left
// beside it, fails here.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

#include "base/files.h"
#include "base/real48.h"
#include "charts/chart_files.h"
#include "charts/chartlet_ref.h"
#include "chartlet_ref_dialog.h"
#include "media_player.h"
#include "qt_text.h"
#include "raster_viewer.h"
#include "view_test_support.h"

namespace {

const std::string kCharts = std::string(WICK_SOURCE_DIR) + "/examples/home/charts/";
const std::string kImage = kCharts + "portsmouth-harbour.bmp";

class SampleChartletTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.ChartDir = kCharts;
        Store.MinutesDecimal = true;
        ASSERT_EQ(ReadChartletRef(ChartletRefFileName(kImage), ref), TRefReadResult::Read);
        ASSERT_TRUE(picture.load(ToQt(kImage), "BMP"));
    }

    TChartletRef ref;
    QImage picture;
};

TEST_F(SampleChartletTest, OpensGeoreferencedAndReadsTheChartsMarkWhereItIsDrawn) {
    StubHost host;
    TCTRef refDialog;
    TCviewer viewer(&host, &refDialog);
    ASSERT_TRUE(viewer.OpenImage(kImage));
    EXPECT_TRUE(viewer.IsBitmap);
    EXPECT_TRUE(viewer.Georeferenced);
    EXPECT_EQ(viewer.windowTitle(), "Raster Image Viewer (portsmouth-harbour)");
    // The clip flag is set, and the clip beside the picture is one the player reads.
    EXPECT_EQ(viewer.Ref.AutoPlayClip, 1);
    ASSERT_EQ(player.Played.size(), 1u);
    EXPECT_EQ(player.Played[0], kCharts + "portsmouth-harbour.wav");
    EXPECT_EQ(ReadWaveClip(player.Played[0]).Fault, TClipFault::None);

    // Spit Sand Fort, a mark of the harbour chart: a click on its pixel reads its position
    // to within half a pixel.
    const double lat = 50.77, lon = 1.10;
    const TImagePixel at = FixToPixel(ref, lat, lon);
    viewer.Image1MouseDown(at.X, at.Y);
    EXPECT_NEAR(viewer.ClickLat, lat, 0.5 * (ref.RefNWLat - ref.RefSELat) / ref.RefHeight);
    EXPECT_NEAR(viewer.ClickLong, lon, 0.5 * (ref.RefNWLong - ref.RefSELong) / ref.RefWidth);
    const std::string caption = FromQt(viewer.windowTitle());
    EXPECT_EQ(caption.substr(0, 6), "50\xB0" "46.");
    EXPECT_NE(caption.find("N 001\xB0" "06."), std::string::npos) << caption;
}

TEST_F(SampleChartletTest, EveryCoastPointOfTheChartLiesOnTheCoastDrawnInThePicture) {
    // The reference's grid is the picture's own pixels.
    ASSERT_EQ(ref.RefWidth, picture.width());
    ASSERT_EQ(ref.RefHeight, picture.height());
    ASSERT_TRUE(Georeferenced(ref));

    std::string bytes;
    ASSERT_TRUE(ReadChartFileBytes(kCharts + "portsmouth.cht", bytes));
    const TChartRecords chart = ReadChartRecords(bytes);
    const QRgb coast = qRgb(255, 255, 255);  // the chart's foreground
    int inside = 0;
    for (const TChartPoint& p : chart.Points) {
        if (IsPenUp(p)) continue;
        const double lat = Real48ToDouble(p.Lat), lon = Real48ToDouble(p.Long);
        if (ChartLineType(lat) != 0) continue;
        const TImagePixel at = FixToPixel(ref, lat, lon);
        if (at.X < 1 || at.Y < 1 || at.X >= picture.width() - 1 || at.Y >= picture.height() - 1) continue;
        ++inside;
        // Within a pixel: the line drawn through the point leaves out its end pixel.
        bool drawn = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) drawn = drawn || picture.pixel(at.X + dx, at.Y + dy) == coast;
        EXPECT_TRUE(drawn) << lat << " " << lon << " at " << at.X << ", " << at.Y;
    }
    EXPECT_GE(inside, 10);
}

}  // namespace
