// The raster image viewer on small pictures made here: a 600 x 400 bitmap georeferenced from
// 51 N 1 W to 50 N 0 W, and a JPEG compressed by libjpeg from a 16 x 8 colour ramp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QScrollBar>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

#include "geo/lat_long_text.h"
#include "chartlet_ref_dialog.h"
#include "base/files.h"
#include "jpeg_file.h"
#include "printing.h"
#include "qt_text.h"
#include "raster_viewer.h"
#include "base/real48.h"
#include "ais_target_window.h"
#include "bitmap_headers.h"
#include "modal_probe.h"
#include "qt_services.h"
#include "state/settings.h"
#include "view_test_support.h"

namespace {

// Records where the main window's chart commands were asked for.
class ChartCommandHost : public StubHost {
public:
    // The position in the store at the moment each command was asked for, in order; the tests read
    // the clicked position from here, so the viewer must have put it into the store before the
    // command.
    std::vector<TLatLong> Waypoints, Points;
    void AddChartWaypoint1Click() override { Waypoints.push_back({Store.PresentLat, Store.PresentLong}); }
    void AddChartPoint1Click() override { Points.push_back({Store.PresentLat, Store.PresentLong}); }
};

// Answers the print dialog with Accept and counts each picture printed, so a test can see whether
// printing followed the dialog's answer.
class RecordingPrinter : public IPrintService {
public:
    bool Accept = false;
    int Printed = 0;
    bool ShowPrintDialog() override { return Accept; }
    void ShowPrinterSetup() override {}
    void PrintImage(const QImage&) override { ++Printed; }
};

// Red steps by 16 across and green by 32 down, so a 16 x 8 ramp keeps every channel within 0..255;
// blue stays at 128.
QImage Ramp(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    return image;
}

// Writes the picture through libjpeg itself, so the viewer's JPEG decoding is tested on a file
// that Qt's own writer did not make.
void WriteJpeg(const std::string& file, const QImage& source) {
    // Three bytes per pixel in R, G, B order match input_components and JCS_RGB below; a 32-bit
    // layout would feed libjpeg the wrong bytes.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // ASSERT in a void helper leaves only the helper; the calling test goes on, and its later open
    // of the file fails there.
    ASSERT_NE(out, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager must be in place before jpeg_create_compress, which reports through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality 100 with baseline tables forced keeps the decoded ramp close to the source.
    jpeg_set_quality(&info, 100, TRUE);
    // Full colour resolution, so the ramp survives within a few levels.
    for (int i = 0; i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    // TRUE writes every table into the file, so the file can be decoded on its own.
    jpeg_start_compress(&info, TRUE);
    // One scanline per call; next_scanline goes up with each row written, which ends the loop at
    // the last row.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but only reads them when compressing, so rgb is
        // left as it was.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last bytes into the stream, so it has to come before fclose;
    // destroying then frees the compressor.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// Each test gets a fresh folder holding the harbour picture and its reference file, and a viewer
// made with its own reference dialog.
class RasterViewerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The print service goes in before the viewer exists and comes out in TearDown, so no test
        // leaves it installed.
        InstallPrintService(&printer);
        // The trailing slash lets a chartlet name be joined straight onto the folder.
        Store.ChartDir = dir.Path() + "/";
        QImage white(600, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(ToQt(dir / "harbour.bmp"), "BMP"));
        // The tests read these lines as height 400, width 600, corners 51 N 1 W and 50 N 0 W, a
        // red track one pixel wide, no latitude offset and no clip. A degree of latitude is
        // therefore 400 pixels and a degree of longitude 600.
        WriteAll(dir / "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n1\r\n0\r\n0\r\n0\r\n");
        ref = new TCTRef;
        viewer = new TCviewer(&host, ref);
    }
    // The viewer is deleted before the dialog it was made with; the print service is taken out
    // before the store's own teardown.
    void TearDown() override {
        delete viewer;
        delete ref;
        InstallPrintService(nullptr);
        StoreTest::TearDown();
    }
    // The log counts from 1: raising the count first puts the first fix in Fix[1] and each new one
    // at Fix[FixCount].
    void AddFix(double lat, double lon) {
        ++Store.FixCount;
        Store.FixLog.Fix[Store.FixCount] = TFix{*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(0)};
    }
    void OpenHarbour() { ASSERT_TRUE(viewer->OpenImage(dir / "harbour.bmp")); }
    // A colour that no test expects, so a pixel off the picture fails every comparison instead of
    // matching one.
    TColor At(int x, int y) const { return viewer->Picture.Pixel(x, y).value_or(0x123456); }
    // Conditions under which the chart point command adds a point.
    void ReadyForChartPoints() {
        host.Views = 1;
        Store.ChartPointCount = 3;
        Store.ChartEditMode = true;
        Store.ViewScale = 1.0;
    }

    TempFolder dir;
    ChartCommandHost host;
    RecordingPrinter printer;
    TCTRef* ref = nullptr;
    TCviewer* viewer = nullptr;
};

}  // namespace

TEST_F(RasterViewerTest, OpensAGeoreferencedBitmapAndPlotsTheFixWhereItLies) {
    OpenHarbour();
    EXPECT_TRUE(viewer->Georeferenced);
    EXPECT_TRUE(viewer->IsBitmap);
    EXPECT_EQ(viewer->windowTitle(), "Raster Image Viewer (harbour)");
    EXPECT_EQ(ref->CTname->text(), "harbour");
    // Crosses are drawn only while this is checked; a cross reaches 6 pixels each way, so (305,
    // 200) lies on its right arm.
    viewer->VCrossChecked = true;
    // 0.5 degree south of 51 N is 200 pixels down, and 0.5 degree east of 1 W is 300 pixels
    // across, so the fix lies at (300, 200).
    AddFix(50.5, 0.5);
    // With the pen up, the plot starts a new line at the fix, so only its cross marks the picture.
    viewer->ChartletPenUp = true;
    viewer->CTPlot();
    EXPECT_EQ(At(305, 200), clRed);
    // Four pixels above the centre is off the horizontal arm.
    EXPECT_EQ(At(305, 196), clWhite);

    // A latitude offset of 600 moves the fix 0.01 degree (4 pixels) north.
    WriteAll(dir / "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n0\r\n1\r\n600\r\n0\r\n0\r\n");
    OpenHarbour();
    viewer->ChartletPenUp = true;
    // Opening again reads the new reference and reloads the white picture, which clears the red
    // cross.
    viewer->CTPlot();
    EXPECT_EQ(At(305, 196), clBlack);
    EXPECT_EQ(At(305, 200), clWhite);
}

TEST_F(RasterViewerTest, ClickShowsThePositionAndCreateWaypointHandsItOn) {
    // In decimal minutes the title shows the minutes to three places.
    Store.MinutesDecimal = true;
    OpenHarbour();
    // (150, 100) is 100/400 degree below 51 N and 150/600 degree east of 1 W: 50.75 N 0.75 W,
    // which is 45 minutes on both axes.
    viewer->Image1MouseDown(150, 100);
    EXPECT_DOUBLE_EQ(viewer->ClickLat, 50.75);
    EXPECT_DOUBLE_EQ(viewer->ClickLong, 0.75);
    EXPECT_EQ(FromQt(viewer->windowTitle()), "50\xB0" "45.000N 000\xB0" "45.000W");
    // The same text is also kept in the store's PosnText.
    EXPECT_EQ(Store.PosnText, FromQt(viewer->windowTitle()));
    EXPECT_FALSE(viewer->Timer1->Enabled());
    viewer->Image1MouseUp(150, 100);
    // The waypoint takes the clicked position, which reaches the main window through the store's
    // present position.
    viewer->CreateWPClick();
    ASSERT_EQ(host.Waypoints.size(), 1u);
    EXPECT_DOUBLE_EQ(host.Waypoints[0].Lat, 50.75);
    EXPECT_DOUBLE_EQ(host.Waypoints[0].Long, 0.75);
}

TEST_F(RasterViewerTest, CrossHairDrawnTwiceRestoresThePicture) {
    // Thin and thick: every arm inverted over the pen's width, the gap around the centre left.
    for (const int width : {1, 2}) {
        // Only the track width changes between the rounds, and the cross-hair is drawn with that
        // pen's width.
        WriteAll(dir / "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n" + std::to_string(width) +
                                          "\r\n0\r\n0\r\n0\r\n");
        OpenHarbour();
        // A press draws the cross-hair at the point by inverting the white picture.
        viewer->Image1MouseDown(100, 100);
        // Each arm leaves out its end pixel, as every line does.
        for (const int d : {-30, -20, -4, 3, 10, 29})
            for (int k = 0; k < width; ++k) {
                EXPECT_EQ(At(100 + d, 100 + k), clBlack) << width << " " << d;  // white inverted
                EXPECT_EQ(At(100 + k, 100 + d), clBlack) << width << " " << d;
            }
        for (const int d : {-31, -3, 30}) EXPECT_EQ(At(100 + d, 100), clWhite) << d;
        // The row just past the pen's width is left untouched.
        EXPECT_EQ(At(110, 100 + width), clWhite);
        EXPECT_EQ(At(101, 100), clWhite);  // the gap around the centre
        // A release at another point moves the cross there, inverting the old one back, so (110,
        // 100) is white again.
        viewer->Image1MouseUp(200, 150);
        EXPECT_EQ(At(110, 100), clWhite);
        // Inverting the cross once more at its present place removes it, and the picture is back
        // to the loaded one.
        viewer->DrawCursorCross(viewer->CursorX, viewer->CursorY);
        EXPECT_EQ(viewer->Picture.Image(), viewer->Picture.Loaded()) << width;
    }
}

TEST_F(RasterViewerTest, RightPressMovesTheCrossHairBeforeTheMenuActs) {
    Store.MinutesDecimal = true;
    OpenHarbour();
    ReadyForChartPoints();
    // A real right press goes through Qt's event handling, so the order in which the viewer
    // handles it is what gets tested.
    QTest::mousePress(viewer->Image1, Qt::RightButton, {}, QPoint(150, 100));
    // The menu opens on the press itself, and no drag starts.
    EXPECT_TRUE(viewer->PopupMenu1->isVisible());
    EXPECT_FALSE(viewer->Dragging);
    EXPECT_EQ(FromQt(viewer->windowTitle()), "50\xB0" "45.000N 000\xB0" "45.000W");
    // 10 pixels right of the press is on the arm of the moved cross.
    EXPECT_EQ(At(160, 100), clBlack);
    QTest::mouseRelease(viewer->Image1, Qt::RightButton, {}, QPoint(150, 100));
    // Both commands take the position the right press chose.
    viewer->CreateWP->trigger();
    viewer->TWChartPoint->trigger();
    viewer->PopupMenu1->close();
    for (const auto& made : {host.Waypoints, host.Points}) {
        ASSERT_EQ(made.size(), 1u);
        EXPECT_DOUBLE_EQ(made[0].Lat, 50.75);
        EXPECT_DOUBLE_EQ(made[0].Long, 0.75);
    }
    viewer->Image1MouseMove(300, 300);  // no drag is left behind
    EXPECT_EQ(viewer->CursorX, 150);
}

TEST_F(RasterViewerTest, APictureTheWindowHoldsFillsItALargerOneScrollsFromTheTopLeft) {
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(Qt::white);
    ASSERT_TRUE(small.save(ToQt(dir / "small.bmp"), "BMP"));
    viewer->show();
    ASSERT_TRUE(viewer->OpenImage(dir / "small.bmp"));
    // A picture smaller than the viewport is stretched to fill all of it.
    EXPECT_EQ(viewer->Image1->geometry(), QRect(QPoint(0, 0), viewer->ScrollBox1->maximumViewportSize()));
    OpenHarbour();  // 600 x 400 in a window of 475 x 368
    EXPECT_EQ(viewer->Image1->size(), QSize(600, 400));
    // Scrolled to the top left, a larger picture starts at the viewport's origin.
    viewer->ScrollBox1->horizontalScrollBar()->setValue(0);
    viewer->ScrollBox1->verticalScrollBar()->setValue(0);
    EXPECT_EQ(viewer->Image1->pos(), QPoint(0, 0));
    // At 700 x 500 the window holds the 600 x 400 picture, so once the resize events are handled
    // it fills the viewport again.
    viewer->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(viewer->Image1->geometry(), QRect(QPoint(0, 0), viewer->ScrollBox1->maximumViewportSize()));
    viewer->close();
}

TEST_F(RasterViewerTest, ZoomStepsRoundTiesToEvenAndStopAtTheLimit) {
    OpenHarbour();
    std::vector<int> heights;
    // Each step multiplies the shown height by 1.5: 400 to 600, 900 and 1350.
    for (int i = 0; i < 3; ++i) {
        viewer->ZoomInClick();
        heights.push_back(viewer->ShownHeight);
    }
    EXPECT_EQ(heights, (std::vector<int>{600, 900, 1350}));
    // 600 times 1.5 three times is 2025.
    EXPECT_EQ(viewer->ShownWidth, 2025);
    EXPECT_EQ(viewer->Image1->size(), QSize(2025, 1350));

    viewer->NormalClick();
    // 400 / 1.5 is 266.67, which rounds to 267.
    viewer->ZoomOutClick();
    EXPECT_EQ(viewer->ShownHeight, 267);
    viewer->ZoomInClick();
    EXPECT_EQ(viewer->ShownHeight, 400);  // 400.5 goes to the even neighbour
    // 400 / 1.5 gives 267, 267 / 1.5 gives 178, and 178 / 1.5 is 118.67, which gives 119; each
    // step works from the rounded height, so the rounding carries forward.
    for (int i = 0; i < 3; ++i) viewer->ZoomOutClick();
    EXPECT_EQ(viewer->ShownHeight, 119);
    // Normal 1:1 returns to the picture's own size and a factor of 1.
    viewer->NormalClick();
    EXPECT_EQ(viewer->ShownHeight, 400);
    EXPECT_EQ(viewer->ShownWidth, 600);
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor, 1.0);

