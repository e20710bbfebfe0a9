/*
 * Builds the modal timing dialog. It holds the fix interval split into minutes, seconds and
 * tenths, the averaging and redraw counts, the time zone, and a check box for logging GPS UTC
 * time. Load fills the fields from a TTimingValues and StoreInto writes them back. The check box
 * writes to Settings itself each time it changes, so Cancel does not undo it.
 */
#include "timing_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "qt_text.h"
#include "state/settings.h"

// Guarded pointer to the one dialog; it turns null once the dialog is destroyed.
QPointer<TAlarmDialog> AlarmDialog;

TAlarmDialog::TAlarmDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("AlarmDialog");
    setWindowTitle(ToQt("Timing Functions"));
    setModal(true);

    // Each field's range comes from TimingRange, so a value outside it is clamped when it is set.
    FixMins = NewSpin(this, "FixMins", TimingRange::FixMins, 0);
    FixSecs = NewSpin(this, "FixSecs", TimingRange::FixSecs, 10);
    FixDeciSecs = NewSpin(this, "FixDeciSecs", TimingRange::FixDeciSecs, 0);
    AverageN = NewSpin(this, "AverageN", TimingRange::AverageN, 1);
    DrawN = NewSpin(this, "DrawN", TimingRange::DrawN, 1);
    TimeZone = NewSpin(this, "TimeZone", TimingRange::TimeZone, 0);
    UTCClock = NewCheck(this, "UTCClock", "Log GPS UTC time if available", true);
    OKBtn = NewButton(this, "OKBtn", "OK");
    CancelBtn = NewButton(this, "CancelBtn", "Cancel");
    HelpBtn = NewButton(this, "HelpBtn", "Help");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // Written at each toggle, not on OK.
    connect(UTCClock, &QCheckBox::toggled, this, [](bool on) { Settings.UTCClock = on; });
    // Runs after the toggled connection, so matching the box to Settings can only write the same
    // value back.
    LoadSettings();

    auto* grid = new QGridLayout;
    // Row 0 holds the headings above the three interval fields in columns 1 to 3.
    grid->addWidget(new QLabel(ToQt("Mins"), this), 0, 1);
    grid->addWidget(new QLabel(ToQt("Secs"), this), 0, 2);
    grid->addWidget(new QLabel(ToQt("0.1 Secs"), this), 0, 3);
    grid->addWidget(new QLabel(ToQt("Fix Posn.Every:"), this), 1, 0);
    grid->addWidget(FixMins, 1, 1);
    grid->addWidget(FixSecs, 1, 2);
    grid->addWidget(FixDeciSecs, 1, 3);
    grid->addWidget(new QLabel(ToQt("Average speed / heading for last :"), this), 2, 0);
    grid->addWidget(AverageN, 2, 1);
    grid->addWidget(new QLabel(ToQt("fixes"), this), 2, 2);
    grid->addWidget(new QLabel(ToQt("    Redraw Screen every :"), this), 3, 0);
    grid->addWidget(DrawN, 3, 1);
    grid->addWidget(new QLabel(ToQt("fixes"), this), 3, 2);
    grid->addWidget(new QLabel(ToQt("Time Zone hrs :"), this), 4, 0);
    grid->addWidget(TimeZone, 4, 1);
    grid->addWidget(UTCClock, 5, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

TFixIntervalParts TAlarmDialog::FixInterval() const {
    return {FixMins->value(), FixSecs->value(), FixDeciSecs->value()};
}

void TAlarmDialog::ShowFixInterval(const TFixIntervalParts& parts) {
    // Each part is clamped to its own field's range and nothing carries over, so surplus seconds
    // are not turned into minutes.
    FixMins->setValue(parts.Mins);
    FixSecs->setValue(parts.Secs);
    FixDeciSecs->setValue(parts.DeciSecs);
}

void TAlarmDialog::Load(const TTimingValues& v) {
    // Settings come first, because the check box may have changed there since the last opening.
    LoadSettings();
    ShowFixInterval(v.Interval);
    TimeZone->setValue(v.TimeZone);
    AverageN->setValue(v.AverageN);
    DrawN->setValue(v.DrawN);
}

void TAlarmDialog::StoreInto(TTimingValues& v) const {
    v.Interval = FixInterval();
    v.TimeZone = TimeZone->value();
    v.AverageN = AverageN->value();
    v.DrawN = DrawN->value();
}

void TAlarmDialog::LoadSettings() { UTCClock->setChecked(Settings.UTCClock); }

void TAlarmDialog::CancelBtnClick() { reject(); }

void TAlarmDialog::HelpBtnClick() {
    if (ShowHelp) ShowHelp(7);
}
