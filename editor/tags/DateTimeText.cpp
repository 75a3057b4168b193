#include "DateTimeText.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}

// What may stand before a time-zone field only to set it apart from the time.
bool framesBefore(QChar c) {
    return isBlank(c) || c == u',' || c == u'(' || c == u'[';
}

// What may follow it only to set it apart.
bool framesAfter(QChar c) {
    return isBlank(c) || c == u',' || c == u')' || c == u']';
}

} // namespace

QString DateTimeText::date(const QLocale& locale, QDate date) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString DateTimeText::time(const QLocale& locale, QTime time) {
    return locale.toString(time, timeFormat(locale));
}

QString DateTimeText::timeFormat(const QLocale& locale) {
    return withoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString DateTimeText::withoutZone(const QString& format) {
    QString f = format;
    bool quoted = false;
    qsizetype i = 0;
    while (i < f.size()) {
        if (f[i] == u'\'') {
            // A doubled quote is a literal quote, in quoted text or outside it: two toggles.
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || f[i] != u't') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < f.size() && f[end] == u't') {
            ++end;
        }
        // The frame reaches no further than the next quote or field letter on either side.
        qsizetype from = i;
        while (from > 0 && framesBefore(f[from - 1])) {
            --from;
        }
        qsizetype to = end;
        while (to < f.size() && framesAfter(f[to])) {
            ++to;
        }
        // Between two parts of the time one blank keeps them apart; at either end none is needed.
        const QStringView frame = QStringView(f).sliced(from, to - from);
        const bool between = from > 0 && to < f.size();
        const bool blank = std::any_of(frame.cbegin(), frame.cend(), isBlank);
        f.replace(from, to - from, between && blank ? QStringLiteral(" ") : QString());
        i = from;
    }
    return f;
}
