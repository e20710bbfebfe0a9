// A tidal atlas: the diamond positions (".pos") and their flow rates (".FLO"), given as the
// two parts of the input; loaded (no more of either file read than a hundred records), then
// the stream at the nearest diamond is looked up and a dead-reckoned hour advanced through it.
#include "base/files.h"
#include "fuzz_support.h"
#include "nav/tide_records.h"
#include "state/store.h"
#include "nav/tides.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const auto parts = InputParts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    PutFile(home + "/tides/fuzz.pos", parts[0]);
    PutFile(home + "/tides/fuzz.FLO", parts[1]);
    const std::uint64_t before = BytesRead();
    const bool loaded = LoadTidalStreams(home + "/tides/fuzz.pos");
    // Of files of any size no more than a full atlas.
    Require(BytesRead() - before <= static_cast<std::size_t>(kMaxDiamonds) * (kDiamondPosBytes + kTidalFlowBytes),
            "the atlas was read past its hundred records");
    if (!loaded) return 0;
    Store.CosLat = 0.63;
    Store.PresentLat = 50.75;
    Store.PresentLong = 1.25;
    for (int hour = -6; hour <= 6; ++hour) {
        Store.TideHour = hour;
        NearestTidalStream();
        double lat = Store.PresentLat, lon = Store.PresentLong;
        AdvanceDRHour(lat, lon);
    }
    TideStep();
    return 0;
}
