// An AIS database file: indexed at start, searched for every MMSI it holds, a new record
// appended; each record written again from what was read reads back the same.
#include "ais/ais_database.h"
#include "ais/ais_target.h"
#include "fuzz_support.h"
#include "state/store.h"

namespace {

std::string RecordBytes(const TAISTarget& t) {
    std::string bytes(kAISTargetBytes, '\0');
    WriteAISTarget(t, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

TAISTarget RecordOf(std::string_view bytes) { return ReadAISTarget(reinterpret_cast<const std::uint8_t*>(bytes.data())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PutFile(home + "/VIRAD.ADB", input);
    OpenAISDatabase();

    TAISTarget newest;
    for (std::size_t at = 0; at + kAISTargetBytes <= input.size(); at += kAISTargetBytes) {
        const std::string_view record = input.substr(at, kAISTargetBytes);
        const std::string once = RecordBytes(RecordOf(record));
        RequireSame("AIS database record", once, RecordBytes(RecordOf(once)));
        newest = RecordOf(record);
        Require(FindAISDatabaseRecord(newest.MMSI) != nullptr, "a record of the file is not found");
    }

    // A vessel the file does not know is appended and found again after a fresh start.
    newest.MMSI = 0xFFFFFFFFu;
    while (FindAISDatabaseRecord(newest.MMSI)) --newest.MMSI;
    AppendAISDatabaseRecord(newest);
    Store.AISDBIndex = {};
    const TAISDBEntry* found = FindAISDatabaseRecord(newest.MMSI);
    Require(found != nullptr, "an appended record is not found after a fresh start");
    Require(found->ShipName == newest.ShipName && found->CallSign == newest.CallSign &&
                found->IMONumber == newest.IMONumber && found->ShipType == newest.ShipType &&
                found->ToBow == newest.ToBow && found->ToStern == newest.ToStern && found->ToPort == newest.ToPort &&
                found->ToStarboard == newest.ToStarboard,
            "an appended record reads back different");
    return 0;
}
