/*
 * Tests how a chartlet's reference file ties its picture to the chart and how that file is
 * written, read and found. A TChartletRef holds two corner fixes, a pixel size, track colour and
 * width, two offsets and a clip flag. FixToPixel and ShownPixelToLatLong map linearly between
 * fixes and pixels, and Georeferenced decides whether that mapping can be used at all.
 * WriteChartletRef and ReadChartletRef keep the fields as eleven value lines. ChartletImageFile
 * resolves a chartlet name to its picture file inside the chart folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "charts/chartlet_ref.h"
#include "base/files.h"
#include "base/numbers.h"
#include "charts/value_lines.h"
#include "test_support.h"

namespace {

// The 600 x 400 chartlet from 51 N 1 W to 50 N 0 W.
TChartletRef Harbour() {
    // Only the corners are set; the pixel size stays at the type's defaults, 400 high and 600
    // wide, as the written file's first two lines show.
    TChartletRef ref;
    ref.RefNWLat = 51;
    ref.RefNWLong = 1;
    ref.RefSELat = 50;
    ref.RefSELong = 0;
    return ref;
}

// Each test gets the store and its dialog log from StoreTest, plus its own temporary folder.
class ChartletRefTest : public StoreTest {
protected:
    TempFolder dir;
};

}  // namespace

TEST(ChartletRef, MapsFixesAndPixelsLinearly) {
    TChartletRef ref = Harbour();
    EXPECT_EQ(FixToPixel(ref, 50.5, 0.5), (TImagePixel{300, 200}));
    // Pixel 150, 100 of a 600 x 400 picture is a quarter of the way in both ways: 51 - 100/400 =
    // 50.75 and 1 - 150/600 = 0.75, so longitude falls from west to east.
    const TLatLong click = ShownPixelToLatLong(ref, 150, 100, 600, 400);
    EXPECT_DOUBLE_EQ(click.Lat, 50.75);
    EXPECT_DOUBLE_EQ(click.Long, 0.75);
    // 600 thousandths of a minute is 0.01 degree: the fix lies 4 pixels further north.
    ref.LatOffs = 600;
    EXPECT_EQ(FixToPixel(ref, 50.5, 0.5), (TImagePixel{300, 196}));
    ref.LatOffs = 0;
    // The same 0.01 degree east across 600 pixels per degree moves the fix 6 pixels right.
    ref.LongOffs = 600;
    EXPECT_EQ(FixToPixel(ref, 50.5, 0.5), (TImagePixel{306, 200}));
}

TEST(ChartletRef, GeoreferencedOnlyForASpanSouthEastOverAGrid) {
    struct Case {
        double nwLat, nwLong, seLat, seLong;
        int height;
        bool georeferenced;
    };
    // The span must run south and east, be wider than 1e-7 degree each way and have a pixel
    // height; 2e-7 already passes.
    const Case cases[] = {
        {51, 1, 50, 0, 400, true},
        {50, 0, 51, 1, 400, false},           // corners swapped
        {1e-7, 1, 0, 0, 400, false},          // too narrow north to south
        {51, 1e-7, 50, 0, 400, false},        // too narrow west to east
        {2e-7, 2e-7, 0, 0, 400, true},
        {51, 1, 50, 0, 0, false},             // no pixel grid to divide
        {0, 0, 0, 0, 400, false},             // the missing file's defaults
    };
    for (const Case& c : cases) {
        TChartletRef ref;
        ref.RefNWLat = c.nwLat;
        ref.RefNWLong = c.nwLong;
        ref.RefSELat = c.seLat;
        ref.RefSELong = c.seLong;
        ref.RefHeight = c.height;
        EXPECT_EQ(Georeferenced(ref), c.georeferenced) << c.nwLat << " " << c.seLat << " " << c.height;
    }
}

TEST_F(ChartletRefTest, WritesTheElevenLinesAndReadsThemBack) {
    TChartletRef ref = Harbour();
    ref.RefNWLat = 51.123456789012345;
    ref.RefSELong = -0.000123456789012345;
    ref.TrackColour = 16711680;
    ref.TrackWidth = 1;
    ref.LatOffs = -250;
    ref.LongOffs = 75;
    ref.AutoPlayClip = 1;
    const std::string file = dir / "harbour.ref";
    ASSERT_TRUE(WriteChartletRef(file, ref));
    // Heights come first, then width, then the four corners in FormatReal23 with CRLF endings,
    // then the five whole numbers.
    EXPECT_EQ(ReadAll(file), "400\r\n600\r\n" + FormatReal23(ref.RefNWLat) + "\r\n " + "1.00000000000000E+0000\r\n" +
                                 FormatReal23(50) + "\r\n" + FormatReal23(ref.RefSELong) +
                                 "\r\n16711680\r\n1\r\n-250\r\n75\r\n1\r\n");
    TChartletRef back;
    EXPECT_EQ(ReadChartletRef(file, back), TRefReadResult::Read);
    // The tolerances show that about 15 significant digits survive the round trip, at any
    // magnitude.
    EXPECT_NEAR(back.RefNWLat, ref.RefNWLat, 1e-13);
    EXPECT_NEAR(back.RefSELong, ref.RefSELong, 1e-18);
    EXPECT_EQ(back.RefHeight, 400);
    EXPECT_EQ(back.TrackColour, 16711680u);
    EXPECT_EQ(back.LatOffs, -250);
    EXPECT_EQ(back.LongOffs, 75);
    EXPECT_EQ(back.AutoPlayClip, 1);
}

TEST_F(ChartletRefTest, ReadsLeadingNumbersAndLimitsTheOffsets) {
    const std::string file = dir / "Harbour.REF";
    // Lines may end in LF alone, carry leading spaces and trailing words, and offsets past 10000
    // either way are clamped.
    WriteAll(file, "  300 pixels\n500\n51.5 north\n1\n50\n0\n65280\n2\n12000\n-12000 far\n0\n");
    TChartletRef ref;
    // The name the program built differs in letter case from the file's own.
    EXPECT_EQ(ReadChartletRef(dir / "harbour.ref", ref), TRefReadResult::Read);
    EXPECT_EQ(ref.RefHeight, 300);
    EXPECT_EQ(ref.RefWidth, 500);
    EXPECT_DOUBLE_EQ(ref.RefNWLat, 51.5);
    EXPECT_EQ(ref.TrackColour, clLime);
    EXPECT_EQ(ref.LatOffs, 10000);
    EXPECT_EQ(ref.LongOffs, -10000);
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ChartletRefTest, MissingFileGivesDefaultsAndBadLineStops) {
    TChartletRef ref = Harbour();
    ref.LatOffs = 5;
    // A missing file is not an error: every field, LatOffs included, is reset to its default and
    // nothing is reported.
    EXPECT_EQ(ReadChartletRef(dir / "none.ref", ref), TRefReadResult::Missing);
    EXPECT_EQ(ref.RefHeight, 400);
    EXPECT_EQ(ref.RefWidth, 600);
    EXPECT_EQ(ref.RefNWLat, 0);
    EXPECT_EQ(ref.TrackColour, 255u);
    EXPECT_EQ(ref.TrackWidth, 2);
    EXPECT_EQ(ref.LatOffs, 0);
    EXPECT_EQ(ref.AutoPlayClip, 0);
    EXPECT_TRUE(dialogs.Messages.empty());

    const std::string file = dir / "bad.ref";
    WriteAll(file, "300\r\n500\r\nfifty\r\n1\r\n");
    ref = Harbour();
    // Reading stops at the first line without a number; lines already read keep their new values,
    // later fields keep their old ones, and one message names the file.
    EXPECT_EQ(ReadChartletRef(file, ref), TRefReadResult::BadNumber);
    EXPECT_EQ(ref.RefHeight, 300);
    EXPECT_EQ(ref.RefWidth, 500);
    EXPECT_EQ(ref.RefNWLat, 51);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Invalid numeric input in " + file});
}

TEST_F(ChartletRefTest, CornerThatWouldNotReadBackStopsAtItsLine) {
    struct Case {
        const char* corners;  // lines 3 to 6
        TRefReadResult result;
        double nwLat;  // what line 3 left
    };
    // Written in 15 digits, the largest real rounds up past itself and reads as no number.
    const Case cases[] = {
        {"1.79769313486231e308\n200\n-1.79769313486231e308\n-0\n", TRefReadResult::Read, 1.79769313486231e308},
        {"1.7976931348623157e308\n1\n50\n0\n", TRefReadResult::BadNumber, 7},
        {"51\n1\n-1.7976931348623157e308\n0\n", TRefReadResult::BadNumber, 51},
    };
    const std::string file = dir / "harbour.ref";
    for (const Case& c : cases) {
        dialogs.Messages.clear();
        WriteAll(file, std::string("400\n600\n") + c.corners + "255\n2\n0\n0\n0\n");
        TChartletRef ref;
        ref.RefNWLat = 7;
        ASSERT_EQ(ReadChartletRef(file, ref), c.result) << c.corners;
        EXPECT_EQ(ref.RefNWLat, c.nwLat) << c.corners;
        EXPECT_EQ(dialogs.Messages.size(), c.result == TRefReadResult::Read ? 0u : 1u) << c.corners;
        if (c.result != TRefReadResult::Read) continue;
        // A corner that is accepted must also write back to the same text, so saving and reloading
        // is stable.
        const std::string written = ChartletRefText(ref);
        ASSERT_TRUE(WriteChartletRef(file, ref));
        EXPECT_EQ(ReadChartletRef(file, ref), TRefReadResult::Read);
        EXPECT_EQ(ChartletRefText(ref), written);
    }
}

TEST_F(ChartletRefTest, UnwritableFileLeavesTheOldOneWhole) {
    const std::string file = dir / "harbour.ref";
    WriteAll(file, "old");
    // With a 20-byte size limit the write fails, and the old contents must still be there
    // afterwards.
    WithFileSizeLimit(20, [&] { EXPECT_FALSE(WriteChartletRef(file, Harbour())); });
    EXPECT_EQ(ReadAll(file), "old");
    // The next save, with room again, writes the whole file.
    ASSERT_TRUE(WriteChartletRef(file, Harbour()));
    EXPECT_EQ(ReadAll(file), ChartletRefText(Harbour()));
}

// Only the 11 value lines are read, and none longer than a value line can be: a file of
// 2 GB, a hole that costs no disk, is answered from its first bytes as a small one is. A
// line too long holds no number, and the reading stops at it.
TEST_F(ChartletRefTest, AFileOfAnySizeIsReadOnlyAsFarAsItsElevenLines) {
    // Eleven complete lines: reading must stop after the last one and never look at the hole
    // behind it.
    const std::string eleven = "300\r\n500\r\n51\r\n1\r\n50\r\n0\r\n65280\r\n1\r\n0\r\n0\r\n1\r\n";
    struct Case {
        std::string head;  // the file's first bytes
        bool huge;         // then a hole up to 2 GB
        TRefReadResult result;
        int height, width, clip;  // as the reading left them
    };
    const Case cases[] = {
        {"", true, TRefReadResult::BadNumber, 7, 7, 7},                     // line 1 runs on
        {"300\r\n500\r\n", true, TRefReadResult::BadNumber, 300, 500, 7},  // line 3 does
        {eleven, true, TRefReadResult::Read, 300, 500, 1},                  // line 12 is never read
        {"300" + std::string(kLongestValueLine - 3, ' ') + "\n500\n", false, TRefReadResult::BadNumber, 300, 500, 7},
        {"300" + std::string(kLongestValueLine - 2, ' ') + "\n500\n", false, TRefReadResult::BadNumber, 7, 7, 7},
    };
    const std::string file = dir / "harbour.ref";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.substr(0, 40) + (c.huge ? " and 2 GB" : ""));
        dialogs.Messages.clear();
        WriteAll(file, c.head);
        if (c.huge) std::filesystem::resize_file(file, kSparseFileBytes);
        TChartletRef ref;
        // The sentinel 7 shows which of the first, second and last fields the reading reached.
        ref.RefHeight = ref.RefWidth = ref.AutoPlayClip = 7;
        TRefReadResult result{};
        // Whatever the file size, no more than kValueFileReadBound bytes may be read.
        EXPECT_LE(BytesReadBy([&] { result = ReadChartletRef(file, ref); }), kValueFileReadBound);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ref.RefHeight, c.height);
        EXPECT_EQ(ref.RefWidth, c.width);
        EXPECT_EQ(ref.AutoPlayClip, c.clip);
        EXPECT_EQ(dialogs.Texts(), c.result == TRefReadResult::Read ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{"Invalid numeric input in " + file});
    }
}

// The extension is matched regardless of letter case, and a JPEG is chosen over a bitmap of the
// same name.
TEST_F(ChartletRefTest, ChartletNamesOpenOnlyInsideTheChartFolder) {
    const std::string charts = dir / "charts/";
    std::filesystem::create_directories(charts + "inner");
    WriteAll(charts + "Harbour.BMP", "b");
    WriteAll(charts + "inner/quay.jpg", "j");
    WriteAll(charts + "inner/quay.bmp", "b");
    WriteAll(dir / "secret.bmp", "s");
    // A link inside the folder that points outside it counts as outside.
    std::filesystem::create_symlink(dir / "secret.bmp", charts + "link.bmp");
    EXPECT_EQ(ChartletImageFile(charts, "harbour"), charts + "Harbour.BMP");
    EXPECT_EQ(ChartletImageFile(charts, "inner/quay"), charts + "inner/quay.jpg");
    // Names that climb out with "..", even after first going deeper, give an empty result rather
    // than a path.
    EXPECT_EQ(ChartletImageFile(charts, "../secret"), "");
    EXPECT_EQ(ChartletImageFile(charts, "link"), "");
    EXPECT_EQ(ChartletImageFile(charts, "inner/../../secret"), "");
}
