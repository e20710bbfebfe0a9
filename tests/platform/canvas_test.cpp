#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's public hook on its allocator (sanitizer/allocator_interface.h,
// which GCC does not install).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

#include "canvas.h"
#include "qt_text.h"

namespace {

constexpr TColor kBack = 0x800000, kWhite = 0xFFFFFF, kRed = 0x0000FF;

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that differs from the background.
Pixels Drawn(const TCanvas& c, TColor back = kBack) {
    Pixels p;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (*c.Pixel(x, y) != back) p.insert({x, y});
    return p;
}

TCanvas Fresh(int w = 40, int h = 30) {
    TCanvas c;
    c.NewImage(w, h, kBack, kWhite);
    return c;
}

// A polyline drawn the plain way, one step at a time, as a reference for the canvas's own
// walk: step i of a line lies i along its longer axis and round(i * minor / major) along
// the other, a half away from the start; a styled pen's pattern runs on from segment to
// segment; the pen's square of its width lies around each step, clipped to the image;
// the inverting pen inverts what one line covers once.
QImage PlainPolyline(const TCanvas& blank, const std::vector<std::pair<int, int>>& points, TPenStyle style,
                     int width, TPenMode mode, TColor colour) {
    QImage image = blank.Image().copy();
    std::string pattern = "#";
    if (style == TPenStyle::Dot) pattern = "###...";
    if (style == TPenStyle::Dash) pattern = std::string(18, '#') + std::string(6, '.');
    if (style == TPenStyle::DashDot) pattern = "#########......###......";
    long pos = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const auto [x0, y0] = points[k - 1];
        const auto [x1, y1] = points[k];
        const long dx = std::labs(long(x1) - x0), dy = std::labs(long(y1) - y0);
        const bool xMajor = dx >= dy;
        const long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        std::set<std::pair<int, int>> covered;
        for (long i = 0; i < major; ++i, ++pos) {
            if (pattern[std::size_t(pos % long(pattern.size()))] != '#') continue;
            const long m = (2 * i * minor + major) / (2 * major);
            const long x = x0 + (x1 >= x0 ? 1 : -1) * (xMajor ? i : m);
            const long y = y0 + (y1 >= y0 ? 1 : -1) * (xMajor ? m : i);
            const int from = -(width - 1) / 2;
            for (long yy = y + from; yy < y + from + width; ++yy)
                for (long xx = x + from; xx < x + from + width; ++xx)
                    if (xx >= 0 && yy >= 0 && xx < image.width() && yy < image.height())
                        covered.insert({int(xx), int(yy)});
        }
        for (const auto& [x, y] : covered)
            image.setPixel(x, y, mode == TPenMode::Not ? (~image.pixel(x, y) | 0xFF000000u) : ToQRgb(colour));
    }
    return image;
}

}  // namespace

TEST(Canvas, NewImageIsFilledAndPenIsSolidCopy) {
    TCanvas c = Fresh(5, 4);
    EXPECT_EQ(*c.Pixel(4, 3), kBack);
    EXPECT_EQ(c.PenColor(), kWhite);
    EXPECT_EQ(c.PenStyle(), TPenStyle::Solid);
    EXPECT_EQ(c.PenMode(), TPenMode::Copy);
    EXPECT_FALSE(c.Pixel(5, 0).has_value());
    EXPECT_FALSE(c.Pixel(-1, 0).has_value());
}

TEST(Canvas, LinesLeaveOutTheirEndPixelAndKeepTheCurrentPoint) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expected;
    };
    const std::vector<Case> cases = {
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {7, 9, 7, 6, {{7, 9}, {7, 8}, {7, 7}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},  // a half step rounds away from the start
        {3, 3, 3, 3, {}},
    };
    for (const auto& k : cases) {
        TCanvas c = Fresh();
        c.MoveTo(k.x0, k.y0);
        c.LineTo(k.x1, k.y1);
        EXPECT_EQ(Drawn(c), k.expected) << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1;
        EXPECT_EQ(c.PenX(), k.x1);
        EXPECT_EQ(c.PenY(), k.y1);
    }
}

TEST(Canvas, PolylineSetsEveryJointOnce) {
    TCanvas c = Fresh();
    c.SetPenMode(TPenMode::Not);
    c.MoveTo(5, 5);
    c.LineTo(15, 5);
    c.LineTo(15, 15);
    c.LineTo(5, 5);
    // Inverted twice would give the background back: every joint is set exactly once.
    EXPECT_NE(*c.Pixel(15, 5), kBack);
    EXPECT_NE(*c.Pixel(15, 15), kBack);
    EXPECT_NE(*c.Pixel(5, 5), kBack);
}

