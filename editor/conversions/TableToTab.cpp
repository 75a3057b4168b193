#include "TableToTab.h"

#include "markup/CharacterReferences.h"

#include <utility>

// The reading of tables of either markup by their elements rather than by lines: a row is
// what lies between <tr> and the next row, table part or the end; a cell what lies between
// <td> or <th> and the next cell or row.

namespace {

bool isHtmlSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Where the tag that starts at `from` (its "<") ends: its ">", which a quoted attribute value
// may hold without ending the tag; -1 when it does not end.
qsizetype tableTagEnd(QStringView text, qsizetype from) {
    QChar quote;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

// A tag's name in lower case, without the "/" of an end tag.
QString tableTagName(QStringView tag) {
    qsizetype i = tag.startsWith(QLatin1Char('/')) ? 1 : 0;
    const qsizetype from = i;
    while (i < tag.size() && tag[i].isLetterOrNumber()) {
        ++i;
    }
    return tag.sliced(from, i - from).toString().toLower();
}

// A cell's text as a list holds it: references decoded, each run of white space one blank,
// none at either end, so that neither a tab nor a line break of the markup splits the list.
QString tableCellText(const QString& raw) {
    const QString text = CharacterReferences::decode(raw);
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (isHtmlSpace(c)) {
            blank = !out.isEmpty();
        } else {
            if (blank) {
                out += QLatin1Char(' ');
                blank = false;
            }
            out += c;
        }
    }
    return out;
}

} // namespace

TableToTab::TableToTab(QString text, qsizetype start, qsizetype end, Markup markup)
    : text_(std::move(text)), start_(start), end_(end), markup_(markup) {
    position_ = start;
}

// Both bounds are clamped to the stored text and the upper one never falls below the lower, so the
// slice is valid for any positions. A match must lie wholly before to.
qsizetype TableToTab::find(QLatin1String what, qsizetype from, qsizetype to) const {
    const qsizetype a = std::clamp<qsizetype>(from - start_, 0, text_.size());
    const qsizetype b = std::clamp<qsizetype>(to - start_, a, text_.size());
    const qsizetype at = QStringView(text_).sliced(a, b - a).indexOf(what, 0, Qt::CaseInsensitive);
    return at < 0 ? -1 : start_ + a + at;
}

bool TableToTab::run(const QDeadlineTimer& deadline) {
    return markup_ == Markup::Html5 ? runHtml5(deadline) : runClassic(deadline);
}

bool TableToTab::runClassic(const QDeadlineTimer& deadline) {
    while (!done_) {
        const qsizetype pos = position_;
        qsizetype line_end = find(QLatin1String("\n"), pos, end_);
        if (line_end < 0) {
            if (end_ <= pos) {
                done_ = true;
                break;
            }
            // The rest of the range is the last line.
            line_end = end_;
            done_ = true;
        }
        result_ += row_cells(pos, line_end);
        position_ = line_end + 1;
        if (deadline.hasExpired()) {
            break;
        }
    }
    return done_;
}

QString TableToTab::row_cells(qsizetype line_start, qsizetype line_end) const {
    QString cells;
    // Header cells while the line still has them after the place reached, then data cells.
    QLatin1String tag("<th");
    for (qsizetype p = line_start;;) {
        qsizetype at = find(tag, p, line_end);
        if (at < 0 && tag == QLatin1String("<th")) {
            tag = QLatin1String("<td");
            at = find(tag, p, line_end);
        }
        if (at < 0) {
            break;
        }
        // The cell's first text run: between a ">" and the next "<", skipping empty ones.
        qsizetype open = find(QLatin1String(">"), at, line_end);
        qsizetype close = open < 0 ? -1 : find(QLatin1String("<"), open + 1, line_end);
        // A "<" directly after a ">" means no text between two tags. In "<td><b>x</b></td>" the
        // gap after "<td>" is empty, so the search moves on to the end of "<b>" and takes "x".
        while (close >= 0 && close == open + 1) {
            open = find(QLatin1String(">"), close, line_end);
            close = open < 0 ? -1 : find(QLatin1String("<"), open + 1, line_end);
        }
        // Text that no "<" ends within the line is not taken, and the line's cells end there.
        if (close < 0) {
            break;
        }
        cells += QStringView(text_).sliced(open + 1 - start_, close - open - 1);
        cells += QLatin1Char('\t');
        // Continuing from the copied text, past the cell's opening tag, keeps the same cell from
        // being found again.
        p = open + 1;
    }
    if (!cells.isEmpty()) {
        cells += QLatin1Char('\n');
    }
    return cells;
}

void TableToTab::endCell() {
    if (inCell_) {
        cells_ += tableCellText(cell_) + QLatin1Char('\t');
        cell_.clear();
        inCell_ = false;
    }
}

void TableToTab::endRow() {
    endCell();
    if (!cells_.isEmpty()) {
        result_ += cells_ + QLatin1Char('\n');
        cells_.clear();
    }
}

void TableToTab::tag(QStringView tag) {
    const QString name = tableTagName(tag);
    const bool end = tag.startsWith(QLatin1Char('/'));
    if (name == QLatin1String("td") || name == QLatin1String("th")) {
        endCell();
        inCell_ = !end;
    } else if (name == QLatin1String("tr") || name == QLatin1String("table") ||
               name == QLatin1String("thead") || name == QLatin1String("tbody") ||
               name == QLatin1String("tfoot") || name == QLatin1String("caption")) {
        endRow();
    } else if (inCell_ && (name == QLatin1String("br") || name == QLatin1String("p") ||
                           name == QLatin1String("div") || name == QLatin1String("li"))) {
        // What a browser shows on lines of their own stays apart in the cell's text.
        cell_ += QLatin1Char(' ');
    }
}

bool TableToTab::runHtml5(const QDeadlineTimer& deadline) {
    const QStringView text = QStringView(text_).first(std::min(end_ - start_, text_.size()));
    while (!done_) {
        const qsizetype i = position_ - start_;
        if (i >= text.size()) {
            // A selection that ends inside a row still gives that row.
            endRow();
            done_ = true;
            break;
        }
        qsizetype next = text.size();
        // A "<" that starts no tag (no name, "/" or "!" after it) is text, as browsers read it.
        const bool starts = text[i] == QLatin1Char('<') && i + 1 < text.size() &&
                            (text[i + 1].isLetter() || text[i + 1] == QLatin1Char('/') ||
                             text[i + 1] == QLatin1Char('!'));
        if (!starts) {
            const qsizetype lt = text.indexOf(QLatin1Char('<'), i + 1);
            next = lt < 0 ? text.size() : lt;
            if (inCell_) {
                cell_ += text.sliced(i, next - i);
            }
        } else if (text.sliced(i).startsWith(QLatin1String("<!--"))) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), i + 4);
            next = close < 0 ? text.size() : close + 3;
        } else if (const qsizetype close = tableTagEnd(text, i); close >= 0) {
            tag(text.sliced(i + 1, close - i - 1));
            next = close + 1;
        }
        // A "<" whose tag never ends is where the markup stops: the rest is not read.
        position_ = start_ + next;
        if (due(deadline)) {
            return false;
        }
    }
    return true;
}
