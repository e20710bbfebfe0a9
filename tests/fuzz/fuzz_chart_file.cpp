// A chart or layer file: its records read into the chart store (a DOS file by its odd
// length), the store saved as a chart file; what was saved reads back and saves the same.
// The same file followed by a gigabyte of hole is read no further than the store takes.
#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "charts/chart_files.h"
#include "fuzz_support.h"
#include "state/store.h"

namespace {

std::string LoadAndSave(std::string_view bytes) {
    FreshHome();
    ClearChartStore();
    TChartRecords records = ReadChartRecords(bytes);
    AppendChartPoints(records.Points, TChartFileKind::Chart);
    return ChartFileImage(1).Bytes;
}

void ReadHuge(std::string_view bytes) {
    const std::string file = FreshHome() + "/charts/fuzz.cht";
    PutFile(file, bytes);
    const std::uintmax_t size = bytes.size() + (std::uintmax_t{1} << 30);
    std::filesystem::resize_file(file, size);
    std::string read;
    const std::uint64_t before = BytesRead();
    Require(ReadChartFileBytes(file, read), "the chart file could not be read");
    Require(BytesRead() - before <= kChartFileReadBytes, "the chart file was read past what the store takes");
    const std::size_t given = std::min(bytes.size(), read.size());
    Require(read.size() == std::min<std::uintmax_t>(size, kChartFileReadBytes) &&
                read.compare(0, given, bytes.substr(0, given)) == 0,
            "the chart file's first bytes were not read as they stand");
    Require(ReadChartRecords(read).RecordsRemain, "a chart file longer than the store was not known as such");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadHuge(input);
    const std::string once = LoadAndSave(input);
    RequireSame("chart file", once, LoadAndSave(once));
    return 0;
}
