/*
 * Finds a chartlet's picture inside the chart folder, reads and writes its 11-line reference, and
 * maps between positions and image pixels. ReadChartletRef takes the lines from ReadValueLines,
 * reads each one's leading number with LeadingValue, and stores it through a table of per-line
 * setters. ChartletRefText writes the same fields in the same order, so a written file reads back.
 * FixToPixel and ShownPixelToLatLong divide by the corner spans, which Georeferenced checks.
 */
#include "charts/chartlet_ref.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include "base/file_names.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/services.h"
#include "base/text.h"
#include "charts/value_lines.h"

namespace {

// The least corner span, in degrees, that Georeferenced accepts both southward and eastward.
constexpr double kMinSpan = 1e-7;
// Pixel coordinates stay far inside int, whatever a corner pair far apart gives.
constexpr std::int64_t kPixelLimit = 1'000'000'000;

// The number at the start of a line as the file's reader takes it: blanks, a sign, digits
// and (for a real) a fraction and an exponent; whatever follows is skipped. False when the
// line starts with no digit.
bool LeadingValue(std::string_view line, bool real, double& x) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // start is set before the sign so that the sign is part of the text ParseReal gets.
    const std::size_t start = i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < line.size() && IsDigit(line[i])) ++i, ++digits;
    // A fraction is read only on real lines, so an integer line "12.7" stops at the point and
    // reads 12.
    if (real && i < line.size() && line[i] == '.') {
        ++i;
        while (i < line.size() && IsDigit(line[i])) ++i, ++digits;
    }
    // Digits on either side of the point count, but a lone sign or point such as "-" or "." is no
    // number.
    if (digits == 0) return false;
    // The exponent is taken only when a digit follows its optional sign; otherwise i stays before
    // the 'E', so "2E+" reads as 2.
    if (real && i < line.size() && (line[i] == 'E' || line[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        if (j < line.size() && IsDigit(line[j])) {
            while (j < line.size() && IsDigit(line[j])) ++j;
            i = j;
        }
    }
    return ParseReal(line.substr(start, i - start), x);
}

int ClampedInt(double x, int lo, int hi) {
    // Trunc's result is clamped in 64 bits before it is narrowed, so a value out of range lands on
    // lo or hi rather than wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(Trunc(x), lo, hi));
}

// Rounded, then held to ±1e9 before the cast, so the cast to int cannot overflow for a fix far off
// the image.
int PixelOf(double x) { return static_cast<int>(std::clamp<std::int64_t>(Round(x), -kPixelLimit, kPixelLimit)); }

}  // namespace

std::string ChartletRefFileName(const std::string& imageFile) {
    return PathOf(imageFile) + BaseNameOf(imageFile) + ".ref";
}

std::string ChartletImageFile(const std::string& chartDir, const std::string& name) {
    const std::string jpeg = FindFile(chartDir + name + ".jpg");
    const std::string file = FileExists(jpeg) ? jpeg : FindFile(chartDir + name + ".bmp");
    std::error_code error;
    // An empty chartDir stands for the working folder; canonical fails on a folder that does not
    // exist, and the result is then empty.
    const std::filesystem::path folder = std::filesystem::canonical(chartDir.empty() ? "." : chartDir, error);
    if (error) return {};
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error) return {};
    // The paths are compared element by element: the folder must be a whole prefix and the target
    // needs one more element. So /c/charts2/x.jpg is refused for /c/charts, unlike with a plain
    // string prefix.
    const auto [f, t] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    return f == folder.end() && t != target.end() ? file : std::string();
}

bool Georeferenced(const TChartletRef& ref) {
    // The test is strict: north above south, and the north-west longitude above the south-east one
    // (west positive), e.g. 5.0 against 4.9.
    return ref.RefNWLat - ref.RefSELat > kMinSpan && ref.RefNWLong - ref.RefSELong > kMinSpan &&
           ref.RefHeight > 0 && ref.RefWidth > 0;
}

