/*
 * Cuts a tag in two at its first bar, in one pass.
 */
#include "TagTemplate.h"

TagTemplate TagTemplate::split(const QString& q) {
    TagTemplate t;
    bool marked = false;
    for (const QChar ch : q) {
        const QChar c = ch == QLatin1Char('`') ? QChar(u'\n') : ch;
        // Later bars stay text: "a|b|c" gives "a" and "b|c".
        if (!marked && c == QLatin1Char('|')) {
            marked = true;
        } else if (marked) {
            t.trailing += c;
        } else {
            t.leading += c;
        }
    }
    return t;
}
