// One full redraw of a 1920 x 1440 chart picture: a full chart store over several line
// types, a full track and the graticule. The picture is drawn without any window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

#include "ais_target_window.h"
#include "bench_smoke.h"
#include "bench_support.h"
#include "chart_picture.h"
#include "base/date_time.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

void FillStore() {
    ResetStore();
    ResetSettings();
    Store.PlotWidth = 1920;
    Store.PlotHeight = 1440;
    Store.PixPerDegLongBase = 165;
    Store.PixPerDegLatBase = 268;
    Store.ViewRotCos = 1.0;
    Store.ChartBackColor = 0x800000;
    Store.ChartForeColor = 0xFFFFFF;
    Store.ChartRefScale = 4;
    Store.DistUnitFactor = 1.0;
    Store.ShowNames = true;
    Settings.ShowScale = true;
    AllocateChartStore();
    // Coastline-like runs of 60 points in each of the seven line types, around 50 N 1 W,
    // reaching beyond the bitmap on every side.
    Store.ChartPointCount = 10800;
    for (int i = 1; i <= 10800; ++i) {
        const int run = (i - 1) / 60;
        if ((i - 1) % 60 == 0) {
            (*Store.ChartStore)[i] = EmptyChartPoint;
            continue;
        }
        const double t = (i % 60) / 60.0 * 2 * 3.14159265358979;
        const double r = 0.05 + 0.6 * ((run * 37) % 100) / 100.0;
        const double lat = 50.0 + r * std::sin(t + run);
        const double lon = 1.0 + 1.5 * r * std::cos(t + run);
        (*Store.ChartStore)[i] = *MakeChartPoint(lat, lon, run % 7);
    }
    Store.FixCount = 98;
    for (int i = 1; i <= 98; ++i)
        Store.FixLog.Fix[i] = TFix{*DoubleToReal48(49.9 + i * 0.002), *DoubleToReal48(1.1 - i * 0.002), {}};
}


// Redraws with the cursor on 50 N 1 W, as the re-centre command does.
void Redraws(benchmark::State& state, TChartPicture& view) {
    for (auto _ : state) {
        view.CursorLat = 50.0;
        view.CursorLong = 1.0;
        view.NewViewBitmap();
        view.RedrawView();
        benchmark::DoNotOptimize(view.Canvas.Image().constBits());
    }
}

void BM_RedrawView(benchmark::State& state) {
    FillStore();
    TQuietViewHost host(1);
    TChartPicture view(host);
    view.CursorLat = 50.0;
    view.CursorLong = 1.0;
    view.Zoom = 4;
    view.SetClipMargin();
    Redraws(state, view);
}
BENCHMARK(BM_RedrawView)->Unit(benchmark::kMillisecond)->Repetitions(BenchWorkload(5, 1))->ReportAggregatesOnly(true);

// The same in the AIS view with a full target table: 60 labelled targets, each with a full
// track, the nearest one's text written into the target data window.
void BM_RedrawAISView(benchmark::State& state) {
    FillStore();
    Store.CosLat = std::cos(50.0 * 3.14159265358979 / 180);
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    TQuietViewHost host(1);
    TAISInfo window;
    TChartPicture view(host);
    view.Create(true);
    view.Options.ShowAIS = true;
    view.Options.ShowMMSI1 = true;
    view.CursorLat = 50.0;
    view.CursorLong = 1.0;
    view.Zoom = 4;
    view.SetClipMargin();
    const double heard = DateTimeToDays(Clock().Now()) + 1;  // none expires while the benchmark runs
    Store.AISTargetCount = kMaxAISTargets;
    for (int i = 1; i <= kMaxAISTargets; ++i) {
        TAISTarget& t = Store.AISTarget[i];
        const double lat = 49.8 + 0.4 * ((i * 37) % 60) / 60.0, lon = -1.3 + 0.6 * ((i * 11) % 60) / 60.0;
        t.MsgType = 1;
        t.MMSI = 235000000 + i;
        t.ShipName = "TARGET " + std::to_string(i);
        t.PosLatitude = std::int32_t(lat * 600000);
        t.PosLongitude = std::int32_t(lon * 600000);
        t.SOG = 100 + i;
        t.COG = 10 * (i * 53 % 360);
        t.LastHeard = heard;
        t.TrackCount = kAISTrackPoints;
        for (int k = 1; k <= kAISTrackPoints; ++k) t.Track[k] = {lat - 0.001 * (kAISTrackPoints - k), lon - 0.001 * (kAISTrackPoints - k)};
    }
    Redraws(state, view);
}
BENCHMARK(BM_RedrawAISView)->Unit(benchmark::kMillisecond)->Repetitions(BenchWorkload(5, 1))->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the canvas writes text with Qt's fonts; the AIS case has its window
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
