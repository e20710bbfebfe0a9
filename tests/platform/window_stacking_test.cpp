// Under a real X server and window manager: a box or dialog opened from a window kept on top
// is stacked above that window. platform/under_window_manager.sh starts Xvfb and openbox
// for this suite; without an X display the suite skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "base/files.h"
#include "qt_pump.h"
#include "qt_services.h"
#include "test_support.h"

namespace {

// The managed windows from bottom to top, as the window manager stacks them.
std::vector<WId> Stacking() {
    QProcess xprop;
    xprop.start("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(-1);
    std::vector<WId> windows;
    static const QRegularExpression kId("0x[0-9a-fA-F]+");
    for (auto match = kId.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())); match.hasNext();)
        windows.push_back(match.next().captured().toULongLong(nullptr, 16));
    return windows;
}

// A window's place in the stacking, -1 while the window manager has not taken it on.
int Level(WId window) {
    const std::vector<WId> windows = Stacking();
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == window) return static_cast<int>(i);
    return -1;
}

class StackingUnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server with a window manager (ctest runs this suite through "
                            "tests/platform/under_window_manager.sh, which starts Xvfb and openbox)";
        InstallDialogService(&service);
        main.setWindowTitle("main");
        main.setGeometry(100, 100, 600, 500);
        main.show();
        // As the raster image viewer: a window of the main window's own, kept on top of it.
        onTop.setWindowTitle("kept on top");
        onTop.setGeometry(150, 150, 400, 300);
        onTop.show();
        ASSERT_TRUE(PumpUntil([this] { return Level(main.winId()) >= 0 && Level(onTop.winId()) >= 0; }));
    }
    void TearDown() override { InstallDialogService(nullptr); }

    QtDialogService service;
    QWidget main;
    QWidget onTop{&main, Qt::Window | Qt::WindowStaysOnTopHint};
    QDialog form{&main};  // made once with the main window as its parent, as the program's forms are
    TempFolder dir;
};

}  // namespace

TEST_F(StackingUnderAWindowManager, WhatAWindowKeptOnTopOpensLiesAboveIt) {
    TFileDialogRequest open;
    open.DialogName = "OpenChartlet";
    open.InitialDir = dir.Path();
    form.resize(300, 200);
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"message", [] { ShowMessage(TMsgKind::Error, "Non existant File"); }},
        {"file dialog", [&open] { ExecuteFileDialog(open); }},
        {"form", [this] { ShowModal("TCTRef", &form); }},
    };
    for (const auto& [what, show] : opens) {
        int above = -1, below = -1;
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            const WId id = modal->winId();
            EXPECT_TRUE(PumpUntil([id] { return Level(id) >= 0; }));
            above = Level(id);
            below = Level(onTop.winId());
            modal->reject();
        });
        TDialogsFrom from(&onTop);
        show();
        EXPECT_GT(above, below) << what;
    }
}
