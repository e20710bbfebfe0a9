// What every fuzz target shares: the libFuzzer entry, a fresh store in one scratch home
// folder per process, and a loud stop when a reader and its writer disagree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "nav/fix_cycle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The store and settings zeroed and initialised as the main window's creation leaves them,
// with a fixed clock and the windowless services, for a target that touches no file.
void FreshStore();

// FreshStore with the folders inside the scratch home, emptied. Returns the home folder,
// without a trailing "/".
const std::string& FreshHome();

// The position as every read-out of the chart cursor shows it: latitude and longitude in
// both minute forms, the National Grid in both forms and UTM on every ellipsoid.
void ShowEveryReadout(double lat, double lon);

void PutFile(const std::string& path, std::string_view bytes);
std::string FileText(const std::string& path);  // empty when it cannot be read

// The parts of an input that stands for several files, separated by kPartSeparator lines;
// the last part runs to the end of the input. Always `count` parts, missing ones empty.
inline constexpr std::string_view kPartSeparator = "\n%%%%\n";
std::vector<std::string> InputParts(std::string_view input, std::size_t count);

// Prints both texts and aborts (the fuzzer keeps the input) when they differ.
void RequireSame(std::string_view what, std::string_view first, std::string_view second);
void Require(bool ok, std::string_view what);

// Reads plain values off the front of an input, zero when it runs out.
using TSilentHost = TSilentFixCycleHost;  // the cycle run with no window

class TInputReader {
public:
    explicit TInputReader(std::string_view input) : rest_(input) {}
    template <typename T>
    T Take() {
        T v{};
        std::size_t n = rest_.size() < sizeof v ? rest_.size() : sizeof v;
        std::memcpy(&v, rest_.data(), n);
        rest_.remove_prefix(n);
        return v;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};
