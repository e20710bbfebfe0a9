// Chart files (.cht) and layer files (.000 to .009): a sequence of 12-byte chart points
// ended by one pen-up marker, read into and written from the chart store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/records.h"
#include "state/store.h"

// Which file a load reads: the two report a DOS file and a full store in their own words.
enum class TChartFileKind { Chart, Layer };

struct TChartRecords {
    std::vector<TChartPoint> Points;
    // The file ended inside a record: a DOS-era file without a terminator, so every
    // whole record is a point.
    bool DOSFile = false;
    // Records lie beyond the ones read: the terminator was not reached, so every record
    // read is a point, more than the store holds.
    bool RecordsRemain = false;
};

// Reads what a chart read takes of a chart or layer file, however large the file is: the
// store's 10800 points, a terminator and one record more, which tells that records remain.
constexpr std::size_t kChartFileReadBytes = (kChartStoreSize + 2) * kChartPointBytes;
bool ReadChartFileBytes(const std::string& path, std::string& bytes);

// Sets ChartAppendBase := ChartPointCount and takes the points of a file's bytes: at most
// the store's 10800 points and a terminator are read, and the last record read is the
// terminator (not a point) unless the file ends inside a record or records remain.
TChartRecords ReadChartRecords(std::string_view bytes);
// The position panel's text for a DOS file of that kind.
std::string DOSFileReadText(TChartFileKind kind);
// Stores the points after ChartAppendBase; once the store is full the rest of the file is
// dropped with one report ("Chart Store full..." for a chart, "Chart Store Full!" for a
// layer). Afterwards ChartPointCount and ChartLoadedCount are the last slot filled. True
// when every point was stored.
bool AppendChartPoints(const std::vector<TChartPoint>& points, TChartFileKind kind);
// AppendChartPoints, and the slots the file filled are remembered (layer: 0-9 for a layer
// file, -1 for a chart) for the saves below. Files remembered for slots that this load
// fills again are forgotten.
void AppendChartFile(const TChartRecords& records, TChartFileKind kind, const std::string& file, int layer = -1);

// Empties the chart before a load that starts afresh or a purge: every slot the pen-up
// marker, no points, no name, no waypoints, all ten layers to be loaded. A snapped point
// index would now name a point of another chart, so it goes too.
void ClearChartStore();

// The layer file k (0-9) of a chart: its folder, the chart name, ".00" and the digit.
std::string LayerFileName(const std::string& folder, const std::string& chartName, int layer);

// The first slot a save writes: the whole store for a chart file or when every layer is
// loaded; otherwise only what was added since the last load, from ChartLoadedCount on.
int ChartSaveFirstSlot(const std::string& fileName);

struct TChartFileImage {
    std::string Bytes;  // the points and the terminator
    int Removed = 0;    // pen-up markers left out
};
// The file of slots firstSlot..ChartPointCount. A pen-up marker followed by another (or by
// the end of the store) is left out, so runs of markers shrink to their last one and a
// trailing marker gives way to the terminator. Saved as the chart file `fileName`, the
// points of the layer files that this chart loads again are left to those files: a chart
// saved over itself does not take its layers in.
TChartFileImage ChartFileImage(int firstSlot, const std::string& fileName = {});

// True when fileName is a file that was loaded cut short (the store was full before its
// last point): written over, the points that were not loaded are lost.
bool IsCutShortFile(const std::string& fileName);
// After fileName was written from the store: it holds what the store holds now.
void ForgetCutShortFile(const std::string& fileName);

// True when the name's extension, upper-cased, is CHT (a chart rather than a layer).
bool IsChartFileName(const std::string& fileName);
