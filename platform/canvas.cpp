#include "canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "qt_text.h"

namespace {

struct TDashPattern {
    int Count;
    std::array<int, 4> Runs;  // on, off, on, off ... in pixels
    int Length;
};

// The pattern of each styled one-pixel pen, as the desktop's cosmetic pens draw it.
constexpr TDashPattern kDash{2, {18, 6, 0, 0}, 24};
constexpr TDashPattern kDot{2, {3, 3, 0, 0}, 6};
constexpr TDashPattern kDashDot{4, {9, 6, 3, 6}, 24};

constexpr bool PatternOnAt(const TDashPattern& p, int pos) {
    int r = pos % p.Length;
    for (int k = 0; k < p.Count; ++k) {
        if (r < p.Runs[static_cast<std::size_t>(k)]) return (k % 2) == 0;
        r -= p.Runs[static_cast<std::size_t>(k)];
    }
    return false;
}

// Whether a pattern sets the pixel at each of its positions, worked out once.
struct TPatternMask {
    int Length;
    std::array<bool, 24> On;
};

constexpr TPatternMask MaskFrom(const TDashPattern& p) {
    TPatternMask m{p.Length, {}};
    for (int k = 0; k < p.Length; ++k) m.On[static_cast<std::size_t>(k)] = PatternOnAt(p, k);
    return m;
}

constexpr TPatternMask kDashMask = MaskFrom(kDash), kDotMask = MaskFrom(kDot), kDashDotMask = MaskFrom(kDashDot);

const TPatternMask* MaskOfPattern(TPenStyle s) {
    switch (s) {
        case TPenStyle::Dash: return &kDashMask;
        case TPenStyle::Dot: return &kDotMask;
        case TPenStyle::DashDot: return &kDashDotMask;
        case TPenStyle::Solid: break;
    }
    return nullptr;
}

// A pixel's column and row, or a move of one.
struct TXY {
    long X = 0, Y = 0;
    TXY& operator+=(TXY d) {
        X += d.X;
        Y += d.Y;
        return *this;
    }
};

// The steps of a line that fall on the image: how many, the remainder of the first one's
// minor coordinate, and the pattern's position there.
struct TSteps {
    long Count = 0, Rem = 0, TwoMinor = 0, TwoMajor = 0;
    int Pos = 0;
};

// Walks the steps from `at`, moving by `majorStep` at every step and by `minorStep` when
// the remainder carries over, and hands each step that the pattern draws to `visit`; a
// solid pen leaves the pattern's test out. `at` is the pixel's column and row for the wide
// pens, its offset in the image for the one-pixel pen, which then costs no multiplication.
template <bool Patterned, typename P, typename Visit>
void Walk(const TSteps& s, const TPatternMask* on, P at, P majorStep, P minorStep, Visit visit) {
    long rem = s.Rem;
    int pos = s.Pos;
    for (long i = 0; i < s.Count; ++i) {
        if constexpr (Patterned) {
            if (on->On[static_cast<std::size_t>(pos)]) visit(at);
            if (++pos == on->Length) pos = 0;
        } else {
            visit(at);
        }
        at += majorStep;
        rem += s.TwoMinor;
        if (rem >= s.TwoMajor) {
            rem -= s.TwoMajor;
            at += minorStep;
        }
    }
}

// The smallest i in [0, n] with f(i) >= v, for f rising in i.
template <typename F>
long FirstAtLeast(F f, long n, long v) {
    long lo = 0, hi = n;
    while (lo < hi) {
        long mid = lo + (hi - lo) / 2;
        if (f(mid) >= v) hi = mid; else lo = mid + 1;
    }
    return lo;
}

// The steps i of [0, n) at which a monotone coordinate c(i) lies in [lo, hi).
template <typename F>
void NarrowSteps(F c, long n, long lo, long hi, long& first, long& last) {
    if (n <= 0) { first = 0; last = 0; return; }
    bool rising = c(n - 1) >= c(0);
    long a, b;
    if (rising) {
        a = FirstAtLeast(c, n, lo);
        b = FirstAtLeast(c, n, hi);
    } else {
        auto neg = [&](long i) { return -c(i); };
        a = FirstAtLeast(neg, n, -(hi - 1));
        b = FirstAtLeast(neg, n, -(lo - 1));
    }
    first = std::max(first, a);
    last = std::min(last, b);
}

const QFont& CanvasFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

const QFontMetrics& CanvasMetrics() {
    static const QFontMetrics metrics(CanvasFont());
    return metrics;
}

// The box of the brush colour, then the glyphs over it in the ink colour.
void PaintText(QImage& image, const QRect& box, const QString& s, QRgb brush, QRgb ink) {
    QPainter p(&image);
    p.fillRect(box, QColor(brush));
    p.setFont(CanvasFont());
    p.setPen(QColor(ink));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

// Beyond this many different texts the masks are thrown away and made again as needed.
constexpr std::size_t kMaxTextMasks = 4096;

}  // namespace

QRgb ToQRgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

TColor FromQRgb(QRgb c) {
    return TColor(qRed(c)) | (TColor(qGreen(c)) << 8) | (TColor(qBlue(c)) << 16);
}

void TCanvas::NewImage(int width, int height, TColor background, TColor penColor) {
    // The same size again reuses the pixels of the last image: a redraw clears, it does
    // not allocate.
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (image_.size() != size || image_.format() != QImage::Format_RGB32) image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(ToQRgb(background));
    penColor_ = penColor;
    penStyle_ = TPenStyle::Solid;
    penMode_ = TPenMode::Copy;
    penWidth_ = 1;
    brushColor_ = background;
    penX_ = penY_ = 0;
    patternPos_ = 0;
}

void TCanvas::TakeImage(const QImage& picture) {
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    penStyle_ = TPenStyle::Solid;
    penMode_ = TPenMode::Copy;
    penWidth_ = 1;
    penX_ = penY_ = 0;
    patternPos_ = 0;
}

void TCanvas::SetPenStyle(TPenStyle s) {
    if (s != penStyle_) patternPos_ = 0;
    penStyle_ = s;
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
    patternPos_ = 0;
}

void TCanvas::Plot(std::uint32_t* bits, int stride, int x, int y, std::uint32_t rgb) {
    const int w = image_.width(), h = image_.height();
    const int from = -(penWidth_ - 1) / 2, to = from + penWidth_;
    for (int yy = y + from; yy < y + to; ++yy) {
        if (yy < 0 || yy >= h) continue;
        std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(yy) * stride;
        for (int xx = x + from; xx < x + to; ++xx) {
            if (xx < 0 || xx >= w) continue;
            row[xx] = rgb;
        }
    }
}

void TCanvas::Cover(std::vector<std::pair<int, int>>& covered, int x, int y) const {
    const int w = image_.width(), h = image_.height();
    const int from = -(penWidth_ - 1) / 2, to = from + penWidth_;
    for (int yy = std::max(y + from, 0); yy < std::min(y + to, h); ++yy)
        for (int xx = std::max(x + from, 0); xx < std::min(x + to, w); ++xx) covered.emplace_back(yy, xx);
}

void TCanvas::LineTo(int x1, int y1) {
    const long x0 = penX_, y0 = penY_;
    penX_ = x1;
    penY_ = y1;
    const long dx = std::labs(x1 - x0), dy = std::labs(y1 - y0);
    const long sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const long n = major;  // the end pixel is left out
    if (n == 0 || image_.isNull()) return;

    // Pixel i lies at major i and minor round(i * minor / major), a half rounding away
    // from the start.
    auto minorAt = [&](long i) { return (2 * i * minor + major) / (2 * major); };
    auto xAt = [&](long i) { return x0 + sx * (xMajor ? i : minorAt(i)); };
    auto yAt = [&](long i) { return y0 + sy * (xMajor ? minorAt(i) : i); };

    const TPatternMask* on = MaskOfPattern(penStyle_);
    const int startPos = patternPos_;
    if (on) patternPos_ = int((patternPos_ + n) % on->Length);

    // Only the steps that fall on the image (with the pen's width around them) are walked.
    // Both coordinates run monotonely from the start to the end point, so a line whose two
    // ends lie on the image needs no search.
    const long pad = penWidth_ - 1;
    const long w = image_.width(), h = image_.height();
    long first = 0, last = n;
    auto within = [](long v, long lo, long hi) { return lo <= v && v < hi; };
    if (!(within(x0, -pad, w + pad) && within(x1, -pad, w + pad))) NarrowSteps(xAt, n, -pad, w + pad, first, last);
    if (!(within(y0, -pad, h + pad) && within(y1, -pad, h + pad))) NarrowSteps(yAt, n, -pad, h + pad, first, last);
    if (first >= last) return;

    const TSteps steps{last - first, (2 * first * minor + major) % (2 * major), 2 * minor, 2 * major,
                       on ? int((startPos + first) % on->Length) : 0};
    const TXY start{xAt(first), yAt(first)};
    const TXY majorStep = xMajor ? TXY{sx, 0} : TXY{0, sy}, minorStep = xMajor ? TXY{0, sy} : TXY{sx, 0};
    auto walk = [&](auto at, auto along, auto across, auto visit) {
        if (on)
            Walk<true>(steps, on, at, along, across, visit);
        else
            Walk<false>(steps, on, at, along, across, visit);
    };

    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const long stride = image_.bytesPerLine() / 4;
    const std::uint32_t rgb = ToQRgb(penColor_);
    if (penWidth_ == 1) {
        // Every step walked is on the image.
        auto offset = [stride](TXY p) { return p.Y * stride + p.X; };
        const long at = offset(start), along = offset(majorStep), across = offset(minorStep);
        if (penMode_ == TPenMode::Not)
            walk(at, along, across, [bits](long i) { bits[i] = ~bits[i] | 0xFF000000u; });
        else
            walk(at, along, across, [bits, rgb](long i) { bits[i] = rgb; });
        return;
    }
    if (penMode_ != TPenMode::Not) {
        walk(start, majorStep, minorStep, [&](TXY p) { Plot(bits, int(stride), int(p.X), int(p.Y), rgb); });
        return;
    }
    // A wide inverting pen inverts every pixel its line covers once: the squares of
    // neighbouring steps overlap, and inverting at each step would give those pixels back.
    covered_.clear();
    walk(start, majorStep, minorStep, [&](TXY p) { Cover(covered_, int(p.X), int(p.Y)); });
    std::sort(covered_.begin(), covered_.end());
    covered_.erase(std::unique(covered_.begin(), covered_.end()), covered_.end());
    for (auto [cy, cx] : covered_) {
        std::uint32_t& px = bits[static_cast<std::ptrdiff_t>(cy) * stride + cx];
        px = ~px | 0xFF000000u;
    }
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<std::uint32_t*>(image_.scanLine(y))[x] = ToQRgb(c);
}

std::optional<TColor> TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return std::nullopt;
    return FromQRgb(image_.pixel(x, y));
}

