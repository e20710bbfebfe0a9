// A chartlet's picture file as the viewer meets it, before anything is decoded: which kind
// of picture a file holds (a JPEG, whatever its name says, or else a bitmap), whether a
// bitmap's headers fit the file they stand in, and the largest picture opened at all.
#pragma once

#include <cstdint>
#include <string>

// The largest chartlet picture opened, in pixels: 16384 x 16384 (1 GiB as shown, 32 bits a
// pixel), room for a chart scanned at 400 dpi. A file whose header claims more is refused
// before anything is decoded, so a few damaged bytes cannot ask for gigabytes.
constexpr std::int64_t kMaxChartletPixels = std::int64_t{16384} * 16384;
bool ChartletSizeAllowed(std::int64_t width, std::int64_t height);

// The file starts with a JPEG's start-of-image marker.
bool IsJpegFile(const std::string& file);

// A bitmap's headers held against its file's size: its pixels start inside the file and,
// as the headers describe them, end inside it, and its size is within the limit. A file
// that is not a bitmap's headers is left to the decoder to refuse (true); one that cannot
// be read gives false. Only the headers are read.
bool BitmapFitsItsFile(const std::string& file);
