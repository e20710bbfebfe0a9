// The timing dialog: the fix interval, the time zone of the fix times, the averaging window
// for speed and course and how often the views follow the fixes. The main window loads its
// values into it and takes them back on OK (main_form_preferences.cpp).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

#include "dialogs/timing_values.h"

class TAlarmDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAlarmDialog(QWidget* parent = nullptr);

    QSpinBox* FixMins = nullptr;
    QSpinBox* FixSecs = nullptr;
    QSpinBox* FixDeciSecs = nullptr;
    QSpinBox* AverageN = nullptr;
    QSpinBox* DrawN = nullptr;
    QSpinBox* TimeZone = nullptr;
    QCheckBox* UTCClock = nullptr;  // bound to the settings holder: the fix time reads it there
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The fix interval the three fields show, and showing one (each part clamped by its field).
    TFixIntervalParts FixInterval() const;
    void ShowFixInterval(const TFixIntervalParts& parts);
    // The check box takes the settings holder's value (the opening does this first).
    void LoadSettings();
    // The fields take the values, in the order the opening fills them; and hand them back.
    void Load(const TTimingValues& values);
    void StoreInto(TTimingValues& values) const;

    void CancelBtnClick();
    void HelpBtnClick();

    // The main window's help, handed over at each opening.
    std::function<void(int topic)> ShowHelp;
};

// The one timing dialog, created by the program entry with the other forms.
extern QPointer<TAlarmDialog> AlarmDialog;
