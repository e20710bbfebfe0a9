#include "chartlet_image_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/files.h"

namespace {
// A field of a bitmap's headers, least significant byte first.
std::int64_t Field(const std::string& head, std::size_t at, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(head[at + i]);
    return v;
}
}  // namespace

bool ChartletSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxChartletPixels / height;
}

bool IsJpegFile(const std::string& file) {
    std::string head;
    return ReadFileHead(file, 2, head) && head == "\xFF\xD8";
}

// Qt decodes a bitmap cut short without a word, leaving the rows it lacks blank, so the
// headers are checked first. Rows of width x bits, padded to 4 bytes; a packed bitmap is
// held to the image size its header states.
bool BitmapFitsItsFile(const std::string& file) {
    constexpr std::size_t kFileHeader = 14, kCoreHeader = 12, kHeaders = kFileHeader + 40;
    std::string head;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || !ReadFileHead(file, kHeaders, head)) return false;
    if (head.size() < kFileHeader + 4 || head.compare(0, 2, "BM") != 0) return true;
    const std::int64_t offset = Field(head, 10, 4), info = Field(head, 14, 4);
    if (static_cast<std::uintmax_t>(offset) > size) return false;
    std::int64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (info == kCoreHeader && head.size() >= kFileHeader + kCoreHeader) {
        width = Field(head, 18, 2);
        height = Field(head, 20, 2);
        bits = Field(head, 24, 2);
    } else if (info >= 16 && head.size() >= kFileHeader + std::min<std::int64_t>(info, 40)) {
        width = static_cast<std::int32_t>(Field(head, 18, 4));
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Field(head, 22, 4))));  // < 0: top down
        bits = Field(head, 28, 2);
        if (info >= 20) compression = Field(head, 30, 4);
        if (info >= 24) imageSize = Field(head, 34, 4);
    } else {
        return true;
    }
    if (!ChartletSizeAllowed(width, height)) return false;
    // The compressions that store plain rows; the others pack their pixels.
    constexpr std::int64_t kPlain = 0, kBitFields = 3, kAlphaBitFields = 6;
    const bool rows = compression == kPlain || compression == kBitFields || compression == kAlphaBitFields;
    const std::int64_t pixels = rows ? (width * bits + 31) / 32 * 4 * height : imageSize;
    return static_cast<std::uintmax_t>(offset + pixels) <= size;
}
