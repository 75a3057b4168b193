#include "HtmlReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// One level of a list, in twips: half an inch, as word processors indent outlines.
constexpr int kListLevel = 720;

CharFormat charsOf(const QTextCharFormat& f) {
    CharFormat c;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        c.font = families.front();
    }
    if (f.hasProperty(QTextFormat::FontPointSize)) {
        c.size = f.fontPointSize();
    }
    c.bold = f.fontWeight() > QFont::Medium;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    c.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        c.color = f.foreground().color();
    }
    return c;
}

ParaFormat paraOf(const QTextBlock& b) {
    ParaFormat p;
    const QTextBlockFormat f = b.blockFormat();
    p.alignment = f.alignment() & Qt::AlignHorizontal_Mask;
    const int perInch = 1440;
    const qreal dpi = 96;
    p.leftIndent = static_cast<int>(f.leftMargin() * perInch / dpi);
    p.firstIndent = static_cast<int>(f.textIndent() * perInch / dpi);
    if (const QTextList* list = b.textList()) {
        p.leftIndent += list->format().indent() * kListLevel;
    }
    return p;
}

// What ends the block: a tab when it ends a table cell other than a row's last, else a line
// break.
QChar endOf(const QTextBlock& b) {
    QTextCursor c(b);
    if (QTextTable* table = c.currentTable()) {
        const QTextTableCell cell = table->cellAt(c);
        if (cell.lastCursorPosition().block() == b &&
            cell.column() + cell.columnSpan() < table->columns()) {
            return QLatin1Char('\t');
        }
    }
    return QLatin1Char('\n');
}

// Qt's document keeps a paragraph before and after every table. Where the HTML has none there,
// that paragraph is empty and the first of its frame, or just after the table: it holds nothing
// of the HTML, and its line break would add an empty line to the text.
bool aroundTable(const QTextBlock& b) {
    if (b.length() != 1 || endOf(b) != QLatin1Char('\n')) {
        return false;
    }
    QTextFrame* frame = QTextCursor(b).currentFrame();
    if (const QTextBlock next = b.next(); next.isValid()) {
        QTextFrame* nextFrame = QTextCursor(next).currentFrame();
        if (nextFrame != frame && qobject_cast<QTextTable*>(nextFrame) &&
            nextFrame->firstCursorPosition().block() == next &&
            frame->firstCursorPosition().block() == b) {
            return true;
        }
    }
    if (const QTextBlock previous = b.previous(); previous.isValid()) {
        QTextFrame* previousFrame = QTextCursor(previous).currentFrame();
        return previousFrame != frame && qobject_cast<QTextTable*>(previousFrame) &&
               previousFrame->lastCursorPosition().block() == previous;
    }
    return false;
}

} // namespace

FormattedText HtmlReader::read(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    FormattedText out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (aroundTable(b)) {
            continue;
        }
        const ParaFormat para = paraOf(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            QString text = frag.text();
            // A line break inside a paragraph (<br>) is a line break here too; pictures and
            // other objects have no text.
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            text.remove(QChar::ObjectReplacementCharacter);
            CharFormat chars = charsOf(frag.charFormat());
            if (!out.empty() && out.back().chars == chars && out.back().para == para) {
                out.back().text += text;
            } else {
                out.push_back({text, chars, para});
            }
        }
        if (b.next().isValid()) {
            if (out.empty() || out.back().para != para) {
                out.push_back({{}, {}, para});
            }
            out.back().text += endOf(b);
        }
    }
    return out;
}
