// Check items of menus and popup menus. A check mark never holds state of its own: the state
// is a Boolean in the store, the settings holder or a view's options, and the item only shows
// it. Choosing the item runs its handler, which decides the new state (it may refuse and
// change nothing); the mark then shows whatever the state has become. Calling the handler by
// name (as tests and other commands do) and then ShowCheckState gives the same result.
#pragma once

#include <QAction>
#include <QObject>
#include <functional>

// Binds item to *state (which must outlive the item) and runs handler when it is chosen.
void BindCheckItem(QAction* item, const bool* state, QObject* owner, std::function<void()> handler);

// The same for a state that is not one Boolean of its own, e.g. one of several exclusive
// choices held as one value: `state` tells whether this item's choice is the current one.
void BindCheckItem(QAction* item, std::function<bool()> state, QObject* owner, std::function<void()> handler);

// Sets the mark of a bound item from its state; an item that is not bound is left alone.
void ShowCheckState(QAction* item);

// Sets the mark of every bound item below root (a menu bar, a popup menu, a window).
void ShowCheckStates(QObject* root);
