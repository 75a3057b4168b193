#pragma once

#include "Conversion.h"

// An HTML table back to a tabbed list: each line of start..end that holds header or data cells
// gives a line of the cells' first text runs, each followed by a tab. Tag names are found in
// any letter case.
class TableToTab : public Conversion {
public:
    // text: the document's text from `start` on, at least to `end`.
    TableToTab(QString text, qsizetype start, qsizetype end);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return result_; }

    // The cells of line_start..line_end, each followed by a tab, and a line feed; "" when the
    // line holds no cell.
    QString row_cells(qsizetype line_start, qsizetype line_end) const;

private:
    // Where `what` first occurs in from..to, or -1.
    qsizetype find(QLatin1String what, qsizetype from, qsizetype to) const;

    QString text_;
    qsizetype start_;
    qsizetype end_;
    QString result_;
    bool done_ = false;
};
