// One serial line through the position input: character assembly, routing by the first six
// characters and, for the selected position sentence, parsing and the fix decision.
// Run by hand: build/<config>/bench/nmea_input_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files.h"
#include "nmea_input.h"
#include "settings.h"
#include "store.h"

namespace {

// A receiver session: RMC, GGA, GSA, GSV, VTG and AIS lines as the port delivers them, each
// chunk running to its CR (the LF that follows leads the next chunk).
std::vector<std::string> SessionChunks() {
    std::string path = std::string(__FILE__);
    path = path.substr(0, path.find_last_of('/')) + "/data/sample_session.nmea";
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<std::string> chunks;
    std::size_t from = 0;
    for (std::size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', from)) {
        chunks.push_back(bytes.substr(from, cr + 1 - from));
        from = cr + 1;
    }
    return chunks;
}

void BM_SerialLine(benchmark::State& state) {
    const std::vector<std::string> chunks = SessionChunks();
    ResetStore();
    ResetSettings();
    Settings.Sent = static_cast<TSentenceChoice>(state.range(0));
    Store.NmeaOpen = true;
    std::size_t i = 0;
    std::int64_t parsed = 0;
    for (auto _ : state) {
        const std::string& chunk = chunks[i];
        if (++i == chunks.size()) i = 0;
        if (AssembleNmeaChars(chunk)) continue;
        if (RouteNmeaLine(Settings.Sent) != TNmeaLineKind::Position) continue;
        Store.NmeaSentence = Store.NmeaInputLine;
        TGpsIndicator indicator;
        benchmark::DoNotOptimize(TakeNmeaPosition(true, indicator));
        ++parsed;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["parsed"] = benchmark::Counter(static_cast<double>(parsed));
}
BENCHMARK(BM_SerialLine)->Arg(static_cast<int>(TSentenceChoice::GGA))->Arg(static_cast<int>(TSentenceChoice::RMC));

// Every position sentence of the session parsed, as on a fix tick.
void BM_ParsePosition(benchmark::State& state) {
    std::vector<std::string> sentences;
    for (const std::string& chunk : SessionChunks()) {
        std::string line = chunk.substr(chunk.front() == '\n' ? 1 : 0);
        line.pop_back();
        if (line.rfind("$GPRMC", 0) == 0 || line.rfind("$GPGGA", 0) == 0) sentences.push_back(line);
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

BENCHMARK_MAIN();
