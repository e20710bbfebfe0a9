/*
 * Gives the print service: Qt's print and page set-up dialogs and image printing on one shared
 * printer, unless InstallPrintService installs another.
 */
#include "printing.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "qt_services.h"

namespace {

class QtPrinting : public IPrintService {
public:
    bool ShowPrintDialog() override {
        QPrintDialog dlg(&printer(), QtDialogs().ParentWindow());
        return dlg.exec() == QDialog::Accepted;
    }
    void ShowPrinterSetup() override {
        QPageSetupDialog dlg(&printer(), QtDialogs().ParentWindow());
        dlg.exec();
    }
    void PrintImage(const QImage& image) override {
        QPainter painter;
        // When the printer cannot begin a page, nothing is printed.
        if (!painter.begin(&printer())) return;
        QRect page = painter.viewport();
        // The image is scaled to fit the page and keeps its shape: a 1000x500 image on a 4000x6000
        // page becomes 4000x2000 at the page's top left.
        QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.setViewport(page.x(), page.y(), size.width(), size.height());
        // The window in image coordinates maps onto that viewport, so drawing at image size fills
        // it.
        painter.setWindow(image.rect());
        painter.drawImage(0, 0, image);
        painter.end();
    }

private:
    QPrinter& printer() {
        // One printer, made on first use, keeps the choices made in the dialogs for later prints.
        static QPrinter p(QPrinter::HighResolution);
        return p;
    }
};

QtPrinting gQtPrinting;
IPrintService* gPrinting = &gQtPrinting;

}  // namespace

IPrintService& Printing() { return *gPrinting; }
void InstallPrintService(IPrintService* service) { gPrinting = service ? service : &gQtPrinting; }
