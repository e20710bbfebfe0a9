// Printing a view's picture: the print dialog, the printer set-up and the page itself.
#pragma once

#include <QImage>

class IPrintService {
public:
    virtual ~IPrintService() = default;
    // The print dialog; true when the user chose to print.
    virtual bool ShowPrintDialog() = 0;
    virtual void ShowPrinterSetup() = 0;
    // Prints the picture scaled to fit the page.
    virtual void PrintImage(const QImage& image) = 0;
};

IPrintService& Printing();
// nullptr puts back the Qt printer.
void InstallPrintService(IPrintService* service);
