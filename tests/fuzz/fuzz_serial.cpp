// Bytes from the serial line: assembled into lines, routed by their tag, the position line
// parsed on the fix tick and, with a view open, run through the fix cycle into the track,
// the daily fix log and the text log; AIS lines go to assembly and the target table. A line
// whose checksum fails is dropped before anything takes it.
// The first byte chooses the position sentence and whether AIS is processed.
#include "ais/ais_targets.h"
#include "nav/fix_cycle.h"
#include "fuzz_support.h"
#include "nmea/nmea_input.h"
#include "state/settings.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace {

void FixTick(IFixCycleHost& host) {
    Store.NmeaSentence = FixTickSentence(false);
    if (Store.NmeaSentence.empty()) return;
    TGpsIndicator indicator;
    switch (TakeNmeaPosition(true, indicator)) {
        case TNmeaInputOutcome::Fix:
            RunFixCycle(host);
            break;
        case TNmeaInputOutcome::EventFix:
            RunFixCycle(host);
            EndEventFix();
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto choice = in.Take<std::uint8_t>();
    Settings.Sent = (choice & 1) ? TSentenceChoice::RMC : TSentenceChoice::GGA;
    Settings.ProcAis = (choice & 2) != 0;
    Store.NmeaOpen = true;
    Store.TextLogOn = true;
    Store.LogFormat = Store.LogFileFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    Store.FixIntervalMs = 10000;
    Store.CosLat = 1.0;
    OpenDailyLogs();

    TSilentHost host;
    std::string_view rest = in.Rest();
    while (!rest.empty()) {
        // The port hands over what has arrived up to a CR, then the CR's data trigger fires.
        std::size_t cr = rest.find('\r');
        std::size_t take = cr == std::string_view::npos ? rest.size() : cr + 1;
        AssembleNmeaChars(rest.substr(0, take));
        rest.remove_prefix(take);
        if (cr == std::string_view::npos) break;
        const std::string pending = Store.NmeaInputLine, ais = Store.AISInputLine;
        const TNmeaLineKind kind = RouteNmeaLine(Settings.Sent);
        if (kind == TNmeaLineKind::Dropped)
            Require(Store.NmeaInputLine == pending && Store.AISInputLine == ais, "a damaged line was taken");
        if (kind == TNmeaLineKind::AIS && Settings.ProcAis) ProcessAISSentence(Store.AISInputLine);
        FixTick(host);
    }

    // The day's fix log the cycles wrote reads back as the track they kept.
    const std::string fixLog = Store.LogDir + Store.LogDate + ".log";
    if (!Store.LogDate.empty() && !FileText(fixLog).empty()) {
        const TFixLog kept = Store.FixLog;
        const auto count = Store.FixCount;
        Require(LoadFixLog(fixLog), "the fix log written does not load");
        Require(Store.FixCount == count && Store.FixLog == kept, "the fix log read back is not the track kept");
    }
    return 0;
}
