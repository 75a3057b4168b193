/*
 * Converts the range line by line and wraps the gathered rows into a table at the end. run finds
 * each line and hands it to table_row, which cuts it at tabs; cell puts an element around what
 * cell_text writes character by character. Lines and cells are passed as first and last position,
 * both included. The two markups share this cutting, but Html5 formats through writer_ and the
 * other through tracker_. result is complete once run has returned true.
 */
#include "TabToTable.h"

#include <utility>

// writer_'s initializer reads range_ because the parameter has been moved from by then, so range_
// must stay declared before writer_.
TabToTable::TabToTable(FormattedRange range, const QFont& base, qsizetype start, qsizetype end,
                       Markup markup)
    : range_(std::move(range)), markup_(markup), tracker_(base),
      writer_(base, markup == Markup::Html5 ? StyleWriter::predominant(range_, start, end, base)
                                            : SelFormat{}),
      look_(
          TableMarkup::look(QStringLiteral("1"), QStringLiteral("80%"), QStringLiteral("Center"))),
      end_(end) {
    position_ = start;
}

// The deadline is looked at after a row, so even an expired one lets a call get one row further;
// position_ and row_ carry the place to the next call.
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
            // A range ending in a line break arrives here with pos equal to end_ and so gets no
            // extra row.
            done_ = true;
            break;
        }
        const QString r = table_row(pos, line_end);
        // An empty first line leaves head_ empty; the next line then has row_ at 1 and gives data
        // cells.
        if (!r.isEmpty() && markup_ == Markup::Html5) {
            (row_ == 0 ? head_ : rows_text_) += r;
        } else if (!r.isEmpty()) {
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

QString TabToTable::cell_text(qsizetype from, qsizetype to) {
    QString s;
    // Stepping again over the same run writes nothing: the run's formatting is stepped once.
    std::size_t stepped = SIZE_MAX;
    if (markup_ == Markup::Html5) {
        for (qsizetype p = from; p <= to; ++p) {
            if (range_.empty(p)) {
                continue;
            }
            if (const std::size_t run = range_.runAt(p); run != stepped) {
                writer_.format(range_.format(run));
                stepped = run;
            }
            writer_.put(s, range_.at(p));
        }
        // Ends the elements within this cell. The writer keeps its last formatting, so a property
        // that is null in the next cell goes on as it was here.
        writer_.close(s);
        return s;
    }
    tracker_.style_tags(s, {}, StyleTracker::kReset);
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

QString TabToTable::cell(bool header, qsizetype from, qsizetype to, int alignment) {
    const QString text = cell_text(from, to);
    if (markup_ == Markup::Html5) {
        return TableMarkup::cell(header, text, look_, StyleWriter::textAlign(alignment));
    }
    const QLatin1String word = alignment == SelFormat::kCenter  ? QLatin1String("Center")
                               : alignment == SelFormat::kRight ? QLatin1String("right")
                                                                : QLatin1String("left");
    const QLatin1String kind = header ? QLatin1String("Th") : QLatin1String("Td");
    return QLatin1Char('<') + kind + QLatin1String(" align=") + word + QLatin1Char('>') + text +
           QLatin1String("</") + kind + QLatin1Char('>');
}

QString TabToTable::table_row(qsizetype line_start, qsizetype line_end) {
    QString cells;
    int n = 0;
    const bool header = row_ == 0;
    for (qsizetype a = line_start;;) {
        const qsizetype tab = range_.text(a, line_end + 1).indexOf(QLatin1Char('\t'));
        qsizetype last = 0;
        if (tab >= 0) {
            // With a tab at a itself, last is a - 1: cell_text's loop does not run, and the empty
            // cell still holds its column.
            last = a + tab - 1;
        } else {
            // What remains of the line, its break not counted, is the last cell.
            const qsizetype remaining = line_end - a + (range_.empty(line_end) ? 0 : 1);
            // A tab that ends the line opens no further cell: in "a\tb\t\n" at 0 to 4, a reaches
            // 4, remaining is 0 and the row has two cells.
            if (remaining <= 0) {
                break;
            }
            last = line_end;
        }
        // The cell's first position decides its alignment; in an empty cell that is the tab after
        // it.
        cells += cell(header, a, last, range_.formatAt(a).alignment.value_or(SelFormat::kLeft));
        ++n;
        if (tab < 0) {
            break;
        }
        a = a + tab + 1;
    }
    max_cells_ = std::max(max_cells_, n);
    if (cells.isEmpty()) {
        return {};
    }
    if (markup_ == Markup::Html5) {
        return TableMarkup::kRowStart + cells + TableMarkup::kRowEnd;
    }
    return QLatin1String("<Tr>") + cells + QLatin1String("</Tr>\n");
}

QString TabToTable::result() const {
    if (markup_ == Markup::Html5) {
        if (head_.isEmpty() && rows_text_.isEmpty()) {
            return {};
        }
        QString t = TableMarkup::tableStart(look_);
        if (!head_.isEmpty()) {
            t += TableMarkup::kHeadStart + head_ + TableMarkup::kHeadEnd;
        }
        if (!rows_text_.isEmpty()) {
            t += TableMarkup::kBodyStart + rows_text_ + TableMarkup::kBodyEnd;
        }
        return t + TableMarkup::kTableEnd;
    }
    if (rows_text_.isEmpty()) {
        return {};
    }
    // Colspec gets one entry for each column of the widest row, so max_cells_ must be final: 3
    // gives "L20 L20 L20 ".
    return QLatin1String("<Table Border=1 Width=80% Align=Center Colspec=\"") +
           QStringLiteral("L20 ").repeated(max_cells_) +
           QLatin1String("\">\n<Caption Align=Top>(Table Caption)</Caption>\n\n") + rows_text_ +
           QLatin1String("</Table>\n");
}
