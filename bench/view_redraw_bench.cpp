// One full redraw of a 1920 x 1440 chart picture: a full chart store over several line
// types, a full track and the graticule. The picture is drawn without any window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>

#include "chart_picture.h"
#include "settings.h"
#include "store.h"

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

// The main window with no other view.
class SoleViewHost : public IViewHost {
public:
    void ShowStatusText(const std::string&) override {}
    void ShowPosnText(const std::string&) override {}
    void ShowDataLabel(const std::string&) override {}
    void AvailableChartsClick() override {}
    void InitDataPlot() override {}
    void RefreshViews() override {}
    void WaypointSnapMode1Click() override {}
    void CopyViewClick() override {}
    void AddChartWaypoint1Click() override {}
    void AddChartPoint1Click() override {}
    void ShowHelpTopic(int) override {}
    void CopyToRemarks(const std::string&) override {}
    int OpenViewCount() const override { return 1; }
    bool ProgramClosing() const override { return false; }
};

void BM_RedrawView(benchmark::State& state) {
    FillStore();
    SoleViewHost host;
    TChartPicture view(host);
    view.CursorLat = 50.0;
    view.CursorLong = 1.0;
    view.Zoom = 4;
    view.SetClipMargin();
    for (auto _ : state) {
        view.CursorLat = 50.0;
        view.CursorLong = 1.0;
        view.NewViewBitmap();
        view.RedrawView();
        benchmark::DoNotOptimize(view.Canvas.Image().constBits());
    }
}
BENCHMARK(BM_RedrawView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the canvas writes text with Qt's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
