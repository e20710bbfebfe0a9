// A host that records what the views ask of the main window, a picture that records the
// steps of its redraw, and a fixture with the geometry of a 1920 x 1440 bitmap that opens
// pictures (no window) and, for the window's own tests, chart views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ais/ais_target.h"
#include "chart_picture.h"
#include "chart_view.h"
#include "test_support.h"

class StubHost : public IViewHost {
public:
    std::vector<std::string> Status, Posn, DataLabels, Remarks;
    std::vector<int> HelpTopics;
    int AvailableCharts = 0, DataPlotInits = 0, Refreshes = 0, Views = 0, NearestWPShown = 0, Copies = 0;
    bool Closing = false;
    void ShowStatusText(const std::string& t) override { Status.push_back(t); }
    void ShowPosnText(const std::string& t) override { Posn.push_back(t); }
    void ShowDataLabel(const std::string& t) override { DataLabels.push_back(t); }
    void AvailableChartsClick() override { ++AvailableCharts; }
    void InitDataPlot() override { ++DataPlotInits; }
    void RefreshViews() override { ++Refreshes; }
    void WaypointSnapMode1Click() override { ++NearestWPShown; }
    void CopyViewClick() override { ++Copies; }
    void AddChartWaypoint1Click() override {}
    void AddChartPoint1Click() override {}
    void ShowHelpTopic(int topic) override { HelpTopics.push_back(topic); }
    void CopyToRemarks(const std::string& t) override { Remarks.push_back(t); }
    int OpenViewCount() const override { return Views; }
    bool ProgramClosing() const override { return Closing; }
};

// Records every step the redraw calls, then lets the picture's own routine run.
class RecordingPicture : public TChartPicture {
public:
    using TChartPicture::TChartPicture;
    std::vector<std::string> Steps;
    void DrawChartLayers() override { Steps.push_back("layers"); TChartPicture::DrawChartLayers(); }
    void DrawTides() override { Steps.push_back("tides"); TChartPicture::DrawTides(); }
    void DrawTrack() override { Steps.push_back("track"); TChartPicture::DrawTrack(); }
    void DrawGraticule() override { Steps.push_back("graticule"); TChartPicture::DrawGraticule(); }
    void DrawWaypointsAndRoute() override { Steps.push_back("waypoints"); TChartPicture::DrawWaypointsAndRoute(); }
    void DrawSymbol(int x, int y, int code, int param, double lat, double lon, std::string_view radius = {}) override {
        Steps.push_back("symbol " + std::to_string(code));
        TChartPicture::DrawSymbol(x, y, code, param, lat, lon, radius);
    }
    void DrawRangeRings() override { Steps.push_back("rings"); TChartPicture::DrawRangeRings(); }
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
        Store.MinutesDecimal = true;
    }
    void TearDown() override {
        windows.clear();
        pictures.clear();
        StoreTest::TearDown();
    }
    // A picture as the main window's new view has it: the first one is the AIS view, the
    // cursor on the chart reference, then drawn.
    template <typename Picture = TChartPicture>
    Picture& Open(double lat = 50.0, double lon = 1.0, double zoom = 1.0) {
        auto* p = new Picture(host);
        pictures.emplace_back(p);
        host.Views = static_cast<int>(pictures.size());
        p->Create(pictures.size() == 1);
        p->CursorLat = lat;
        p->CursorLong = lon;
        p->Zoom = zoom;
        p->IntZoom = static_cast<int>(zoom + 0.5);
        p->SetClipMargin();
        p->RedrawView();
        return *p;
    }
    // A chart view window, drawn the same way.
    TMDIChild& OpenWindow(double lat = 50.0, double lon = 1.0, double zoom = 1.0) {
        auto* w = new TMDIChild(&host);
        windows.emplace_back(w);
        host.Views = static_cast<int>(windows.size());
        w->Picture.CursorLat = lat;
        w->Picture.CursorLong = lon;
        w->Picture.Zoom = zoom;
        w->Picture.IntZoom = static_cast<int>(zoom + 0.5);
        w->RedrawView();
        return *w;
    }
    // A target of the table at a position (degrees, west-positive longitude).
    static TAISTarget& AddTargetAt(std::uint32_t mmsi, double lat, double lon) {
        TAISTarget& t = Store.AISTarget[++Store.AISTargetCount];
        t = AISBlankRecord;
        t.MMSI = mmsi;
        t.PosLatitude = std::int32_t(lat * 600000);
        t.PosLongitude = std::int32_t(-lon * 600000);
        return t;
    }
    StubHost host;
    std::vector<std::unique_ptr<TChartPicture>> pictures;
    std::vector<std::unique_ptr<TMDIChild>> windows;
};
