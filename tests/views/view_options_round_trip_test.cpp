// The view options dialog as a user meets it: a view's every option goes into its control
// and comes back unchanged on OK, and each control moves exactly the option it stands for.
// Controls are found by name and options read from the view, so the tests hold whatever
// carries the values between the two.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "state/settings.h"
#include "state/store.h"
#include "snapshot.h"
#include "test_support.h"
#include "view_options_dialog.h"
#include "view_test_support.h"

namespace {

#define OPTION(m) {#m, Text(v.Picture.m)}

TSnapshot Options(const TMDIChild& v) {
    TSnapshot s{OPTION(Zoom), OPTION(IntZoom), OPTION(TrackOn), OPTION(RouteOn), OPTION(WaypointsOn),
                OPTION(TidesOn), OPTION(ShapeThreshold), OPTION(TextThreshold), OPTION(TideTextThreshold),
                OPTION(PlotFieldCode), OPTION(SurveyLogOn), OPTION(EventsOnlyOn), OPTION(SurveyTrackOn),
                OPTION(GraticuleOn), OPTION(VesselOn), OPTION(TowShapeOn), OPTION(ColourPlotOn),
                OPTION(PlotRangeValue), OPTION(LastNOn), OPTION(LastNCount), OPTION(AutoZoomOn)};
    for (std::size_t i = 0; i < v.Picture.LayerOn.size(); ++i) s["LayerOn" + std::to_string(i)] = Text(v.Picture.LayerOn[i]);
    s["KeepOnTop"] = Text(v.KeepOnTop);
    s["ViewScale"] = Text(Store.ViewScale);
    return s;
}

#undef OPTION

class ViewOptionsRoundTripTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        InstallDialogService(&modal);
        Store.LogFormat = "@d,@f,@s,@y,@p:3";
        Store.VesselShapeOn = true;
    }
    void OK(TMDIChild& view, const std::function<void(TView_ZoomDlg&)>& respond) {
        modal.FormResponders["View_ZoomDlg"] = [respond] {
            respond(*View_ZoomDlg);
            View_ZoomDlg->findChild<QPushButton*>("OKBtn")->click();
            return mrOk;
        };
        view.ViewBtnClick();
    }
    // Distinct values, none at its default or zero; flag number i (from 1) is bit `pattern`
    // of i, so over five patterns a swap of any two flags shows.
    static void Fill(TMDIChild& v, int pattern) {
        int i = 0;
        auto flag = [&] { return ((++i >> pattern) & 1) != 0; };
        TChartPicture& p = v.Picture;
        v.KeepOnTop = flag();
        p.TrackOn = flag();
        p.RouteOn = flag();
        p.WaypointsOn = flag();
        p.TidesOn = flag();
        p.SurveyLogOn = flag();
        p.EventsOnlyOn = flag();
        p.SurveyTrackOn = flag();
        p.GraticuleOn = flag();
        p.VesselOn = flag();
        p.ColourPlotOn = flag();
        p.LastNOn = flag();
        p.LayerOn[0] = true;  // shown whenever another layer is
        for (std::size_t l = 1; l < p.LayerOn.size(); ++l) p.LayerOn[l] = flag();
        p.TowShapeOn = p.VesselOn;
        p.AutoZoomOn = false;
        p.Zoom = 37 + pattern;
        p.IntZoom = 37 + pattern;
        Store.ViewScale = p.Zoom;
        p.ShapeThreshold = 31;
        p.TextThreshold = 43;
        p.TideTextThreshold = 57;
        p.PlotFieldCode = 'S';
        p.PlotRangeValue = 12;
        p.LastNCount = 700;
    }
    ScriptedDialogs modal;
};

template <typename Control>
Control* Find(QWidget& dialog, const char* name) {
    auto* c = dialog.findChild<Control*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

}  // namespace

TEST_F(ViewOptionsRoundTripTest, OKUnchangedGivesBackEveryOption) {
    OpenWindow();  // the AIS view; the second view keeps its track without side effects
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    for (int pattern = 0; pattern < 5; ++pattern) {
        Fill(v, pattern);
        const TSnapshot before = Options(v);
        OK(v, [](TView_ZoomDlg&) {});
        EXPECT_EQ(Differences(before, Options(v)), "") << "pattern " << pattern;
    }
}

