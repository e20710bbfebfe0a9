#include "form_controls.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "base/services.h"

QAction* NewAction(QObject* parent, const char* name) {
    auto* a = new QAction(parent);
    a->setObjectName(name);
    return a;
}

QString TimeOfDay() {
    TDateTime now = Clock().Now();
    QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression("\\s*\\bt+\\b"));
    return locale.toString(QTime(now.Hour, now.Minute, now.Second), format.trimmed());
}
