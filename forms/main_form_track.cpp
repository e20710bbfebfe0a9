#include "main_form.h"
#include "services.h"
#include "store.h"
#include "track.h"

void TMainForm::CreateTrackControls() {
    Log1 = new QAction("&Log", this);
    Log1->setObjectName("Log1");
    Log1->setStatusTip("Remove Quick Log Track");
    connect(Log1, &QAction::triggered, this, [this] { Log1Click(); });

    DRMode1 = new QAction("&DR Mode", this);
    DRMode1->setObjectName("DRMode1");
    DRMode1->setStatusTip("Start / Stop Dead Reckoning Mode");
    DRMode1->setCheckable(true);
    // The menu has already moved the check mark; the handler moves it itself.
    connect(DRMode1, &QAction::triggered, this, [this] {
        DRMode1->setChecked(!DRMode1->isChecked());
        DRMode1Click();
    });

    AutoFix1 = new QAction("&Fix", this);
    AutoFix1->setObjectName("AutoFix1");
    AutoFix1->setStatusTip("Manual Fix");
    AutoFix1->setShortcut(QKeySequence("Ctrl+F"));
    connect(AutoFix1, &QAction::triggered, this, [this] { ManualFix(); });

    FixBtn = new QToolButton(this);
    FixBtn->setObjectName("FixBtn");
    FixBtn->setText("Fix");
    FixBtn->setToolTip("Manual Fix !");
    connect(FixBtn, &QToolButton::clicked, this, [this] { ManualFix(); });
}

void TMainForm::Log1Click() {
    if (!Confirm("This will remove the automatic track! - Are you sure?")) return;
    PurgeTrack();
    Trip->setText("0.00 Nm");
    RefreshViews();
    UpdateMenuItems();
}

void TMainForm::DRMode1Click() {
    DRMode1->setChecked(!DRMode1->isChecked());
    Store.DRMode = DRMode1->isChecked();
    if (Store.DRMode) {
        FixTimer->SetInterval(Store.FixIntervalMs);
        FixTimer->SetEnabled(true);
        StatusLine->setText("Dead Reckoning Mode !");
    } else {
        FixTimer->SetInterval(0);
        GPSIndicator->setText("");
        StatusLine->setText("");
        // GPS fixes resume at the fix interval.
        if (Store.NmeaOpen) FixTimer->SetInterval(Store.FixIntervalMs);
    }
    UpdateMenuItems();
}

void TMainForm::ManualFix() {
    Store.FixSource = "MAN";
    Store.ManualFixFlag = true;
    FixTimerTimer();
    Store.ManualFixFlag = false;
}
