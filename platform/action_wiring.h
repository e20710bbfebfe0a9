// Wiring a menu item, popup item or toolbar command to the handler it runs. Every window
// wires its actions through here, so that choosing an item means the same everywhere: the
// handler runs once for each trigger, and no more once the window that owns it is gone.
#pragma once

#include <QAction>
#include <QObject>

#include <concepts>
#include <type_traits>
#include <utility>

// Runs (owner->*handler)() each time action is triggered.
template <class Owner, class Base>
    requires std::derived_from<Owner, Base> && std::derived_from<Owner, QObject>
QMetaObject::Connection OnTriggered(QAction* action, Owner* owner, void (Base::*handler)()) {
    return QObject::connect(action, &QAction::triggered, owner, [owner, handler] { (owner->*handler)(); });
}

// Runs run() each time action is triggered, while context lives.
template <class Run>
    requires std::is_invocable_v<Run&>
QMetaObject::Connection OnTriggered(QAction* action, QObject* context, Run run) {
    return QObject::connect(action, &QAction::triggered, context, std::move(run));
}
