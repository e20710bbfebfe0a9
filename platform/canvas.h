// The drawing surface of the chart views: a canvas over a QImage that draws the way the
// program's pictures were made. Lines are exact and leave out their end pixel, so a
// polyline never sets a joint twice (which matters for the inverting pen); the pen keeps a
// current point; dotted and dashed pens keep their pattern running from one segment to
// the next and start afresh at every move of the pen (so a figure drawn twice with the
// inverting pen always restores what lay under it). Nothing here paints on a window: the
// widgets only show the finished image, and tests read it pixel by pixel.
#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/colours.h"

enum class TPenStyle { Solid, Dot, Dash, DashDot };
// Copy sets the pen colour; Not inverts each pixel whatever the pen colour.
enum class TPenMode { Copy, Not };

QRgb ToQRgb(TColor c);
TColor FromQRgb(QRgb c);

class TCanvas {
public:
    TCanvas() = default;

    // A fresh image filled with the background colour, as a new bitmap is: the pen solid,
    // one pixel wide, copying, in `penColor`, at (0, 0); brush and font as given.
    void NewImage(int width, int height, TColor background, TColor penColor);

    // A loaded picture to draw on: the pen solid, one pixel wide, copying, at (0, 0).
    void TakeImage(const QImage& picture);

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // Pen.
    void SetPenColor(TColor c) { penColor_ = c; }
    void SetPenStyle(TPenStyle s);
    void SetPenMode(TPenMode m) { penMode_ = m; }
    void SetPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
    TColor PenColor() const { return penColor_; }
    TPenStyle PenStyle() const { return penStyle_; }
    TPenMode PenMode() const { return penMode_; }
    int PenWidth() const { return penWidth_; }

    // The brush colour is the background of text and the colour of fills.
    void SetBrushColor(TColor c) { brushColor_ = c; }
    TColor BrushColor() const { return brushColor_; }
    void SetFontColor(TColor c) { fontColor_ = c; }
    TColor FontColor() const { return fontColor_; }

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }
    void MoveTo(int x, int y);
    // From the current point up to, not including, (x, y); (x, y) becomes the current point.
    void LineTo(int x, int y);

    // Pixels outside the image are ignored on writing and empty on reading.
    void SetPixel(int x, int y, TColor c);
    std::optional<TColor> Pixel(int x, int y) const;

    // Fills with the brush colour every pixel 4-connected to (x, y) that is not `border`.
    // A seed outside the image, or on the border colour, fills nothing.
    void FloodFillBorder(int x, int y, TColor border);
    // Fills with the brush colour every pixel 4-connected to (x, y) that has the colour
    // `surface`. A seed outside the image, or of another colour, fills nothing.
    void FloodFillSurface(int x, int y, TColor surface);

    // Text with its top-left corner at (x, y), in the font colour over an opaque
    // background of the brush colour. Text is code page 1252.
    void TextOut(int x, int y, const std::string& text);

private:
    void Fill(int x, int y, const std::function<bool(std::uint32_t)>& inside);
    // What one text sets, relative to its top-left corner: the box it fills and the pixels
    // its glyphs set, which may reach outside the box. Laying out and rendering a text
    // costs far more than setting its pixels, and a redraw writes the same labels again.
    struct TTextMask {
        int Width = 0, Height = 0;
        bool Exact = false;  // false: the glyphs are not plain on/off pixels, so Qt draws it each time
        std::vector<std::pair<int, int>> Ink;
    };
    const TTextMask& MaskOf(const std::string& text);

    void Plot(std::uint32_t* bits, int stride, int x, int y, std::uint32_t rgb);
    // The pixels of the pen's square at (x, y) that lie on the image, as (row, column).
    void Cover(std::vector<std::pair<int, int>>& covered, int x, int y) const;

    QImage image_;
    TColor penColor_ = 0;
    TPenStyle penStyle_ = TPenStyle::Solid;
    TPenMode penMode_ = TPenMode::Copy;
    int penWidth_ = 1;
    TColor brushColor_ = 0xFFFFFF;
    TColor fontColor_ = 0;
    int penX_ = 0, penY_ = 0;
    int patternPos_ = 0;
    std::vector<std::uint8_t> seen_;  // the fill's visits, cleared after each fill
    std::vector<std::pair<int, int>> covered_;  // a wide inverting line's pixels, kept for the next line
    std::unordered_map<std::string, TTextMask> texts_;
};
