// The route waypoint name dialog: a new name for the active route waypoint and whether it
// moves to the cursor. The chart view fills it and reads it back (EditRoute1Click).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

class TOKrightDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 25;

    explicit TOKrightDlg(QWidget* parent = nullptr);

    QLineEdit* NewWPname = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* MoveWP = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    // The program's help for F1, handed over at each opening.
    std::function<void(int topic)> ShowHelp;
};

// The one route waypoint name dialog, created by the program entry with the other forms.
extern QPointer<TOKrightDlg> OKrightDlg;
