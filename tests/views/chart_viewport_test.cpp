// The projection value on its own: no picture, no window, no store.
#include <gtest/gtest.h>

#include <cmath>

#include "chart_viewport.h"

namespace {

TViewport Solent(double angle) {
    TViewport v;
    v.CentreLat = 50.7;
    v.CentreLong = 1.3;
    v.PixPerDegLat = 2680;
    v.PixPerDegLong = 1650;
    v.RotCos = std::cos(angle);
    v.RotSin = std::sin(angle);
    v.Width = 1920;
    v.Height = 1440;
    v.ClipMargin = 600;
    return v;
}

TEST(ViewportTest, PixelsAndPositionsAgreeUnderEveryRotation) {
    for (double angle : {0.0, 0.3, -1.2, 3.14159265358979}) {
        const TViewport v = Solent(angle);
        const TPixel centre = v.PixelOf(50.7, 1.3);
        EXPECT_TRUE(centre.Inside);
        EXPECT_EQ(centre.X, 960) << angle;
        EXPECT_EQ(centre.Y, 720) << angle;
        for (auto [x, y] : {std::pair{100, 200}, std::pair{1800, 1300}, std::pair{960, 30}}) {
            const TPosition p = v.PositionOf(x, y);
            const TPixel back = v.PixelOf(p.Lat, p.Long);
            EXPECT_TRUE(back.Inside);
            EXPECT_EQ(back.X, x) << angle;
            EXPECT_EQ(back.Y, y) << angle;
        }
    }
    // North is up and west is left without a rotation; a quarter turn puts north on the right.
    const TPixel north = Solent(0).PixelOf(50.8, 1.3), west = Solent(0).PixelOf(50.7, 1.4);
    EXPECT_EQ(north.X, 960);
    EXPECT_EQ(north.Y, 720 - 268);
    EXPECT_EQ(west.X, 960 - 165);
    const TPixel turned = Solent(3.14159265358979 / 2).PixelOf(50.8, 1.3);
    EXPECT_EQ(turned.X, 960 + 268);
    EXPECT_EQ(turned.Y, 720);
}

TEST(ViewportTest, TheClipWindowAndTheCursorLimits) {
    const TViewport v = Solent(0);
    // 599 pixels beyond the bottom edge still take a point, 601 do not.
    EXPECT_TRUE(v.PixelOf(50.7 - (720 + 599) / 2680.0, 1.3).Inside);
    EXPECT_FALSE(v.PixelOf(50.7 - (720 + 601) / 2680.0, 1.3).Inside);
    EXPECT_FALSE(v.PixelOf(50.7, 1.3 - (960 + 601) / 1650.0).Inside);

    TViewport wide = v;
    wide.PixPerDegLat = wide.PixPerDegLong = 1;
    EXPECT_EQ(wide.PositionOf(960, 0).Lat, 84);
    EXPECT_EQ(wide.PositionOf(960, 1440).Lat, -80);
    EXPECT_NEAR(wide.PositionOf(0, 720).Long, 1.3 + 960 - 360, 1e-9);
    // A scale of 0 never divides.
    wide.PixPerDegLat = wide.PixPerDegLong = 0;
    EXPECT_TRUE(std::isfinite(wide.PositionOf(10, 10).Lat));
}

}  // namespace
