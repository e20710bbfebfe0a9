// The about box: the program's name and version; it closes itself 5 seconds after it is shown.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "timer.h"

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Notice = nullptr;
    QPushButton* OKButton = nullptr;
    TTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1Timer();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// The one about box, created by the program entry with the other forms.
extern QPointer<TAboutBox> AboutBox;
