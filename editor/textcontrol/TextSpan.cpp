/*
 * Walks from a position one character at a time until the set test fails or the text ends.
 */
#include "TextSpan.h"

#include <QTextDocument>

int TextSpan::run(const QTextDocument& doc, int from, QStringView set, bool forward, bool negate) {
    // Qt counts the final paragraph separator too; leaving it out keeps a forward run off it.
    const int end = doc.characterCount() - 1;
    const auto belongs = [&](int pos) {
        QChar ch = doc.characterAt(pos);
        if (ch == QChar::ParagraphSeparator) {
            ch = QLatin1Char('\n');
        }
        return set.contains(ch) != negate;
    };
    int pos = from;
    if (forward) {
        while (pos < end && belongs(pos)) {
            ++pos;
        }
    } else {
        while (pos > 0 && belongs(pos - 1)) {
            --pos;
        }
    }
    return pos;
}
