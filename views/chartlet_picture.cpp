#include "chartlet_picture.h"

#include <algorithm>
#include <utility>

#include "base/real48.h"

namespace {
TImagePixel FixPixel(const TChartletRef& ref, const TFix& fix) {
    return FixToPixel(ref, Real48ToDouble(fix.Lat), Real48ToDouble(fix.Long));
}
}  // namespace

void TChartletPicture::Take(QImage loaded) {
    // A JPEG comes decoded in the shown layout, and so does a 24- or 32-bit bitmap: the
    // pristine copy and the drawn one then share the decoded pixels until one is drawn on.
    loaded_ = loaded.format() == QImage::Format_RGB32 ? std::move(loaded) : loaded.convertToFormat(QImage::Format_RGB32);
    Restore();
}

void TChartletPicture::Restore() {
    canvas_.TakeImage(loaded_);
    CrossShown = false;
}

int TChartletPicture::PenWidth(int trackWidth) { return std::clamp(trackWidth, 1, kMaxPenWidth); }

void TChartletPicture::SetTrackPen(const TChartletRef& ref) {
    canvas_.SetPenMode(TPenMode::Copy);
    canvas_.SetPenColor(ref.TrackColour);
    canvas_.SetPenWidth(PenWidth(ref.TrackWidth));
}

void TChartletPicture::FixCross(int x, int y) {
    canvas_.MoveTo(x - kFixCross, y);
    canvas_.LineTo(x + kFixCross, y);
    canvas_.MoveTo(x, y - kFixCross);
    canvas_.LineTo(x, y + kFixCross);
    canvas_.MoveTo(x, y);
}

TImagePixel TChartletPicture::PlotFix(const TChartletRef& ref, const TFix& fix, bool penUp, bool crosses) {
    const TImagePixel p = FixPixel(ref, fix);
    SetTrackPen(ref);
    if (penUp) canvas_.MoveTo(p.X, p.Y);
    canvas_.LineTo(p.X, p.Y);
    if (crosses) FixCross(p.X, p.Y);
    return p;
}

void TChartletPicture::DrawTrack(const TChartletRef& ref, const TFixLog& log, int count, bool crosses) {
    SetTrackPen(ref);
    for (int i = 1; i <= std::min(count, kMaxFixes); ++i) {
        const TImagePixel p = FixPixel(ref, log.Fix[i]);
        if (i == 1) canvas_.MoveTo(p.X, p.Y);
        canvas_.LineTo(p.X, p.Y);
        if (crosses) FixCross(p.X, p.Y);
    }
}

void TChartletPicture::DrawChartPointLine(const TChartletRef& ref, TImagePixel from, TImagePixel to, bool penUp,
                                          bool crosses) {
    SetTrackPen(ref);
    canvas_.MoveTo(from.X, from.Y);
    if (!penUp) canvas_.LineTo(to.X, to.Y);
    if (crosses) FixCross(to.X, to.Y);
}

void TChartletPicture::InvertCrossHair(int x, int y, int trackWidth) {
    // Each arm is drawn as one-pixel strokes side by side, so that a thick arm ends where a
    // thin one does: a wide pen's square would run past both ends of the arm.
    canvas_.SetPenMode(TPenMode::Not);
    canvas_.SetPenWidth(1);
    const int width = PenWidth(trackWidth), first = -(width - 1) / 2;
    for (int k = first; k < first + width; ++k) {
        const int arms[][4] = {{-kCrossArmTo, k, -kCrossArmFrom, k},
                               {kCrossArmFrom, k, kCrossArmTo, k},
                               {k, -kCrossArmTo, k, -kCrossArmFrom},
                               {k, kCrossArmFrom, k, kCrossArmTo}};
        for (const auto& arm : arms) {
            canvas_.MoveTo(x + arm[0], y + arm[1]);
            canvas_.LineTo(x + arm[2], y + arm[3]);
        }
    }
    canvas_.MoveTo(x, y);
    canvas_.SetPenMode(TPenMode::Copy);
}
