/*
 * Works out the text of colour edits from the characters around the caret; the editor itself is
 * left to the caller. One function judges whether a run already found is a colour value, another
 * builds what to insert when it is not. End positions are one past the last character.
 */
#include "ColorValue.h"

namespace {

bool is_hex(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

// Whether the caret stands inside a start tag, among its attributes rather than in a value.
bool among_attributes(const QString& text, int caret) {
    // Quotes are counted back to the tag's opening bracket: after p class="a" there are two, so
    // the caret is outside a value; after p class=" there is one, so it is inside.
    int quotes = 0;
    for (int i = caret - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == QLatin1Char('>')) {
            return false;
        }
        if (c == QLatin1Char('"')) {
            ++quotes;
        }
        if (c == QLatin1Char('<')) {
            return i + 1 < text.size() && text[i + 1].isLetter() && quotes % 2 == 0;
        }
    }
    return false;
}

} // namespace

QString ColorValue::tag(const QString& c, Markup m) {
    if (m == Markup::Classic) {
        return QStringLiteral("<Font Color=") + c + QStringLiteral(">|</Font>");
    }
    return QStringLiteral("<span style=\"color: ") + c + QStringLiteral("\">|</span>");
}

bool ColorValue::is_value(const QString& text, int a, int e, Markup m) {
    if (e - a == 7) {
        return true;
    }
    if (m == Markup::Classic || e - a != 4 || text[a] != QLatin1Char('#')) {
        return false;
    }
    for (int i = a + 1; i < e; ++i) {
        if (!is_hex(text[i])) {
            return false;
        }
    }
    // In "color: #f80" the walk back from "#" skips the blank and stops at the colon; in
    // href="#add" it stops at the quote, so that fragment is no colour.
    int before = a - 1;
    while (before >= 0 && (text[before] == QLatin1Char(' ') || text[before] == QLatin1Char('\t'))) {
        --before;
    }
    return before >= 0 && text[before] == QLatin1Char(':');
}

QString ColorValue::inserted(const QString& c, const QString& text, int caret, Markup m) {
    if (m == Markup::Classic) {
        return QStringLiteral("Color =") + c;
    }
    const QString declaration = QStringLiteral("color: ") + c;
    if (!among_attributes(text, caret)) {
        return declaration;
    }
    // The attribute is kept apart from its neighbours by one blank on each side.
    QString attribute = QStringLiteral("style=\"") + declaration + QLatin1Char('"');
    if (caret > 0 && !text[caret - 1].isSpace()) {
        attribute.prepend(QLatin1Char(' '));
    }
    // A closing ">" or "/" parts the attribute from what follows by itself.
    if (caret < text.size() && !text[caret].isSpace() && text[caret] != QLatin1Char('>') &&
        text[caret] != QLatin1Char('/')) {
        attribute += QLatin1Char(' ');
    }
    return attribute;
}
