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

QString HtmlText::attribute(const QString& name, const QString& value) {
    QString quoted = text(value);
    quoted.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char(' ') + name + QLatin1String("=\"") + quoted + QLatin1Char('"');
}

QString HtmlText::style(const QStringList& declarations) {
    return declarations.isEmpty()
               ? QString()
               : attribute(QStringLiteral("style"), declarations.join(QLatin1String("; ")));
}
