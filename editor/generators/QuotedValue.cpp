#include "QuotedValue.h"

QuotedValue::Found QuotedValue::around(const QString& text, int caret) {
    const QChar quote = QLatin1Char('"');
    const int s = caret;
    const int size = static_cast<int>(text.size());
    int e = s;
    while (e < size && text[e] != quote) {
        ++e;
    }
    const bool after = e > s || (s < size && text[s] == quote);
    int a = s;
    while (a > 0 && text[a - 1] != quote) {
        --a;
    }
    // A value opens with a quote: a run back to the start of the text is plain text.
    const bool before = a > 0;
    if (!before || !after) {
        return {s, 0, {}};
    }
    QString v = text.mid(a, e - a);
    if (v.contains(QLatin1Char('>')) || v.contains(QLatin1Char('<'))) {
        return {s, 0, {}};
    }
    if (v.isEmpty()) {
        v = QStringLiteral(" ");
    }
    return {a, e - a, v};
}
