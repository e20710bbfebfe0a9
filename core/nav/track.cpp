#include "nav/track.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "base/real48.h"
#include "base/records.h"
#include "base/services.h"
#include "state/store.h"

namespace {

double FixMinutes(int i) { return Real48ToDouble(Store.FixLog.Fix[i].Time); }

}  // namespace

TLatLong FixPosition(int i) {
    return {Real48ToDouble(Store.FixLog.Fix[i].Lat), Real48ToDouble(Store.FixLog.Fix[i].Long)};
}

double FixDistanceNm(int a, int b) { return FlatDistanceNm(FixPosition(a), FixPosition(b), Store.CosLat); }

void NextTrackSlot() {
    if (Store.FixCount < kMaxFixes) {
        ++Store.FixCount;
        return;
    }
    Store.FixCount = kMaxFixes;
    if (Store.TrackKeepFactor > 0 && Store.TrackThinIndex < kMaxFixes) {
        if (++Store.TrackThinCounter == Store.TrackKeepFactor) {
            ++Store.TrackThinIndex;
            Store.TrackThinCounter = 0;
        }
    } else {
        Store.TrackThinIndex = 2;
    }
    if (Store.TrackKeepFactor == 0) Store.TrackThinIndex = 1;
    for (int i = Store.TrackThinIndex; i < kMaxFixes; ++i) Store.FixLog.Fix[i] = Store.FixLog.Fix[i + 1];
}

int TrackWindow(int count) {
    int n = static_cast<int>(Store.FixAverageN);
    return count > n ? n : count - 1;
}

void ComputeSOG() {
    int k = Store.FixCount;
    if (k < 2) {
        Store.SogUsed = Store.HullSpeedKn;
        return;
    }
    Store.TripLastLeg = Store.DistUnitFactor * FixDistanceNm(k, k - 1);
    int n = TrackWindow(k);
    double d = FixDistanceNm(k, k - n);
    Store.FixDt = FixMinutes(k) - FixMinutes(k - n);
    // A window over midnight (and two fixes with the same time) spans a whole day more.
    if (Store.FixDt <= 0) Store.FixDt += 1440;
    Store.FixSog = Store.FixDt > 0 ? 60.0 * d / Store.FixDt : 0.0;
    Store.SogUsed = Store.FixSog;
}

std::int16_t ComputeCOG() {
    int k = Store.FixCount;
    if (k < 2) return 0;
    int j = k - TrackWindow(k);
    // The bearing from the oldest fix of the window to the newest; a due north track just
    // west of the meridian line can round to 360.
    return static_cast<std::int16_t>(Round(FlatRangeBearing(FixPosition(j), FixPosition(k), Store.CosLat).BearingTrue));
}

namespace {

bool WriteFixLogFile(const std::string& fileName) {
    std::string bytes(kFixLogBytes, '\0');
    WriteFixLog(Store.FixLog, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return SafeReplaceFile(fileName, bytes);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Where a damaged day's log went, or that it is still where the next fix would write.
std::string DamagedLogText(const std::string& kept) {
    if (kept.empty())
        return "Error reading Log File! It could not be moved aside: no fix is logged over it until it can be.";
    return "Error reading Log File! It was moved to " + kept + ", so that the next fix does not write over it.";
}

// A damaged day's log that could not be moved aside when it was read is moved before a save
// replaces it, and the message says where it went; false while it still cannot be moved.
bool DamagedLogOutOfTheWay(const std::string& fileName) {
    if (Store.DamagedFixLog.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::exists(Store.DamagedFixLog, ec)) {
        // Moved or removed by another hand: nothing is left here to keep.
        Store.DamagedFixLog.clear();
        return true;
    }
    if (!SameFile(Store.DamagedFixLog, fileName)) return true;
    const std::string kept = MoveFileAside(Store.DamagedFixLog, ".damaged");
    if (kept.empty()) return false;
    // Cleared before the box is shown: a fix that comes while it is open saves as usual.
    Store.DamagedFixLog.clear();
    ShowMessage(TMsgKind::Error, DamagedLogText(kept));
    return true;
}

}  // namespace

bool SaveFixLog(const std::string& fileName) {
    if (DamagedLogOutOfTheWay(fileName) && WriteFixLogFile(fileName)) {
        Store.FixLogErrorShown = false;
        return true;
    }
    // Marked before the box is shown: the fixes that come while it is open are not
    // reported again.
    if (!Store.FixLogErrorShown) {
        Store.FixLogErrorShown = true;
        ShowMessage(TMsgKind::Error, "Error writing Log File!");
    }
    return false;
}

bool SaveFixLogAs(const std::string& fileName) {
    if (WriteFixLogFile(fileName)) return true;
    ShowMessage(TMsgKind::Error, "Error writing Log File!");
    return false;
}

namespace {

// What the program itself writes: a whole count the log can hold (it bounds every loop
// over the track) and positions on the globe (the templates write them as degrees and
// minutes). Anything else was not written by the program and is refused whole.
bool CouldBeOwnFixLog(const TFixLog& log) {
    const double count = Real48ToDouble(log.Count);
    if (!(count >= 0 && count <= kMaxFixes && count == std::trunc(count))) return false;
    for (int i = 1; i <= static_cast<int>(count); ++i) {
        TLatLong p = {Real48ToDouble(log.Fix[i].Lat), Real48ToDouble(log.Fix[i].Long)};
        if (std::fabs(p.Lat) > 90 || std::fabs(p.Long) > 180) return false;
    }
    return true;
}

}  // namespace

namespace {

// The track of a fix log file the program wrote; false (and the track as it was) otherwise.
bool ReadFixLogFile(const std::string& fileName) {
    std::string bytes;
    // One byte more than the block tells a longer file from the block itself: a short file
    // would mix an old count with other fixes, and what a longer one holds past the block
    // would be lost at the next save. Nothing further of a file of any size is read.
    if (!ReadFileHead(fileName, kFixLogBytes + 1, bytes) || bytes.size() != kFixLogBytes) return false;
    TFixLog log = ReadFixLog(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    if (!CouldBeOwnFixLog(log)) return false;
    Store.FixLog = log;
    Store.FixCount = static_cast<std::int32_t>(Real48ToDouble(log.Count));
    return true;
}

}  // namespace

bool LoadFixLog(const std::string& fileName) {
    if (ReadFixLogFile(fileName)) return true;
    ShowMessage(TMsgKind::Error, "Error reading Log File!");
    return false;
}

bool LoadDayFixLog(const std::string& fileName) {
    if (ReadFixLogFile(fileName)) {
        if (SameFile(Store.DamagedFixLog, fileName)) Store.DamagedFixLog.clear();
        return true;
    }
    const std::string kept = MoveFileAside(fileName, ".damaged");
    // Until it can be moved, no save writes over it.
    Store.DamagedFixLog = kept.empty() ? fileName : std::string();
    ShowMessage(TMsgKind::Error, DamagedLogText(kept));
    return false;
}

void PurgeTrack() {
    Store.FixCount = 0;
    Store.TrackThinIndex = 2;
    Store.TrackThinCounter = 0;
    ResetTrip();
}

void ResetTrip() {
    Store.TripDistance = 0;
    Store.TripLastLeg = 0;
}

std::string TripText() { return FormatReal(Store.TripDistance, 0, 2) + " Nm"; }