    while (viewer->ShownHeight < TCviewer::kMaxShownHeight) viewer->ZoomInClick();
    // Once the height has reached the limit, another step is refused with no change and one sound.
    const int limit = viewer->ShownHeight;
    // Only the sound from the refused step is counted.
    dialogs.Sounds.clear();
    viewer->ZoomInClick();
    EXPECT_EQ(viewer->ShownHeight, limit);
    EXPECT_EQ(dialogs.Sounds.size(), 1u);
}

TEST_F(RasterViewerTest, TrackHistoryIsRedrawnAfterAZoom) {
    OpenHarbour();
    viewer->VCrossChecked = true;
    AddFix(50.5, 0.5);
    // The second fix is 0.25 degree further each way: 100 pixels down and 150 across, at (450,
    // 300).
    AddFix(50.25, 0.25);
    // The zoom redraws the track history, so the line and the crosses are there with no new plot.
    viewer->ZoomInClick();
    // At reads the picture in its own pixels, unscaled by the zoom.
    EXPECT_EQ(At(300, 200), clRed);
    EXPECT_EQ(At(450, 300), clRed);
    // On screen the picture stands scaled: only the part in view is painted.
    const QImage shown = viewer->Image1->grab(QRect(440, 290, 20, 20)).toImage();
    // At 1.5 times, widget point (450, 300) shows picture pixel (300, 200), the first fix. (440,
    // 290) shows about (293, 193), which is off both the track and the cross.
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // Clearing the track gives back the picture as loaded.
    viewer->ClearTrackClick();
    EXPECT_EQ(viewer->Picture.Image(), viewer->Picture.Loaded());
}

