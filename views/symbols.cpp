/*
 * Turns text pictures of map symbols into lists of pixel offsets and paints them on a canvas
 * around an anchor point. Each picture is parsed once, on first use, into a TSymbolMask of (dx,
 * dy, ink) entries. Waypoint codes pick a picture through a lookup table, and a few extra pictures
 * serve the preview ring and AIS discs. PaintMask sets coloured pixels, may flood-fill from the
 * anchor, then sets '#' pixels in a contrast colour that follows the store's chart background. Two
 * small readers pull numbers out of fixed-width name fields.
 */
#include "symbols.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "state/store.h"

namespace {


// The pictures, one row of characters per pixel row: the header gives the first column's
// dx, each row starts with its dy. '.' leaves a pixel alone, 'o' marks the anchor.
const char* const kMaskPictures[] = {
    // 0
    R"(dx -6..+6
 -6 ......#......
 -5 ......#......
 -4 ......#......
 -3 ......#......
 -2 ......#......
 -1 ......#......
 +0 #############
 +1 ......#......
 +2 ......#......
 +3 ......#......
 +4 ......#......
 +5 ......#......
 +6 ......#......)",
    // 1
    R"(dx -3..+3
 -3 ...#...
 -2 ...#...
 -1 ...#...
 +0 #######
 +1 ...#...
 +2 ...#...
 +3 ...#...)",
    // 2
    R"(dx +0..+0
 +0 #)",
    // 3
    R"(dx -3..+3
 -4 ...#...
 -3 ..###..
 -2 .#####.
 -1 #######
 +0 ...o...
 +1 #######
 +2 .#####.
 +3 ..###..
 +4 ...#...)",
    // 4
    R"(dx -1..+1
 -4 ###
 -3 ###
 -2 .#.
 -1 .#.
 +0 ###
 +1 ###
 +2 .#.
 +3 .#.
 +4 .#.)",
    // 5
    R"(dx -3..+3
 -3 ...#...
 -2 .#.#.#.
 -1 ..#.#..
 +0 ##.o.##
 +1 ..#.#..
 +2 .#.#.#.
 +3 ...#...)",
    // 6
    R"(dx -3..+3
 -4 #######
 -3 .#####.
 -2 ..###..
 -1 ...#...
 +0 ...o...
 +1 #######
 +2 .#####.
 +3 ..###..
 +4 ...#...)",
    // 7
    R"(dx -3..+3
 -4 ...G...
 -3 ..GGG..
 -2 .GGGGG.
 -1 .GGGGG.
 +0 GGGGGGG
 +1 GGGGGGG
 +2 GGGGGGG
 +3 GGGGGGG
 +4 GGGGGGG)",
    // 8
    R"(dx -3..+3
 -3 RRRRRRR
 -2 RRRRRRR
 -1 RRRRRRR
 +0 RRRRRRR
 +1 RRRRRRR
 +2 RRRRRRR
 +3 RRRRRRR)",
    // 9
    R"(dx -3..+3
 -4 #######
 -3 .#####.
 -2 ..###..
 -1 ...#...
 +0 ...o...
 +1 ...#...
 +2 ..###..
 +3 .#####.
 +4 #######)",
    // 10
    R"(dx -3..+3
 -3 #.....#
 -2 .#...#.
 -1 ..#.#..
 +0 ...#...
 +1 ..#.#..
 +2 .#...#.
 +3 #.....#)",
    // 11
    R"(dx -1..+1
 -4 ###
 -3 ###
 -2 ###
 -1 ###
 +0 ###
 +1 ###
 +2 ###
 +3 ###
 +4 ###)",
    // 12
    R"(dx -3..+3
 -4 ...#...
 -3 ..###..
 -2 .#####.
 -1 #######
 +0 ...o...
 +1 ...#...
 +2 ..###..
 +3 .#####.
 +4 #######)",
    // 13
    R"(dx -3..+3
 -4 ..###..
 -3 ..###..
 -2 ...#...
 -1 ...#...
 +0 ...#...
 +1 ...#...
 +2 ...#...
 +3 #######
 +4 #######)",
    // 14
    R"(dx -6..+6
 -3 ....#...#....
 -2 ....#...#....
 -1 ....#...#....
 +0 #############
 +1 ....#...#....
 +2 ....#...#....
 +3 ....#...#....)",
    // 15
    R"(dx -6..+8
 -6 ............#..
 -5 ..#........#...
 -4 ..###.....#....
 -3 ..#####..#.....
 -2 ..#######......
 -1 ..#########....
 +0 ###############)",
    // 16
    R"(dx -3..+3
 -3 ...#...
 -2 .#.#.#.
 -1 ...#...
 +0 #######
 +1 ...#...
 +2 .#.#.#.
 +3 ...#...)",
    // 17
    R"(dx -3..+3
 -1 .######
 +0 ...o...
 +1 ######.)",
    // 18
    R"(dx -7..+7
 -7 .....MMMMM.....
 -6 ...MM.....MM...
 -5 ..M.........M..
 -4 .M...........M.
 -3 .M...........M.
 -2 M.............M
 -1 M.............M
 +0 M......M......M
 +1 M.............M
 +2 M.............M
 +3 .M...........M.
 +4 .M...........M.
 +5 ..M.........M..
 +6 ...MM.....MM...
 +7 .....MMMMM.....)",
    // 19
    R"(dx -3..+3
 -3 ..###..
 -2 .#...##
 -1 #.....#
 +0 #..#..#
 +1 #.....#
 +2 ##...#.
 +3 ..###..)",
    // 22
    R"(dx -3..+3
 -2 ...#...
 -1 ...#...
 +0 #######
 +1 ...#...
 +2 ...#...
 +3 #..#..#
 +4 .#.#.#.
 +5 ..###..)",
    // 24
    R"(dx -6..+6
 -6 ....MMMMM....
 -5 ..MMM...MMM..
 -4 .MM.......MM.
 -3 .M.........M.
 -2 MM.##...##.MM
 -1 M..##...##..M
 +0 M..##.o.##..M
 +1 M...##.##...M
 +2 MM...#.#...MM
 +3 .M...###...M.
 +4 .MM...#...MM.
 +5 ..MMM...MMM..
 +6 ....MMMMM....)",
    // 25
    R"(dx -3..+3
 -3 ..YYY..
 -2 .Y...YY
 -1 Y.....Y
 +0 Y..o..Y
 +1 Y.....Y
 +2 YY...Y.
 +3 ..YYY..)",
    // 26
    R"(dx -4..+4
 -4 ..YYYYY..
 -3 .YY...YY.
 -2 YY.....YY
 -1 Y.......Y
 +0 Y...o...Y
 +1 Y.......Y
 +2 YY.....YY
 +3 .YY...YY.
 +4 ..YYYYY..)",
    // 27
    R"(dx -3..+3
 -3 ..GGG..
 -2 .G...GG
 -1 G.....G
 +0 G..o..G
 +1 G.....G
 +2 GG...G.
 +3 ..GGG..)",
    // 28
    R"(dx -3..+3
 -3 ..RRR..
 -2 .R...RR
 -1 R.....R
 +0 R..o..R
 +1 R.....R
 +2 RR...R.
 +3 ..RRR..)",
    // 29
    R"(dx -7..+7
 -7 .....#####.....
 -6 ...##.....##...
 -5 ..#.........#..
 -4 .#.#.......#.#.
 -3 .#..#.....#..#.
 -2 #....#...#....#
 -1 #.....#.#.....#
 +0 #......#......#
 +1 #.....#.#.....#
 +2 #....#...#....#
 +3 .#..#.....#..#.
 +4 .#.#.......#.#.
 +5 ..#.........#..
 +6 ...##.....##...
 +7 .....#####.....)",
    // 32
    R"(dx -8..+8
 -8 ......AAAAA......
 -7 ....AA.....AA....
 -6 ...A.........A...
 -5 ..A...........A..
 -4 .A...AAAAAAA...A.
 -3 .A.....AAA.....A.
 -2 A......AAA......A
 -1 A......AAA......A
 +0 A......AAA......A
 +1 A......AAA......A
 +2 A......AAA......A
 +3 .A.....AAA.....A.
 +4 .A...AAAAAAA...A.
 +5 ..A...........A..
 +6 ...A.........A...
 +7 ....AA.....AA....
 +8 ......AAAAA......)",
    // 33
    R"(dx -8..+13
