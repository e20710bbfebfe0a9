// A daily fix log: loaded as the day's track when the logs open, then the next fix is
// logged through the text log's template and the whole track saved again. A saved log
// loads back as the track that was saved; of a log of any size no more is read than its
// block and one byte.
#include "base/files.h"
#include "nav/fix_cycle.h"
#include "fuzz_support.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/track.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    Store.TextLogOn = true;
    Store.LogFormat = Store.LogFileFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    Store.CosLat = 1.0;
    PutFile(Store.LogDir + TodayLogDate() + ".log", std::string_view(reinterpret_cast<const char*>(data), size));
    // Of a log of any size no more than its block and the one byte that says more follows.
    const std::uint64_t before = BytesRead();
    OpenDailyLogs();
    Require(BytesRead() - before <= kFixLogBytes + 1, "the day's fix log was read past its block");

    const std::string saved = home + "/saved.log";
    if (Store.FixCount > 0) {
        Require(SaveFixLog(saved), "the fix log could not be saved");
        const TFixLog kept = Store.FixLog;
        const auto count = Store.FixCount;
        Require(LoadFixLog(saved), "a saved fix log does not load");
        Require(Store.FixLog == kept && Store.FixCount == count, "a saved fix log loads different");
    }

    TSilentHost host;
    Store.FixSource = "GGA";
    Store.PresentLat = 50.5;
    Store.PresentLong = 1.25;
    if (RunFixCycle(host)) {
        const TFixLog kept = Store.FixLog;
        Require(LoadFixLog(Store.LogDir + Store.LogDate + ".log"), "the day's fix log does not load after a fix");
        Require(Store.FixLog == kept, "the day's fix log loads different after a fix");
    }
    return 0;
}
