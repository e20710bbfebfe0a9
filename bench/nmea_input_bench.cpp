// One serial line through the position input: character assembly, routing by the first six
// characters and, for the selected position sentence, parsing and the fix decision. Each
// benchmark runs on the whole receiver session (RMC, GGA, GSA, GSV, VTG and AIS lines, of
// which the selected position sentence is about one line in eleven) and on its selected
// position lines alone, so that the cost of a position line shows apart from the average.
//
// BM_SerialLine hands the lines to the input routines directly. BM_PortLine sends them
// through a pseudo-terminal to the main window's serial port, so that the port's reading,
// its trigger matching and the main window's trigger handlers are in the time, as with a
// receiver on the line. AIS lines are routed there but not decoded: ais_bench times the
// decoding with a real receiver's feed.
//
// Run by hand: build/<config>/bench/nmea_input_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "bench_support.h"
#include "main_form.h"
#include "nmea/nmea_input.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// The session as the port delivers it, each chunk running to its CR (the LF that follows
// leads the next chunk); with `positionsOnly`, only the chunks of the selected sentence.
std::vector<std::string> SessionChunks(TSentenceChoice sent, bool positionsOnly) {
    const std::string path = WICK_BENCH_DATA "/sample_session.nmea";
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<std::string> chunks;
    std::size_t from = 0;
    for (std::size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', from)) {
        std::string chunk = bytes.substr(from, cr + 1 - from);
        from = cr + 1;
        // The line as routed: without the LF before it and the CR that ends it (a checksum
        // followed by a CR is no checksum, and the line would be dropped).
        const std::size_t start = chunk.front() == '\n' ? 1 : 0;
        const std::string_view line = std::string_view(chunk).substr(start, chunk.size() - 1 - start);
        if (!positionsOnly || NmeaLineKind(line, sent) == TNmeaLineKind::Position) chunks.push_back(chunk);
    }
    // The benchmarks cycle through the chunks: an empty list would be read past its end.
    if (chunks.empty()) {
        std::fprintf(stderr, "no %s lines in %s\n", positionsOnly ? "position" : "NMEA", path.c_str());
        std::exit(1);
    }
    return chunks;
}

TSentenceChoice SentOf(const benchmark::State& state) {
    return state.range(0) ? TSentenceChoice::RMC : TSentenceChoice::GGA;
}

// The fix tick's part for a new position line: the parse and the fix decision.
void ParsePending() {
    Store.NmeaSentence = Store.NmeaInputLine;
    TGpsIndicator indicator;
    benchmark::DoNotOptimize(TakeNmeaPosition(true, indicator));
}

void CountPositions(benchmark::State& state, std::int64_t positions) {
    state.SetItemsProcessed(state.iterations());
    // The run's time divided by its selected position lines: alone, what one position line
    // costs; in the whole session, what the input costs for each position it delivers.
    state.counters["per_position"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SerialLine(benchmark::State& state) {
    ResetStore();
    ResetSettings();
    Settings.Sent = SentOf(state);
    const std::vector<std::string> chunks = SessionChunks(Settings.Sent, state.range(1) != 0);
    Store.NmeaOpen = true;
    std::size_t i = 0;
    std::int64_t positions = 0;
    for (auto _ : state) {
        const std::string& chunk = chunks[i];
        if (++i == chunks.size()) i = 0;
        if (AssembleNmeaChars(chunk)) continue;
        if (RouteNmeaLine(Settings.Sent) != TNmeaLineKind::Position) continue;
        ParsePending();
        ++positions;
    }
    CountPositions(state, positions);
}
BENCHMARK(BM_SerialLine)->ArgNames({"rmc", "positions_only"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_PortLine(benchmark::State& state) {
    ResetStore();
    ResetSettings();
    Settings.Sent = SentOf(state);
    Settings.ProcAis = false;
    const std::vector<std::string> chunks = SessionChunks(Settings.Sent, state.range(1) != 0);

    std::string home = (std::filesystem::temp_directory_path() / "nmeabench-XXXXXX").string();
    if (!mkdtemp(home.data())) std::abort();
    // The receiver's end of a pseudo-terminal; the port opens the other end through the start
    // folder's COM1 link.
    bench_serial::TRawPty receiver;
    std::filesystem::create_symlink(receiver.Name, home + "/COM1");
    Store.HomeDir = home;
    Store.ComPortNumber = 1;
    Store.ComBaudRate = 38400;
    Store.FixIntervalMs = 0;  // no fix ticks: the position lines are parsed below
    const std::string startFolder = CurrentFolder();  // opening the port makes the home current
    {
        TMainForm form;
        form.NMEAServerOnOffClick();
        if (!Store.NmeaOpen) {
            state.SkipWithError("the port did not open");
            return;
        }
        std::size_t i = 0;
        std::int64_t positions = 0;
        for (auto _ : state) {
            const std::string& chunk = chunks[i];
            if (++i == chunks.size()) i = 0;
            const std::uint16_t armed = Store.NmeaDataTriggerHandle;
            const std::string pending = Store.NmeaInputLine;
            bench_serial::WriteAll(receiver.Master, chunk);
            // The line end re-arms its trigger once the line has been routed.
            while (Store.NmeaDataTriggerHandle == armed) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (Store.NmeaInputLine != pending || state.range(1) != 0) {
                ParsePending();
                ++positions;
            }
        }
        CountPositions(state, positions);
        form.CloseComPort();
        Store.NmeaOpen = false;
    }
    SetCurrentFolder(startFolder);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_PortLine)->ArgNames({"rmc", "positions_only"})->ArgsProduct({{0, 1}, {0, 1}});

// Every position sentence of the session parsed, as on a fix tick.
void BM_ParsePosition(benchmark::State& state) {
    std::vector<std::string> sentences;
    for (TSentenceChoice sent : {TSentenceChoice::GGA, TSentenceChoice::RMC})
        for (const std::string& chunk : SessionChunks(sent, true)) {
            std::string line = chunk.substr(chunk.front() == '\n' ? 1 : 0);
            line.pop_back();
            sentences.push_back(line);
        }
    ResetStore();
    Store.NmeaOpen = true;
    std::size_t i = 0;
    for (auto _ : state) {
        Store.NmeaSentence = sentences[i];
        if (++i == sentences.size()) i = 0;
        TGpsIndicator indicator;
        benchmark::DoNotOptimize(TakeNmeaPosition(true, indicator));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePosition);

}  // namespace

int main(int argc, char** argv) {
    // The port's benchmark opens the main window, which needs the application (no screen).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
