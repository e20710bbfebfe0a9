// Trackmill: the MapSource export converter. Wickplot starts it by name with no arguments,
// from its own start folder, which becomes Trackmill's start folder too.
#include <QApplication>

#include "qt_services.h"
#include "trackmill_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trackmill");
    InstallQtServices();
    trackmill::TForm1 form;
    QtDialogs().SetOwner(&form);
    trackmill::TAboutBox about(&form);
    form.AboutBox = &about;
    form.show();
    return app.exec();
}
