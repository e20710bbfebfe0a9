// The headers of small bitmaps written byte by byte, so a test can claim any size, offset or
// header layout without an image library.
#pragma once

#include <cstdint>
#include <string>

inline std::string LittleEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// The 54 bytes of a 24-bit bitmap's headers claiming width x height with its pixels at
// offset, and no pixels.
inline std::string BitmapHeader(std::int32_t width, std::int32_t height, std::uint32_t offset = 54) {
    const auto le = LittleEndian;
    return "BM" + le(54, 4) + le(0, 4) + le(offset, 4) + le(40, 4) + le(static_cast<std::uint32_t>(width), 4) +
           le(static_cast<std::uint32_t>(height), 4) + le(1, 2) + le(24, 2) + std::string(24, '\0');
}

// The 26 bytes of an OS/2 bitmap's headers (the 12-byte core header), 24 bits a pixel.
inline std::string CoreBitmapHeader(std::uint16_t width, std::uint16_t height) {
    const auto le = LittleEndian;
    return "BM" + le(26, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(width, 2) + le(height, 2) + le(1, 2) + le(24, 2);
}
