/*
 * Turns the lines of an HTML table back into tabbed text. run takes one line per turn until the
 * range is done or time is up, and row_cells walks through that line's tags and copies the text of
 * its cells. Positions are those of the whole document, and find translates them to and from the
 * stored text, which begins at the start position.
 */
#include "TableToTab.h"

#include <utility>

TableToTab::TableToTab(QString text, qsizetype start, qsizetype end)
    : text_(std::move(text)), start_(start), end_(end) {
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
        // Checked after a line is stored, so every call makes progress and the next one resumes
        // behind that line.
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
