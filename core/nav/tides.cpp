#include "nav/tides.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/files.h"
#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

enum class TRecordsRead { Read, Missing, CutShort };

// The records of a file of fixed-size records, at most kMaxDiamonds; a record cut short
// before that limit is a file error. Nothing past the last record kept is read, so a file
// of any size costs no more than a full atlas.
template <typename T>
TRecordsRead ReadRecords(const std::string& fileName, std::size_t size, T (*read)(const std::uint8_t*),
                         std::vector<T>& out) {
    std::string bytes;
    if (!ReadFileHead(fileName, size * static_cast<std::size_t>(kMaxDiamonds), bytes)) return TRecordsRead::Missing;
    std::size_t whole = bytes.size() / size;
    if (whole < static_cast<std::size_t>(kMaxDiamonds) && bytes.size() % size != 0) return TRecordsRead::CutShort;
    whole = std::min(whole, static_cast<std::size_t>(kMaxDiamonds));
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < whole; ++i) out.push_back(read(p + i * size));
    return TRecordsRead::Read;
}

// Reports a file that could not be read; true when it was read.
bool Reported(TRecordsRead result, const char* missingText) {
    if (result == TRecordsRead::Missing) ShowMessage(TMsgKind::Warning, missingText);
    if (result == TRecordsRead::CutShort) ShowMessage(TMsgKind::Error, "Read beyond end of file");
    return result == TRecordsRead::Read;
}

// The stream of diamond i at a tidal hour: set in degrees, rate in tenths of a knot.
bool StreamAt(int i, int hour, int& set, int& rate) {
    if (i < 1 || i > kMaxDiamonds || hour < -6 || hour > 6) return false;
    const TTidalFlow& f = Store.FlowRate[i];
    set = f.Set[static_cast<std::size_t>(hour + 6)];
    rate = f.Rate[static_cast<std::size_t>(hour + 6)];
    return true;
}

}  // namespace

bool LoadTidalStreams(const std::string& fileName) {
    // Both files are read before the tables change, so that a failure never pairs the
    // positions of one atlas with the streams of another.
    std::vector<TDiamondPos> positions;
    if (!Reported(ReadRecords(fileName, kDiamondPosBytes, &ReadDiamondPos, positions), "Non existant File"))
        return false;
    const std::string flowName =
        FindFile(fileName.substr(0, fileName.size() >= 3 ? fileName.size() - 3 : 0) + "FLO");
    std::vector<TTidalFlow> flows;
    if (!Reported(ReadRecords(flowName, kTidalFlowBytes, &ReadTidalFlow, flows), "No FlowRate File")) return false;
    const std::size_t count = std::min(positions.size(), flows.size());
    for (std::size_t i = 0; i < count; ++i) {
        Store.TideDiamond[static_cast<long>(i + 1)] = positions[i];
        Store.FlowRate[static_cast<long>(i + 1)] = flows[i];
    }
    Store.TideCount = static_cast<std::int32_t>(count);
    return true;
}

int TideHourOf(int hour, int minute, int highWaterHour) {
    int h = hour + (minute > 29 ? 1 : 0);
    if (h > 23) h = 0;
    h -= highWaterHour;
    h -= 13 * (h / 13);  // the remainder, with the sign of h
    if (h > 6) h -= 13;
    if (h < -6) h += 13;
    return h;
}

void TideHourFromClock() {
    const TDateTime now = Clock().Now();
    Store.ClockHour = now.Hour;
    Store.ClockMin = now.Minute;
    Store.ClockSec = now.Second;
    Store.TideHour = TideHourOf(now.Hour, now.Minute, Store.HighWaterTime);
}

std::string TideStep() {
    if (Store.TideCount <= 0) return std::string();
    if (++Store.TideStepHour > 6) Store.TideStepHour -= 13;
    Store.TideHour = Store.TideStepHour;
    int clockHour = Store.HighWaterTime + Store.TideStepHour;
    if (clockHour < 0) clockHour += 24;
    if (clockHour > 23) clockHour -= 24;
    return "Tide " + FormatInt(Store.TideStepHour, 2) + " Hrs rel to HW " + " (" + FormatInt(clockHour, 2) + ":00)";
}

int NearestDiamondTo(double lat, double lon) {
    int nearest = 0;
    double best = 99999.0;
    const int count = std::min(Store.TideCount, kMaxDiamonds);
    for (int i = 1; i <= count; ++i) {
        const TDiamondPos& d = Store.TideDiamond[i];
        const double dist =
            FlatDistanceNm({Real48ToDouble(d.Lat), Real48ToDouble(d.Long)}, {lat, lon}, Store.CosLat);
        if (dist < best) {
            best = dist;
            nearest = i;
        }
    }
    return nearest;
}

void NearestTidalStream() {
    if (!Store.AutoTide) return;
    Store.TideDrift = 0;
    Store.TideSet = 0;
    const int i = NearestDiamondTo(Store.PresentLat, Store.PresentLong);
    int set = 0, rate = 0;
    if (StreamAt(i, Store.TideHour, set, rate)) {
        Store.TideSet = set;
        Store.TideDrift = rate / 10.0;
        Store.NearestDiamond = i;
    }
}

void AdvanceDRHour(double& lat, double& lon) {
    const double course = (Store.DRCourseSource == 0 ? Store.BearingToWPTrue : Store.LoggedCog) * kRadPerDeg;
    const double degPerSecond = (Store.DRSpeedSource == 0 ? Store.HullSpeedKn : Store.LoggedSog) / 216000.0;
    const double t = 3600.0;
    lat += std::cos(course) * degPerSecond * t;
    lon -= std::sin(course) * degPerSecond / std::fabs(std::cos(Store.PresentLat * kRadPerDeg)) * t;
}

void AverageTideForLeg() {
    if (Store.RouteCount == 0 || Store.TideCount == 0) {
        ShowMessage(TMsgKind::Error, "No tidal atlas or no route! Enter manual values.");
        return;
    }
    const int samples = Store.TimeToGoH >= 40 ? 40 : static_cast<int>(Trunc(Store.TimeToGoH));
    double north = 0, west = 0;  // sums of the components, tenths of a knot
    double lat = Store.PresentLat, lon = Store.PresentLong;
    int hour = Store.TideHour;
    for (int k = 1; k <= samples; ++k) {
        if (k > 1) {
            AdvanceDRHour(lat, lon);
            if (++hour > 6) hour = -6;
        }
        int set = 0, rate = 0;
        if (!StreamAt(NearestDiamondTo(lat, lon), hour, set, rate)) continue;
        north += std::cos(set * kRadPerDeg) * rate;
        west += -std::sin(set * kRadPerDeg) * rate;
    }
    int set = 0;
    double rate = 0;
    if (samples > 0) {
        // The direction of the mean stream: north and west components as they are, so a
        // stream along an axis keeps its set.
        if (std::fabs(west) < 0.000000001) {
            set = north > 0 ? 0 : north < 0 ? 180 : 90;
        } else {
            set = static_cast<int>(Round(std::atan2(-west, north) / kRadPerDeg));
            if (set < 0) set += 360;
        }
        rate = std::hypot(north / samples, west / samples);
    } else {
        ShowMessage(TMsgKind::Warning, "Less than 1 hr to WP. Use nearest tide or enter manual value");
    }
    Settings.Tset = set;
    Settings.TDrift = static_cast<std::int32_t>(Round(rate));
}
