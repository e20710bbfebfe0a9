// The AIS target data window: the selected target's text lines, a spin button that steps
// the selection while the nearest-target highlight is off, and copying the text out. One
// window for the whole program, created hidden at start and only hidden when closed.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "spin_button.h"

class TAISInfo : public QWidget {
    Q_OBJECT
public:
    static constexpr int HelpContext = 24;
    // The window's heights without and with the additional target data lines, as laid out;
    // HeightFor gives them room for as many lines of the memo's font.
    static constexpr int kHeight = 420, kTallHeight = 550;

    explicit TAISInfo(QWidget* parent = nullptr);
    ~TAISInfo() override;

    QPlainTextEdit* Memo1 = nullptr;
    TSpinButton* TgtNum = nullptr;
    QMenu* AISpopup = nullptr;
    QAction* StayOnTop1 = nullptr;
    QAction* WordWrap1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Minimise1 = nullptr;
    // The states of the two check items.
    bool StayOnTop = true;
    bool WordWrap = true;

    // What the window asks of the main window: the refresh of every view after a step of
    // the selection, and typing into the remarks document (reporting its own failure).
    std::function<void()> RefreshViews;
    std::function<void(const std::string&)> TypeRemarks;
    // The program's help at a topic (F1 gives the window's own).
    std::function<void(int)> ShowHelp;

    void StayOnTop1Click();
    void WordWrap1Click();
    void Minimise1Click();
    void SelectAll1Click();
    void Copy1Click();
    void TgtNumDownClick();
    void TgtNumUpClick();

    // The memo's text in code page 1252, CR LF between lines.
    std::string Text() const;
    void SetLines(const std::vector<std::string>& lines);
    int HeightFor(bool tall) const;
    // The spin button shown or hidden at the memo's top right.
    void ShowTgtNum(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceTgtNum();
};

// The program's one target data window; nullptr until it is created.
extern TAISInfo* AISInfo;

// The window's memo and its spin button as the views reach them; nothing happens while
// the window does not exist.
void SetAISInfoLines(const std::vector<std::string>& lines);
void SetTgtNumVisible(bool visible);
// The height for the additional target data lines, and the memo emptied when they go off.
void SetAISInfoTall(bool tall);
void ShowAISInfo(bool shown);
