#pragma once

#include "Conversion.h"
#include "StyleTracker.h"
#include "StyleWriter.h"
#include "markup/Markup.h"
#include "markup/TableMarkup.h"
#include "textcontrol/FormattedRange.h"

// A tabbed list to an HTML table: each line of start..end a row, each tab-separated piece a
// cell with its formatting as inline markup; the first line of the range gives header cells.
// In today's markup the table is the one the Create Table dialog writes with its first
// settings (a frame of one pixel, 80% wide, centred), without a caption.
class TabToTable : public Conversion {
public:
    // range holds start..end and the character after it.
    TabToTable(FormattedRange range, const QFont& base, qsizetype start, qsizetype end,
               Markup markup = Markup::Classic);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override;
    // The most cells of any row.
    int max_cells() const { return max_cells_; }

    // The row of line_start..line_end (line_end: its line break, or its last character when
    // it has none), or "" when the line has no cell.
    QString table_row(qsizetype line_start, qsizetype line_end);

private:
    QString cell_text(qsizetype from, qsizetype to);
    QString cell(bool header, qsizetype from, qsizetype to, int alignment);

    FormattedRange range_;
    Markup markup_;
    StyleTracker tracker_;
    StyleWriter writer_;
    TableMarkup::Look look_;
    qsizetype end_;
    int row_ = 0;
    int max_cells_ = 0;
    QString rows_text_;
    // Today's markup: the header row, kept apart from the others.
    QString head_;
    bool done_ = false;
};