void TCanvas::FloodFillBorder(int x, int y, TColor border) {
    const std::uint32_t stop = ToQRgb(border);
    Fill(x, y, [stop](std::uint32_t pixel) { return pixel != stop; });
}

void TCanvas::FloodFillSurface(int x, int y, TColor surface) {
    const std::uint32_t within = ToQRgb(surface);
    Fill(x, y, [within](std::uint32_t pixel) { return pixel == within; });
}

void TCanvas::Fill(int x, int y, const std::function<bool(std::uint32_t)>& inside) {
    const int w = image_.width(), h = image_.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const int stride = image_.bytesPerLine() / 4;
    const std::uint32_t fill = ToQRgb(brushColor_);
    auto at = [&](int px, int py) -> std::uint32_t& { return bits[static_cast<std::ptrdiff_t>(py) * stride + px]; };
    if (!inside(at(x, y))) return;
    // Pixels already of the fill colour may still belong to the region, so visits are
    // marked apart: a fill in the region's own colour ends too.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (seen_.size() != size) seen_.assign(size, 0);
    auto index = [w](int px, int py) { return static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px); };
    std::vector<std::size_t> visited{index(x, y)};
    std::vector<std::pair<int, int>> todo{{x, y}};
    seen_[index(x, y)] = 1;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        at(px, py) = fill;
        const int nx[4] = {px - 1, px + 1, px, px};
        const int ny[4] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
            const std::size_t i = index(nx[k], ny[k]);
            if (seen_[i] || !inside(at(nx[k], ny[k]))) continue;
            seen_[i] = 1;
            visited.push_back(i);
            todo.emplace_back(nx[k], ny[k]);
        }
    }
    for (std::size_t i : visited) seen_[i] = 0;
}

