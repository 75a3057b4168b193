/*
 * Finds a page's outermost templates by scanning its tags as text, without building a tree. The
 * constructor does all the searching: it records where each content starts and ends, and blanks
 * that range in a copy of the page. wrapped() later cuts a recorded range out of the untouched
 * page and picks the parents from the first tag in it.
 */
#include "checks/TemplateParts.h"

#include <QRegularExpression>

namespace {

// Where the start tag at `from` (its "<") ends, one past its ">", skipping quoted values; -1
// when it does not end.
qsizetype templatePartsTagEnd(const QString& s, qsizetype from) {
    // Null outside a quoted value, else the quote character that will close it. In title="a>b" the
    // ">" is passed over.
    QChar quote;
    for (qsizetype i = from; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

} // namespace

// page_ is a reference that wrapped() reads later, so the string given here must outlive this
// object.
TemplateParts::TemplateParts(const QString& page) : page_(page), blanked_(page) {
    // Group 1 tells an end tag ("/") from a start tag. The character after the name is only looked
    // at, which keeps "<templates>" out and leaves the ">" for templatePartsTagEnd to find.
    static const QRegularExpression tag(QStringLiteral("<(/?)template(?=[\\s/>])"),
                                        QRegularExpression::CaseInsensitiveOption);
    qsizetype from = 0;
    while (true) {
        // End tags are skipped here, both stray ones and the one that closed the previous part,
        // since from then stands at its "<".
        QRegularExpressionMatch open = tag.match(page, from);
        while (open.hasMatch() && !open.captured(1).isEmpty()) {
            open = tag.match(page, open.capturedEnd());
        }
        if (!open.hasMatch()) {
            break;
        }
        const qsizetype start = templatePartsTagEnd(page, open.capturedEnd());
        if (start < 0) {
            break;
        }
        // The matching end tag, counting the templates inside it.
        int depth = 1;
        // In "<template>a<template>b</template>c</template>" the depth goes 1, 2, 1, 0, giving the
        // single part 10 to 34; the inner template is no part of its own.
        qsizetype at = start;
        qsizetype end = -1;
        for (QRegularExpressionMatch m = tag.match(page, at); m.hasMatch();
             m = tag.match(page, at)) {
            at = m.capturedEnd();
            depth += m.captured(1).isEmpty() ? 1 : -1;
            if (depth == 0) {
                end = m.capturedStart();
                break;
            }
        }
        if (end < 0) {
            // An unclosed template is the library's to report; its content stays in the page.
            break;
        }
        parts_.append({start, end});
        // One character is replaced by one, so the length and every line and column stay as in the
        // page.
        for (qsizetype i = start; i < end; ++i) {
            if (blanked_[i] != u'\n') {
                blanked_[i] = u' ';
            }
        }
        from = end;
    }
}

QString TemplateParts::wrapped(const Part& part) const {
    const QString content = page_.mid(part.start, part.end - part.start);
    // Blanks and comments before the first tag are passed over, even comments of several lines.
    // Content that begins with text gives an empty name, and so no parents.
    static const QRegularExpression first(
        QStringLiteral("^\\s*(?:<!--.*?-->\\s*)*<([A-Za-z][A-Za-z0-9]*)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString name = first.match(content).captured(1).toLower();
    QString open;
    QString close;
    if (name == u"tr") {
        open = QStringLiteral("<table><tbody>");
        close = QStringLiteral("</tbody></table>");
    } else if (name == u"td" || name == u"th") {
        open = QStringLiteral("<table><tbody><tr>");
        close = QStringLiteral("</tr></tbody></table>");
    } else if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption" ||
               name == u"colgroup") {
        open = QStringLiteral("<table>");
        close = QStringLiteral("</table>");
    } else if (name == u"col") {
        open = QStringLiteral("<table><colgroup>");
        close = QStringLiteral("</colgroup></table>");
    } else if (name == u"li") {
        open = QStringLiteral("<ul>");
        close = QStringLiteral("</ul>");
    } else if (name == u"dt" || name == u"dd") {
        open = QStringLiteral("<dl>");
        close = QStringLiteral("</dl>");
    } else if (name == u"option" || name == u"optgroup") {
        open = QStringLiteral("<select>");
        close = QStringLiteral("</select>");
    }
    // All that is added before the content must stay on one line: a finding on line n of this page
    // is then on line n - 1 of the content.
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body>") +
           open + u'\n' + content + u'\n' + close + QStringLiteral("</body></html>\n");
}