TEST(Canvas, StyledPensRunTheirPatternAcrossSegmentsAndRestartOnAMove) {
    auto row = [](const TCanvas& c, int n) {
        std::string s;
        for (int x = 0; x < n; ++x) s += *c.Pixel(x, 0) == kBack ? '.' : '#';
        return s;
    };
    struct Case {
        TPenStyle style;
        std::string expected;  // 30 pixels of a line from x = 0
    };
    const std::vector<Case> cases = {
        {TPenStyle::Solid, std::string(30, '#')},
        {TPenStyle::Dot, "###...###...###...###...###..."},
        {TPenStyle::Dash, "##################......######"},
        {TPenStyle::DashDot, "#########......###......######"},
    };
    for (const auto& k : cases) {
        TCanvas c = Fresh(40, 3);
        c.SetPenStyle(k.style);
        c.MoveTo(0, 0);
        c.LineTo(4, 0);  // segments of 4, 13 and 13 pixels: the pattern runs on
        c.LineTo(17, 0);
        c.LineTo(30, 0);
        EXPECT_EQ(row(c, 30), k.expected);
    }
    TCanvas c = Fresh(40, 3);
    c.SetPenStyle(TPenStyle::Dot);
    c.MoveTo(0, 0);
    c.LineTo(4, 0);
    c.MoveTo(4, 0);
    c.LineTo(10, 0);
    EXPECT_EQ(row(c, 10), "###.###...");
}

TEST(Canvas, InvertingPenRestoresThePictureWhenDrawnTwice) {
    TCanvas c = Fresh();
    c.SetPenColor(kRed);
    c.MoveTo(0, 10);
    c.LineTo(40, 10);
    const QImage before = c.Image().copy();
    c.SetPenStyle(TPenStyle::Dot);
    c.SetPenMode(TPenMode::Not);
    for (int pass = 0; pass < 2; ++pass) {
        c.MoveTo(20, 0);
        c.LineTo(20, 30);
        c.MoveTo(0, 0);
        c.LineTo(30, 25);
    }
    EXPECT_EQ(c.Image(), before);
    c.SetPenStyle(TPenStyle::Solid);
    c.MoveTo(3, 10);
    c.LineTo(4, 10);
    EXPECT_EQ(*c.Pixel(3, 10), 0xFFFFFF - kRed);
}

TEST(Canvas, LinesReachingFarOutsideDrawTheSamePixelsOnTheImage) {
    // The same line on a large image and, shifted, on a small one that clips it.
    const int ox = 1000, oy = 800;
    TCanvas big = Fresh(1100, 900), small = Fresh(64, 48);
    for (auto style : {TPenStyle::Solid, TPenStyle::Dot}) {
        for (auto [x0, y0, x1, y1] : std::vector<std::array<int, 4>>{
                 {-900, -700, 100, 80}, {60, -790, 10, 90}, {-1000, 20, 99, 21}, {30, 47, -999, -799}}) {
            big = Fresh(1100, 900);
            small = Fresh(64, 48);
            big.SetPenStyle(style);
            small.SetPenStyle(style);
            big.MoveTo(x0 + ox, y0 + oy);
            big.LineTo(x1 + ox, y1 + oy);
            small.MoveTo(x0, y0);
            small.LineTo(x1, y1);
            EXPECT_EQ(small.Image(), big.Image().copy(ox, oy, 64, 48)) << x0 << "," << y0;
        }
    }
}

TEST(Canvas, WidePenCoversItsWidth) {
    TCanvas c = Fresh();
    c.SetPenWidth(2);
    c.MoveTo(5, 5);
    c.LineTo(8, 5);
    // Each of the three pixels of the line becomes a 2 x 2 block to its lower right.
    EXPECT_EQ(Drawn(c), (Pixels{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {5, 6}, {6, 6}, {7, 6}, {8, 6}}));
}

TEST(Canvas, AWideInvertingPenInvertsEveryPixelItCoversOnce) {
    for (int width : {2, 3, 5}) {
        SCOPED_TRACE(width);
        auto draw = [width](TCanvas& c) {
            c.SetPenWidth(width);
            c.MoveTo(8, 4);
            c.LineTo(30, 4);
            c.MoveTo(2, 12);
            c.LineTo(20, 28);  // a second line clear of the first
        };
        TCanvas copied = Fresh(), inverted = Fresh();
        draw(copied);
        inverted.SetPenMode(TPenMode::Not);
        draw(inverted);
        // What a copying pen of that width covers, the inverting one inverts: none given back.
        EXPECT_EQ(Drawn(inverted), Drawn(copied));
        EXPECT_EQ(*inverted.Pixel(10, 4), 0xFFFFFF - kBack);
        draw(inverted);
        EXPECT_EQ(inverted.Image(), Fresh().Image());
    }
}

