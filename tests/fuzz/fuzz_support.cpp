/*
 * Shared helpers for the fuzz targets: one scratch home folder per process, made on first use and
 * removed at exit, is emptied and given its four subfolders before each input, and the store is
 * reset around it with a fixed clock and no dialog or media services. A target calls FreshHome
 * before it writes any file, since that call also sets the store's folders. Files are put and read
 * back whole, an input is split into file parts, and a failed check prints what differs and
 * aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "geo/position_readout.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace fs = std::filesystem;

namespace {

class TFixedClock : public IClock {
public:
    // Every call answers the same moment, so each run of an input sees the same time.
    TDateTime Now() override { return {2026, 12, 15, 10, 30, 0, 0}; }
};

struct TScratchHome {
    std::string Path;
    TScratchHome() {
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable copy; no target
        // can run without the home, hence the abort.
        std::string templ = (fs::temp_directory_path() / "wickfuzz-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        Path = templ;
    }
    ~TScratchHome() {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of a destructor at exit.
        fs::remove_all(Path, ec);
    }
};

TFixedClock& FixedClock() {
    static TFixedClock clock;
    return clock;
}

const std::string& HomePath() {
    // Made once per process on the first call, and removed when the process ends.
    static TScratchHome home;
    return home.Path;
}

// Every file under the folder, the folders themselves kept: making and removing folders on
// every input would cost more than the reader.
void EmptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // A link to a folder is removed as a link, not descended into, so nothing outside the home
        // is emptied.
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            EmptyFolder(entry.path());
        else
            fs::remove(entry.path(), ec);
    }
}

}  // namespace

void FreshStore() {
    ResetStore();
    ResetSettings();
    InstallDialogService(nullptr);
    InstallMediaPlayer(nullptr);
    InstallClock(&FixedClock());
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    InitStoreAfterConfig();
}

const std::string& FreshHome() {
    const std::string& home = HomePath();
    EmptyFolder(home);
    std::error_code ec;
    // The kept folders already exist after the first input; the error that reports this is
    // ignored.
    for (const char* folder : {"/logs", "/charts", "/routes", "/tides"}) fs::create_directory(home + folder, ec);

    FreshStore();
    Store.HomeDir = home;
    Store.LogDir = home + "/logs/";
    Store.ChartDir = home + "/charts/";
    Store.RouteDir = home + "/routes/";
    return home;
}

void ShowEveryReadout(double lat, double lon) {
    LatLongReadout(lat, lon, true);
    LatLongReadout(lat, lon, false);
    // Put back afterwards, so the read-outs leave the store's display settings as they found them.
    const auto kept = std::make_tuple(Store.GridReadout, Store.PosnDisplayMode, Store.MinutesDecimal);
    Store.GridReadout = true;
    for (int mode = 0; mode <= 8; ++mode) {
        Store.PosnDisplayMode = mode;
        PositionReadout(lat, lon);
    }
    std::tie(Store.GridReadout, Store.PosnDisplayMode, Store.MinutesDecimal) = kept;
}

void PutFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short write would leave the target testing a file without its bytes.
    if (!out) std::abort();
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> InputParts(std::string_view input, std::size_t count) {
    std::vector<std::string> parts;
    // One part is kept back for the rest: with count 2 and three separators, the second part holds
    // the last two separators.
    while (parts.size() + 1 < count) {
        std::size_t at = input.find(kPartSeparator);
        if (at == std::string_view::npos) break;
        parts.emplace_back(input.substr(0, at));
        input.remove_prefix(at + kPartSeparator.size());
    }
    parts.emplace_back(input);
    parts.resize(count);
    return parts;
}

void RequireSame(std::string_view what, std::string_view first, std::string_view second) {
    if (first == second) return;
    // Written whole: the texts may hold NUL bytes.
    std::fprintf(stderr, "FUZZ CHECK: %.*s: written and read back differ\n--- first\n", static_cast<int>(what.size()),
                 what.data());
    std::fwrite(first.data(), 1, first.size(), stderr);
    std::fputs("\n--- second\n", stderr);
    std::fwrite(second.data(), 1, second.size(), stderr);
    std::fputs("\n", stderr);
    std::abort();
}

void Require(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "FUZZ CHECK: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}
