/*
 * Escapes text for HTML one character at a time through append(); value() builds on text(),
 * attribute() on value() and style() on attribute().
 */
#include "HtmlText.h"

void HtmlText::append(QString& out, QChar c) {
    switch (c.unicode()) {
    case '&':
        out += QLatin1String("&amp;");
        break;
    case '<':
        out += QLatin1String("&lt;");
        break;
    case '>':
        out += QLatin1String("&gt;");
        break;
    default:
        out += c;
    }
}

QString HtmlText::text(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        append(out, c);
    }
    return out;
}

QString HtmlText::value(const QString& s) {
    // Quotes are replaced last, because text() would escape the ampersand of their reference
    // again.
    return text(s).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

QString HtmlText::attribute(const QString& name, const QString& value) {
    // Only the value is escaped; the name goes out as given.
    return QLatin1Char(' ') + name + QLatin1String("=\"") + HtmlText::value(value) +
           QLatin1Char('"');
}

QString HtmlText::style(const QStringList& declarations) {
    return declarations.isEmpty()
               ? QString()
               : attribute(QStringLiteral("style"), declarations.join(QLatin1String("; ")));
}
