#include "form_controls.h"

QAction* NewAction(QObject* parent, const char* name, const char* caption, const char* hint) {
    auto* a = new QAction(ToQt(caption), parent);
    a->setObjectName(name);
    if (*hint) SetHint(a, hint);
    return a;
}

void ConnectCheckItem(QAction* item, QObject* owner, std::function<void()> handler) {
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, owner, [item, handler] {
        item->setChecked(!item->isChecked());
        handler();
    });
}
