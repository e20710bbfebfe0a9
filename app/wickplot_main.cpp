#include <QApplication>

#include "main_form.h"
#include "qt_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TW Zizuru");
    InstallQtServices();
    TMainForm form;
    form.show();
    return app.exec();
}
