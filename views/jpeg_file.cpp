#include "jpeg_file.h"

#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#ifndef JCS_EXTENSIONS
#error "libjpeg-turbo is needed: its 32-bit output layouts let a picture be decoded straight into the shown image"
#endif

namespace {

// Four bytes a pixel in the order of QImage::Format_RGB32 in memory (0xffRRGGBB as a word);
// libjpeg-turbo fills the X byte with 0xFF.
constexpr J_COLOR_SPACE kShownLayout = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Rows handed to the decoder at a time: its own row groups are at most this high.
constexpr int kRowsPerCall = 16;

struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Escape;
    int Warnings;
};

// libjpeg's default ends the process on a damaged file: return to the reader instead.
[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    std::longjmp(error->Escape, 1);
}

// A warning is a damaged or truncated file that libjpeg would fill out with grey.
void CountWarning(j_common_ptr info, int level) {
    if (level < 0) ++reinterpret_cast<TJpegError*>(info->err)->Warnings;
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Everything with a destructor lives outside the setjmp frame, so the jump skips none.
bool Decode(std::FILE* file, jpeg_decompress_struct& info, TJpegError& error, QImage& image) {
    if (setjmp(error.Escape)) return false;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (error.Warnings > 0 || !ChartletSizeAllowed(info.image_width, info.image_height)) return false;
    info.out_color_space = kShownLayout;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) return false;
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) return false;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    JSAMPROW rows[kRowsPerCall];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const int count = static_cast<int>(std::min<JDIMENSION>(kRowsPerCall, info.output_height - first));
        for (int k = 0; k < count; ++k) rows[k] = bits + (static_cast<qsizetype>(first) + k) * stride;
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
        // A file cut short would go on as grey rows: stop at the first sign of it.
        if (error.Warnings > 0) return false;
    }
    jpeg_finish_decompress(&info);
    return error.Warnings == 0;
}

}  // namespace

QImage ReadJpegFile(const std::string& fileName) {
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) return {};
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.emit_message = CountWarning;
    jpeg_create_decompress(&info);
    QImage image;
    const bool ok = Decode(file.get(), info, error, image);
    jpeg_destroy_decompress(&info);
    if (!ok) return {};
    return image;
}
