#include "main_form.h"

#include <QStatusBar>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName("MdiArea");
    setCentralWidget(MdiArea);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("StatusLine");
    statusBar()->addWidget(StatusLine, 1);

    CreateMenuControls();
    CreateSerialControls();
    CreateTrackControls();
    CreateRouteControls();
    CreateNavigationControls();
    CreateLogControls();
    CreateChartControls();
    CreateAISControls();
    CreateStartupControls();
    CreateFixCycleControls();
    CreatePreferencesControls();
    BuildMenuBar();
}

TMainForm::~TMainForm() = default;
