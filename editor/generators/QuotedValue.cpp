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

namespace {

bool is_name_char(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char(':');
}

} // namespace

QuotedValue::Owner QuotedValue::owner(const QString& text, int start) {
    // Back over the opening quote, the equals sign and the blanks around it.
    int i = start - 1;
    if (i < 0 || text[i] != QLatin1Char('"')) {
        return {};
    }
    --i;
    while (i >= 0 && text[i].isSpace()) {
        --i;
    }
    if (i < 0 || text[i] != QLatin1Char('=')) {
        return {};
    }
    --i;
    while (i >= 0 && text[i].isSpace()) {
        --i;
    }
    const int nameEnd = i + 1;
    while (i >= 0 && is_name_char(text[i])) {
        --i;
    }
    const QString attribute = text.mid(i + 1, nameEnd - i - 1).toLower();
    // Back to the tag's "<", over other attributes and their values, but out of no tag.
    int quotes = 0;
    for (; i >= 0; --i) {
        if (text[i] == QLatin1Char('"')) {
            ++quotes;
        } else if (text[i] == QLatin1Char('>') && quotes % 2 == 0) {
            return {};
        } else if (text[i] == QLatin1Char('<') && quotes % 2 == 0) {
            break;
        }
    }
    if (i < 0 || attribute.isEmpty()) {
        return {};
    }
    int end = i + 1;
    while (end < text.size() && is_name_char(text[end])) {
        ++end;
    }
    return {text.mid(i + 1, end - i - 1).toLower(), attribute};
}
