// Wickplot's entry: the application, its forms in their order, the message loop.
#include <QApplication>

#include "about_box.h"
#include "main_form.h"
#include "preferences_dialog.h"
#include "qt_services.h"
#include "qt_text.h"
#include "timing_dialog.h"
#include "view_options_dialog.h"

namespace {

int WickplotMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TW Zizuru");
    InstallQtServices();

    // The main window first: its creation uses no other form. The start folder is the
    // current folder; the one argument names the configuration, relative to it.
    TMainForm form;
    AlarmDialog = new TAlarmDialog(&form);
    View_ZoomDlg = new TView_ZoomDlg(&form);
    GlobalDlg = new TGlobalDlg(&form);
    // Every clip of the program plays through the main window's player.
    InstallMediaPlayer(form.MediaPlayer1);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) form.CommandLineParam = FromQt(args[1]);
    form.FormCreate();
    AboutBox = new TAboutBox(&form);

    form.show();
    int result = app.exec();
    form.FormDestroy();
    return result;
}

}  // namespace

int main(int argc, char** argv) { return WickplotMain(argc, argv); }
