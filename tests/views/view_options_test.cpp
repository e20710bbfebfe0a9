/*
 * Drives the view options dialog through a scripted modal service and checks what it reads from a
 * view, what it writes back on OK or Cancel, and what it changes in shared settings and the store.
 * Each test opens views from ViewTest. Options then registers a responder that works on the live
 * dialog and presses OK or the cancel button, before ViewBtnClick shows the dialog. Beyond the
 * view's own fields, the checks cover the layer 0 rule, the AIS view's refresh timer and fix log,
 * the data plot labels and the plot selection bounds.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include "state/settings.h"
#include "state/store.h"
#include "view_options_dialog.h"
#include "view_test_support.h"

namespace {

class ViewOptionsTest : public ViewTest {
protected:
    // The template for the plotted-field checks: it holds @d, so Date can be chosen.
    // PlottedFieldsMustBeInTheLogTemplate swaps it for one without @d.
    void SetUp() override {
        ViewTest::SetUp();
        InstallDialogService(&modal);
        Store.LogFormat = "@d,@f,@p:3";
    }
    // The responder must be registered before ViewBtnClick shows the dialog through the scripted
    // service. Its return value is the modal result the view sees, so ok picks both the button
    // clicked and mrOk or mrCancel.
    void Options(TMDIChild& view, const std::function<void(TView_ZoomDlg&)>& respond, bool ok) {
        modal.FormResponders["View_ZoomDlg"] = [respond, ok] {
            respond(*View_ZoomDlg);
            (ok ? View_ZoomDlg->OKBtn : View_ZoomDlg->BitBtn1)->click();
            return ok ? mrOk : mrCancel;
        };
        view.ViewBtnClick();
    }
    // Collects the messages the dialog shows, read back through Messages and Texts.
    ScriptedDialogs modal;
};

}  // namespace

TEST_F(ViewOptionsTest, EveryOptionTravelsToTheDialogAndBack) {
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    TViewProperties set;
    set.Zoom = 7.4;
    set.IntZoom = 7;
    set.KeepOnTop = true;
    set.TrackOn = false;
    set.RouteOn = false;
    set.WaypointsOn = false;
    set.TidesOn = false;
    set.ShapeThreshold = 30;
    set.TextThreshold = 40;
    set.TideTextThreshold = 50;
    set.PlotFieldCode = 'F';
    set.SurveyLogOn = true;
    set.EventsOnlyOn = true;
    set.SurveyTrackOn = true;
    set.GraticuleOn = true;
    set.VesselOn = false;
    set.ColourPlotOn = true;
    set.PlotRangeValue = 12.6;
    set.LastNOn = true;
    set.LastNCount = 300;
    set.AutoZoomOn = true;
    set.LayerOn = {true, false, true, false, true, false, true};
    SetViewProperties(v, set);
    Options(v,
            [](TView_ZoomDlg& d) {
                // The dialog shows whole numbers: zoom 7.4 appears as 7, and a plot range of 12.6
                // rounds to 13 in its spin box.
                EXPECT_EQ(d.xZoom->value(), 7);
                EXPECT_EQ(d.PlotV->currentText(), "F");
                EXPECT_TRUE(d.PlotV->isEnabled() && d.BlobOn->isEnabled() && d.PlotRange->isEnabled());
                EXPECT_EQ(d.PlotRange->value(), 13);
                EXPECT_FALSE(d.ShowTrack->isChecked());
                d.HiLite->setText("250.5");
            },
            true);
    TViewProperties back = ViewPropertiesOf(v);
    EXPECT_DOUBLE_EQ(back.Zoom, 7.0);  // the whole zoom the field showed
    EXPECT_EQ(back.IntZoom, 7);
    EXPECT_DOUBLE_EQ(back.PlotRangeValue, 13.0);
    EXPECT_DOUBLE_EQ(back.HiLiteValue, 250.5);
    // The rounded values were checked above. Copying the originals back lets one tuple compare
    // every other field.
    back.Zoom = set.Zoom;
    back.PlotRangeValue = set.PlotRangeValue;
    back.HiLiteValue = set.HiLiteValue;
    const auto fields = [](const TViewProperties& o) {
        return std::tuple(o.IntZoom, o.KeepOnTop, o.TrackOn, o.RouteOn, o.WaypointsOn, o.TidesOn, o.ShapeThreshold,
                          o.TextThreshold, o.TideTextThreshold, o.PlotFieldCode, o.SurveyLogOn, o.EventsOnlyOn,
                          o.SurveyTrackOn, o.GraticuleOn, o.VesselOn, o.ColourPlotOn, o.LastNOn, o.LastNCount,
                          o.AutoZoomOn, o.LayerOn);
    };
    // Layer 0 follows the others: a layer shown needs its pen-up markers.
    set.LayerOn[0] = true;
    EXPECT_EQ(fields(back), fields(set));
    // ViewScale takes the zoom the dialog gave back, and the shared Settings follow GraticuleOn
    // and TrackOn.
    EXPECT_DOUBLE_EQ(Store.ViewScale, 7.0);
    EXPECT_TRUE(Settings.ShowScale);
    EXPECT_FALSE(Settings.ShowTrack);
}

TEST_F(ViewOptionsTest, ZoomZeroKeepsTheZoomAndCancelKeepsTheView) {
    TMDIChild& v = OpenWindow(50.0, 1.0, 4.0);
    v.Picture.Zoom = 3.6;
    // A zero in the zoom box is not taken as a zoom: the fractional 3.6 stays, and IntZoom holds
    // its rounding, 4.
    Options(v, [](TView_ZoomDlg& d) { d.xZoom->setValue(0); }, true);
    EXPECT_DOUBLE_EQ(v.Picture.Zoom, 3.6);
    EXPECT_EQ(v.Picture.IntZoom, 4);
    EXPECT_DOUBLE_EQ(Store.ViewScale, 3.6);
    // Cancel: the unchecked route box does not reach the view.
    Options(v, [](TView_ZoomDlg& d) { d.ShowRT->setChecked(false); }, false);
    EXPECT_TRUE(v.Picture.RouteOn);
}

TEST_F(ViewOptionsTest, NoneThenOneLayerLeavesItAndLayerZero) {
    TMDIChild& v = OpenWindow();
    Options(v,
            [](TView_ZoomDlg& d) {
                d.None->click();
                for (QCheckBox* box : d.Lay) EXPECT_FALSE(box->isChecked());
                // After None clears every box, clicking layer 3 brings layer 0 back with it.
                d.Lay[3]->click();
            },
            true);
    EXPECT_EQ(v.Picture.LayerOn, (std::array<bool, 7>{true, false, false, true, false, false, false}));
}

TEST_F(ViewOptionsTest, AViewWithEveryLayerHiddenKeepsThemHiddenThroughAnOkThatChangesNothing) {
    TMDIChild& hidden = OpenWindow();
    TMDIChild& shown = OpenWindow();
    Options(hidden, [](TView_ZoomDlg& d) { d.None->click(); }, true);
    const std::array<bool, 7> none{};
    ASSERT_EQ(hidden.Picture.LayerOn, none);
    // The other view's layers stand in the dialog before the first view's are loaded again.
    Options(shown, [](TView_ZoomDlg&) {}, true);
    Options(hidden, [](TView_ZoomDlg&) {}, true);
    EXPECT_EQ(hidden.Picture.LayerOn, none);
    // A view whose layer 3 is shown loads layer 0 with it.
    TViewProperties one = ViewPropertiesOf(hidden);
    one.LayerOn[3] = true;
    SetViewProperties(hidden, one);
    Options(hidden, [](TView_ZoomDlg&) {}, true);
    EXPECT_EQ(hidden.Picture.LayerOn, (std::array<bool, 7>{true, false, false, true, false, false, false}));
}

TEST_F(ViewOptionsTest, TheDialogOpensCentredOnTheScreenWithOkFocused) {
    SetScreenSize({1280, 1024});
    TView_ZoomDlg d;
    d.show();
    EXPECT_EQ(d.focusWidget(), d.OKBtn);
    const QRect frame = d.frameGeometry();
    // Centred on the screen: a frame 400 wide on the 1280 by 1024 screen would give left (1280 -
    // 400) / 2 = 440.
    EXPECT_EQ(frame.left(), (1280 - frame.width()) / 2);
    EXPECT_EQ(frame.top(), (1024 - frame.height()) / 2);
    // Focus moved elsewhere before hiding does not last: each show puts it back on OK.
    d.xZoom->setFocus();
    d.hide();
    d.show();
    EXPECT_EQ(d.focusWidget(), d.OKBtn);
    // Puts the screen size back to the default so that later tests are not affected.
    SetScreenSize({});
}

TEST_F(ViewOptionsTest, ShowingTheTrackAgainInTheAisViewEmptiesTheFixLog) {
    TMDIChild& ais = OpenWindow();
    TMDIChild& second = OpenWindow();
    ASSERT_TRUE(ais.Picture.IsAISView);
    Options(ais, [](TView_ZoomDlg& d) { d.ShowTrack->setChecked(false); }, true);
    // In the AIS view, hiding the track starts the RefRate timer. Showing it again stops the timer
    // and sets the fix count to zero.
    EXPECT_TRUE(ais.RefRate->Running());
    Store.FixCount = 5;
    Options(ais, [](TView_ZoomDlg& d) { d.ShowTrack->setChecked(true); }, true);
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_FALSE(ais.RefRate->Running());

    // The second view neither starts the timer nor empties the log, so the fix count set here
    // survives.
    Store.FixCount = 5;
    Options(second, [](TView_ZoomDlg& d) { d.ShowTrack->setChecked(false); }, true);
    EXPECT_FALSE(second.RefRate->Running());
    Options(second, [](TView_ZoomDlg& d) { d.ShowTrack->setChecked(true); }, true);
    EXPECT_EQ(Store.FixCount, 5);
}

TEST_F(ViewOptionsTest, ACancelStillChangesWhatEveryRedrawReads) {
    TMDIChild& first = OpenWindow();
    TMDIChild& second = OpenWindow();
    second.Picture.GraticuleOn = true;
    // Cancel does not undo ShowEPE in Settings. The dialog also keeps the second view's graticule
    // box, which the first view's redraw later reads.
    Options(second, [](TView_ZoomDlg& d) { d.ShowEPE->setChecked(true); }, false);
    EXPECT_TRUE(Settings.ShowEPE);
    EXPECT_FALSE(first.Picture.GraticuleOn);
    first.RedrawView();  // at zoom 1 the graticule follows the box the dialog last showed
    EXPECT_TRUE(first.Picture.GraticuleOn);
}

TEST_F(ViewOptionsTest, PlottedFieldsMustBeInTheLogTemplate) {
    TMDIChild& ais = OpenWindow();
    TMDIChild& second = OpenWindow();
    ais.Picture.SurveyLogOn = true;
    // Index 1 is Date, which the @d in the fixture's template allows.
    Options(ais, [](TView_ZoomDlg& d) { d.PlotV->setCurrentIndex(1); }, true);  // "Date"
    EXPECT_EQ(ais.Picture.PlotFieldCode, 'D');
    EXPECT_EQ(host.DataLabels, std::vector<std::string>{"Date"});
    EXPECT_TRUE(modal.Messages.empty());
    second.Picture.SurveyLogOn = true;
    Options(second, [](TView_ZoomDlg& d) { d.PlotV->setCurrentIndex(1); }, true);
    EXPECT_EQ(host.DataLabels.size(), 1u);  // only the AIS view's field goes to the data plot

    // Without @d, Date is refused: the box falls back to - None, the tow position box will not
    // stay checked, and each refusal shows its own message.
    Store.LogFormat = "@f,@p:3";
    Options(ais,
            [](TView_ZoomDlg& d) {
                d.PlotV->setCurrentIndex(1);
                EXPECT_EQ(d.PlotV->currentText(), "- None");
                d.Ubow->setChecked(true);
                EXPECT_FALSE(d.Ubow->isChecked());
            },
            true);
    EXPECT_EQ(ais.Picture.PlotFieldCode, '-');
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"The selected field is not in the current log format !",
                                                       "The tow position is not in the current log format !"}));
}

TEST_F(ViewOptionsTest, TheLastNBoxResetsTheDataPlotSelection) {
    TMDIChild& v = OpenWindow();
    v.Picture.SurveyLogOn = true;
    v.Picture.LastNOn = true;
    Options(v,
            [](TView_ZoomDlg& d) {
                // These changes happen while the dialog is open. A new Nshow value sets PlotSelEnd
                // to 65530; clearing the last-N box sets PlotSelEndX to 120 and disables Nshow.
                // Cancel then closes the dialog.
                Store.PlotSelEnd = Store.PlotSelEndX = 7;
                d.Nshow->setValue(500);
                EXPECT_EQ(Store.PlotSelEnd, 65530);
                Store.PlotSelEnd = Store.PlotSelEndX = 7;
                d.Last200->setChecked(false);
                EXPECT_EQ(Store.PlotSelEndX, 120);
                EXPECT_FALSE(d.Nshow->isEnabled());
            },
            false);
}
