// Wickplot's entry: the application, its forms in their order, the message loop.
#include <QApplication>

#include "about_box.h"
#include "ais_target_window.h"
#include "chartlet_ref_dialog.h"
#include "main_form.h"
#include "preferences_dialog.h"
#include "qt_services.h"
#include "qt_text.h"
#include "raster_viewer.h"
#include "route_wp_name_dialog.h"
#include "survey_grid.h"
#include "timing_dialog.h"
#include "view_options_dialog.h"
#include "waypoint_edit_dialog.h"

namespace {

// The forms made after the main window, in the order the program has always made them.
// Each form that exists adds its row where it stands in that order: the timing dialog, the
// view zoom dialog, the about box, the waypoint editor, the preferences, the survey grid,
// the chartlet reference, the raster image viewer, the route waypoint name dialog and the
// AIS target data window.
using TCreateForm = void (*)(QWidget* owner);
const TCreateForm kForms[] = {
    [](QWidget* owner) { AlarmDialog = new TAlarmDialog(owner); },
    [](QWidget* owner) { View_ZoomDlg = new TView_ZoomDlg(owner); },
    [](QWidget* owner) { AboutBox = new TAboutBox(owner); },
    [](QWidget* owner) { WPeditDlg = new TWPeditDlg(owner); },
    [](QWidget* owner) { GlobalDlg = new TGlobalDlg(owner); },
    [](QWidget* owner) { SurveyGrid = new TSurveyGrid(owner); },
    [](QWidget* owner) { CTRef = new TCTRef(owner); },
    [](QWidget* owner) {
        Cviewer = new TCviewer(dynamic_cast<IViewHost*>(owner), CTRef, owner);
        // A chartlet waypoint's editor opens its chartlet by name.
        WPeditDlg->ShowChartlet = [](const std::string& name) { Cviewer->ShowChartlet(name); };
    },
    [](QWidget* owner) { OKrightDlg = new TOKrightDlg(owner); },
    [](QWidget* owner) {
        auto* form = static_cast<TMainForm*>(owner);
        auto* window = new TAISInfo(owner);
        window->RefreshViews = [form] { form->RefreshViews(); };
        window->TypeRemarks = [form](const std::string& text) { form->TypeRemarksText(text); };
        window->ShowHelp = [form](int topic) { form->ShowHelpTopic(topic); };
    },
};

int WickplotMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TW Zizuru");
    InstallQtServices();

    // The main window first: its creation uses no other form. The start folder is the
    // current folder; the one argument names the configuration, relative to it.
    TMainForm form;
    // A box that comes from no window of its own (a fix's, a timer's) belongs to the main window.
    QtDialogs().SetOwner(&form);
    // Every clip of the program plays through the main window's player.
    InstallMediaPlayer(form.MediaPlayer1);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) form.CommandLineParam = FromQt(args[1]);
    form.FormCreate();
    for (TCreateForm create : kForms) create(&form);
    // A box's Help button opens its topic in the program's help.
    QtDialogs().ShowHelp = [&form](int topic) { form.ShowHelpTopic(topic); };

    form.show();
    int result = app.exec();
    form.FormDestroy();
    return result;
}

}  // namespace

int main(int argc, char** argv) { return WickplotMain(argc, argv); }
