// Which kind of picture a chartlet file holds, and a bitmap's headers held against its
// file, read from the headers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>

#include "base/files.h"
#include "bitmap_headers.h"
#include "charts/chartlet_image_file.h"
#include "test_support.h"

TEST(ChartletImageFile, TheLimitHoldsAnyShapeOfThatManyPixels) {
    // Scanned charts of 16384 x 16384 or any shape of that many pixels pass; a product past
    // 32 bits does not wrap round.
    const std::tuple<std::int64_t, std::int64_t, bool> sizes[] = {
        {16384, 16384, true}, {65536, 4096, true}, {16385, 16384, false}, {65500, 65500, false},
        {0, 100, false},      {100, -1, false},    {4294967296, 1, false}};
    for (auto [w, h, allowed] : sizes) EXPECT_EQ(ChartletSizeAllowed(w, h), allowed) << w << " x " << h;
}

TEST(ChartletImageFile, AJpegIsKnownByItsFirstBytesWhateverItsName) {
    TempFolder dir;
    const std::pair<const char*, std::string> files[] = {
        {"photo.bmp", "\xFF\xD8\xFF\xE0"}, {"harbour.jpg", BitmapHeader(2, 2)}, {"one.jpg", "\xFF"}, {"empty.jpg", ""}};
    for (const auto& [name, bytes] : files) WriteAll(dir / name, bytes);
    EXPECT_TRUE(IsJpegFile(dir / "photo.bmp"));
    for (const char* name : {"harbour.jpg", "one.jpg", "empty.jpg", "missing.jpg"}) EXPECT_FALSE(IsJpegFile(dir / name)) << name;
}

// Qt decodes a bitmap cut short without a word: one whose headers ask for more pixel bytes
// than the file holds, or whose pixels would start past its end, or that is past the size
// limit, does not fit; one that holds its pixels, also at the front of 2 GB (a hole that
// costs no disk), does. Only the headers are read.
TEST(ChartletImageFile, ABitmapFitsItsFileExactlyWhenItHoldsThePixelsItsHeadersDescribe) {
    TempFolder dir;
    const std::string pixels(16384 * 3, '\x40');
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"whole.bmp", BitmapHeader(16384, 1) + pixels, true},
        {"cut.bmp", BitmapHeader(16384, 1) + pixels.substr(0, 10000), false},
        {"byte.bmp", BitmapHeader(16384, 1) + pixels.substr(1), false},
        {"topdown.bmp", BitmapHeader(16384, -1) + pixels.substr(0, 10000), false},
        {"topdown-whole.bmp", BitmapHeader(16384, -1) + pixels, true},
        {"offset.bmp", BitmapHeader(1, 1, 100) + pixels.substr(0, 4), false},
        {"core.bmp", CoreBitmapHeader(2000, 2) + pixels.substr(0, 6000), false},  // a row of 6000 bytes short
        {"core-whole.bmp", CoreBitmapHeader(2000, 2) + pixels.substr(0, 12000), true},
        // Rows of 303 bytes padded to 304: short by less than the padding of its 50 rows.
        {"padded.bmp", BitmapHeader(101, 50) + pixels.substr(0, 304 * 50 - 49), false},
        {"padded-whole.bmp", BitmapHeader(101, 50) + pixels.substr(0, 304 * 50), true},
        {"huge.bmp", BitmapHeader(65500, 65500), false},
        {"past.bmp", BitmapHeader(16384, -16385), false},
        {"empty.bmp", BitmapHeader(0, 5), false},
        // Not a bitmap's headers: the decoder refuses what it cannot read.
        {"text.bmp", "not a picture", true},
        {"short.bmp", "BM" + LittleEndian(54, 4), true},
    };
    for (const auto& [name, bytes, fits] : cases) {
        WriteAll(dir / name, bytes);
        bool result = !fits;
        EXPECT_LE(BytesReadBy([&] { result = BitmapFitsItsFile(dir / name); }), 54u) << name;
        EXPECT_EQ(result, fits) << name;
    }
    WriteAll(dir / "sparse.bmp", BitmapHeader(16384, 1) + pixels);
    std::filesystem::resize_file(dir / "sparse.bmp", kSparseFileBytes);
    EXPECT_TRUE(BitmapFitsItsFile(dir / "sparse.bmp"));
    EXPECT_FALSE(BitmapFitsItsFile(dir / "missing.bmp"));
}
