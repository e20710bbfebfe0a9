// The survey grid dialog: the size, spacing, bearing and number of the grid's lines. One
// dialog lives from the program's start to its end, so its values stay between uses.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "charts/chart_editing.h"

class TSurveyGrid : public QDialog {
    Q_OBJECT
public:
    explicit TSurveyGrid(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* GLength = nullptr;  // metres
    QSpinBox* GPitch = nullptr;   // metres
    QSpinBox* Gangle = nullptr;   // degrees true
    QSpinBox* Gnumber = nullptr;
    QCheckBox* AltLine = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
    QPushButton* BitBtn3 = nullptr;  // Help
    // The main window's help, handed over at each opening.
    std::function<void(int topic)> ShowHelp;

    void BitBtn3Click();
    // The grid the controls describe.
    TSurveyGridSpec Spec() const;
};

// The one survey grid dialog, created by the program entry with the other forms.
extern QPointer<TSurveyGrid> SurveyGrid;
