#include "main_form.h"

#include <QApplication>
#include <QStatusBar>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName("MdiArea");
    setCentralWidget(MdiArea);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("StatusLine");
    statusBar()->addWidget(StatusLine, 1);

    CreateReadoutControls();
    CreateSerialControls();
    CreateTrackControls();
    CreateRouteControls();
    CreateNavigationControls();
    CreateLogControls();
    CreateChartControls();
    CreateAISControls();
    CreateStartupControls();
    CreateFixCycleControls();
    CreateEditingControls();
    CreateWaypointControls();
    CreateAISLogControls();
    CreateCompanionControls();
    CreateRemarksControls();
    CreateDataPlotControls();
    CreatePreferencesControls();
    BuildMenuBar();
    PlaceDataPlotControls();
}

TMainForm::~TMainForm() {
    // Closing the views while the window goes moves the focus and activates other views;
    // the enabling pass must not run on a window that is half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(MdiArea, nullptr, this, nullptr);
}
