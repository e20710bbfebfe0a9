// Where a real modal box or dialog came up: the next one's transient parent (the window a
// window manager lays it above), read as it comes up and then closed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

// Whatever no modal window gave.
inline QWindow* const kNoModalSeen = reinterpret_cast<QWindow*>(1);

inline void SeeAndCloseNextModal(QWindow*& parent) {
    parent = kNoModalSeen;
    QTimer::singleShot(0, [&parent] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        parent = modal->windowHandle()->transientParent();
        modal->reject();
    });
}
