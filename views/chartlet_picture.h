// A chartlet's picture apart from its window: the picture as it was loaded, and the copy
// that is drawn on in the image's own pixels (the vessel's track from the fix log, the fix
// crosses, the lines between chart points added from it, the inverting cross-hair). The
// raster image viewer shows the drawn copy at its zoom; tests read it pixel by pixel.
#pragma once

#include <QImage>

#include <optional>

#include "base/records.h"
#include "canvas.h"
#include "charts/chartlet_ref.h"

class TChartletPicture {
public:
    // The dialog offers track widths 1 and 2; a reference file may hold anything, and a pen
    // far wider would only stall the drawing.
    static constexpr int kMaxPenWidth = 8;
    static constexpr int kFixCross = 6;                        // half the cross at a fix
    static constexpr int kCrossArmFrom = 3, kCrossArmTo = 30;  // the cross-hair's arms

    // A picture as decoded; it is drawn on as it stands, and a reload gives it back.
    void Take(QImage loaded);
    // Everything drawn is gone: the picture is as loaded again.
    void Restore();

    const QImage& Image() const { return canvas_.Image(); }
    const QImage& Loaded() const { return loaded_; }
    std::optional<TColor> Pixel(int x, int y) const { return canvas_.Pixel(x, y); }
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }

    // The newest fix on the track: a line from the fix before, or the start of a new line
    // when penUp; its cross when crosses. Gives the fix's pixel.
    TImagePixel PlotFix(const TChartletRef& ref, const TFix& fix, bool penUp, bool crosses);
    // The first `count` fixes of the log as one line, each with its cross when crosses.
    void DrawTrack(const TChartletRef& ref, const TFixLog& log, int count, bool crosses);
    // A chart point added at `to` after the one at `from`: the line between them unless the
    // pen is up, its cross when crosses.
    void DrawChartPointLine(const TChartletRef& ref, TImagePixel from, TImagePixel to, bool penUp, bool crosses);
    // The cross-hair at an image pixel, its arms as thick as the track: the pixels under it
    // inverted, so that drawing it again restores them.
    void InvertCrossHair(int x, int y, int trackWidth);

    // The cross-hair stands on the picture (so it is erased only where it was); a new or
    // restored picture has none.
    bool CrossShown = false;

    static int PenWidth(int trackWidth);

private:
    void SetTrackPen(const TChartletRef& ref);
    void FixCross(int x, int y);

    TCanvas canvas_;
    QImage loaded_;
};