TRefReadResult ReadChartletRef(const std::string& file, TChartletRef& ref) {
    constexpr std::size_t kRefLines = 11;
    // A line too long to be a value line ends what is read, and so stops the reading as a
    // line without a number does.
    const TValueLines read = ReadValueLines(FindFile(file), kRefLines);
    if (!read.Readable) {
        ref = TChartletRef{};
        return TRefReadResult::Missing;
    }
    const std::vector<std::string>& lines = read.Lines;
    constexpr int kIntMax = 2'147'483'647;
    // A corner that its 15 written digits would round past the largest real is as
    // unreadable as no number: written, it would not read back.
    constexpr double kAny = std::numeric_limits<double>::max(), kCorner = 1.79769313486231e308;
    // Each entry says whether its line takes a fraction and exponent, what magnitude is allowed,
    // and where the value goes.
    struct Line {
        bool real;
        double limit;  // the largest value either side of 0
        void (*take)(TChartletRef&, double);
    };
    // This order must match ChartletRefText's, or a written file reads back into the wrong fields.
    static const Line kLines[] = {
        {false, kAny, [](TChartletRef& r, double x) { r.RefHeight = ClampedInt(x, -kIntMax, kIntMax); }},
        {false, kAny, [](TChartletRef& r, double x) { r.RefWidth = ClampedInt(x, -kIntMax, kIntMax); }},
        {true, kCorner, [](TChartletRef& r, double x) { r.RefNWLat = x; }},
        {true, kCorner, [](TChartletRef& r, double x) { r.RefNWLong = x; }},
        {true, kCorner, [](TChartletRef& r, double x) { r.RefSELat = x; }},
        {true, kCorner, [](TChartletRef& r, double x) { r.RefSELong = x; }},
        {false, kAny,
         [](TChartletRef& r, double x) { r.TrackColour = static_cast<TColor>(ClampedInt(x, 0, 0xFFFFFF)); }},
        {false, kAny, [](TChartletRef& r, double x) { r.TrackWidth = ClampedInt(x, -kIntMax, kIntMax); }},
        {false, kAny, [](TChartletRef& r, double x) { r.LatOffs = ClampedInt(x, -kRefOffsetLimit, kRefOffsetLimit); }},
        {false, kAny, [](TChartletRef& r, double x) { r.LongOffs = ClampedInt(x, -kRefOffsetLimit, kRefOffsetLimit); }},
        {false, kAny, [](TChartletRef& r, double x) { r.AutoPlayClip = ClampedInt(x, -kIntMax, kIntMax); }},
    };
    static_assert(std::size(kLines) == kRefLines);
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        double x = 0;
        // A line missing because the file is short, or because reading stopped at a line too long,
        // counts as a bad number. The fields after it keep whatever ref already held.
        if (i >= lines.size() || !LeadingValue(lines[i], kLines[i].real, x) || std::fabs(x) > kLines[i].limit) {
            ShowMessage(TMsgKind::Error, "Invalid numeric input in " + file);
            return TRefReadResult::BadNumber;
        }
        kLines[i].take(ref, x);
    }
    return TRefReadResult::Read;
}

std::string ChartletRefText(const TChartletRef& ref) {
    return TextLines({std::to_string(ref.RefHeight), std::to_string(ref.RefWidth), FormatReal23(ref.RefNWLat),
                      FormatReal23(ref.RefNWLong), FormatReal23(ref.RefSELat), FormatReal23(ref.RefSELong),
                      std::to_string(ref.TrackColour), std::to_string(ref.TrackWidth), std::to_string(ref.LatOffs),
                      std::to_string(ref.LongOffs), std::to_string(ref.AutoPlayClip)});
}

bool WriteChartletRef(const std::string& file, const TChartletRef& ref) {
    return SafeReplaceFile(FindFile(file), ChartletRefText(ref));
}

TImagePixel FixToPixel(const TChartletRef& ref, double lat, double lon) {
    // The offsets are in 0.001 minute: LatOffs 600 gives 600 / 60000 = 0.01 degree, added to the
    // latitude; the longitude offset is subtracted.
    const double imageLat = lat + ref.RefLatOffset();
    const double imageLong = lon - ref.RefLongOffset();
    // Linear over the grid: with NWLong 5, SELong 4, width 600 and an image longitude of 4.5, X =
    // 0.5 × 600 / 1 = 300.
    return {PixelOf((ref.RefNWLong - imageLong) * ref.RefWidth / (ref.RefNWLong - ref.RefSELong)),
            PixelOf((ref.RefNWLat - imageLat) * ref.RefHeight / (ref.RefNWLat - ref.RefSELat))};
}

TLatLong ShownPixelToLatLong(const TChartletRef& ref, int x, int y, int shownWidth, int shownHeight) {
    // Scaled by the shown size, not RefWidth/RefHeight, so y = 0 gives NWLat and y = shownHeight
    // gives SELat at any display size.
    return {ref.RefNWLat - (ref.RefNWLat - ref.RefSELat) * y / shownHeight,
            ref.RefNWLong - (ref.RefNWLong - ref.RefSELong) * x / shownWidth};
}
