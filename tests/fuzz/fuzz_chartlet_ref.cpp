// A chartlet's reference file: read as the viewer opens the image beside it, fixes plotted
// and pixels read out over what it georeferences, then written as the reference dialog
// saves it; what was written reads back and writes the same. The same file followed by a
// gigabyte of hole is read no further than its value lines.
#include <filesystem>

#include "base/files.h"
#include "charts/chartlet_ref.h"
#include "charts/value_lines.h"
#include "fuzz_support.h"

namespace {

// The file written, or empty when the file did not read whole.
std::string ReadAndWrite(const std::string& home, std::string_view bytes) {
    FreshHome();
    const std::string file = ChartletRefFileName(home + "/charts/fuzz.bmp");
    PutFile(file, bytes);
    TChartletRef ref;
    if (ReadChartletRef(file, ref) != TRefReadResult::Read) return {};
    if (Georeferenced(ref)) {
        // The image shown at its reference size, as the viewer opens it.
        const TImagePixel pixels[] = {
            FixToPixel(ref, ref.RefNWLat, ref.RefNWLong), FixToPixel(ref, ref.RefSELat, ref.RefSELong),
            FixToPixel(ref, (ref.RefNWLat + ref.RefSELat) / 2, (ref.RefNWLong + ref.RefSELong) / 2),
            FixToPixel(ref, 90, -180), FixToPixel(ref, -90, 180), {ref.RefWidth, ref.RefHeight}};
        for (const TImagePixel& p : pixels) {
            const TLatLong at = ShownPixelToLatLong(ref, p.X, p.Y, ref.RefWidth, ref.RefHeight);
            ShowEveryReadout(at.Lat, at.Long);
        }
    }
    Require(WriteChartletRef(file, ref), "the chartlet reference could not be written");
    return FileText(file);
}

// The input without the end of its last line, so that the line runs on into the hole.
void ReadHuge(const std::string& home, std::string_view bytes) {
    FreshHome();
    const std::string file = ChartletRefFileName(home + "/charts/fuzz.bmp");
    bytes = bytes.substr(0, bytes.find_last_not_of("\r\n") + 1);
    PutFile(file, bytes);
    std::filesystem::resize_file(file, bytes.size() + (std::uintmax_t{1} << 30));
    const std::uint64_t before = BytesRead();
    TChartletRef ref;
    ReadChartletRef(file, ref);
    Require(BytesRead() - before <= kValueFileReadBound, "the chartlet reference was read past its value lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadHuge(home, input);
    const std::string once = ReadAndWrite(home, input);
    if (once.empty()) return 0;
    RequireSame("chartlet reference", once, ReadAndWrite(home, once));
    return 0;
}
