// The main window: the MDI frame with its menus, toolbar, navigation panel and timers.
// Its handlers live in several files (main_form_*.cpp), one per area of the program.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- main window and view management ---
    void UpdateMenuItems();
    void RefreshViews();
    void ClearNavReadouts();

    QMdiArea* MdiArea = nullptr;
    QLabel* StatusLine = nullptr;
};