TEST_F(RasterViewerTest, MenuEnablingFollowsPictureReferenceEditModeAndClip) {
    WriteJpeg(dir / "photo.jpg", Ramp(16, 8));
    // The same pixels with no reference file of that name, so the picture opens unreferenced.
    WriteAll(dir / "plain.bmp", ReadAll(dir / "harbour.bmp"));
    WriteAll(dir / "clip.bmp", ReadAll(dir / "harbour.bmp"));
    // All four corners are zero and the last field is set: a clip is offered, but the picture has
    // no georeference.
    WriteAll(dir / "clip.ref", "400\r\n600\r\n0\r\n0\r\n0\r\n0\r\n255\r\n1\r\n0\r\n0\r\n1\r\n");
    struct Case {
        const char* file;
        bool editMode;
        bool geo, edit, bitmap, clip;
    };
    // Georeferenced commands follow the corners, chart point commands need a georeference and edit
    // mode, drawing commands and the dialog's corner and colour fields need a bitmap, and the
    // audio commands need the clip flag.
    const Case cases[] = {
        {"harbour.bmp", false, true, false, true, false},
        {"harbour.bmp", true, true, true, true, false},
        {"plain.bmp", true, false, false, true, false},
        {"photo.jpg", true, false, false, false, false},
        {"clip.bmp", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        Store.ChartEditMode = c.editMode;
        ASSERT_TRUE(viewer->OpenImage(dir / c.file)) << c.file;
        // The enabling is worked out when the menu pops up, so the popup is called before the
        // checks.
        viewer->PopupMenu1Popup();
        for (QAction* a : {viewer->CreateWP, viewer->ClearTrack, viewer->Showtrackhistory})
            EXPECT_EQ(a->isEnabled(), c.geo) << c.file << " " << FromQt(a->objectName());
        for (QAction* a : {viewer->TWChartPoint, viewer->AutoAdd}) EXPECT_EQ(a->isEnabled(), c.edit) << c.file;
        for (QAction* a : {viewer->COV, viewer->VCross}) EXPECT_EQ(a->isEnabled(), c.bitmap) << c.file;
        for (QAction* a : {viewer->PlaySoundFile, viewer->StopAudioClip}) EXPECT_EQ(a->isEnabled(), c.clip) << c.file;
        for (QAction* a : {viewer->ZoomIn, viewer->ZoomOut, viewer->Normal, viewer->PrintChartletView,
                           viewer->CopyChartletView, viewer->RefInfo})
            EXPECT_TRUE(a->isEnabled()) << c.file;
        EXPECT_EQ(ref->NWLat->isEnabled(), c.bitmap) << c.file;
        EXPECT_EQ(ref->TrackC->isEnabled(), c.bitmap) << c.file;
        // The width field is enabled for every picture.
        EXPECT_TRUE(ref->CTwidth->isEnabled());
    }
}

TEST_F(RasterViewerTest, MenuHoldsEveryCommandInOrder) {
    // Separators show as "-", and a shortcut follows its command's text after a space.
    QStringList shown;
    for (QAction* a : viewer->PopupMenu1->actions())
        shown << (a->isSeparator() ? "-" : a->text() + (a->shortcut().isEmpty() ? "" : " " + a->shortcut().toString()));
    EXPECT_EQ(shown.join("|").toStdString(),
              "Zoom In F7|Zoom Out F6|Normal 1:1 F8|-|Open Image File|Reference Image|-|Stay On Top|Track Vessel|"
              "Show Fix Crosses|-|Plot Track History|Clear Track|-|Auto Play Audio Clips|Play Audio Clip Shift+F11|"
              "Stop Audio Clip Shift+F12|-|Create TW Waypoint|Add TW Chart Point F9|Auto Add Chart Points|-|"
              "Print Raster View|Copy Raster View");
    // Reference Image stays off until a picture is open.
    EXPECT_FALSE(viewer->RefInfo->isEnabled());
    // F1 on the viewer and the dialog's help button each ask the host for their own topic, in that
    // order.
    QTest::keyClick(viewer, Qt::Key_F1);
    ref->BitBtn3->click();
    EXPECT_EQ(host.HelpTopics, (std::vector<int>{18, 21}));
    viewer->PopupMenu1Popup();
    // Stay On Top and Auto Play Audio Clips start checked.
    EXPECT_TRUE(viewer->OnTop->isChecked());
    EXPECT_TRUE(viewer->Autoplay->isChecked());
}

TEST_F(RasterViewerTest, ChartPointOnlyUnderItsConditionsAndOncePerCrossHair) {
    OpenHarbour();
    // The cross-hair is left at (150, 100), which is 50.75 N 0.75 W.
    viewer->Image1MouseDown(150, 100);
    viewer->Image1MouseUp(150, 100);
    // Each spoiler breaks one condition: a second view, a fix in the log, no chart points yet,
    // edit mode off, or a scale other than 1.
    const std::vector<std::function<void()>> spoilers = {
        [&] { host.Views = 2; },
        [&] { AddFix(50.5, 0.5); },
        [&] { Store.ChartPointCount = 0; },
        [&] { Store.ChartEditMode = false; },
        [&] { Store.ViewScale = 0.5; },
    };
    for (const auto& spoil : spoilers) {
        ReadyForChartPoints();
        // The log is emptied before each spoiler, because the second one adds a fix that would
        // otherwise stay.
        Store.FixCount = 0;
        spoil();
        viewer->TWChartPointClick();
    }
    EXPECT_TRUE(host.Points.empty());
    ReadyForChartPoints();
    Store.FixCount = 0;
    // With the pen down, the line to the new point is drawn.
    Settings.PenUp1 = false;
    viewer->TWChartPointClick();
    // A second click at the same cross-hair adds nothing.
    viewer->TWChartPointClick();
    ASSERT_EQ(host.Points.size(), 1u);
    EXPECT_DOUBLE_EQ(host.Points[0].Lat, 50.75);
    EXPECT_DOUBLE_EQ(host.Points[0].Long, 0.75);
    // The line runs from the last point (the corner at first) towards the cross-hair.
    EXPECT_EQ(At(75, 50), clRed);
    // The new point becomes the start of the next line.
    EXPECT_EQ(viewer->LastPointX, 150);
    EXPECT_EQ(viewer->LastPointY, 100);
}

TEST_F(RasterViewerTest, JpegDecodesThroughLibjpegAndOffersNoDrawing) {
    const QImage ramp = Ramp(16, 8);
    WriteJpeg(dir / "photo.jpg", ramp);
    // Opening by name prefers the JPEG of that name.
    WriteAll(dir / "photo.bmp", ReadAll(dir / "harbour.bmp"));
    WriteAll(dir / "photo.ref", ReadAll(dir / "harbour.ref"));
    viewer->ShowChartlet("photo");
    EXPECT_TRUE(viewer->ChartletName.empty());
    ASSERT_TRUE(viewer->ImageLoaded);
    EXPECT_FALSE(viewer->IsBitmap);
    ASSERT_EQ(viewer->Picture.Loaded().size(), QSize(16, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb a = viewer->Picture.Loaded().pixel(x, y), b = ramp.pixel(x, y);
            // A sum of 12 levels over the three channels allows for the JPEG's loss even at
            // quality 100 with full colour resolution.
            EXPECT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 12)
                << x << "," << y;
        }
    // Plotting, the cross-hair and a chart point each leave a JPEG untouched, and no point is
    // handed to the host.
    AddFix(50.5, 0.5);
    viewer->VCrossChecked = true;
    viewer->CTPlot();
    viewer->Image1MouseDown(8, 4);
    viewer->Image1MouseUp(8, 4);
    ReadyForChartPoints();
    Store.FixCount = 0;
    viewer->TWChartPointClick();
    EXPECT_EQ(viewer->Picture.Image(), viewer->Picture.Loaded());
    EXPECT_TRUE(host.Points.empty());
    viewer->close();
}

TEST_F(RasterViewerTest, PicturesThatCannotBeOpenedLeaveTheViewerUsable) {
    WriteAll(dir / "broken.bmp", "BM not a bitmap");
    // Two marker codes and then text, 14 bytes in all, with no frame to decode.
    WriteAll(dir / "broken2.jpg", std::string("\xFF\xD8\xFF\xE0 cut short", 14));
    EXPECT_FALSE(viewer->OpenImage(dir / "broken.bmp"));
    EXPECT_FALSE(viewer->OpenImage(dir / "broken2.jpg"));
    EXPECT_FALSE(viewer->OpenImage(dir / "absent.bmp"));
    // A name that climbs out of the chart folder: the file exists there, yet it is reported as
    // missing.
    viewer->ChartletName = "../outside";
    WriteAll(dir.Path() + "/../outside.bmp", ReadAll(dir / "harbour.bmp"));
    viewer->FormShow();
    // The file outside the temporary folder is removed at once, because the folder's cleanup does
    // not reach it.
    std::remove((dir.Path() + "/../outside.bmp").c_str());
    // The two refused pictures name their files; the missing file and the name outside the folder
    // give the same message.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Invalid image file " + dir / "broken.bmp",
                                                          "Invalid image file " + dir / "broken2.jpg",
                                                          "Non existant File", "Non existant File"}));
    EXPECT_FALSE(viewer->ImageLoaded);
    OpenHarbour();
    // A failed open keeps the picture already shown and its reference.
    EXPECT_FALSE(viewer->OpenImage(dir / "broken.bmp"));
    EXPECT_TRUE(viewer->Georeferenced);
    EXPECT_EQ(viewer->ImageName, "harbour");
}

