// A chart or layer file: its records read into the chart store (a DOS file by its odd
// length), the store saved as a chart file; what was saved reads back and saves the same.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string once = LoadAndSave(std::string_view(reinterpret_cast<const char*>(data), size));
    RequireSame("chart file", once, LoadAndSave(once));
    return 0;
}
