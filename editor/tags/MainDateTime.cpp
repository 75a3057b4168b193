/*
 * Formats the current date, time or both by the system locale and inserts the text through
 * process_tag, as tags are.
 */
#include "shell/Main.h"
#include "tags/DateTimeText.h"

#include <QDateTime>
#include <QLocale>

void Main::insert_date() {
    process_tag(DateTimeText::date(QLocale::system(), QDate::currentDate()) + QStringLiteral(" |"));
}

void Main::insert_time() {
    process_tag(DateTimeText::time(QLocale::system(), QTime::currentTime()) + QStringLiteral(" |"));
}

void Main::InsertDateTime() {
    // One clock reading serves both halves, so they cannot fall on either side of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    process_tag(DateTimeText::date(locale, now.date()) + QLatin1Char(' ') +
                DateTimeText::time(locale, now.time()) + QStringLiteral(" |"));
}