// A fixed seed makes every run write the same hard-to-compress pixels; the shift puts the seed's
// upper bits into the pixel's 24 colour bits.
QImage Noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

TEST_F(RasterViewerTest, PicturesPastTheSizeLimitOrDamagedAreRefusedBeforeTheyAreShown) {
    WriteJpeg(dir / "photo.jpg", Ramp(16, 8));
    const std::string jpeg = ReadAll(dir / "photo.jpg");
    // 0xFF 0xC0 starts the baseline frame header. A two-byte length and a one-byte precision
    // follow, then height and width as big-endian pairs, at offsets 5 to 8.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The frame header's height and width claimed anew, the pixels left as they are.
    auto claiming = [&](int width, int height) {
        std::string bytes = jpeg;
        bytes[frame + 5] = static_cast<char>(height >> 8);
        bytes[frame + 6] = static_cast<char>(height & 0xFF);
        bytes[frame + 7] = static_cast<char>(width >> 8);
        bytes[frame + 8] = static_cast<char>(width & 0xFF);
        return bytes;
    };
    // Noise gives a long compressed scan, so cutting the file in half cuts into the scan data.
    WriteJpeg(dir / "noise.jpg", Noise(256, 256));
    const std::string noise = ReadAll(dir / "noise.jpg");
    std::string damaged = noise;
    // 64 bytes in the middle of the scan are overwritten, ending in a stray marker, and the file
    // keeps its length.
    damaged.replace(noise.size() / 2, 64, std::string(64, '\x5A') + "\xFF\xD3");
    damaged.resize(noise.size());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Sizes claimed past the limit, a cut scan, a damaged scan, and bitmaps whose headers claim
    // too much; a negative bitmap height gives a top-down picture of 16385 rows.
    const Case cases[] = {
        {"huge.jpg", claiming(65500, 65500)},
        {"past.jpg", claiming(16385, 16384)},
        {"cut.jpg", noise.substr(0, noise.size() / 2)},
        {"damaged.jpg", damaged},
        {"huge.bmp", BitmapHeader(65500, 65500)},
        {"past.bmp", BitmapHeader(16384, -16385)},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        WriteAll(dir / c.name, c.bytes);
        EXPECT_FALSE(viewer->OpenImage(dir / c.name)) << c.name;
        expected.push_back("Invalid image file " + dir / c.name);
    }
    EXPECT_EQ(dialogs.Texts(), expected);
    // None of the refused files became the shown picture.
    EXPECT_FALSE(viewer->ImageLoaded);
    // The same files whole open.
    EXPECT_TRUE(viewer->OpenImage(dir / "noise.jpg"));
    EXPECT_TRUE(viewer->OpenImage(dir / "photo.jpg"));
}