const TCanvas::TTextMask& TCanvas::MaskOf(const std::string& text) {
    if (auto found = texts_.find(text); found != texts_.end()) return found->second;
    if (texts_.size() >= kMaxTextMasks) texts_.clear();
    TTextMask mask;
    const QString s = ToQt(text);
    mask.Width = CanvasMetrics().horizontalAdvance(s);
    mask.Height = CanvasMetrics().height();
    // The text is drawn once on a black probe with a margin for glyphs that overhang their
    // box; the mask holds only when every pixel is black or white and none reaches the
    // probe's edge, so that replaying it sets exactly what drawing it would.
    const int margin = mask.Height;
    const QRgb off = qRgb(0, 0, 0), on = qRgb(255, 255, 255);
    QImage probe(mask.Width + 2 * margin, mask.Height + 2 * margin, QImage::Format_RGB32);
    probe.fill(off);
    PaintText(probe, QRect(margin, margin, mask.Width, mask.Height), s, off, on);
    mask.Exact = true;
    const int w = probe.width(), h = probe.height();
    for (int y = 0; y < h && mask.Exact; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (row[x] == off) continue;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (row[x] != on || edge) {
                mask.Exact = false;
                break;
            }
            mask.Ink.emplace_back(x - margin, y - margin);
        }
    }
    if (!mask.Exact) mask.Ink.clear();
    return texts_.emplace(text, std::move(mask)).first->second;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (image_.isNull() || text.empty()) return;
    const TTextMask& mask = MaskOf(text);
    const std::uint32_t brush = ToQRgb(brushColor_), ink = ToQRgb(fontColor_);
    if (!mask.Exact) {
        PaintText(image_, QRect(x, y, mask.Width, mask.Height), ToQt(text), brush, ink);
        return;
    }
    const long w = image_.width(), h = image_.height();
    std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
    const long stride = image_.bytesPerLine() / 4;
    const long left = std::max<long>(x, 0), right = std::min<long>(long(x) + mask.Width, w);
    const long top = std::max<long>(y, 0), bottom = std::min<long>(long(y) + mask.Height, h);
    for (long py = top; py < bottom; ++py) std::fill(bits + py * stride + left, bits + py * stride + std::max(left, right), brush);
    for (const auto& [dx, dy] : mask.Ink) {
        const long px = long(x) + dx, py = long(y) + dy;
        if (px >= 0 && py >= 0 && px < w && py < h) bits[py * stride + px] = ink;
    }
}
