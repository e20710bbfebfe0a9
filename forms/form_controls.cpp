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
    // The locale's long time format without its time zone, worked out once: compiling the
    // expression at every fix tick cost more than the rest of the tick.
    static const QLocale locale = QLocale::system();
    static const QString format = [] {
        QString f = locale.timeFormat(QLocale::LongFormat);
        f.remove(QRegularExpression("\\s*\\bt+\\b"));
        return f.trimmed();
    }();
    const TDateTime now = Clock().Now();
    return locale.toString(QTime(now.Hour, now.Minute, now.Second), format);
}
