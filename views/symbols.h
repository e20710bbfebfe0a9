// The waypoint shapes 0 to 36 and the AIS discs as pixel masks, and the one painter that
// puts a mask on a canvas (with the fill of the disc shapes). The chart view's symbol
// drawing and the waypoint editor's preview both paint through it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "canvas.h"

struct TMaskPixel {
    int Dx, Dy;
    char Ink;  // '#' contrast, 'G' lime, 'R' red, 'Y' yellow, 'M' fuchsia, 'A' aqua, '*' white, 'C' disc
};
using TSymbolMask = std::vector<TMaskPixel>;

// The mask of a waypoint shape, or nullptr for the codes that have none (20, 21, 23, 30,
// 31 and everything past 36).
const TSymbolMask* WaypointMask(int code);
// The lime ring with its contrast centre that the preview shows for the circle shapes.
const TSymbolMask& PreviewRingMask();
// The ring of an AIS disc of radius r pixels (40 steps round).
TSymbolMask AISDiscRing(int r);

// Black on a white chart background, white on any other.
TColor ContrastColour();

// Sets the mask's pixels around (x, y). With a fill colour the ring goes first, then the
// inside is filled from (x, y) up to the ring's colour, then the contrast marks go on top;
// the brush is left at the chart background.
void PaintMask(TCanvas& canvas, int x, int y, const TSymbolMask& mask, std::optional<TColor> fill = std::nullopt,
               TColor discColour = 0);

// The fill colour of the disc shapes (24-28, 34); empty for the others.
std::optional<TColor> DiscFill(int code);

// The editor's preview painter: shapes 0 to 36 without threshold, circles on the earth or
// pointers (the circle shapes show the preview ring).
void DrawWPSymbol(TCanvas& canvas, int x, int y, int code);

// The number at the start of a name-field slice (blanks before it allowed): the integer
// of its leading digits, or the decimal number ".5" style; 0 when it begins otherwise.
int NameFieldInteger(std::string_view slice);
double NameFieldNumber(std::string_view slice);
