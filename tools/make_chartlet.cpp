// Makes the sample start folder's chartlet: a picture of Portsmouth harbour and its approach
// to Spithead, drawn from the sample harbour chart (its coastline, layers and the symbols of its waypoints), and
// the reference file that georeferences it, with the sound clip flag set (the clip
// portsmouth-harbour.wav beside it is spoken by make_cue_clips.sh).
//
// Build and run from the repository root:
//   cmake --build build/test --target make_chartlet
//   build/test/make_chartlet examples/home/charts
//
// The chart is read by the program's own readers and drawn by a chart view's own picture
// class, exactly as a view of it at this zoom shows it; the corners of the reference are the
// positions of the picture's own corners in that projection, so a fix falls on the same spot
// in the chartlet as in the chart view.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QVector>

#include <cstdio>
#include <string>

#include "chart_picture.h"
#include "charts/chart_config.h"
#include "charts/chart_files.h"
#include "charts/chartlet_ref.h"
#include "base/file_names.h"
#include "base/files.h"
#include "state/settings.h"
#include "state/store.h"
#include "view_host.h"
#include "waypoints/waypoint_db.h"

namespace {

constexpr const char* kChart = "portsmouth";
constexpr const char* kChartlet = "portsmouth-harbour";
// The harbour from inside its entrance to the Spithead anchorage: what the sample voyage
// crosses. With these sizes a degree of longitude is drawn about cos(latitude) times a degree
// of latitude, so the coast keeps its shape.
constexpr int kWidth = 334, kHeight = 240;
constexpr double kCentreLat = 50.785, kCentreLong = 1.085, kZoom = 100;

bool AppendFile(const std::string& file, TChartFileKind kind, int layer = -1) {
    std::string bytes;
    if (!ReadChartFileBytes(file, bytes)) return false;
    AppendChartFile(ReadChartRecords(bytes), kind, file, layer);
    return true;
}

// The chart, its layers and its waypoints, as a view of it loads them.
bool LoadChart(const std::string& dir) {
    const std::string chart = FindFile(dir + kChart + ".cht");
    Store.ChartDir = dir;
    Store.ChartName = kChart;
    if (ReadChartConfig(chart) != TChartConfigResult::Read || !AppendFile(chart, TChartFileKind::Chart)) return false;
    for (int k = 0; k <= 9; ++k) {
        const std::string layer = FindFile(LayerFileName(dir, kChart, k));
        if (FileExists(layer) && !AppendFile(layer, TChartFileKind::Layer, k)) return false;
    }
    LoadWaypointDatabase(kChart);
    return Store.WPDBCount > 0;
}

// A 4-bit bitmap: the chart's pens are few, and the text's edges are taken to the nearest of
// them, which keeps the file small.
std::string BitmapBytes(const QImage& picture) {
    QVector<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (!colours.contains(c) && colours.size() < 16) colours.append(c);
        }
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "bmp").write(indexed)) return {};
    return bytes.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <charts folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the canvas writes the waypoint names with Qt's fonts
    const std::string dir = WithSlash(argv[1]);

    ResetStore();
    ResetSettings();
    InitStoreFirstBlock();
    InitStoreSecondBlock();
    Store.PlotWidth = kWidth;
    Store.PlotHeight = kHeight;
    Store.ViewRotCos = 1.0;
    Store.ViewRotSin = 0.0;
    AllocateChartStore();
    if (!LoadChart(dir)) {
        std::fprintf(stderr, "could not read the chart %s in %s\n", kChart, dir.c_str());
        return 1;
    }
    // The views' pixels per degree for this bitmap at the chart's latitude.
    SetViewBases(Store.ChartRefLat);

    TQuietViewHost host(1);
    TChartPicture picture(host);
    picture.Create(false);
    picture.RouteOn = picture.TrackOn = picture.TidesOn = false;
    // The marks without their names: at the entrance the names would cover each other and
    // the coast.
    Store.ShowNames = false;
    picture.Zoom = kZoom;
    picture.IntZoom = static_cast<int>(kZoom);
    picture.CursorLat = kCentreLat;
    picture.CursorLong = kCentreLong;
    picture.SetClipMargin();
    picture.NewViewBitmap();
    picture.RedrawView();
    // The cursor cross inverts what lies under it: drawn once more, it is gone.
    picture.DrawCursorCross(picture.PlotX, picture.PlotY, 10);

    const TViewport view = picture.Viewport();
    const TPosition nw = view.PositionOf(0, 0), se = view.PositionOf(kWidth, kHeight);
    TChartletRef ref;
    ref.RefWidth = kWidth;
    ref.RefHeight = kHeight;
    ref.RefNWLat = nw.Lat;
    ref.RefNWLong = nw.Long;
    ref.RefSELat = se.Lat;
    ref.RefSELong = se.Long;
    ref.TrackColour = clRed;
    ref.TrackWidth = 2;
    ref.AutoPlayClip = 1;  // portsmouth-harbour.wav

    const std::string bitmap = BitmapBytes(picture.Canvas.Image());
    const std::string image = dir + kChartlet + ".bmp";
    const bool ok = !bitmap.empty() && SafeReplaceFile(image, bitmap) && WriteChartletRef(ChartletRefFileName(image), ref);
    if (!ok) std::fprintf(stderr, "could not write the chartlet in %s\n", dir.c_str());
    return ok ? 0 : 1;
}
