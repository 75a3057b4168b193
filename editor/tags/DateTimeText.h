#pragma once

#include <QString>

class QDate;
class QLocale;
class QTime;

// Dates and times as the user's regional settings write them: the short date, and the long
// time (hours, minutes and seconds in the locale's own order, separators and clock) without
// its time zone, which a page's author does not want in the text.
class DateTimeText {
public:
    static QString date(const QLocale& locale, QDate date);
    static QString time(const QLocale& locale, QTime time);
    // The locale's long time format with its time-zone field removed.
    static QString timeFormat(const QLocale& locale);
    // Removes every time-zone field ("t" and its longer forms) from a time format, with the
    // blanks, comma and brackets that only frame it ("h:mm:ss AP (t)" gives "h:mm:ss AP").
    // Quoted text stays: it belongs to the time ("HH.mm:ss 'h' t" gives "HH.mm:ss 'h'").
    static QString withoutZone(const QString& format);
};
