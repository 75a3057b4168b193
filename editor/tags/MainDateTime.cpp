#include "shell/Main.h"

#include <QDateTime>
#include <QLocale>

namespace {

QString shortDate(const QDateTime& now) {
    return QLocale::system().toString(now.date(), QLocale::ShortFormat);
}

// The time with hours, minutes and seconds in the system's own order and clock: the short
// time format, with seconds added where it has none (the long format would add a time zone).
QString longTime(const QDateTime& now) {
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0) {
            format.insert(minutes + 2, QStringLiteral(":ss"));
        }
    }
    return locale.toString(now.time(), format);
}

} // namespace

void Main::insert_date() {
    process_tag(shortDate(QDateTime::currentDateTime()) + QStringLiteral(" |"));
}

void Main::insert_time() {
    process_tag(longTime(QDateTime::currentDateTime()) + QStringLiteral(" |"));
}

void Main::InsertDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    process_tag(shortDate(now) + QLatin1Char(' ') + longTime(now) + QStringLiteral(" |"));
}
