/*
 * Loads chart and layer files into the chart store and builds the image that a save writes,
 * remembering which file filled which slots. ReadChartFileBytes reads a bounded head of the file,
 * and ReadChartRecords turns it into points and sets ChartAppendBase. AppendChartFile then stores
 * the points after that base and records the file's slot range in ChartFileSlots, marking whether
 * it was cut short. These records let ChartFileImage leave a chart's own layer slots out of a
 * save, and let IsCutShortFile report a file that was loaded only in part.
 */
#include "charts/chart_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/file_names.h"
#include "base/files.h"
#include "base/services.h"
#include "state/store.h"

namespace {
// The store's points and the terminator.
constexpr std::size_t kMaxRecordsRead = kChartStoreSize + 1;

// Two names of one file on the disk (letter case, links and folders spelt differently).
bool SameFile(const std::string& a, const std::string& b) {
    // The error_code overload does not throw, and a name that does not exist yields false.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Whether slot i is one of a layer that the chart file `fileName` loads again.
class TOwnLayerSlots {
public:
    explicit TOwnLayerSlots(const std::string& fileName) {
        // Only a chart file name has layers; any other name leaves the ranges empty, so nothing is
        // left out.
        if (fileName.empty() || !IsChartFileName(fileName)) return;
        // A remembered entry counts when its file is this chart's layer file of that number in the
        // chart's folder. Chart entries carry layer -1 and never match.
        for (const TChartFileSlots& s : Store.ChartFileSlots)
            if (s.Layer >= 0 && SameFile(s.File, FindFile(LayerFileName(PathOf(fileName), BaseNameOf(fileName), s.Layer))))
                ranges_.push_back({s.First, s.Last});
    }
    bool Contains(int slot) const {
        return std::any_of(ranges_.begin(), ranges_.end(),
                           [slot](const auto& r) { return slot >= r.first && slot <= r.second; });
    }

private:
    std::vector<std::pair<int, int>> ranges_;
};
}  // namespace

bool ReadChartFileBytes(const std::string& path, std::string& bytes) {
    return ReadFileHead(path, kChartFileReadBytes, bytes);
}

TChartRecords ReadChartRecords(std::string_view bytes) {
    Store.ChartAppendBase = Store.ChartPointCount;
    TChartRecords r;
    std::size_t whole = bytes.size() / kChartPointBytes;
    std::size_t read = std::min(whole, kMaxRecordsRead);
    // A full read of kChartFileReadBytes from a larger file holds kChartStoreSize + 2 whole
    // records, and read is one fewer. Records therefore remain, and all kChartStoreSize + 1
    // records read are points, one more than the store takes, so the append reports the store
    // full.
    r.RecordsRemain = whole > read;
    // A remainder beyond the records read is never reached, so it cannot mark the file.
    r.DOSFile = read == whole && bytes.size() % kChartPointBytes != 0;
    std::size_t points = r.DOSFile || r.RecordsRemain || read == 0 ? read : read - 1;
    r.Points.reserve(points);
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < points; ++i) r.Points.push_back(ReadChartPoint(p + i * kChartPointBytes));
    return r;
}

std::string DOSFileReadText(TChartFileKind kind) {
    return kind == TChartFileKind::Chart ? "TW DOS Chart file read." : "TW DOS Layer file read.";
}

bool AppendChartPoints(const std::vector<TChartPoint>& points, TChartFileKind kind) {
    if (!Store.ChartStore) AllocateChartStore();
    bool whole = true;
    for (const TChartPoint& p : points) {
        if (Store.ChartAppendBase >= kChartStoreSize) {
            if (kind == TChartFileKind::Chart)
                ShowMessage(TMsgKind::Warning, "Chart Store full...");
            else
                ShowMessage(TMsgKind::Information, "Chart Store Full!");
            whole = false;
            break;
        }
        ++Store.ChartAppendBase;
        (*Store.ChartStore)[Store.ChartAppendBase] = p;
    }
    Store.ChartPointCount = Store.ChartAppendBase;
    Store.ChartLoadedCount = Store.ChartPointCount;
    return whole;
}

void AppendChartFile(const TChartRecords& records, TChartFileKind kind, const std::string& file, int layer) {
    // The file's first slot; when nothing gets stored, its entry ends at first - 1.
    const std::int32_t first = Store.ChartAppendBase + 1;
    // Slots from here on are filled again: what they held before is gone.
    std::erase_if(Store.ChartFileSlots, [first](const TChartFileSlots& s) { return s.Last >= first; });
    const bool whole = AppendChartPoints(records.Points, kind);
    // CutShort is set when the store filled before the file's last point.
    Store.ChartFileSlots.push_back({file, layer, first, Store.ChartAppendBase, !whole});
}

bool IsCutShortFile(const std::string& fileName) {
    return std::any_of(Store.ChartFileSlots.begin(), Store.ChartFileSlots.end(),
                       [&](const TChartFileSlots& s) { return s.CutShort && SameFile(s.File, fileName); });
}

void ForgetCutShortFile(const std::string& fileName) {
    // Every entry for this file is cleared, whether it was cut short or not.
    for (TChartFileSlots& s : Store.ChartFileSlots)
        if (SameFile(s.File, fileName)) s.CutShort = false;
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

TChartFileImage ChartFileImage(int firstSlot, const std::string& fileName) {
    TChartFileImage img;
    std::uint8_t rec[kChartPointBytes];
    auto put = [&](const TChartPoint& p) {
        WriteChartPoint(p, rec);
        img.Bytes.append(reinterpret_cast<const char*>(rec), kChartPointBytes);
    };
    const TChartStore* store = Store.ChartStore.get();
    // With no store, the file is the terminator alone.
    if (!store) {
        put(EmptyChartPoint);
        return img;
    }
    const TOwnLayerSlots layers(fileName);
    std::vector<int> slots;
    // Slot 0 is never written, and the slots of this chart's own layers are skipped.
    for (int i = std::max(firstSlot, 1); i <= Store.ChartPointCount; ++i)
        if (!layers.Contains(i)) slots.push_back(i);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const int i = slots[k];
        // The slot written next; after the last one, the slot behind the points.
        const int next = k + 1 < slots.size() ? slots[k + 1] : Store.ChartPointCount + 1;
        // A slot past the store's end counts as a marker. Because markers are judged against the
        // next slot written, skipped layer slots never stand between two markers.
        const bool nextPenUp = next > kChartStoreSize || IsPenUp((*store)[next]);
        if (IsPenUp((*store)[i]) && nextPenUp) {
            ++img.Removed;
            continue;
        }
        put((*store)[i]);
    }
    put(EmptyChartPoint);
    return img;
}

bool IsChartFileName(const std::string& fileName) { return UpperCase(ExtOf(fileName)) == "CHT"; }