TEST(Canvas, EveryLineSetsThePixelsOfItsStepsOnTheImage) {
    // Polylines with ends on the image, on its edges, just off it and far away, in every
    // style, width and mode, against the plain walk: a line is walked only where it
    // crosses the image, and that must not move a pixel or the pattern.
    const int w = 23, h = 17;
    std::mt19937 random(20240611);
    auto near = std::uniform_int_distribution<int>(-4, w + 4);
    auto far = std::uniform_int_distribution<int>(-3000, 3000);
    auto coordinate = [&](int size) {
        const int pick = int(random() % 8);
        if (pick == 0) return far(random);
        if (pick == 1) return size;  // the first pixel past the edge
        return near(random);
    };
    for (TPenMode mode : {TPenMode::Copy, TPenMode::Not})
        for (TPenStyle style : {TPenStyle::Solid, TPenStyle::Dot, TPenStyle::Dash, TPenStyle::DashDot})
            for (int width : {1, 2, 3, 4})
                for (int round = 0; round < 25; ++round) {
                    std::vector<std::pair<int, int>> points;
                    for (int k = 0; k < 6; ++k) points.emplace_back(coordinate(w), coordinate(h));
                    TCanvas c = Fresh(w, h);
                    const QImage expected = PlainPolyline(c, points, style, width, mode, kRed);
                    c.SetPenColor(kRed);
                    c.SetPenStyle(style);
                    c.SetPenWidth(width);
                    c.SetPenMode(mode);
                    c.MoveTo(points[0].first, points[0].second);
                    for (std::size_t k = 1; k < points.size(); ++k) c.LineTo(points[k].first, points[k].second);
                    std::string where;
                    for (const auto& [x, y] : points) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
                    ASSERT_EQ(c.Image(), expected) << "mode " << int(mode) << " style " << int(style) << " width "
                                                   << width << ":" << where;
                }
}

#ifdef __SANITIZE_ADDRESS__
namespace {
thread_local bool countAllocations = false;
thread_local long allocations = 0;
void CountAllocation(const volatile void*, std::size_t) {
    if (countAllocations) ++allocations;
}
void IgnoreFree(const volatile void*) {}
}  // namespace
#endif

TEST(Canvas, AOnePixelPenDrawsWithoutAllocating) {
#ifdef __SANITIZE_ADDRESS__
    // A redraw draws tens of thousands of lines: the one-pixel pen's lines, in every style
    // and mode, on the image and across its edges, take no memory.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
    ASSERT_TRUE(hooked);
    TCanvas c = Fresh(200, 150);
    allocations = 0;
    countAllocations = true;
    for (TPenMode mode : {TPenMode::Copy, TPenMode::Not})
        for (TPenStyle style : {TPenStyle::Solid, TPenStyle::Dot, TPenStyle::Dash, TPenStyle::DashDot}) {
            c.SetPenMode(mode);
            c.SetPenStyle(style);
            c.MoveTo(-50, 10);
            c.LineTo(100, 80);
            c.LineTo(260, -40);
            c.LineTo(150, 149);
            c.LineTo(20, 30);
        }
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
#else
    GTEST_SKIP() << "counted through the address sanitizer's allocator";
#endif
}

TEST(Canvas, FloodFillIsFourConnectedAndStaysInsideTheImage) {
    // A diagonal wall holds a 4-connected fill; the fill ends at the image's edge.
    TCanvas c = Fresh(10, 10);
    c.SetPenColor(kWhite);
    c.MoveTo(0, 9);
    c.LineTo(10, -1);  // the diagonal from (0, 9) to (9, 0)
    c.SetBrushColor(kRed);
    c.FloodFillBorder(0, 0, kWhite);
    int red = 0;
    for (const auto& [x, y] : Drawn(c))
        if (*c.Pixel(x, y) == kRed) {
            ++red;
            EXPECT_LT(x + y, 9);
        }
    EXPECT_EQ(red, 45);  // the triangle above the diagonal
    EXPECT_EQ(*c.Pixel(9, 9), kBack);

    // Pixels already of the fill colour are crossed, not taken for the border.
    c.FloodFillBorder(1, 1, kWhite);
    EXPECT_EQ(*c.Pixel(0, 0), kRed);

    TCanvas d = Fresh(10, 10);
    d.SetBrushColor(kRed);
    d.FloodFillBorder(-1, 4, kWhite);
    d.FloodFillBorder(4, 10, kWhite);
    EXPECT_TRUE(Drawn(d).empty());
    d.SetPixel(4, 4, kWhite);
    d.FloodFillBorder(4, 4, kWhite);  // a seed on the border fills nothing
    EXPECT_EQ(Drawn(d).size(), 1u);
}

