// The mouse on a chart view's bitmap, through Qt's own events where their order matters:
// the cross and the read-out follow a press and a drag, a release draws the measuring
// line, the right button opens the menu without leaving a drag behind, and the double click
// picks the nearest AIS target or shows the nearest chart waypoint.
#include <gtest/gtest.h>

#include <QTest>

#include "ais_target_window.h"
#include "geo/measuring.h"
#include "base/real48.h"
#include "view_test_support.h"

namespace {

constexpr TColor kFore = 0xFFFFFF;

int Count(const QImage& image, int y, int x0, int x1, TColor colour) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += image.pixel(x, y) == ToQRgb(colour);
    return n;
}

// Pixels that differ between two pictures anywhere but on one row.
int ChangedOffRow(const QImage& a, const QImage& b, int row) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        if (y == row) continue;
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

}  // namespace

class MouseTest : public ViewTest {
protected:
    // The picture of the view without its cross, for comparing what the mouse left behind.
    QImage WithoutCross(TMDIChild& w) {
        TChartPicture& p = w.Picture;
        p.DrawCursorCross(p.PlotX, p.PlotY, 10);
        QImage clean = p.Canvas.Image().copy();
        p.DrawCursorCross(p.PlotX, p.PlotY, 10);
        return clean;
    }
};

