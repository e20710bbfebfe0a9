// Every caption whole: each dialog and window the program makes, as the program makes them,
// shows the whole caption of each label, check box and radio button in the system's font,
// and no two controls side by side overlap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "about_box.h"
#include "ais_target_window.h"
#include "caption_check.h"
#include "chart_view.h"
#include "chartlet_ref_dialog.h"
#include "main_form.h"
#include "preferences_dialog.h"
#include "raster_viewer.h"
#include "route_wp_name_dialog.h"
#include "survey_grid.h"
#include "test_support.h"
#include "timing_dialog.h"
#include "view_options_dialog.h"
#include "waypoint_edit_dialog.h"

namespace {

class CaptionsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        Store.PlotHeight = 768;
        Store.PlotWidth = 1024;
        AllocateChartStore();
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        form.reset();
        StoreTest::TearDown();
    }
    TempFolder home;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(CaptionsTest, EveryWindowShowsEachCaptionWholeAndNoControlsOverlap) {
    // The metrics are those of the system's font, which the set-up installs.
    ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith("DejaVu")) << QFontInfo(QApplication::font()).family().toStdString();
    // The forms the program makes after the main window, in its order, owned by the main window.
    QWidget* owner = form.get();
    TAISInfo* targets = nullptr;
    const std::vector<std::pair<std::string, std::function<QWidget*()>>> forms = {
        {"main window", [&] {
             // A route waypoint's whole name field, 24 characters with its blanks.
             form->WPName->addItem("Spithead anchorage      ");
             return static_cast<QWidget*>(form.get());
         }},
        {"timing", [&] { return static_cast<QWidget*>(new TAlarmDialog(owner)); }},
        {"view options", [&] { return static_cast<QWidget*>(new TView_ZoomDlg(owner)); }},
        {"about", [&] { return static_cast<QWidget*>(new TAboutBox(owner)); }},
        {"waypoint editor", [&] { return static_cast<QWidget*>(new TWPeditDlg(owner)); }},
        {"preferences", [&] { return static_cast<QWidget*>(new TGlobalDlg(owner)); }},
        {"survey grid", [&] { return static_cast<QWidget*>(new TSurveyGrid(owner)); }},
        {"chartlet reference", [&] { return static_cast<QWidget*>(new TCTRef(owner)); }},
        {"raster viewer", [&] { return static_cast<QWidget*>(new TCviewer(form.get(), nullptr, owner)); }},
        {"route waypoint name", [&] { return static_cast<QWidget*>(new TOKrightDlg(owner)); }},
        {"target data", [&] {
             targets = new TAISInfo(owner);
             targets->ShowTgtNum(true);
             return static_cast<QWidget*>(targets);
         }},
        {"AIS view", [&] { return static_cast<QWidget*>(form->CreateChartView("world")); }},
        {"second view", [&] { return static_cast<QWidget*>(form->CreateChartView("world")); }},
        {"inset view", [&] {
             form->InsetViewClick();
             return static_cast<QWidget*>(form->Views()[0]);
         }},
    };
    for (const auto& [name, make] : forms) {
        QWidget* window = make();
        ASSERT_NE(window, nullptr) << name;
        for (const std::string& fault : CaptionFaults(window)) ADD_FAILURE() << name << ": " << fault;
    }
}
