#include "form_controls.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "services.h"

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

QString TimeOfDay() {
    TDateTime now = Clock().Now();
    QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression("\\s*\\bt+\\b"));
    return locale.toString(QTime(now.Hour, now.Minute, now.Second), format.trimmed());
}