// Qt decodes a bitmap cut short without a word. One whose headers ask for more pixel bytes
// than the file holds, or whose pixels would start past its end, is refused from its headers
// alone, as a damaged JPEG is; the picture shown stays, and the next open opens. One that
// holds its pixels, also at the front of 2 GB (a hole that costs no disk), opens.
TEST_F(RasterViewerTest, ABitmapCutShortIsRefusedFromItsHeadersAlone) {
    // A picture is opened first, so each refusal can be seen to leave it in place.
    OpenHarbour();
    // One row of 16384 pixels at three bytes each, 49152 bytes.
    const std::string pixels(16384 * 3, '\x40');
    struct Case {
        const char* name;
        std::string bytes;
    };
    // cut holds 10000 of 49152 bytes, byte is one byte short, topdown is a cut top-down bitmap,
    // and offset puts its pixels at byte 100, past the file's end. padded needs 304 x 50 = 15200
    // bytes and has 49 fewer, so a count that left out each row's pad byte, 303 x 50 = 15150,
    // would pass it.
    const Case cases[] = {
        {"cut.bmp", BitmapHeader(16384, 1) + pixels.substr(0, 10000)},
        {"byte.bmp", BitmapHeader(16384, 1) + pixels.substr(1)},
        {"topdown.bmp", BitmapHeader(16384, -1) + pixels.substr(0, 10000)},
        {"offset.bmp", BitmapHeader(1, 1, 100) + pixels.substr(0, 4)},
        {"core.bmp", CoreBitmapHeader(2000, 2) + pixels.substr(0, 6000)},  // a row of 6000 bytes short
        // Rows of 303 bytes padded to 304: short by less than the padding of its 50 rows.
        {"padded.bmp", BitmapHeader(101, 50) + pixels.substr(0, 304 * 50 - 49)},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / c.name, c.bytes);
        bool opened = true;
        // The open reads at most 2 + 54 bytes, too few to reach the pixels of any case.
        EXPECT_LE(BytesReadBy([&] { opened = viewer->OpenImage(dir / c.name); }), 2u + 54);
        EXPECT_FALSE(opened);
        expected.push_back("Invalid image file " + dir / c.name);
        EXPECT_EQ(dialogs.Texts(), expected);
        // The shown picture and its reference stay as they were.
        EXPECT_EQ(viewer->ImageName, "harbour");
        EXPECT_EQ(viewer->Picture.Loaded().size(), QSize(600, 400));
        EXPECT_TRUE(viewer->Georeferenced);
    }
    // Only the opens below are checked for messages.
    dialogs.Messages.clear();
    WriteAll(dir / "whole.bmp", BitmapHeader(16384, 1) + pixels);
    // The core and padded files made whole: two rows of 6000 bytes, and 50 rows of 304.
    WriteAll(dir / "core.bmp", CoreBitmapHeader(2000, 2) + pixels.substr(0, 12000));
    WriteAll(dir / "padded.bmp", BitmapHeader(101, 50) + pixels.substr(0, 304 * 50));
    WriteAll(dir / "huge.bmp", BitmapHeader(16384, 1) + pixels);
    // Stretched to kSparseFileBytes, the rest of the file is a hole; the pixels sit at its front,
    // so the file's size alone does not get it refused.
    std::filesystem::resize_file(dir / "huge.bmp", kSparseFileBytes);
    for (const std::string name : {"whole", "core", "padded", "huge"}) {
        SCOPED_TRACE(name);
        bool opened = false;
        // The headers, the pixels, and what Qt's reading takes ahead of them.
        EXPECT_LE(BytesReadBy([&] { opened = viewer->OpenImage(dir / (name + ".bmp")); }),
                  2u + 54 + pixels.size() + 64 * 1024);
        EXPECT_TRUE(opened);
        EXPECT_EQ(viewer->ImageName, name);
        // The last pixel of the first row shows that the pixels were read, with 0x40 in each
        // channel.
        EXPECT_EQ(viewer->Picture.Loaded().pixel(viewer->Picture.Loaded().width() - 1, 0), qRgb(0x40, 0x40, 0x40));
    }
    // The last file opened, huge, is 16384 x 1.
    EXPECT_EQ(viewer->Picture.Loaded().size(), QSize(16384, 1));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(RasterViewerTest, TheShownPictureSharesTheDecodedPixels) {
    WriteJpeg(dir / "photo.jpg", Ramp(16, 8));
    for (const char* name : {"photo.jpg", "harbour.bmp"}) {
        ASSERT_TRUE(viewer->OpenImage(dir / name)) << name;
        // Both decoders give a 32-bit RGB picture, and the shown picture shares those pixels until
        // something is drawn on it.
        EXPECT_EQ(viewer->Picture.Loaded().format(), QImage::Format_RGB32) << name;
        EXPECT_EQ(viewer->Picture.Loaded().constBits(), viewer->Picture.Image().constBits()) << name;
        // The pad byte of each pixel is opaque, as the format requires.
        EXPECT_EQ(viewer->Picture.Loaded().constBits()[3], 0xFF) << name;
    }
}