TEST(Canvas, RegionFillTakesTheConnectedPixelsOfOneColour) {
    // A wall of another colour than the pen's bounds the region as well; a diagonal gap
    // does not let a 4-connected fill through.
    TCanvas c = Fresh(10, 10);
    c.SetPenColor(kRed);
    c.MoveTo(0, 9);
    c.LineTo(10, -1);
    c.SetBrushColor(kWhite);
    c.FloodFillSurface(0, 0, kBack);
    int white = 0;
    for (const auto& [x, y] : Drawn(c))
        if (*c.Pixel(x, y) == kWhite) {
            ++white;
            EXPECT_LT(x + y, 9);
        }
    EXPECT_EQ(white, 45);
    EXPECT_EQ(*c.Pixel(9, 9), kBack);

    // Filling a region with its own colour ends, and leaves it as it was.
    c.SetBrushColor(kBack);
    c.FloodFillSurface(9, 9, kBack);
    EXPECT_EQ(*c.Pixel(9, 9), kBack);
    EXPECT_EQ(*c.Pixel(0, 0), kWhite);

    // A seed of another colour, or outside the image, fills nothing.
    c.FloodFillSurface(0, 9, kBack);
    c.FloodFillSurface(10, 3, kBack);
    EXPECT_EQ(*c.Pixel(0, 9), kRed);
}

TEST(Canvas, TextHasAnOpaqueBackgroundAtItsTopLeftCorner) {
    TCanvas c = Fresh(80, 30);
    c.SetBrushColor(0x000000);
    c.SetFontColor(0x00FFFF);
    c.TextOut(10, 5, "Wk");
    EXPECT_EQ(*c.Pixel(10, 5), 0x000000u);  // the box starts at the corner
    EXPECT_EQ(*c.Pixel(9, 5), kBack);
    EXPECT_EQ(*c.Pixel(10, 4), kBack);
    bool ink = false;
    for (int y = 5; y < 20; ++y)
        for (int x = 10; x < 30; ++x) ink = ink || *c.Pixel(x, y) == 0x00FFFFu;
    EXPECT_TRUE(ink);
}

TEST(Canvas, TextSetsTheSamePixelsAsQtDrawingItWherever) {
    // Qt's own drawing of the text is the reference, on every side of the image, again for
    // a text already written, in other colours, and for a glyph that overhangs its box.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    struct Case {
        int x, y;
        std::string text;
        TColor brush, ink;
    };
    const std::vector<Case> cases = {
        {10, 5, "TARGET 12", 0x000000, 0x00FFFF},
        {-7, -4, "Wk fj/|", 0x000000, 0x00FFFF},
        {55, 22, "235000012", 0x123456, 0xFFFFFF},
        {-3, 20, "\xC3ngstr\xF6m \xC0 \xFF", 0xFFFFFF, 0x000000},
        {10, 5, "TARGET 12", 0x00FF00, 0x0000FF},
        {70, 25, "jy", kBack, 0x00FFFF},
        {30, 12, "\xC3", 0x000000, 0x00FFFF},  // alone, its tilde reaches above the box
        {-500, 10, "far away", 0x000000, 0x00FFFF},
    };
    TCanvas c = Fresh(80, 30);
    for (const auto& k : cases) {
        QImage expected = c.Image().copy();
        {
            const QString s = ToQt(k.text);
            const QRect box(k.x, k.y, metrics.horizontalAdvance(s), metrics.height());
            QPainter p(&expected);
            p.fillRect(box, QColor(ToQRgb(k.brush)));
            p.setFont(font);
            p.setPen(QColor(ToQRgb(k.ink)));
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
        }
        c.SetBrushColor(k.brush);
        c.SetFontColor(k.ink);
        c.TextOut(k.x, k.y, k.text);
        EXPECT_EQ(c.Image(), expected) << k.text << " at " << k.x << "," << k.y;
    }
}
