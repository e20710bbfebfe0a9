// The program configuration file: read (its present position shown in the read-outs),
// written, read again; the second writing is the first byte for byte (the file takes what
// the program wrote without change). Then the program runs on what was read: two fixes along
// a leg from the present position, with its vessel and tow geometry and its units. Last, the
// input followed by gigabytes is read no further than its bound.
#include <filesystem>

#include "state/config_file.h"
#include "base/files.h"
#include "dialogs/preferences.h"
#include "nav/fix_cycle.h"
#include "fuzz_support.h"
#include "state/store.h"

namespace {

std::string ReadAndWrite(const std::string& home, std::string_view bytes) {
    FreshHome();
    PutFile(home + "/redur.cfg", bytes);
    ReadConfig(home + "/redur.cfg");
    ShowEveryReadout(Store.PresentLat, Store.PresentLong);
    // The file keeps the view position; a view open on the chart would take it from here.
    Store.ViewLat = Store.PresentLat;
    Store.ViewLong = Store.PresentLong;
    Store.ViewScale = Store.ChartScale;
    Require(WriteConfig(home + "/written.cfg"), "the configuration could not be written");
    return FileText(home + "/written.cfg");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string home = FreshHome();
    const std::string once = ReadAndWrite(home, std::string_view(reinterpret_cast<const char*>(data), size));
    RequireSame("configuration", once, ReadAndWrite(home, once));

    // The folders the file names are the user's own: the fixes write their logs into the
    // scratch home, never where a fuzzed name points.
    Store.LogDir = home + "/logs/";
    Store.ChartDir = home + "/charts/";
    const double lat = Store.PresentLat, lon = Store.PresentLong;
    Store.RouteCount = 2;
    Store.RouteWP[1] = {lat, lon};
    Store.RouteWP[2] = {lat + 0.1, lon + 0.1};
    Store.ActiveWP = 2;
    Store.CosLat = 0.63;
    TSilentHost host;
    for (double step : {0.0, 0.01}) {
        Store.FixSource = "GGA";
        Store.PresentLat = lat + step;
        Store.PresentLong = lon + step;
        RunFixCycle(host);
    }

    // The same bytes going on for gigabytes (a hole of NUL bytes, no disk): the reader stops at
    // the configuration's end, or a longest line past those bytes, and asks for no more.
    const std::string endless = home + "/endless.cfg";
    PutFile(endless, std::string_view(reinterpret_cast<const char*>(data), size));
    std::filesystem::resize_file(endless, std::uint64_t{2} << 30);
    const std::uint64_t before = BytesRead();
    ReadConfig(endless);
    Require(BytesRead() - before <= size + 2 * kLongestConfigLine, "the configuration was read past its bound");
    Require(Store.CustomSentence.size() <= kCustomSentenceLength, "the custom sentence was kept past its limit");
    std::filesystem::remove(endless);
    return 0;
}