TEST_F(RasterViewerTest, ABitmapPastQtsAllocationLimitOpensWithinTheChartletLimit) {
    // Qt's reader limit is process-wide; here it stands far lower than its default of 128 MB,
    // so that a small bitmap shows what a scanned chart past 5792 x 5792 met.
    const int qtLimit = QImageReader::allocationLimit();
    // 1 MB, far below the 4.8 MB that 1200 x 1000 pixels of four bytes need.
    QImageReader::setAllocationLimit(1);
    QImage big(1200, 1000, QImage::Format_RGB32);
    big.fill(qRgb(10, 20, 30));
    ASSERT_TRUE(big.save(ToQt(dir / "scan.bmp"), "BMP"));
    // The viewer opens the bitmap past Qt's limit, within its own chartlet limit.
    EXPECT_TRUE(viewer->OpenImage(dir / "scan.bmp"));
    EXPECT_EQ(viewer->Picture.Loaded().size(), QSize(1200, 1000));
    // The open leaves the process-wide limit as it found it.
    EXPECT_EQ(QImageReader::allocationLimit(), 1);
    // Qt's limit is restored for the tests that follow.
    QImageReader::setAllocationLimit(qtLimit);
}

TEST_F(RasterViewerTest, ClipSilencesTheCuesOnlyWhileItPlays) {
    // The last field is set, so this picture has a clip, HARBOUR.WAV beside it.
    WriteAll(dir / "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n1\r\n0\r\n0\r\n1\r\n");
    WriteAll(dir / "HARBOUR.WAV", "RIFF");
    Store.SoundFree = true;
    OpenHarbour();  // a clip that ends at once, as a missing file does
    // Auto play starts on, so opening the picture plays its clip.
    ASSERT_EQ(player.Played, std::vector<std::string>{dir / "HARBOUR.WAV"});
    EXPECT_TRUE(Store.SoundFree);
    // From here a played clip runs until it is stopped.
    player.EndAtOnce = false;
    viewer->PlaySoundFileClick();
    // While the clip plays, SoundFree is cleared, holding the cues back; stopping the clip sets it
    // again.
    EXPECT_FALSE(Store.SoundFree);
    viewer->StopAudioClipClick();
    EXPECT_TRUE(Store.SoundFree);
    // Auto play is turned off, so the next open plays nothing more.
    viewer->AutoplayClick();
    OpenHarbour();
    EXPECT_EQ(player.Played.size(), 2u);
}