-12 ...................AAA
-11 ...................A..
-10 ...................AAA
 -9 ...................A..
 -8 ......AAAAA........A..
 -7 ....AA.....AA......A..
 -6 ...A.........A....AA..
 -5 ..A...........A..AAA..
 -4 .A...AAAAAAA...A.AAA..
 -3 .A.....AAA.....A..A...
 -2 A......AAA......A.....
 -1 A......AAA......A.....
 +0 A......AAA......A.....
 +1 A......AAA......A.....
 +2 A......AAA......A.....
 +3 .A.....AAA.....A......
 +4 .A...AAAAAAA...A......
 +5 ..A...........A.......
 +6 ...A.........A........
 +7 ....AA.....AA.........
 +8 ......AAAAA...........)",
    // 34
    R"(dx -3..+3
 -3 ..***..
 -2 .*...**
 -1 *.....*
 +0 *..o..*
 +1 *.....*
 +2 **...*.
 +3 ..***..)",
    // 35
    R"(dx +0..+6
 -6 ....MMM
 -5 ...MMMM
 -4 ...MMMM
 -3 ..MMMM.
 -2 .MMM...
 -1 .MM....
 +0 M......)",
    // 36
    R"(dx -9..+9
 -9 .........#.........
 -8 .........#.........
 -7 .........#.........
 -6 .........#.........
 -5 .........#.........
 -4 .........#.........
 -3 .........#.........
 -2 .........#.........
 -1 .........#.........
 +0 ###################
 +1 .........#.........
 +2 .........#.........
 +3 .........#.........
 +4 .........#.........
 +5 .........#.........
 +6 .........#.........
 +7 .........#.........
 +8 .........#.........
 +9 .........#.........)",
    // preview ring
    R"(dx -7..+7
 -7 .....GGGGG.....
 -6 ...GG.....GG...
 -5 ..G.........G..
 -4 .G...........G.
 -3 .G...........G.
 -2 G.............G
 -1 G.............G
 +0 G......#......G
 +1 G.............G
 +2 G.............G
 +3 .G...........G.
 +4 .G...........G.
 +5 ..G.........G..
 +6 ...GG.....GG...
 +7 .....GGGGG.....)",
    // AIS disc r2
    R"(dx -2..+2
 -2 .CCC.
 -1 CC.CC
 +0 C.o.C
 +1 CC.CC
 +2 .CCC.)",
    // AIS disc r4
    R"(dx -4..+4
 -4 ..CCCCC..
 -3 .CC...CC.
 -2 CC.....CC
 -1 C.......C
 +0 C...o...C
 +1 C.......C
 +2 CC.....CC
 +3 .CC...CC.
 +4 ..CCCCC..)",
    // AIS disc r3
    R"(dx -3..+3
 -3 ..CCC..
 -2 .C...C.
 -1 C.....C
 +0 C..o..C
 +1 C.....C
 +2 .C...C.
 +3 ..CCC..)",
};

