#include "charts/chart_config.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/file_names.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/services.h"
#include "charts/value_lines.h"
#include "state/store.h"

namespace {

// The lines of a chart configuration: the six values, and with them whether the file
// ended after line 4.
constexpr std::size_t kConfigLines = 6;
// The portfolio keeps the first three: latitude, longitude and zoom.
constexpr std::size_t kRefLines = 3;

// The number at the start of a line (the rest of the line is ignored). A line past the end
// of the file, or one holding only blanks, reads as 0. False for a line too long to be a
// value line.
bool ValueText(const TValueLines& lines, std::size_t lineNo, std::string_view& text) {
    text = {};
    if (lineNo == lines.TooLongLine) return false;
    if (lineNo > lines.Lines.size()) return true;
    std::string_view s = lines.Lines[lineNo - 1];
    std::size_t start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos) return true;
    std::size_t end = s.find_first_of(" \t", start);
    text = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    return true;
}

// No limit on a value line beyond its being a number.
constexpr double kAnyValue = std::numeric_limits<double>::max();
// What a latitude and a longitude line can hold: the program writes positions on the globe
// and the datum offsets are fractions of a degree.
constexpr double kLatitudeLimit = 90, kLongitudeLimit = 180;

// A real line whose value is at most `limit` either side of 0; a value beyond it is as
// unreadable as a value that is not a number, and reads as 0.
bool RealLine(const TValueLines& lines, std::size_t lineNo, double limit, double& x) {
    std::string_view t;
    if (!ValueText(lines, lineNo, t)) {
        x = 0;
        return false;
    }
    if (t.empty()) {
        x = 0;
        return true;
    }
    if (!ParseReal(t, x)) return false;
    if (std::fabs(x) <= limit) return true;
    x = 0;
    return false;
}

bool IntegerLine(const TValueLines& lines, std::size_t lineNo, std::int16_t& n) {
    std::string_view t;
    std::int64_t v = 0;
    if (!ValueText(lines, lineNo, t) || (!t.empty() && !ParseInteger(t, v))) return false;
    n = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));  // the low 16 bits
    return true;
}

TChartConfigResult BadNumber(const std::string& file) {
    ShowMessage(TMsgKind::Error, "Invalid numeric input in " + file);
    return TChartConfigResult::BadNumber;
}

}  // namespace

std::string ChartConfigFileName(const std::string& chartFileName) {
    return PathOf(chartFileName) + BaseNameOf(chartFileName) + ".cfg";
}

void SetViewBases(double refLat) {
    Store.CosLat = CosOfLatitude(refLat);
    Store.PixPerDegLatBase = static_cast<std::int32_t>(Round(Store.PlotHeight / 200.0 * 38 * 0.63 / Store.CosLat));
    Store.PixPerDegLongBase = static_cast<std::int32_t>(Round(Store.PlotWidth / 640.0 * 55));
}

TChartConfigResult ReadChartConfig(const std::string& fileName) {
    std::string file = FindFile(ChartConfigFileName(fileName));
    const TValueLines lines = ReadValueLines(file, kConfigLines);
    if (!lines.Readable) {
        Store.PresentLat = Store.PresentLong = 0;
        Store.ChartScale = 0.04;
        Store.ChartCfgInt = 0;
        Store.ChartRefLat = Store.ChartRefLong = 0;
        Store.ChartRefScale = 0.04;
        Store.LatOffset = Store.LongOffset = 0;
        SetViewBases(Store.PresentLat);
        return TChartConfigResult::Missing;
    }
    // Each value is stored as soon as it is read: a bad line keeps what came before it.
    if (!RealLine(lines, 1, kLatitudeLimit, Store.PresentLat)) return BadNumber(file);
    if (!RealLine(lines, 2, kLongitudeLimit, Store.PresentLong)) return BadNumber(file);
    if (!RealLine(lines, 3, kAnyValue, Store.ChartScale)) return BadNumber(file);
    if (!IntegerLine(lines, 4, Store.ChartCfgInt)) return BadNumber(file);
    if (lines.Count() > 4) {
        if (!RealLine(lines, 5, kLatitudeLimit, Store.LatOffset)) return BadNumber(file);
        if (!RealLine(lines, 6, kLongitudeLimit, Store.LongOffset)) return BadNumber(file);
    }
    // A short or damaged file has no zoom; every view divides by it.
    if (!(Store.ChartScale > 0)) Store.ChartScale = kSmallestZoom;
    Store.ChartRefLat = Store.ViewLat = Store.PresentLat;
    Store.ChartRefLong = Store.ViewLong = Store.PresentLong;
    Store.ChartRefScale = Store.ViewScale = Store.ChartScale;
    SetViewBases(Store.PresentLat);
    return TChartConfigResult::Read;
}

bool WriteChartConfig(const std::string& fileName) {
    const std::string text = TextLines({FormatReal23(Store.ViewLat), FormatReal23(Store.ViewLong),
                                        FormatReal23(Store.ViewScale), std::to_string(Store.ChartCfgInt),
                                        FormatReal23(Store.LatOffset), FormatReal23(Store.LongOffset)});
    if (SafeReplaceFile(FindFile(ChartConfigFileName(fileName)), text)) return true;
    ShowMessage(TMsgKind::Warning, "Error Writing Chart Config File");
    return false;
}

bool ReadChartRef(const std::string& file, TChartRef& ref) {
    const TValueLines lines = ReadValueLines(file, kRefLines);
    return lines.Readable && RealLine(lines, 1, kLatitudeLimit, ref.Lat) && RealLine(lines, 2, kLongitudeLimit, ref.Long) &&
           RealLine(lines, 3, kAnyValue, ref.Scale);
}
