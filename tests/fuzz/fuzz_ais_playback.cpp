// A recorded AIS log played back: its lines are those of the file, in order, up to a line too
// long for an AIS log, where the playback ends; the log is read once and never past that line.
#include "ais/ais_log.h"
#include "base/files.h"
#include "fuzz_support.h"
#include "nmea/nmea_input.h"
#include "state/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string log = home + "/logs/played.AIS";
    PutFile(log, input);

    const std::uint64_t before = BytesRead();
    Require(StartAISPlayback(log), "a log that is there does not open");
    std::vector<std::string> played;
    std::string line;
    while (NextAISPlaybackLine(line)) played.push_back(line);
    Require(BytesRead() - before <= input.size(), "the log was read more than once");
    EndAISPlayback();

    std::vector<std::string> lines = SplitLines(input);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() >= kNmeaLineLimit) {
            lines.resize(i);
            break;
        }
    }
    Require(played == lines, "the lines played are not the log's");
    Require(!Store.AISPlayback && !Store.AISLogFile.IsOpen(), "the playback did not end");
    return 0;
}
