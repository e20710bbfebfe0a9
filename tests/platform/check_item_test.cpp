#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "check_item.h"

// The mark follows the state the handler leaves, also when the handler refuses the change,
// and never flips on its own as Qt's checkable action would.
TEST(CheckItem, TheMarkShowsTheStateTheHandlerLeaves) {
    QMenu menu;
    bool state = true;
    bool allow = true;
    auto* item = new QAction("Item", &menu);
    BindCheckItem(item, &state, &menu, [&] {
        if (allow) state = !state;
    });
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(state);
    EXPECT_FALSE(item->isChecked());
    allow = false;
    item->trigger();
    EXPECT_FALSE(state);
    EXPECT_FALSE(item->isChecked());

    state = true;  // changed elsewhere, e.g. a handler called by name
    ShowCheckStates(&menu);
    EXPECT_TRUE(item->isChecked());

    auto* unbound = new QAction("Other", &menu);
    unbound->setCheckable(true);
    unbound->setChecked(true);
    state = false;
    ShowCheckStates(&menu);
    EXPECT_TRUE(unbound->isChecked());
    EXPECT_FALSE(item->isChecked());
}

// A mark can show a state read from other members, here the opposite of one.
TEST(CheckItem, AMarkShowsAStateReadThroughAFunction) {
    QMenu menu;
    bool logging = true;
    auto* button = new QAction("Text log off", &menu);
    BindCheckItem(button, [&] { return !logging; }, &menu, [&] { logging = !logging; });
    EXPECT_FALSE(button->isChecked());
    button->trigger();
    EXPECT_FALSE(logging);
    EXPECT_TRUE(button->isChecked());
}
