// The real dialog service's boxes and file dialogs: whose transient children they are (so a
// window manager lays them above that window), and the file dialog's size and columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>

#include "base/files.h"
#include "modal_probe.h"
#include "qt_services.h"
#include "qt_text.h"
#include "test_support.h"

namespace {

TFileDialogRequest OpenIn(const std::string& folder) {
    TFileDialogRequest request;
    request.DialogName = "OpenChartlet";
    request.InitialDir = folder;
    return request;
}

TMessageBox OKCancelBox() {
    TMessageBox box;
    box.Kind = TMsgKind::Warning;
    box.Text = "Clear the track?";
    box.Buttons = TMsgButtons::OKCancel;
    return box;
}

class DialogWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDialogService(&service);
        main.setObjectName("main");
        main.show();
        onTop.setObjectName("onTop");
        onTop.show();
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override { InstallDialogService(nullptr); }

    QtDialogService service;
    QWidget main;
    QWidget onTop{nullptr, Qt::Window | Qt::WindowStaysOnTopHint};
    // A form made once with the main window as its parent, as the program's dialogs are.
    QDialog form{&main};
    TempFolder dir;
};

}  // namespace

TEST_F(DialogWindows, EveryBoxAndDialogIsTheTransientChildOfTheWindowItOpensFrom) {
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"message", [] { ShowMessage(TMsgKind::Error, "Non existant File"); }},
        {"confirmation", [] { Confirm("Save modified chartlet reference data file ?"); }},
        {"box with buttons", [] { MessageDlg(OKCancelBox()); }},
        {"file dialog", [this] { ExecuteFileDialog(OpenIn(dir.Path())); }},
        {"form", [this] { ShowModal("TCTRef", &form); }},
    };
    for (const auto& [what, open] : opens) {
        QWindow* parent = nullptr;
        {
            // A command of the window kept on top, while the main window is the active one.
            TDialogsFrom from(&onTop);
            SeeAndCloseNextModal(parent);
            open();
        }
        EXPECT_EQ(parent, onTop.windowHandle()) << what;
        // With no command's window, the active window's.
        QApplication::setActiveWindow(&onTop);
        SeeAndCloseNextModal(parent);
        open();
        EXPECT_EQ(parent, onTop.windowHandle()) << what;
        QApplication::setActiveWindow(&main);
        SeeAndCloseNextModal(parent);
        open();
        EXPECT_EQ(parent, main.windowHandle()) << what;
    }
}

TEST_F(DialogWindows, ABoxFromAModalDialogLiesAboveThatDialog) {
    QWindow* fromForm = nullptr;
    QWindow* fromCommand = nullptr;
    QTimer::singleShot(0, [&] {
        // The form is up, opened by a command of the window kept on top: a box it opens is
        // its own, and one that a command of that window opens meanwhile (its timer's) is
        // that window's.
        SeeAndCloseNextModal(fromForm);
        ShowMessage(TMsgKind::Warning, "Lat Offset");
        {
            TDialogsFrom command(&onTop);
            SeeAndCloseNextModal(fromCommand);
            ShowMessage(TMsgKind::Warning, "Non existant File");
        }
        form.reject();
    });
    {
        TDialogsFrom from(&onTop);
        ShowModal("TCTRef", &form);
    }
    EXPECT_EQ(form.windowHandle()->transientParent(), onTop.windowHandle());
    EXPECT_EQ(fromForm, form.windowHandle());
    EXPECT_EQ(fromCommand, onTop.windowHandle());
    QWindow* parent = nullptr;
    TDialogsFrom from(&onTop);
    // A window gone hidden is no box's parent: the active one takes its place.
    onTop.hide();
    QApplication::setActiveWindow(&main);
    SeeAndCloseNextModal(parent);
    ShowMessage(TMsgKind::Warning, "Lat Offset");
    EXPECT_EQ(parent, main.windowHandle());
}

// A box is its window's child and goes with it: a window that goes while its box is open
// ends the box as cancelled, and nothing is deleted twice.
TEST_F(DialogWindows, ABoxWhoseWindowGoesWhileItIsOpenEndsCancelled) {
    const std::pair<const char*, std::function<bool()>> opens[] = {
        {"message", [] { return ShowMessage(TMsgKind::Error, "Non existant File"), true; }},
        {"confirmation", [] { return !Confirm("Save modified chartlet reference data file ?"); }},
        {"box with buttons", [] { return MessageDlg(OKCancelBox()) == mrCancel; }},
        {"file dialog", [this] { return !ExecuteFileDialog(OpenIn(dir.Path())); }},
    };
    for (const auto& [what, cancelled] : opens) {
        auto* window = new QWidget;
        window->show();
        QTimer::singleShot(0, [window] {
            ASSERT_NE(QApplication::activeModalWidget(), nullptr);
            delete window;
        });
        TDialogsFrom from(window);
        EXPECT_TRUE(cancelled()) << what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << what;
    }
}

TEST_F(DialogWindows, TheFileDialogShowsItsColumnsWholeOnASmallScreen) {
    // The dialog keeps its state in the user's settings: those of a folder of the test's own.
    TempFolder settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ToQt(settings.Path()));
    WriteAll(dir / "harbour.wav", std::string(672, 'x'));
    WriteAll(dir / "portsmouth_harbour_chartlet.bmp", std::string(1'500'000, 'x'));
    const QDateTime dated(QDate(2014, 12, 17), QTime(12, 2, 12));
    for (const char* name : {"harbour.wav", "portsmouth_harbour_chartlet.bmp"}) {
        QFile file(ToQt(dir / name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(dated, QFileDevice::FileModificationTime));
    }

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* tree = dlg->findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        // The file list fills in from a thread of its own.
        const QModelIndex folder = tree->rootIndex();
        while (tree->model()->rowCount(folder) < 2) QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
        for (int column = 0; column < tree->header()->count(); ++column)
            for (int row = 0; row < tree->model()->rowCount(folder); ++row) {
                const QModelIndex cell = tree->model()->index(row, column, folder);
                EXPECT_GE(tree->columnWidth(column), tree->sizeHintForIndex(cell).width())
                    << cell.data().toString().toStdString();
            }
        // All of them side by side, on a screen of 1280 x 800 with room for a panel.
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
        const QRect frame = dlg->frameGeometry();
        EXPECT_LE(frame.width(), 1280);
        EXPECT_LE(frame.height(), 760);
        checked = true;
        dlg->reject();
    });
    EXPECT_FALSE(ExecuteFileDialog(OpenIn(dir.Path())));
    EXPECT_TRUE(checked);
}
