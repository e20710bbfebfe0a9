/*
 * Turns a chart or layer file's bytes into chart points, appends them to the store, and builds the
 * byte image that a save writes. ReadChartRecords sets ChartAppendBase from ChartPointCount, so it
 * must run before AppendChartPoints, which fills the slots after that base. ChartSaveFirstSlot
 * picks where ChartFileImage starts, and every image ends with one EmptyChartPoint.
 */
#include "chart_files.h"

#include <algorithm>

#include "file_names.h"
#include "services.h"
#include "store.h"

namespace {
// The store's points plus one record, the room the terminator takes.
constexpr std::size_t kMaxRecordsRead = kChartStoreSize + 1;
}  // namespace

TChartRecords ReadChartRecords(std::string_view bytes) {
    Store.ChartAppendBase = Store.ChartPointCount;
    TChartRecords r;
    std::size_t whole = bytes.size() / kChartPointBytes;
    std::size_t read = std::min(whole, kMaxRecordsRead);
    // A remainder beyond the records read is never reached, so it cannot mark the file.
    r.DOSFile = read == whole && bytes.size() % kChartPointBytes != 0;
    // The last record read is the terminator unless the file ended inside a record: three whole
    // records and no remainder give two points, while three whole records and a spare byte give
    // three.
    std::size_t points = r.DOSFile || read == 0 ? read : read - 1;
    r.Points.reserve(points);
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < points; ++i) r.Points.push_back(ReadChartPoint(p + i * kChartPointBytes));
    return r;
}

std::string DOSFileReadText(TChartFileKind kind) {
    return kind == TChartFileKind::Chart ? "TW DOS Chart file read." : "TW DOS Layer file read.";
}

void AppendChartPoints(const std::vector<TChartPoint>& points, TChartFileKind kind) {
    if (!Store.ChartStore) AllocateChartStore();
    for (const TChartPoint& p : points) {
        if (Store.ChartAppendBase >= kChartStoreSize) {
            if (kind == TChartFileKind::Chart)
                ShowMessage(TMsgKind::Warning, "Chart Store full...");
            else
                ShowMessage(TMsgKind::Information, "Chart Store Full!");
            break;
        }
        // The increment comes first, so slots count from 1 and the first point loaded into an
        // empty store lands in slot 1.
        ++Store.ChartAppendBase;
        (*Store.ChartStore)[Store.ChartAppendBase] = p;
    }
    // Both counts become the last slot filled, even when the store filled up before the end of the
    // file.
    Store.ChartPointCount = Store.ChartAppendBase;
    Store.ChartLoadedCount = Store.ChartPointCount;
}

void ClearChartStore() {
    Store.ChartPointCount = 0;
    Store.ChartCfgInt = 0;
    Store.ChartName.clear();
    Store.WPDBCount = 0;
    AllocateChartStore();
    Store.LayerFlags = "**********";
    Store.SnapIndex = 0;
}

std::string LayerFileName(const std::string& folder, const std::string& chartName, int layer) {
    return folder + chartName + ".00" + static_cast<char>('0' + layer);
}

int ChartSaveFirstSlot(const std::string& fileName) {
    if (IsChartFileName(fileName) || Store.LayerFlags == "**********") return 1;
    return std::max(Store.ChartLoadedCount, 1);
}

TChartFileImage ChartFileImage(int firstSlot) {
    TChartFileImage img;
    std::uint8_t rec[kChartPointBytes];
    auto put = [&](const TChartPoint& p) {
        WriteChartPoint(p, rec);
        img.Bytes.append(reinterpret_cast<const char*>(rec), kChartPointBytes);
    };
    const TChartStore* store = Store.ChartStore.get();
    for (int i = firstSlot; store && i <= Store.ChartPointCount; ++i) {
        const TChartPoint& p = (*store)[i];
        // The last slot of the store has no slot after it, so the end of the store counts as a
        // marker: a marker followed by a marker is dropped and a lone one is kept.
        bool nextPenUp = i >= kChartStoreSize || IsPenUp((*store)[i + 1]);
        if (IsPenUp(p) && nextPenUp) {
            ++img.Removed;
            continue;
        }
        put(p);
    }
    put(EmptyChartPoint);
    return img;
}

bool IsChartFileName(const std::string& fileName) { return UpperCase(ExtOf(fileName)) == "CHT"; }
