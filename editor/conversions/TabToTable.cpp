/*
 * Builds an HTML table from tabbed text, one line at a time, so that the work can be split over
 * several calls. run finds the next line and has table_row cut it at its tabs; cell_text then
 * passes each cell's characters through the style tracker to add the inline tags. Finished rows
 * gather in one string, and result puts the table's frame around them. The position, the row
 * number and the widest row are kept between calls.
 */
#include "TabToTable.h"

#include <utility>

TabToTable::TabToTable(FormattedRange range, const QFont& base, qsizetype start, qsizetype end)
    : range_(std::move(range)), tracker_(base), end_(end) {
    position_ = start;
}

// Returns false when time ran out, and the next call goes on from the stored position. The
// deadline is checked after a line is done, so each call moves forward even if it has already
// expired.
bool TabToTable::run(const QDeadlineTimer& deadline) {
    while (!done_) {
        const qsizetype pos = position_;
        const qsizetype brk = range_.text(pos, end_).indexOf(QLatin1Char('\n'));
        qsizetype line_end = 0;
        if (brk >= 0) {
            line_end = pos + brk;
        } else if (end_ > pos) {
            // The rest of the range is the last line.
            line_end = end_ - 1;
            done_ = true;
        } else {
            done_ = true;
            break;
        }
        const QString r = table_row(pos, line_end);
        if (!r.isEmpty()) {
            // Numbers follow the lines of the source: an empty line between two filled ones gives
            // rows 1 and 3. The header cells belong to line one alone, so an empty first line
            // leaves the table without any.
            rows_text_ += QLatin1String("<!-- Row # ") + QString::number(row_ + 1) +
                          QLatin1String(" -->\n") + r + QLatin1Char('\n');
        }
        // Rows count the lines of the range, empty ones too.
        ++row_;
        position_ = line_end + 1;
        if (deadline.hasExpired()) {
            break;
        }
    }
    return done_;
}

// Both ends are included. An empty cell arrives with to one below from, and the loop is skipped.
// The reset makes each cell write its tags from the base font, whatever the cell before it used.
QString TabToTable::cell_text(qsizetype from, qsizetype to) {
    QString s;
    tracker_.style_tags(s, {}, StyleTracker::kReset);
    // Stepping again over the same run writes nothing: the run's formatting is stepped once.
    std::size_t stepped = SIZE_MAX;
    for (qsizetype p = from; p <= to; ++p) {
        const std::size_t run = range_.runAt(p);
        if (run != stepped) {
            tracker_.style_tags(s, range_.format(run), StyleTracker::kStep);
            stepped = run;
        }
        if (!range_.empty(p)) {
            s += range_.at(p);
        }
    }
    tracker_.style_tags(s, {}, StyleTracker::kClose);
    return s;
}

QString TabToTable::table_row(qsizetype line_start, qsizetype line_end) {
    QString cells;
    int n = 0;
    const bool header = row_ == 0;
    for (qsizetype a = line_start;;) {
        const qsizetype tab = range_.text(a, line_end + 1).indexOf(QLatin1Char('\t'));
        qsizetype last = 0;
        if (tab >= 0) {
            last = a + tab - 1;
        } else {
            // What remains of the line, its break not counted, is the last cell.
            const qsizetype remaining = line_end - a + (range_.empty(line_end) ? 0 : 1);
            // In "a", tab, "b" and a break, line_end is 3 and the second cell starts at 2, so one
            // character remains and gives the cell "b". If the break directly follows the tab,
            // nothing remains, so a trailing tab adds no empty cell.
            if (remaining <= 0) {
                break;
            }
            last = line_end;
        }
        const QString text = cell_text(a, last);
        // The first character decides the alignment of the whole cell; in an empty cell that is
        // its closing tab. A mixed alignment counts as left.
        const int alignment = range_.formatAt(a).alignment.value_or(SelFormat::kLeft);
        const QLatin1String word = alignment == SelFormat::kCenter  ? QLatin1String("Center")
                                   : alignment == SelFormat::kRight ? QLatin1String("right")
                                                                    : QLatin1String("left");
        const QLatin1String kind = header ? QLatin1String("Th") : QLatin1String("Td");
        cells += QLatin1Char('<') + kind + QLatin1String(" align=") + word + QLatin1Char('>') +
                 text + QLatin1String("</") + kind + QLatin1Char('>');
        ++n;
        if (tab < 0) {
            break;
        }
        a = a + tab + 1;
    }
    // The widest row sets the number of column entries in result, so three cells give "L20 L20 L20
    // ".
    max_cells_ = std::max(max_cells_, n);
    return cells.isEmpty() ? QString() : QLatin1String("<Tr>") + cells + QLatin1String("</Tr>\n");
}

QString TabToTable::result() const {
    if (rows_text_.isEmpty()) {
        return {};
    }
    return QLatin1String("<Table Border=1 Width=80% Align=Center Colspec=\"") +
           QStringLiteral("L20 ").repeated(max_cells_) +
           QLatin1String("\">\n<Caption Align=Top>(Table Caption)</Caption>\n\n") + rows_text_ +
           QLatin1String("</Table>\n");
}