TEST_F(ViewOptionsRoundTripTest, EachControlMovesItsOwnOption) {
    struct Row {
        const char* control;
        std::function<void(TView_ZoomDlg&)> change;
        TSnapshot moved;
    };
    const auto toggle = [](const char* name) {
        return [name](TView_ZoomDlg& d) {
            auto* box = Find<QCheckBox>(d, name);
            box->setChecked(!box->isChecked());
        };
    };
    const auto spin = [](const char* name, int value) {
        return [name, value](TView_ZoomDlg& d) { Find<QSpinBox>(d, name)->setValue(value); };
    };
    // Pattern 0 sets the odd-numbered flags: KeepOnTop on, TrackOn off, RouteOn on...
    const Row rows[] = {
        {"xZoom", spin("xZoom", 52), {{"Zoom", "52"}, {"IntZoom", "52"}, {"ViewScale", "52"}}},
        {"OnTop", toggle("OnTop"), {{"KeepOnTop", "0"}}},
        {"ShowTrack", toggle("ShowTrack"), {{"TrackOn", "1"}}},
        {"ShowRT", toggle("ShowRT"), {{"RouteOn", "0"}}},
        {"ShowWPS", toggle("ShowWPS"), {{"WaypointsOn", "1"}}},
        {"ShowTide", toggle("ShowTide"), {{"TidesOn", "0"}}},
        {"xShape", spin("xShape", 61), {{"ShapeThreshold", "61"}}},
        {"xText", spin("xText", 73), {{"TextThreshold", "73"}}},
        {"xTidal", spin("xTidal", 87), {{"TideTextThreshold", "87"}}},
        {"PlotV", [](TView_ZoomDlg& d) { Find<QComboBox>(d, "PlotV")->setCurrentIndex(8); }, {{"PlotFieldCode", "Y"}}},
        {"PlotTextLog", toggle("PlotTextLog"), {{"SurveyLogOn", "1"}}},
        {"EVonly", toggle("EVonly"), {{"EventsOnlyOn", "0"}}},
        {"SVtrack", toggle("SVtrack"), {{"SurveyTrackOn", "1"}}},
        {"ShowScale", toggle("ShowScale"), {{"GraticuleOn", "0"}}},
        {"ShowV", toggle("ShowV"), {{"VesselOn", "1"}, {"TowShapeOn", "1"}}},
        {"BlobOn", toggle("BlobOn"), {{"ColourPlotOn", "0"}}},
        {"PlotRange", spin("PlotRange", 19), {{"PlotRangeValue", "19"}}},
        {"Last200", toggle("Last200"), {{"LastNOn", "1"}}},
        {"Nshow", spin("Nshow", 900), {{"LastNCount", "900"}}},
        {"Lay1", toggle("Lay1"), {{"LayerOn1", "0"}}},
        {"Lay2", toggle("Lay2"), {{"LayerOn2", "1"}}},
        {"Lay6", toggle("Lay6"), {{"LayerOn6", "1"}}},
        {"None", [](TView_ZoomDlg& d) { Find<QAbstractButton>(d, "None")->click(); },
         {{"LayerOn0", "0"}, {"LayerOn1", "0"}, {"LayerOn3", "0"}, {"LayerOn5", "0"}}},
    };
    OpenWindow();
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    for (const Row& row : rows) {
        Fill(v, 0);
        TSnapshot want = Options(v);
        for (const auto& [name, value] : row.moved) {
            ASSERT_NE(want.at(name), value) << row.control << " would not move " << name;
            want[name] = value;
        }
        OK(v, row.change);
        EXPECT_EQ(Differences(want, Options(v)), "") << row.control;
    }
    Fill(v, 0);
    OK(v, [](TView_ZoomDlg& d) { Find<QLineEdit>(d, "HiLite")->setText("250.5"); });
    EXPECT_DOUBLE_EQ(v.Picture.HiLiteValue, 250.5);
}

// OK draws the view anew: a graticule switched on shows without any other redraw.
TEST_F(ViewOptionsRoundTripTest, OKRedrawsTheView) {
    OpenWindow();
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    Fill(v, 1);
    v.Picture.GraticuleOn = false;
    v.Picture.Zoom = v.Picture.IntZoom = 4;
    v.RedrawView();
    const QImage before = v.Picture.Canvas.Image().copy();
    OK(v, [](TView_ZoomDlg& d) { Find<QCheckBox>(d, "ShowScale")->setChecked(true); });
    EXPECT_NE(v.Picture.Canvas.Image(), before);
}

// The automatic zoom follows the range to the active route waypoint, and only while that
// waypoint is on the route: the last waypoint is, the one past it is not.
TEST_F(ViewOptionsRoundTripTest, AutoZoomTakesTheRangeToAnActiveWaypointOnTheRoute) {
    OpenWindow();
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    Store.CosLat = std::cos(50.0 * std::numbers::pi / 180);
    Store.RouteCount = 2;
    Store.RouteWP[1] = {50.5, 1.0};
    Store.RouteWP[2] = {50.0 + 3.0 / 60, 1.0};  // three miles north
    const double rangeZoom = ZoomForRangeNm(3.0);
    ASSERT_NE(rangeZoom, 52);
    struct {
        int activeWP;
        double zoom;
    } const cases[] = {{2, rangeZoom}, {3, 52}};
    for (const auto& c : cases) {
        Store.ActiveWP = c.activeWP;
        Store.RangeToWPNm = 99;
        v.Picture.AutoZoomOn = false;
        OK(v, [](TView_ZoomDlg& d) {
            Find<QSpinBox>(d, "xZoom")->setValue(52);
            Find<QCheckBox>(d, "AutoZoom")->setChecked(true);
        });
        EXPECT_TRUE(v.Picture.AutoZoomOn);
        EXPECT_DOUBLE_EQ(v.Picture.Zoom, c.zoom) << c.activeWP;
        EXPECT_DOUBLE_EQ(Store.ViewScale, c.zoom) << c.activeWP;
    }
}

// The field letter a user types is upper-cased before it is looked for in the template.
TEST_F(ViewOptionsRoundTripTest, ATypedFieldLetterIsFoundWhateverItsCase) {
    OpenWindow();
    TMDIChild& v = OpenWindow();
    v.Picture.SurveyLogOn = true;
    Store.LogFormat = "@f,@y,@p:3";
    OK(v, [](TView_ZoomDlg& d) { Find<QComboBox>(d, "PlotV")->setEditText("y"); });
    EXPECT_TRUE(modal.Messages.empty());
    EXPECT_EQ(std::toupper(static_cast<unsigned char>(v.Picture.PlotFieldCode)), 'Y');
    OK(v, [](TView_ZoomDlg& d) { Find<QComboBox>(d, "PlotV")->setEditText("q"); });
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"The selected field is not in the current log format !"});
    EXPECT_EQ(v.Picture.PlotFieldCode, '-');
}
