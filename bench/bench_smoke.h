// The tests run every benchmark once, in the Debug build with the sanitizers, only to see
// that it runs to its end (bench/CMakeLists.txt). No figure of that run is read, so a bench
// whose iteration is heavy (a large file, a long feed, many rounds) takes a small workload of
// the same shape when WICK_BENCH_SMOKE is set to anything but "0".
#pragma once

#include <cstdlib>
#include <string_view>

inline bool BenchSmokeRun() {
    static const bool smoke = [] {
        const char* value = std::getenv("WICK_BENCH_SMOKE");
        return value != nullptr && *value != '\0' && std::string_view(value) != "0";
    }();
    return smoke;
}

// The measuring run's workload, or the smoke run's.
template <class T>
T BenchWorkload(T measured, T smoke) {
    return BenchSmokeRun() ? smoke : measured;
}
