/*
 * Check items show a state they don't hold. Binding attaches a hidden child object to the action
 * that keeps the state query, and every later refresh finds it there and sets the mark from it.
 * Choosing the item runs the handler first, then refreshes the mark.
 */
#include "check_item.h"

#include "action_wiring.h"

namespace {

// Lives as a child of the action, so the binding goes when the action goes.
class TCheckBinding : public QObject {
public:
    TCheckBinding(QAction* item, std::function<bool()> shows) : QObject(item), shows_(std::move(shows)) {}
    std::function<bool()> shows_;
};

TCheckBinding* BindingOf(QAction* item) {
    return item->findChild<TCheckBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void BindCheckItem(QAction* item, const bool* state, QObject* owner, std::function<void()> handler) {
    BindCheckItem(item, [state] { return *state; }, owner, std::move(handler));
}

void BindCheckItem(QAction* item, std::function<bool()> shows, QObject* owner, std::function<void()> handler) {
    item->setCheckable(true);
    item->setChecked(shows());
    new TCheckBinding(item, std::move(shows));
    // A checkable action has already flipped its mark when this runs, so re-reading the state
    // afterwards undoes that flip when the handler refuses.
    OnTriggered(item, owner, [item, handler = std::move(handler)] {
        handler();
        ShowCheckState(item);
    });
}

void ShowCheckState(QAction* item) {
    if (TCheckBinding* b = BindingOf(item)) item->setChecked(b->shows_());
}

void ShowCheckStates(QObject* root) {
    for (QAction* a : root->findChildren<QAction*>()) ShowCheckState(a);
    // The root itself is checked too, so one action can be passed.
    if (auto* a = qobject_cast<QAction*>(root)) ShowCheckState(a);
}
