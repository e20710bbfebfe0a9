/*
 * Builds, encodes and decodes the shared records: chart points whose stored latitude also carries
 * a line type, and fixes and fix logs laid out as Real48 fields at fixed offsets. The readers and
 * writers work on raw buffers that the caller must size: 12 bytes for a chart point, 18 for a fix
 * and 1792 for a fix log.
 */
#include "base/records.h"

#include <cstring>

namespace {
TChartPoint MakeEmpty() {
    TChartPoint p;
    // -1 is finite and well inside the Real48 range, so the optional always holds a value here.
    p.Lat = *DoubleToReal48(-1.0);
    p.Long = p.Lat;
    return p;
}
}  // namespace

const TChartPoint EmptyChartPoint = MakeEmpty();

bool IsPenUp(const TChartPoint& p) {
    return Real48ToDouble(p.Lat) == -1.0 && Real48ToDouble(p.Long) == -1.0;
}

// For example, a stored Lat of 650 exceeds 100, 300 and 500, which gives type 3, and ChartLatitude
// then returns 650 - 600 = 50. A value exactly equal to a threshold does not count.
int ChartLineType(double storedLat) {
    int k = 0;
    for (double t : {100.0, 300.0, 500.0, 700.0, 900.0, 1100.0})
        if (storedLat > t) ++k;
    return k;
}

double ChartLatitude(double storedLat) { return storedLat - 200.0 * ChartLineType(storedLat); }

std::optional<TChartPoint> MakeChartPoint(double lat, double lon, int lineType) {
    // Empty when either value cannot be stored as a Real48.
    auto la = DoubleToReal48(lat + 200.0 * lineType);
    auto lo = DoubleToReal48(lon);
    if (!la || !lo) return std::nullopt;
    return TChartPoint{*la, *lo};
}

void WriteChartPoint(const TChartPoint& p, std::uint8_t* out) {
    PutReal48(out, p.Lat);
    PutReal48(out + 6, p.Long);
}

TChartPoint ReadChartPoint(const std::uint8_t* in) { return TChartPoint{GetReal48(in), GetReal48(in + 6)}; }

void WriteFix(const TFix& f, std::uint8_t* out) {
    PutReal48(out, f.Lat);
    PutReal48(out + 6, f.Long);
    PutReal48(out + 12, f.Time);
}

TFix ReadFix(const std::uint8_t* in) { return TFix{GetReal48(in), GetReal48(in + 6), GetReal48(in + 12)}; }

void WriteFixLog(const TFixLog& log, std::uint8_t* out) {
    for (int i = 1; i <= kMaxFixes; ++i) WriteFix(log.Fix[i], out + (i - 1) * kFixBytes);
    // 98 fixes of 18 bytes end at offset 1764, Count's six bytes end at 1770, and the 22 trailing
    // bytes fill the record to 1792.
    PutReal48(out + 1764, log.Count);
    std::memcpy(out + 1770, log.Trailing.data(), log.Trailing.size());
}

TFixLog ReadFixLog(const std::uint8_t* in) {
    TFixLog log;
    for (int i = 1; i <= kMaxFixes; ++i) log.Fix[i] = ReadFix(in + (i - 1) * kFixBytes);
    log.Count = GetReal48(in + 1764);
    std::memcpy(log.Trailing.data(), in + 1770, log.Trailing.size());
    return log;
}

// Writes the double's bits lowest byte first, whatever the host's byte order is; GetLEDouble
// reverses this.
void PutLEDouble(std::uint8_t* p, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = std::uint8_t(bits >> (8 * i));
}

double GetLEDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
