/*
 * Replaces caret escapes in one pass from left to right, copying everything else unchanged.
 */
#include "Specials.h"

QString Translate_Specials(const QString& a) {
    QString out;
    out.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar ch = a[i];
        if (ch == u'^' && i + 1 < a.size()) {
            const char16_t next = QChar(a[i + 1]).toLower().unicode();
            if (next == u'p' || next == u'j') {
                out += u'\n';
                // Skips the letter as well; ^^p gives a caret and then a line break.
                ++i;
                continue;
            }
            if (next == u't') {
                out += u'\t';
                ++i;
                continue;
            }
        }
        out += ch;
    }
    return out;
}
