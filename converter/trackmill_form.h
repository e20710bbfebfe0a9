// Trackmill's one window and its about box.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "base/services.h"

// The navigation program has an about box of the same name: each program keeps its own.
namespace trackmill {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Total = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Conv = nullptr;  // "Conversion Type": Track File (0), Waypoint File (1)
    QLabel* Label2 = nullptr;
    QLineEdit* INFile = nullptr;
    QToolButton* BrowseRep = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Opfile = nullptr;
    QToolButton* BrowseOp = nullptr;
    QToolButton* start = nullptr;
    QToolButton* Exit = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Results = nullptr;
    TFileDialogRequest OpenDialog1;
    TFileDialogRequest SaveDialog1;
    TAboutBox* AboutBox = nullptr;  // created by the program entry after the window

    int ConvIndex() const;
    void SetConvIndex(int index);

    void FormActivate();
    void FormClose();
    void BrowseRepClick();
    void BrowseOpClick();
    void ConvClick();
    void startClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ExitClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Browse(QLineEdit* box, TFileDialogRequest& dialog);
    QButtonGroup* convGroup_ = nullptr;
    bool activated_ = false;
    std::string startFolder_;
};

}  // namespace trackmill
