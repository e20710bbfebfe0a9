#include "ais/ais_database.h"

#include <string_view>

#include "base/files.h"
#include "state/store.h"

namespace {

TAISDBEntry EntryOf(const TAISTarget& r) {
    TAISDBEntry e;
    e.IMONumber = r.IMONumber;
    e.ShipName = r.ShipName;
    e.CallSign = r.CallSign;
    e.ShipType = r.ShipType;
    e.ToBow = r.ToBow;
    e.ToStern = r.ToStern;
    e.ToPort = r.ToPort;
    e.ToStarboard = r.ToStarboard;
    return e;
}

// The index of the current database file, (re)built when the start folder changed or the
// file could not be read before. False when the file cannot be read now.
bool EnsureIndex() {
    TAISDBIndex& index = Store.AISDBIndex;
    if (index.Loaded && index.HomeDir == Store.HomeDir) return true;
    TMissingFile missing = std::move(index.Missing);
    index = TAISDBIndex{};
    index.Missing = std::move(missing);
    // Every report of a ship's data asks: a missing database is looked for again at most
    // once a second, and sought by letter case again only once the start folder has changed.
    const std::string built = Store.HomeDir + "/VIRAD.ADB";
    if (index.Missing.StillMissing(built)) return false;
    std::string name = FindFile(built);
    std::string bytes;
    if (!ReadFileBytes(name, bytes)) {
        if (!PathExists(name)) index.Missing.Missing(built);
        return false;
    }
    index.Missing.Found();
    std::size_t count = bytes.size() / kAISTargetBytes;  // a cut-off last record is not one
    for (std::size_t i = 0; i < count; ++i) {
        TAISTarget r = ReadAISTarget(reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * kAISTargetBytes);
        index.ByMMSI[r.MMSI] = EntryOf(r);
    }
    index.Loaded = true;
    index.HomeDir = Store.HomeDir;
    index.FileName = name;
    Store.AISDBCount = static_cast<std::int32_t>(count);
    return true;
}

}  // namespace

std::string AISDatabaseFileName() { return FindFile(Store.HomeDir + "/VIRAD.ADB"); }

void OpenAISDatabase() {
    std::string name = AISDatabaseFileName();
    if (!FileExists(name)) AppendToFile(name, {});  // an empty append creates it
    Store.AISDBIndex = TAISDBIndex{};
    EnsureIndex();
}

const TAISDBEntry* FindAISDatabaseRecord(std::uint32_t mmsi) {
    if (!EnsureIndex()) return nullptr;
    auto it = Store.AISDBIndex.ByMMSI.find(mmsi);
    return it == Store.AISDBIndex.ByMMSI.end() ? nullptr : &it->second;
}

void AppendAISDatabaseRecord(const TAISTarget& target) {
    if (!EnsureIndex() || Store.AISDBIndex.ByMMSI.count(target.MMSI)) return;
    TAISTarget AISDBRecord = AISBlankRecord;
    AISDBRecord.MMSI = target.MMSI;
    AISDBRecord.IMONumber = target.IMONumber;
    AISDBRecord.ShipName = target.ShipName;
    AISDBRecord.CallSign = target.CallSign;
    AISDBRecord.ShipType = target.ShipType;
    AISDBRecord.ToBow = target.ToBow;
    AISDBRecord.ToStern = target.ToStern;
    AISDBRecord.ToPort = target.ToPort;
    AISDBRecord.ToStarboard = target.ToStarboard;
    AISDBRecord.Draught = target.Draught;
    std::uint8_t bytes[kAISTargetBytes];
    WriteAISTarget(AISDBRecord, bytes);

    // The file is opened, never created, as the scan did.
    std::size_t index = 0;
    if (!AppendWholeRecord(Store.AISDBIndex.FileName, std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), index))
        return;
    Store.AISDBIndex.ByMMSI[target.MMSI] = EntryOf(AISDBRecord);
    Store.AISDBCount = static_cast<std::int32_t>(index + 1);
}
