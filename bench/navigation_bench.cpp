// One navigation update along a route with every output sentence switched on and a full
// tidal atlas: the navigation share of each fix cycle (target: under 20 microseconds).
#include <benchmark/benchmark.h>

#include "bench_voyage.h"
#include "nav/navigation.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

void SetUpVoyage() {
    ResetStore();
    ResetSettings();
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    Store.CosLat = 0.632;
    Store.HullSpeedKn = 6;
    Store.MagVariation = -2;
    Store.NmeaOpen = Store.NmeaOutputEnabled = true;
    FillBenchVoyage();
    Store.PresentLat = Real48ToDouble(Store.FixLog.Fix[98].Lat);
    Store.PresentLong = Real48ToDouble(Store.FixLog.Fix[98].Long);
}

void BM_NavUpdateAllSentences(benchmark::State& state) {
    SetUpVoyage();
    for (auto _ : state) {
        Store.ActiveWP = 1;  // no arrival: the waypoint stays ahead
        NavUpdate();
        benchmark::DoNotOptimize(Store.NmeaOutSentence.data());
    }
    state.counters["bytes"] = static_cast<double>(Store.NmeaOutSentence.size());
}
BENCHMARK(BM_NavUpdateAllSentences);

}  // namespace

BENCHMARK_MAIN();
