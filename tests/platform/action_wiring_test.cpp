#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

#include <memory>

#include "action_wiring.h"

namespace {

class TCounter : public QObject {
public:
    int Runs = 0;
    void Run() { ++Runs; }
};

class TDerivedCounter : public TCounter {};

}  // namespace

// A handler runs once for each trigger, whether it is named as a member or given as a
// function, and no longer once the window owning it has gone: an action can outlive the
// window that wired it (a shared toolbar command, a menu of another window).
TEST(ActionWiring, EachTriggerRunsTheHandlerOnceWhileItsOwnerLives) {
    QAction action;
    auto owner = std::make_unique<TDerivedCounter>();
    int calls = 0;
    OnTriggered(&action, owner.get(), &TCounter::Run);
    OnTriggered(&action, owner.get(), [&calls] { ++calls; });
    action.trigger();
    action.trigger();
    EXPECT_EQ(owner->Runs, 2);
    EXPECT_EQ(calls, 2);

    owner.reset();
    action.trigger();
    EXPECT_EQ(calls, 2);
}
