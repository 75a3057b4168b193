/*
 * Builds a table's HTML in pieces that the caller joins in order. look() turns the typed boxes
 * into CSS declarations, with length() checking each measure, and the Look then goes to
 * tableStart() and cell(). HtmlText escapes the declarations on their way into a style attribute,
 * while caption and cell contents are written as given.
 */
#include "TableMarkup.h"

#include "markup/HtmlText.h"

#include <QRegularExpression>

QString TableMarkup::length(const QString& text) {
    // "600" ends up as "600px" and " 80 % " as "80%"; a sign, a unit such as pt or a missing
    // leading digit gives "".
    static const QRegularExpression number(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(%|px|em|rem|ch|vw)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) {
        return {};
    }
    // look() strips only lower-case units when it tests the border, so "2PX" must become "2px"
    // here or it would count as 0.
    const QString unit = m.captured(2).toLower();
    return m.captured(1) + (unit.isEmpty() ? QStringLiteral("px") : unit);
}

TableMarkup::Look TableMarkup::look(const QString& border, const QString& width,
                                    const QString& align, const QString& spacing,
                                    const QString& padding) {
    Look l;
    // A table is placed by its side margins, as the old align attribute placed it; a justified
    // one fills the width, whatever width was typed.
    const QString a = align.trimmed().toLower();
    if (const QString w = a == QLatin1String("justify") ? QStringLiteral("100%") : length(width);
        !w.isEmpty()) {
        l.table << QStringLiteral("width: ") + w;
    }
    if (a == QLatin1String("center")) {
        l.table << QStringLiteral("margin-left: auto") << QStringLiteral("margin-right: auto");
    } else if (a == QLatin1String("right") || a == QLatin1String("bleedright")) {
        l.table << QStringLiteral("margin-left: auto");
    }
    // The old border attribute drew a frame of that width round the table and one of a pixel
    // round every cell; 0 drew none.
    const QString b = length(border);
    static const QRegularExpression unit(QStringLiteral("[a-z%]+$"));
    // The unit is cut from a copy, since b is written whole below: "2px" is tested as 2, and "0px"
    // adds no border.
    if (!b.isEmpty() && QString(b).remove(unit).toDouble() > 0) {
        l.table << QStringLiteral("border: ") + b + QStringLiteral(" solid");
        l.cell << QStringLiteral("border: 1px solid");
    }
    // Unlike the border, a typed 0 counts for spacing and padding: "0px" is written and replaces
    // the browser's own gap.
    if (const QString s = length(spacing); !s.isEmpty()) {
        l.table << QStringLiteral("border-spacing: ") + s;
    }
    if (const QString p = length(padding); !p.isEmpty()) {
        l.cell << QStringLiteral("padding: ") + p;
    }
    return l;
}

QString TableMarkup::tableStart(const Look& look) {
    return QStringLiteral("<table") + HtmlText::style(look.table) + QStringLiteral(">\n");
}

QString TableMarkup::caption(const QString& html) {
    return html.isEmpty() ? QString()
                          : QStringLiteral("<caption>") + html + QStringLiteral("</caption>\n");
}

QString TableMarkup::cell(bool header, const QString& html, const Look& look,
                          const QStringList& extra) {
    // The cell's own declarations come last, so they win over shared ones for the same property.
    const QString style = HtmlText::style(look.cell + extra);
    return header
               ? QStringLiteral("<th scope=\"col\"") + style + QLatin1Char('>') + html +
                     QStringLiteral("</th>")
               : QStringLiteral("<td") + style + QLatin1Char('>') + html + QStringLiteral("</td>");
}
