// The chartlet's picture without a window: a white 600 x 400 picture georeferenced from
// 51 N 1 W to 50 N 0 W, drawn on and read pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>

#include "base/real48.h"
#include "chartlet_picture.h"

namespace {

TChartletRef Harbour(TColor colour = clRed, int width = 1) {
    TChartletRef ref;
    ref.RefNWLat = 51;
    ref.RefNWLong = 1;
    ref.RefSELat = 50;
    ref.RefSELong = 0;
    ref.TrackColour = colour;
    ref.TrackWidth = width;
    return ref;
}

TFix Fix(double lat, double lon) { return {*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(0)}; }

TChartletPicture WhitePicture(QImage::Format format = QImage::Format_RGB32) {
    QImage white(600, 400, format);
    white.fill(Qt::white);
    TChartletPicture picture;
    picture.Take(white);
    return picture;
}

}  // namespace

TEST(ChartletPicture, TheTrackRunsFromFixToFixWithItsCrossesInTheReferencesPen) {
    TChartletPicture picture = WhitePicture();
    const TChartletRef ref = Harbour(clBlue);
    const auto at = [&picture](int x, int y) { return picture.Pixel(x, y).value_or(0x123456); };
    // The first fix starts the line; a line leaves out its end pixel, so one fix alone shows
    // only with its cross.
    EXPECT_EQ(picture.PlotFix(ref, Fix(50.5, 0.5), true, false), (TImagePixel{300, 200}));
    EXPECT_EQ(picture.Image(), picture.Loaded());
    EXPECT_EQ(picture.PlotFix(ref, Fix(50.5, 0.4), false, true), (TImagePixel{360, 200}));
    for (const int x : {300, 330, 359}) EXPECT_EQ(at(x, 200), clBlue) << x;
    EXPECT_EQ(at(299, 200), clWhite);
    // The cross of 6 pixels each way at the newest fix.
    for (const auto& [x, y] : {std::pair{354, 200}, {365, 200}, {360, 194}, {360, 205}}) EXPECT_EQ(at(x, y), clBlue);
    EXPECT_EQ(at(366, 200), clWhite);
    EXPECT_EQ(at(360, 193), clWhite);
    // A fix taken in the receiver's datum is moved by the image's offset: 600 thousandths of
    // a minute north is 4 pixels up, and a new line starts there.
    TChartletRef shifted = ref;
    shifted.LatOffs = 600;
    EXPECT_EQ(picture.PlotFix(shifted, Fix(50.5, 0.5), true, false), (TImagePixel{300, 196}));
    EXPECT_EQ(at(330, 198), clWhite);

    // The fix log's history draws as one line through its fixes, within the log's capacity.
    picture.Restore();
    TFixLog log;
    log.Fix[1] = Fix(50.5, 0.5);
    log.Fix[2] = Fix(50.25, 0.5);  // 100 pixels down
    log.Fix[3] = Fix(50.25, 0.25);
    picture.DrawTrack(Harbour(clRed, 2), log, 3, false);
    EXPECT_EQ(at(300, 250), clRed);
    EXPECT_EQ(at(301, 250), clRed);  // thick
    EXPECT_EQ(at(400, 300), clRed);
    EXPECT_EQ(at(450, 280), clWhite);
    picture.Restore();
    picture.DrawTrack(ref, log, 0, true);
    EXPECT_EQ(picture.Image(), picture.Loaded());
}

TEST(ChartletPicture, APenOfAnyWidthFromTheFileStaysNarrow) {
    TChartletPicture picture = WhitePicture();
    picture.PlotFix(Harbour(clBlack, 100000), Fix(50.5, 0.5), true, false);
    picture.PlotFix(Harbour(clBlack, 100000), Fix(50.5, 0.25), false, false);
    EXPECT_EQ(picture.Pixel(400, 200), clBlack);
    EXPECT_EQ(picture.Pixel(400, 210), clWhite);
    EXPECT_EQ(picture.Pixel(400, 190), clWhite);
}

TEST(ChartletPicture, AChartPointsLineShowsOnlyWithThePenDownItsCrossAlways) {
    TChartletPicture picture = WhitePicture();
    const TChartletRef ref = Harbour(clLime);
    picture.DrawChartPointLine(ref, {100, 100}, {200, 100}, true, false);
    EXPECT_EQ(picture.Image(), picture.Loaded());
    picture.DrawChartPointLine(ref, {100, 100}, {200, 100}, true, true);
    EXPECT_EQ(picture.Pixel(150, 100), clWhite);
    EXPECT_EQ(picture.Pixel(200, 95), clLime);
    picture.DrawChartPointLine(ref, {100, 100}, {200, 100}, false, false);
    EXPECT_EQ(picture.Pixel(150, 100), clLime);
}

TEST(ChartletPicture, TheCrossHairInvertsAndARestoreGivesThePictureAsLoaded) {
    // A picture decoded in another layout is held in the shown one; one in the shown layout
    // shares its pixels until it is drawn on.
    TChartletPicture picture = WhitePicture(QImage::Format_RGB888);
    EXPECT_EQ(picture.Loaded().format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.Image().constBits(), picture.Loaded().constBits());
    for (const int width : {1, 2}) {
        picture.InvertCrossHair(100, 100, width);
        for (const int d : {-30, -4, 3, 29})
            for (int k = 0; k < width; ++k) {
                EXPECT_EQ(picture.Pixel(100 + d, 100 + k), clBlack) << width << " " << d;
                EXPECT_EQ(picture.Pixel(100 + k, 100 + d), clBlack) << width << " " << d;
            }
        for (const int d : {-31, -3, 30}) EXPECT_EQ(picture.Pixel(100 + d, 100), clWhite) << d;
        EXPECT_EQ(picture.Pixel(110, 100 + width), clWhite);
        picture.InvertCrossHair(100, 100, width);
        EXPECT_EQ(picture.Image(), picture.Loaded()) << width;
    }
    picture.PlotFix(Harbour(), Fix(50.5, 0.5), true, true);
    picture.CrossShown = true;
    picture.Restore();
    EXPECT_FALSE(picture.CrossShown);
    EXPECT_EQ(picture.Image(), picture.Loaded());
    EXPECT_EQ(picture.Loaded().pixel(300, 200), qRgb(255, 255, 255));
}
