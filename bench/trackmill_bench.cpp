// Trackmill converting a track export of 1,000,000 points in MapSource's default layout
// (dd/mm/yyyy dates), made once in a temporary folder. peak_above_start_mb is the process's
// peak resident memory during a conversion above its resident memory when the conversion
// starts (the kernel's peak is reset before each one, so what the export's making took does
// not count); cpu_time is the conversion's.
//
// Run: build/<release>/bench/trackmill_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/files.h"
#include "bench_smoke.h"
#include "trackmill.h"

namespace {

// The folder of the export, made on the first use and removed with the program (the tests run
// this bench at every build). Its name lives in the object that removes it.
struct TExport {
    ~TExport() {
        if (!Folder.empty()) std::filesystem::remove_all(Folder);
    }
    std::string Folder;
} gExport;

const std::string& Folder() {
    if (!gExport.Folder.empty()) return gExport.Folder;
    std::string templ = (std::filesystem::temp_directory_path() / "trackmillbench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    const std::string name = templ + "/track.txt";
    AppendToFile(name, "Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tWGS 84\r\n\r\n"
                       "Header\tName\tStart Time\tElapsed Time\tLength\tAverage Speed\tLink\r\n\r\n"
                       "Track\tACTIVE LOG\t01/05/2005 00:00:00 \t277:46:39\t25324 km\t5 kph\t\r\n\r\n"
                       "Header\tPosition\tTime\tAltitude\tDepth\tTemperature\tLeg Length\tLeg Time\tLeg Speed\t"
                       "Leg Course\r\n\r\n");
    // Made in pieces, so that making it leaves the peak to the conversion.
    const int points = BenchWorkload(1000000, 10000);
    std::string piece;
    char line[160];
    for (int i = 0; i < points; ++i) {
        const int s = i % 86400;
        std::snprintf(line, sizeof line,
                      "Trackpoint\tN50 %02d.%03d W1 %02d.%03d\t%02d/05/2005 %02d:%02d:%02d \t%d m\t\t\t15 m\t0:00:01\t"
                      "54 kph\t81\xB0 true\r\n",
                      i / 1000 % 60, i % 1000, i / 7 % 60, i * 7 % 1000, 1 + i / 86400 % 28, s / 3600, s / 60 % 60,
                      s % 60, i % 300);
        piece += line;
        if (piece.size() > (1 << 20)) {
            AppendToFile(name, piece);
            piece.clear();
        }
    }
    AppendToFile(name, piece);
    gExport.Folder = templ;
    return gExport.Folder;
}

// The resident memory now, and the peak since it was last reset, in kB.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == field) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ConvertTrackExport(benchmark::State& state) {
    const std::string in = Folder() + "/track.txt", out = Folder() + "/track.txg";
    long above = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(out);
        ResetPeak();
        const long start = StatusKb("VmRSS:");
        state.ResumeTiming();
        const TConversionResult r = ConvertFile(in, out, TConversionType::Track);
        benchmark::DoNotOptimize(r.Counter);
        state.PauseTiming();
        if (!r.Ok) state.SkipWithError("the conversion failed");
        above = std::max(above, StatusKb("VmHWM:") - start);
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(BenchWorkload(1000000, 10000));
    state.counters["peak_above_start_mb"] = static_cast<double>(above) / 1024;
}
BENCHMARK(BM_ConvertTrackExport)->Unit(benchmark::kMillisecond)->Iterations(BenchWorkload(5, 1));

}  // namespace

BENCHMARK_MAIN();
