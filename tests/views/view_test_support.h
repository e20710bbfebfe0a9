// A host that records what the views ask of the main window, a view that records the
// steps of its picture, and a fixture with the geometry of a 1920 x 1440 bitmap.
#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "chart_view.h"
#include "test_support.h"

class StubHost : public IViewHost {
public:
    std::vector<std::string> Status, Posn;
    int AvailableCharts = 0, DataPlotInits = 0;
    bool Closing = false;
    void ShowStatusText(const std::string& t) override { Status.push_back(t); }
    void ShowPosnText(const std::string& t) override { Posn.push_back(t); }
    void AvailableChartsClick() override { ++AvailableCharts; }
    void InitDataPlot() override { ++DataPlotInits; }
    bool ProgramClosing() const override { return Closing; }
    std::vector<std::string> DataLabels;
    void ShowDataLabel(const std::string& t) override { DataLabels.push_back(t); }
};

// Records every step the redraw calls, then lets the view's own routine run.
class RecordingView : public TMDIChild {
public:
    using TMDIChild::TMDIChild;
    std::vector<std::string> Steps;
    void DrawChartLayers() override { Steps.push_back("layers"); TMDIChild::DrawChartLayers(); }
    void DrawTides() override { Steps.push_back("tides"); TMDIChild::DrawTides(); }
    void DrawTrack() override { Steps.push_back("track"); TMDIChild::DrawTrack(); }
    void DrawGraticule() override { Steps.push_back("graticule"); TMDIChild::DrawGraticule(); }
    void DrawWaypointsAndRoute() override { Steps.push_back("waypoints"); TMDIChild::DrawWaypointsAndRoute(); }
    void DrawSymbol(int x, int y, int code, int param, double lat, double lon, std::string_view radius = {}) override {
        Steps.push_back("symbol " + std::to_string(code));
        TMDIChild::DrawSymbol(x, y, code, param, lat, lon, radius);
    }
    void DrawRangeRings() override { Steps.push_back("rings"); TMDIChild::DrawRangeRings(); }
    int NearestAISTarget() override { Steps.push_back("nearest"); return 2; }
    void DrawAISTarget(int i) override { Steps.push_back("target " + std::to_string(i)); }
    void DrawAISTargetTrack(int i) override { Steps.push_back("target track " + std::to_string(i)); }
    void RefreshAISTargets() override { Steps.push_back("refresh"); }
};

class ViewTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.PlotWidth = 1920;
        Store.PlotHeight = 1440;
        Store.PixPerDegLongBase = 165;  // Round(1920 / 640 x 55)
        Store.PixPerDegLatBase = 268;
        Store.ViewRotCos = 1.0;
        Store.ChartBackColor = 0x800000;
        Store.ChartForeColor = 0xFFFFFF;
        Store.ChartRefScale = 1;
        Store.ClipMargin = 600;
        Store.MinutesDecimal = true;
    }
    void TearDown() override {
        views.clear();
        StoreTest::TearDown();
    }
    // A view as the main window creates it: cursor on the chart reference, then drawn.
    template <typename View = TMDIChild>
    View& Open(double lat = 50.0, double lon = 1.0, double zoom = 1.0) {
        auto* v = new View(&host);
        views.emplace_back(v);
        v->CursorLat = lat;
        v->CursorLong = lon;
        v->Zoom = zoom;
        v->IntZoom = static_cast<int>(zoom + 0.5);
        v->SetClipMargin();
        v->RedrawView();
        return *v;
    }
    StubHost host;
    std::vector<std::unique_ptr<TMDIChild>> views;
};
