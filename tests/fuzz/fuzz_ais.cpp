// AIS sentences, one a line: assembled, decoded and merged into the target table, which
// completes new targets from the AIS database and appends static reports to it. What the
// database file holds afterwards reads back as the index the program kept.
#include <algorithm>

#include "ais/ais_database.h"
#include "ais/ais_targets.h"
#include "base/files.h"
#include "fuzz_support.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

std::string EntryText(const TAISDBEntry& e) {
    return std::to_string(e.IMONumber) + "|" + e.ShipName.str() + "|" + e.CallSign.str() + "|" +
           std::to_string(e.ShipType) + "|" + std::to_string(e.ToBow) + "|" + std::to_string(e.ToStern) + "|" +
           std::to_string(e.ToPort) + "|" + std::to_string(e.ToStarboard);
}

std::string IndexText(const TAISDBIndex& index) {
    std::vector<std::string> rows;
    for (const auto& [mmsi, e] : index.ByMMSI) rows.push_back(std::to_string(mmsi) + ":" + EntryText(e));
    std::sort(rows.begin(), rows.end());
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshHome();
    OpenAISDatabase();
    for (const std::string& line : SplitLines(std::string_view(reinterpret_cast<const char*>(data), size)))
        ProcessAISSentence(line);

    const std::string kept = IndexText(Store.AISDBIndex);
    const auto count = Store.AISDBCount;
    OpenAISDatabase();
    RequireSame("AIS database", kept, IndexText(Store.AISDBIndex));
    Require(Store.AISDBCount == count, "the AIS database count read back differs");
    return 0;
}
