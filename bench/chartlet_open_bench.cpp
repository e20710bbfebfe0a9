// Opening a large chartlet through the raster image viewer's own loading path (OpenImage):
// an 8000 x 8000 JPEG (quality 90, 4:2:0, as a scanner writes one) and a 24-bit bitmap of
// the same size, both made here in a temporary folder. Compare the JPEG with libjpeg-turbo's
// own decoder on the same file: `time djpeg -bmp -outfile /dev/null <file>` (the file is
// kept while the bench runs; its name is printed). max_rss_mb: the process's peak so far.
//
// Run: QT_QPA_PLATFORM=offscreen build/<release>/bench/chartlet_open_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_smoke.h"
#include "bench_support.h"
#include "chartlet_ref_dialog.h"
#include "qt_text.h"
#include "raster_viewer.h"

namespace {

const int kSide = BenchWorkload(8000, 800);

// A chart-like picture: smooth shades with fine lines, row by row.
void Row(int y, std::vector<unsigned char>& rgb) {
    for (int x = 0; x < kSide; ++x) {
        const bool line = (x % 97 == 0) || (y % 89 == 0);
        rgb[3 * x] = line ? 20 : static_cast<unsigned char>(200 + (x >> 7) % 50);
        rgb[3 * x + 1] = line ? 20 : static_cast<unsigned char>(180 + (y >> 7) % 70);
        rgb[3 * x + 2] = line ? 60 : static_cast<unsigned char>(150 + ((x + y) >> 8) % 100);
    }
}

// The folder of the files, made on the first use and removed with the program. Its name
// lives in the object that removes it: a name of its own could be gone first.
struct TFiles {
    ~TFiles() {
        if (!Folder.empty()) std::filesystem::remove_all(Folder);
    }
    std::string Folder;
} gFiles;

std::string Folder() {
    if (!gFiles.Folder.empty()) return gFiles.Folder;
    gFiles.Folder = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "chartletbench-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        std::FILE* out = std::fopen((templ + "/big.jpg").c_str(), "wb");
        jpeg_compress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, out);
        info.image_width = info.image_height = kSide;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        jpeg_start_compress(&info, TRUE);
        std::vector<unsigned char> rgb(3 * kSide);
        while (info.next_scanline < info.image_height) {
            Row(static_cast<int>(info.next_scanline), rgb);
            JSAMPROW row = rgb.data();
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::fclose(out);
        std::fprintf(stderr, "files in %s\n", templ.c_str());
        return templ;
    }();
    return gFiles.Folder;
}

void Open(benchmark::State& state, const char* name) {
    static TSilentDialogs dialogs;
    InstallDialogService(&dialogs);
    const std::string file = Folder() + "/" + name;
    TQuietViewHost host;
    TCTRef ref;
    TCviewer viewer(&host, &ref);
    for (auto _ : state)
        if (!viewer.OpenImage(file)) state.SkipWithError("not opened");
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["max_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024;
    state.counters["picture_mb"] = static_cast<double>(viewer.Picture.Loaded().sizeInBytes()) / (1024 * 1024);
}

void BM_OpenJpeg(benchmark::State& state) { Open(state, "big.jpg"); }
// Made only here, so that the JPEG's peak is its own.
void BM_OpenBitmap(benchmark::State& state) {
    const std::string file = Folder() + "/big.bmp";
    if (!std::filesystem::exists(file)) {
        std::vector<unsigned char> rgb(3 * kSide);
        QImage bmp(kSide, kSide, QImage::Format_RGB888);
        for (int y = 0; y < kSide; ++y) {
            Row(y, rgb);
            std::copy(rgb.begin(), rgb.end(), bmp.scanLine(y));
        }
        bmp.save(ToQt(file), "BMP");
    }
    Open(state, "big.bmp");
}
BENCHMARK(BM_OpenJpeg)->Unit(benchmark::kMillisecond)->Iterations(BenchWorkload(5, 1));
BENCHMARK(BM_OpenBitmap)->Unit(benchmark::kMillisecond)->Iterations(BenchWorkload(5, 1));

}  // namespace

WICK_QT_BENCHMARK_MAIN()
