// JPEG chartlets, decoded by libjpeg itself rather than through an image plug-in, so the
// program reads them wherever it runs; and the size limit every chartlet picture keeps.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

// The largest chartlet picture opened, in pixels: 16384 x 16384 (1 GiB as shown, 32 bits a
// pixel), room for a chart scanned at 400 dpi. A file whose header claims more is refused
// before anything is decoded, so a few damaged bytes cannot ask for gigabytes.
constexpr std::int64_t kMaxChartletPixels = std::int64_t{16384} * 16384;
bool ChartletSizeAllowed(std::int64_t width, std::int64_t height);

// The decoded picture, straight in the layout that is shown (QImage::Format_RGB32); a null
// image when the file cannot be opened, its size is past the limit, or the decoder finds it
// damaged or cut short (any warning of the decoder refuses it).
QImage ReadJpegFile(const std::string& fileName);
