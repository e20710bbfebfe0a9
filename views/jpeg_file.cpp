#include "jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace {

struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Escape;
};

// libjpeg's default ends the process on a damaged file: return to the reader instead.
[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    std::longjmp(error->Escape, 1);
}

void NoMessage(j_common_ptr) {}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Everything with a destructor lives outside the setjmp frame, so the jump skips none.
bool Decode(std::FILE* file, jpeg_decompress_struct& info, TJpegError& error, QImage& image) {
    if (setjmp(error.Escape)) return false;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

QImage ReadJpegFile(const std::string& fileName) {
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) return {};
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.output_message = NoMessage;
    jpeg_create_decompress(&info);
    QImage image;
    const bool ok = Decode(file.get(), info, error, image);
    jpeg_destroy_decompress(&info);
    if (!ok) return {};
    return image;
}