// Which picture each waypoint code takes; -1 for none.
constexpr int kCodePicture[37] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, -1, -1, 20, -1, 21, 22, 23, 24, 25, 26, -1, -1, 27, 28, 29, 30, 31};
// Indices of the pictures after the waypoint ones. kCodePicture indexes kMaskPictures the same
// way, so code 22 takes picture 20; the labels above the pictures are waypoint codes, not indices.
constexpr int kPreviewRing = 32, kAISDisc2 = 33, kAISDisc4 = 34, kAISDisc3 = 35;

// Reads one picture line by line and skips blank lines. In the header, std::atoi stops at the
// first '.', so "dx -6..+6" gives -6 as the first column's dx. Each later line splits at the first
// space after its indent: the label gives dy ("-12" → -12), and the character at column i gives dx
// = dx0 + i. '.' and 'o' add nothing, so the anchor pixel itself is never set. For "dx +0..+0"
// with the row "+0 #", the mask is the single entry {0, 0, '#'}.
TSymbolMask Parse(const char* picture) {
    TSymbolMask mask;
    std::string text(picture);
    std::size_t at = 0;
    int dx0 = 0;
    bool header = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::size_t gap = line.find(' ', start);
        const std::string label = line.substr(start, gap - start);
        // A row with no space after its label has no pixels.
        const std::string rest = gap == std::string::npos ? std::string() : line.substr(gap + 1);
        if (header) {  // "dx -6..+6"
            dx0 = std::atoi(rest.c_str());
            header = false;
            continue;
        }
        const int dy = std::atoi(label.c_str());
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (rest[i] != '.' && rest[i] != 'o') mask.push_back({dx0 + static_cast<int>(i), dy, rest[i]});
    }
    return mask;
}

// Built once, at the first call, in the order of kMaskPictures, which is the order that
// kCodePicture and the constants above index.
const std::vector<TSymbolMask>& Masks() {
    static const std::vector<TSymbolMask> masks = [] {
        std::vector<TSymbolMask> m;
        for (const char* p : kMaskPictures) m.push_back(Parse(p));
        return m;
    }();
    return masks;
}

// 'C' takes the caller's disc colour; '#' and any letter not listed take the contrast colour.
TColor InkColour(char ink, TColor disc) {
    switch (ink) {
        case 'G': return clLime;
        case 'R': return clRed;
        case 'Y': return clYellow;
        case 'M': return clFuchsia;
        case 'A': return clAqua;
        case '*': return clWhite;
        case 'C': return disc;
        default: return ContrastColour();
    }
}

}  // namespace

