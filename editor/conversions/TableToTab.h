#pragma once

#include "Conversion.h"
#include "markup/Markup.h"

// An HTML table back to a tabbed list. In the classic way each line of start..end that holds
// header or data cells gives a line of the cells' first text runs, each followed by a tab; tag
// names are found in any letter case. In today's markup each table row gives a line, however
// its markup is spread over lines, with every cell's whole text (inline elements dropped,
// character references decoded, white space run together) followed by a tab, so that an empty
// cell keeps its place; tables of either markup read so.
class TableToTab : public Conversion {
public:
    // text: the document's text from `start` on, at least to `end`.
    TableToTab(QString text, qsizetype start, qsizetype end, Markup markup = Markup::Classic);

    bool run(const QDeadlineTimer& deadline) override;
    QString result() const override { return result_; }

    // The cells of line_start..line_end, each followed by a tab, and a line feed; "" when the
    // line holds no cell.
    QString row_cells(qsizetype line_start, qsizetype line_end) const;

private:
    bool runClassic(const QDeadlineTimer& deadline);
    bool runHtml5(const QDeadlineTimer& deadline);
    // Where `what` first occurs in from..to, or -1.
    qsizetype find(QLatin1String what, qsizetype from, qsizetype to) const;
    // Today's markup: what a tag (the text between < and >) does to the row being read.
    void tag(QStringView tag);
    void endCell();
    void endRow();

    QString text_;
    qsizetype start_;
    qsizetype end_;
    Markup markup_;
    QString result_;
    // Today's markup: the cells of the row so far, and the text of the cell being read, if any.
    QString cells_;
    QString cell_;
    bool inCell_ = false;
    bool done_ = false;
};
