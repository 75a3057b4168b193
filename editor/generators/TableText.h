#pragma once

#include "markup/TableMarkup.h"
#include "tags/TagTemplate.h"

#include <QString>
#include <QStringList>

// The HTML of an empty table and of one more row, as the Create Table dialog and the New Row
// command write them, with the selection or caret in the first cell.
class TableText {
public:
    struct Values {
        QString border;
        QString width;
        QString align;
        QString caption;
        int rows = 0;
        int columns = 0;
        // Today's markup only: the space between cells and inside them ("" = the browser's).
        QString spacing = {};
        QString padding = {};
    };

    // The placeholder of the caption box; a caption left so is not written.
    static const QString kNoCaption;
    // Counts the program writes: each from 0 to 32767 (the counts it remembers are 16-bit),
    // and no more than a million cells, so that a table never exhausts memory.
    static constexpr int kMaxCount = 32767;
    static constexpr double kMaxCells = 1e6;

    // Why a table of rows by columns (the boxes' rounded numbers) is not written, or "" when
    // it is.
    static QString refusal(double rows, double columns);
    // The parts before and after the first cell's content; the boxes' texts are written as
    // typed, "|" and "`" included. A table without cells is all in front.
    static TagTemplate table(const Values& v);
    // A tag template of one line, no line feed; a width of 0 or less gives an empty row.
    static QString new_row(int columns);

    // The same table in today's markup: its look as CSS, the caption escaped, the header row
    // in <thead>. The look is the one the boxes give.
    static TagTemplate html5(const Values& v, const TableMarkup::Look& look);
    static TableMarkup::Look look(const Values& v);
    // One row in today's markup, its cells in the look of the last table made (its cell
    // declarations), the caret in the first; one line, no line feed.
    static TagTemplate html5_row(int columns, const QStringList& cell);
};