TEST_F(RasterViewerTest, ReferenceDialogAppliesAndSavesTheValues) {
    OpenHarbour();
    // The responder fills the dialog as a user would, then closes it with OK.
    dialogs.FormResponders["TCTRef"] = [&] {
        // "200px" gives its leading integer, 200.
        ref->CTHeight->setText("200px");
        ref->NWLat->clear();
        // The typed digits are set into the field's degree and minute format.
        QTest::keyClicks(ref->NWLat, "5128123N");
        EXPECT_EQ(FromQt(ref->NWLat->text()), "51\xB0" "28.123N");
        ref->SELat->setText(ToQt("50\xB0" "28N"));
        ref->SELong->clear();
        // The third colour choice is blue.
        ref->TrackCItems[2]->setChecked(true);
        ref->LatOffs->setValue(300);
        return mrOk;
    };
    // Yes to the question of saving the reference file.
    dialogs.Answers = {true};
    viewer->RefInfoClick();
    // The applied values are shown again with five places of minutes; the emptied longitude
    // becomes 0.
    EXPECT_EQ(FromQt(ref->NWLat->text()), "51\xB0" "28.12300N");
    EXPECT_EQ(FromQt(ref->SELat->text()), "50\xB0" "28.00000N");
    EXPECT_EQ(FromQt(ref->SELong->text()), "00\xB0" "000.00000W");
    EXPECT_EQ(viewer->Ref.RefHeight, 200);
    // 51 degrees and 28.123 minutes.
    EXPECT_NEAR(viewer->Ref.RefNWLat, 51 + 28.123 / 60, 1e-9);
    EXPECT_EQ(viewer->Ref.TrackColour, clBlue);
    // The new height is applied to the shown size at once.
    EXPECT_EQ(viewer->ShownHeight, 200);
    EXPECT_TRUE(viewer->Georeferenced);
    EXPECT_EQ(dialogs.Texts().back(), "Save modified chartlet reference data file ?");
    TChartletRef saved;
    // The file now holds the new height, offset and colour.
    ASSERT_EQ(ReadChartletRef(dir / "harbour.ref", saved), TRefReadResult::Read);
    EXPECT_EQ(saved.RefHeight, 200);
    EXPECT_EQ(saved.LatOffs, 300);
    EXPECT_EQ(saved.TrackColour, clBlue);

    // Cancel takes nothing over.
    dialogs.FormResponders["TCTRef"] = [&] {
        ref->CTHeight->setText("50");
        return mrCancel;
    };
    viewer->RefInfoClick();
    EXPECT_EQ(viewer->Ref.RefHeight, 200);
}

TEST_F(RasterViewerTest, ACornerIsTakenAsItsColumnsReadBeyond180DegreesToo) {
    OpenHarbour();
    bool closed = false;
    auto typeCorner = [&](const char* longitude) {
        // The responder types into the shown dialog and clicks OK; a refused field keeps the
        // dialog open, and it is then rejected.
        dialogs.FormResponders["TCTRef"] = [&, longitude] {
            ref->show();
            ref->NWLong->setText(ToQt(longitude));
            // The dialog hides only when every field is taken.
            ref->BitBtn1->click();
            closed = !ref->isVisible();
            if (!closed) ref->reject();
            return ref->result() == QDialog::Accepted ? mrOk : mrCancel;
        };
        dialogs.Messages.clear();
        dialogs.Answers = {true};
        viewer->RefInfoClick();
    };
    // 200 degrees 30 minutes is 200.5; it is taken beyond 180 because a reference file can hold
    // it.
    typeCorner("200\xB0" "30.00000W");  // a corner the reference file holds
    EXPECT_TRUE(closed);
    EXPECT_EQ(viewer->Ref.RefNWLong, 200.5);
    TChartletRef saved;
    ASSERT_EQ(ReadChartletRef(dir / "harbour.ref", saved), TRefReadResult::Read);
    EXPECT_EQ(saved.RefNWLong, 200.5);

    // Too many degree digits, an exponent among the minutes, and N on a longitude: each is refused
    // with the fault text, the dialog stays open and the stored value is kept.
    for (const char* typed : {"1000\xB0" "39.99999W", "001\xB0" "1e1.0000W", "001\xB0" "30.00000N"}) {
        typeCorner(typed);
        EXPECT_FALSE(closed) << typed;
        ASSERT_EQ(dialogs.Messages.size(), 1u) << typed;
        EXPECT_EQ(dialogs.Messages[0].Text, LatLongTextFault(typed, TLatLongField::Longitude, false));
        EXPECT_EQ(viewer->Ref.RefNWLong, 200.5) << typed;
    }
    // A corner from a file that no text can show is shown as one the dialog does not take back.
    viewer->Ref.RefNWLong = 1000.66;
    // 1000.66 has no text in the field's format, so the field shows stars; clearing them is taken.
    typeCorner("");
    EXPECT_TRUE(closed);  // emptied, it is the zero default
    // Set once more, with the stars left unchanged, OK refuses them, so the dialog has to be
    // cancelled.
    viewer->Ref.RefNWLong = 1000.66;
    dialogs.FormResponders["TCTRef"] = [&] {
        ref->show();
        ref->BitBtn1->click();
        closed = !ref->isVisible();
        ref->reject();
        return mrCancel;
    };
    viewer->RefInfoClick();
    EXPECT_FALSE(closed);
    // The unreadable corner shows as stars.
    EXPECT_EQ(FromQt(ref->NWLong->text()), "***\xB0**.*****W");
}