TEST_F(MouseTest, PressDragAndReleaseMoveTheCrossAndTheReadOutOnly) {
    TMDIChild& w = OpenWindow();
    TChartPicture& p = w.Picture;
    const QImage clean = WithoutCross(w);
    const QImage drawn = p.Canvas.Image().copy();
    const auto posn = host.Posn.size();

    // A move without a pressed button changes nothing.
    w.Image1MouseMove(300, 300);
    EXPECT_EQ(p.Canvas.Image(), drawn);
    EXPECT_EQ(host.Posn.size(), posn);

    QTest::mousePress(w.Image1, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_TRUE(w.Dragging);
    EXPECT_EQ(host.Status.back(), "");
    const TPosition pressed = p.PositionOf(400, 300);
    EXPECT_EQ(Store.PresentLat, pressed.Lat);
    EXPECT_EQ(Store.PresentLong, pressed.Long);
    EXPECT_EQ(host.Posn.back(), Store.PosnText);

    w.Image1MouseMove(420, 310);
    const TPosition dragged = p.PositionOf(420, 310);
    EXPECT_EQ(p.CursorLat, dragged.Lat);
    EXPECT_EQ(host.Posn.back(), Store.PosnText);
    EXPECT_EQ(host.Posn.size(), posn + 2);

    // The release puts the cross on its pixel and leaves the cursor where the drag put it.
    QTest::mouseRelease(w.Image1, Qt::LeftButton, {}, QPoint(425, 312));
    EXPECT_FALSE(w.Dragging);
    EXPECT_EQ(p.PlotX, 425);
    EXPECT_EQ(p.PlotY, 312);
    EXPECT_EQ(p.CursorLat, dragged.Lat);
    EXPECT_EQ(Store.PresentLong, dragged.Long);
    w.Image1MouseMove(600, 600);
    EXPECT_EQ(p.PlotX, 425);

    // Outside the cross the picture is what the redraw made.
    EXPECT_EQ(WithoutCross(w), clean);
}

TEST_F(MouseTest, RightClickOpensTheMenuOnThePixelWithoutDragging) {
    TMDIChild& w = OpenWindow();
    QTest::mousePress(w.Image1, Qt::RightButton, {}, QPoint(500, 400));
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_FALSE(w.Dragging);
    EXPECT_EQ(w.Picture.PlotX, 500);
    EXPECT_EQ(Store.PresentLat, w.Picture.PositionOf(500, 400).Lat);
    QTest::mouseRelease(w.Image1, Qt::RightButton, {}, QPoint(500, 400));
    w.PopupMenu1->close();
    w.Image1MouseMove(700, 700);  // a move after it drags nothing
    EXPECT_EQ(w.Picture.PlotX, 500);
}

TEST_F(MouseTest, EachReleaseWhileMeasuringAddsOneDottedLineAndTheMarkText) {
    TMDIChild& w = OpenWindow();
    TChartPicture& p = w.Picture;
    // The mark on row 300, 300 pixels west of where the clicks go.
    const TPosition mark = p.PositionOf(600, 300);
    Store.MarkOn = true;
    Store.MarkLat = mark.Lat;
    Store.MarkLong = mark.Long;
    const QImage clean = WithoutCross(w);

    QTest::mouseClick(w.Image1, Qt::LeftButton, {}, QPoint(900, 300));
    EXPECT_EQ(host.Status.back(), MarkText());
    EXPECT_FALSE(host.Status.back().empty());
    const QImage once = WithoutCross(w);
    // The line is all the release adds: the pen lifts at the cross, so nothing joins the
    // cross's last arm to the mark.
    EXPECT_EQ(ChangedOffRow(once, clean, 300), 0);
    const int dots = Count(once, 300, 601, 899, kFore);
    EXPECT_GT(dots, 100);  // dotted: about every other pixel
    EXPECT_LT(dots, 200);

    // A second release draws a second line, from the mark to the new cursor.
    QTest::mouseClick(w.Image1, Qt::LeftButton, {}, QPoint(900, 200));
    const QImage twice = WithoutCross(w);
    EXPECT_EQ(Count(twice, 300, 601, 899, kFore), dots);
    EXPECT_GT(Count(twice, 250, 601, 899, kFore), 0);
}

TEST_F(MouseTest, DoubleClickSelectsTheNearestTargetInTheAisViewOnly) {
    TMDIChild& ais = OpenWindow();
    // With the targets hidden, and in the second view, it shows the nearest chart waypoint.
    // Qt's double click event comes between the two releases.
    auto doubleClick = [](TMDIChild& w) {
        QTest::mouseDClick(w.Image1, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseRelease(w.Image1, Qt::LeftButton, {}, QPoint(300, 300));
    };
    doubleClick(ais);
    EXPECT_EQ(host.NearestWPShown, 1);
    EXPECT_EQ(ais.Picture.PlotX, 300);  // the double click's press moved the cursor first
    EXPECT_FALSE(ais.Dragging);
    TMDIChild& second = OpenWindow();
    doubleClick(second);
    EXPECT_EQ(host.NearestWPShown, 2);

    // Targets shown but none known: nothing at all.
    ais.ShowAISClick();
    ais.Image1DblClick();
    EXPECT_EQ(host.NearestWPShown, 2);
    EXPECT_EQ(host.Refreshes, 0);

    // Two targets: the one nearest the clicked position is selected and the target
    // window shows its text.
    TAISInfo window;
    Store.CosLat = 1;
    AddTargetAt(111, 49.0, 1.0);
    AddTargetAt(222, 50.5, 1.0);
    const TPixel nearPixel = ais.Picture.PixelOf(50.5, 1.0);
    ASSERT_TRUE(nearPixel.Inside);
    QTest::mouseDClick(ais.Image1, Qt::LeftButton, {}, QPoint(nearPixel.X, nearPixel.Y));
    EXPECT_EQ(Store.SelectedAISTarget, 2);
    EXPECT_EQ(host.Refreshes, 1);
    EXPECT_EQ(host.NearestWPShown, 2);
    EXPECT_NE(window.Text().find("MMSI - 222"), std::string::npos);
}

TEST_F(MouseTest, NearestTargetPutsTheCursorOnTheCentreOrTheLastFix) {
    RecordingPicture& p = Open<RecordingPicture>();
    p.Options.ShowAIS = true;
    EXPECT_FALSE(p.SelectNearestTarget());

    Store.AISTargetCount = 3;
    p.PlotX = p.PlotY = 10;
    EXPECT_TRUE(p.SelectNearestTarget());
    EXPECT_EQ(Store.SelectedAISTarget, 2);
    EXPECT_EQ(p.PlotX, 960);
    EXPECT_EQ(p.PlotY, 720);

    // With a fix, the cursor goes to it in the chart datum.
    Store.FixCount = 1;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.1), *DoubleToReal48(1.1), *DoubleToReal48(0)};
    Store.LatOffset = 0.01;
    Store.LongOffset = 0.02;
    p.SelectNearestTarget();
    EXPECT_NEAR(p.CursorLat, 50.11, 0.01);
    EXPECT_NEAR(p.CursorLong, 1.08, 0.01);
    EXPECT_EQ(p.PixelOf(50.11, 1.08).X, p.PlotX);
}

TEST_F(MouseTest, TheReleaseAfterADoubleClickLeavesTheCursorWhereTheDoubleClickPutIt) {
    TMDIChild& ais = OpenWindow();
    ais.ShowAISClick();
    AddTargetAt(111, 50.0, 1.0);
    // Press, release, double click, release, as the window system sends them.
    const QPoint at(300, 300);
    QTest::mousePress(ais.Image1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(ais.Image1, Qt::LeftButton, {}, at);
    QTest::mouseDClick(ais.Image1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(ais.Image1, Qt::LeftButton, {}, at);
    EXPECT_EQ(Store.SelectedAISTarget, 1);
    EXPECT_FALSE(ais.Dragging);
    // No fix: the cursor stands on the bitmap's centre.
    TChartPicture& p = ais.Picture;
    EXPECT_EQ(p.PlotX, 960);
    EXPECT_EQ(p.PlotY, 720);
    EXPECT_EQ(Store.PresentLat, p.PositionOf(960, 720).Lat);

    // The next single click moves it as ever.
    QTest::mouseClick(ais.Image1, Qt::LeftButton, {}, QPoint(400, 350));
    EXPECT_EQ(p.PlotX, 400);
    EXPECT_EQ(p.PlotY, 350);
}