// Null for codes outside 0..36 and for codes 20, 21, 23, 30 and 31, whose table entry is -1.
const TSymbolMask* WaypointMask(int code) {
    if (code < 0 || code > 36 || kCodePicture[code] < 0) return nullptr;
    return &Masks()[static_cast<std::size_t>(kCodePicture[code])];
}

const TSymbolMask& PreviewRingMask() { return Masks()[kPreviewRing]; }

// Radii 2, 3 and 4 come from the cached pictures and are returned as copies.
TSymbolMask AISDiscRing(int r) {
    switch (r) {
        case 2: return Masks()[kAISDisc2];
        case 3: return Masks()[kAISDisc3];
        case 4: return Masks()[kAISDisc4];
        default: break;
    }
    // Other radii by the ring rule the pictures were made with.
    TSymbolMask ring;
    // Makes 41 points at angles 2πi/40 for i = 1..41, with dx = round(r·sin a) and dy =
    // round(r·cos a). At i = 40 the angle is back at the start, and i = 41 repeats the point of i
    // = 1. With r = 5 and i = 10, a = π/2, which gives {5, 0}. With r = 0 every point is {0, 0}.
    constexpr int n = 40;
    for (int i = 1; i <= n + 1; ++i) {
        const double a = static_cast<double>(2.0L * 3.14159265358979323846264338327950288L * i / n);
        ring.push_back({static_cast<int>(Round(r * std::sin(a))), static_cast<int>(Round(r * std::cos(a))), 'C'});
    }
    return ring;
}

// Black on a white chart background and white on any other, so '#' pixels stand out either way.
TColor ContrastColour() { return Store.ChartBackColor == clWhite ? clBlack : clWhite; }

// These codes' pictures are rings around an 'o' anchor, and each fill matches its ring's ink: for
// example, code 25's 'Y' ring goes with yellow. Every other code gets no fill.
std::optional<TColor> DiscFill(int code) {
    switch (code) {
        case 24: return clFuchsia;
        case 25: case 26: return clYellow;
        case 27: return clLime;
        case 28: return clRed;
        case 34: return clWhite;
        default: return std::nullopt;
    }
}

// Ink pixels are set first, so the ring exists before FloodFillBorder starts at the anchor with
// the fill colour. '#' pixels are set last, so no fill covers them. Afterwards the brush goes back
// to the chart background colour.
void PaintMask(TCanvas& canvas, int x, int y, const TSymbolMask& mask, std::optional<TColor> fill, TColor discColour) {
    for (const auto& p : mask)
        if (p.Ink != '#') canvas.SetPixel(x + p.Dx, y + p.Dy, InkColour(p.Ink, discColour));
    if (fill) {
        canvas.SetBrushColor(*fill);
        canvas.FloodFillBorder(x, y, *fill);
        canvas.SetBrushColor(Store.ChartBackColor);
    }
    for (const auto& p : mask)
        if (p.Ink == '#') canvas.SetPixel(x + p.Dx, y + p.Dy, ContrastColour());
}

// Codes 20, 21, 30 and 31 have no picture of their own and show the preview ring without a fill.
// Code 23 and codes outside 0..36 draw nothing.
void DrawWPSymbol(TCanvas& canvas, int x, int y, int code) {
    if (code == 20 || code == 21 || code == 30 || code == 31) {
        PaintMask(canvas, x, y, PreviewRingMask());
        return;
    }
    if (const TSymbolMask* mask = WaypointMask(code)) PaintMask(canvas, x, y, *mask, DiscFill(code));
}

// Skips leading spaces and reads decimal digits up to the first other character. No sign is read,
// and a slice without digits gives 0: " 42x" → 42, "-5" → 0.
int NameFieldInteger(std::string_view slice) {
    std::size_t i = 0;
    while (i < slice.size() && slice[i] == ' ') ++i;
    int n = 0;
    for (; i < slice.size() && slice[i] >= '0' && slice[i] <= '9'; ++i) n = n * 10 + (slice[i] - '0');
    return n;
}

// The same scan with an optional fraction, where each digit after '.' weighs a tenth of the one
// before. " 3.25" → 3 + 2·0.1 + 5·0.01 = 3.25, and "7." → 7.
double NameFieldNumber(std::string_view slice) {
    std::size_t i = 0;
    while (i < slice.size() && slice[i] == ' ') ++i;
    double whole = 0, scale = 0.1;
    for (; i < slice.size() && slice[i] >= '0' && slice[i] <= '9'; ++i) whole = whole * 10 + (slice[i] - '0');
    if (i < slice.size() && slice[i] == '.')
        for (++i; i < slice.size() && slice[i] >= '0' && slice[i] <= '9'; ++i, scale /= 10) whole += (slice[i] - '0') * scale;
    return whole;
}