TEST_F(RasterViewerTest, SizeFieldsTakeTheIntegerAtTheStartOfTheirText) {
    OpenHarbour();
    // Each text gives the integer at its start after any spaces: "1e3" stops at the e, "250.9" at
    // the point, and a text with no leading digit gives 0.
    const std::pair<const char*, int> cases[] = {{"1e3", 1}, {"250.9", 250}, {" 300 px", 300}, {"px300", 0}, {"", 0}};
    for (const auto& [text, size] : cases) {
        dialogs.FormResponders["TCTRef"] = [&, text = text] {
            ref->CTHeight->setText(text);
            ref->CTwidth->setText(text);
            return mrOk;
        };
        viewer->RefInfoClick();
        EXPECT_EQ(viewer->Ref.RefHeight, size) << text;
        EXPECT_EQ(viewer->Ref.RefWidth, size) << text;
    }
}

TEST_F(RasterViewerTest, UnwritableReferenceFileIsReported) {
    OpenHarbour();
    dialogs.FormResponders["TCTRef"] = [] { return mrOk; };
    dialogs.Answers = {true};
    const std::string before = ReadAll(dir / "harbour.ref");
    // With files capped at 10 bytes the save fails, and the reference file keeps its old contents.
    WithFileSizeLimit(10, [&] { viewer->RefInfoClick(); });
    EXPECT_EQ(dialogs.Texts().back(), "Error writing reference file!");
    EXPECT_EQ(ReadAll(dir / "harbour.ref"), before);
    // The next save, with room again, writes what the dialog holds.
    dialogs.FormResponders["TCTRef"] = [this] {
        ref->CTHeight->setText("300");
        return mrOk;
    };
    dialogs.Messages.clear();
    dialogs.Answers = {true};
    viewer->RefInfoClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Save modified chartlet reference data file ?"});
    EXPECT_EQ(viewer->Ref.RefHeight, 300);
    // The file then holds exactly the reference's text form.
    EXPECT_EQ(ReadAll(dir / "harbour.ref"), ChartletRefText(viewer->Ref));
}

TEST_F(RasterViewerTest, PrintsOnlyWhenAcceptedAndCopiesIntoTheRemarks) {
    OpenHarbour();
    // The printer's dialog is declined, so nothing prints.
    viewer->PrintChartletViewClick();
    EXPECT_EQ(printer.Printed, 0);
    printer.Accept = true;
    viewer->PrintChartletViewClick();
    EXPECT_EQ(printer.Printed, 1);
    // Copying goes into the remarks only in remarks mode.
    viewer->CopyChartletViewClick();
    EXPECT_TRUE(host.Remarks.empty());
    Settings.RemarksMode = true;
    viewer->CopyChartletViewClick();
    // The window's title followed by two line breaks.
    EXPECT_EQ(host.Remarks, std::vector<std::string>{"Raster Image Viewer (harbour)\r\n\r\n"});
}

namespace {

// The item starts checked; each trigger flips the check and the window's stay-on-top flag
// together.
TEST_F(RasterViewerTest, TheViewerStaysOnTopExactlyWhileItsItemIsChecked) {
    for (bool expected : {true, false, true}) {
        EXPECT_EQ(viewer->OnTop->isChecked(), expected);
        EXPECT_EQ(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
        viewer->OnTop->trigger();
    }
}

// Kept on top, the viewer would cover a box or dialog that belonged to no window or to the
// main window: what its commands open are its own transient children, the AIS target data
// window's box too.
TEST_F(RasterViewerTest, TheBoxesAndDialogsItsCommandsOpenLieAboveIt) {
    // Real Qt dialogs give every box a real parent window to check; the recording dialogs go back
    // in at the end.
    InstallDialogService(&QtDialogs());
    QWidget main;
    main.show();
    // main is made the active window, so a box parented to the active window would land on main
    // and not on the viewer.
    QApplication::setActiveWindow(&main);
    viewer->show();
    QWindow* parent = nullptr;
    // Records the parent of the next modal box and closes it, so that the trigger below returns.
    SeeAndCloseNextModal(parent);
    viewer->OpenChartletFile1->trigger();
    EXPECT_EQ(parent, viewer->windowHandle()) << "Open Image File";
    OpenHarbour();
    SeeAndCloseNextModal(parent);
    viewer->RefInfo->trigger();
    EXPECT_EQ(parent, viewer->windowHandle()) << "Reference Image";
    // A chartlet waypoint's picture that is missing, as the viewer comes up for it.
    SeeAndCloseNextModal(parent);
    viewer->ShowChartlet("missing");
    EXPECT_EQ(parent, viewer->windowHandle()) << "Non existant File";

    // In remarks mode the copy calls TypeRemarks, which here shows an error box; that box must
    // belong to the AIS window.
    TAISInfo window(&main);
    window.show();
    Settings.RemarksMode = true;
    window.TypeRemarks = [](const std::string&) { ShowMessage(TMsgKind::Error, "Remarks mode stopped"); };
    SeeAndCloseNextModal(parent);
    window.Copy1->trigger();
    EXPECT_EQ(parent, window.windowHandle()) << "AIS target data";
    InstallDialogService(&dialogs);
}

// The dialog shows the thickness the file gives, thick as well as thin, and OK with nothing
// changed keeps it.
TEST_F(RasterViewerTest, TheReferenceDialogShowsTheFilesTrackThickness) {
    // Thick first, then thin, so the second round cannot pass on the first round's choice.
    for (int width : {2, 1}) {
        WriteAll(dir / "harbour.ref",
                 "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n" + std::to_string(width) + "\r\n0\r\n0\r\n0\r\n");
        OpenHarbour();
        ASSERT_EQ(viewer->Ref.TrackWidth, width);
        bool thin = false, thick = false;
        dialogs.FormResponders["TCTRef"] = [&] {
            // Items 0 and 1 are the thin and thick choices.
            thin = ref->TrackWItems[0]->isChecked();
            thick = ref->TrackWItems[1]->isChecked();
            return mrOk;
        };
        viewer->RefInfoClick();
        EXPECT_EQ(thin, width == 1) << width;
        EXPECT_EQ(thick, width == 2) << width;
        EXPECT_EQ(viewer->Ref.TrackWidth, width);
    }
}

}  // namespace
