// The records several parts of the program share, and the byte layouts of those kept in
// binary files (little-endian, written field by field).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/fixed_types.h"
#include "base/real48.h"

// One point of a vector chart: Lat holds latitude + 200 x line type.
struct TChartPoint {
    TReal48 Lat;
    TReal48 Long;
    bool operator==(const TChartPoint&) const = default;
};
constexpr std::size_t kChartPointBytes = 12;

// The pen-up marker (-1, -1); it also fills free slots and ends every chart file.
extern const TChartPoint EmptyChartPoint;
bool IsPenUp(const TChartPoint& p);
// The line type 0-6: how many of 100, 300, ..., 1100 the stored Lat exceeds.
int ChartLineType(double storedLat);
double ChartLatitude(double storedLat);  // stored Lat less 200 x line type
std::optional<TChartPoint> MakeChartPoint(double lat, double lon, int lineType);

void WriteChartPoint(const TChartPoint& p, std::uint8_t* out);
TChartPoint ReadChartPoint(const std::uint8_t* in);

struct TFix {
    TReal48 Lat;   // receiver datum
    TReal48 Long;  // west positive
    TReal48 Time;  // minutes after midnight
    bool operator==(const TFix&) const = default;
};
constexpr std::size_t kFixBytes = 18;
constexpr int kMaxFixes = 98;

struct TFixLog {
    FixedArray<TFix, kMaxFixes> Fix;
    TReal48 Count;
    std::array<std::uint8_t, 22> Trailing{};  // carried through unchanged
    bool operator==(const TFixLog&) const = default;
};
constexpr std::size_t kFixLogBytes = 1792;

void WriteFix(const TFix& f, std::uint8_t* out);
TFix ReadFix(const std::uint8_t* in);
void WriteFixLog(const TFixLog& log, std::uint8_t* out);  // 1792 bytes
TFixLog ReadFixLog(const std::uint8_t* in);

struct TLatLong {
    double Lat = 0;   // north positive
    double Long = 0;  // west positive
    bool operator==(const TLatLong&) const = default;
};

// Columns 1-29 of a waypoint line: name (1-24), symbol code (25-26), radius (27-28), 29.
using TWaypointName = ShortString<29>;

struct TChartRef {
    double Lat = 0, Long = 0, Scale = 0;
    bool operator==(const TChartRef&) const = default;
};

struct TTowPoint {
    double Lat = 0, Long = 0, Spare = 0;
};

struct TTowText {
    ShortString<29> LatText, LongText;
};

struct TZoomRange {
    double RangeNm = 0, Zoom = 0;
};

// Little-endian helpers for the binary records.
inline void PutLE16(std::uint8_t* p, std::uint16_t v) { p[0] = std::uint8_t(v); p[1] = std::uint8_t(v >> 8); }
inline void PutLE32(std::uint8_t* p, std::uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i)); }
inline std::uint16_t GetLE16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t GetLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
void PutLEDouble(std::uint8_t* p, double v);
double GetLEDouble(const std::uint8_t* p);
inline void PutReal48(std::uint8_t* p, const TReal48& r) { for (int i = 0; i < 6; ++i) p[i] = r.Bytes[static_cast<std::size_t>(i)]; }
inline TReal48 GetReal48(const std::uint8_t* p) { TReal48 r; for (int i = 0; i < 6; ++i) r.Bytes[static_cast<std::size_t>(i)] = p[i]; return r; }
