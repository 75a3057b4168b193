/*
 * Builds the markup of an empty table or of one more row, in a classic and a present-day form. The
 * builders that return two parts write through a pointer that starts at the leading part and moves
 * to the trailing one inside the first cell, so the selection ends up between that cell's tags.
 * Counts are expected to have passed the refusal check first, as the builders do not limit them
 * themselves.
 */
#include "TableText.h"

#include "markup/HtmlText.h"

namespace {

// The first cell goes round the selection: its start tag ends the leading part, its end tag
// (all cells end in "</td>" or "</th>") begins the trailing one, where writing goes on.
QString* splitCell(const QString& emptyCell, TagTemplate& t) {
    // The length of "</td>" and of "</th>"; a cell ending in anything else would be cut in the
    // wrong place.
    const qsizetype endTag = 5;
    t.leading += emptyCell.chopped(endTag);
    t.trailing += emptyCell.right(endTag);
    return &t.trailing;
}

} // namespace

const QString TableText::kNoCaption = QStringLiteral("(Table Caption)");

QString TableText::refusal(double rows, double columns) {
    // The test is on doubles, before any cast, so a number too large for an int is still judged
    // correctly; one that is not a number fails both comparisons and is refused.
    const auto inRange = [](double n) { return n >= 0 && n <= kMaxCount; };
    if (!inRange(rows) || !inRange(columns)) {
        return QStringLiteral("Rows and Columns must each be a number from 0 to %1.")
            .arg(kMaxCount);
    }
    // Both counts can be in range and the table still too big: 1000 by 1000 is accepted, 1001 by
    // 1000 is refused.
    if (rows * columns > kMaxCells) {
        return QStringLiteral("A table of %1 rows by %2 columns would have %3 cells; a table can "
                              "have at most %4.")
            .arg(static_cast<int>(rows))
            .arg(static_cast<int>(columns))
            .arg(static_cast<qint64>(rows) * static_cast<qint64>(columns))
            .arg(static_cast<int>(kMaxCells));
    }
    return {};
}

TagTemplate TableText::table(const Values& v) {
    TagTemplate t;
    // What comes up to the first cell's content goes in front of the selection, the rest behind.
    QString* part = &t.leading;
    *part = QStringLiteral("<Table border=") + v.border + QStringLiteral(" width=") + v.width +
            QStringLiteral(" align=") + v.align + QStringLiteral(" Colspec=\"") +
            QStringLiteral("L20 ").repeated(v.columns) + QStringLiteral("\">\n");
    if (!v.caption.isEmpty() && v.caption != kNoCaption) {
        *part += QStringLiteral("<Caption align=top>") + v.caption + QStringLiteral("</Caption>\n");
    }
    // A table of more than one row gets a row of header cells.
    const bool header = v.rows >= 2;
    for (int i = 1; i <= v.rows; ++i) {
        const QLatin1String cell(i == 1 && header ? "Th" : "Td");
        *part += QStringLiteral("<Tr>");
        for (int j = 1; j <= v.columns; ++j) {
            *part += QLatin1Char('<') + cell + QLatin1Char('>');
            // The switch falls between the start and end tags. With 2 rows and 2 columns the
            // leading part ends in "<Tr><Th>" and the trailing one begins with
            // "</Th><Th></Th></Tr>".
            if (i == 1 && j == 1) {
                part = &t.trailing;
            }
            *part += QStringLiteral("</") + cell + QLatin1Char('>');
        }
        *part += QStringLiteral("</Tr>\n");
    }
    *part += QStringLiteral("</Table>\n");
    return t;
}

QString TableText::new_row(int columns) {
    if (columns <= 0) {
        return QStringLiteral("<Tr></Tr>");
    }
    // The first cell is written apart because it alone holds the "|"; 3 columns add two empty
    // cells after it.
    return QStringLiteral("<Tr><Td>|</Td>") + QStringLiteral("<Td></Td>").repeated(columns - 1) +
           QStringLiteral("</Tr>");
}

TableMarkup::Look TableText::look(const Values& v) {
    return TableMarkup::look(v.border, v.width, v.align, v.spacing, v.padding);
}

// The look is passed in so that the caller can keep its cell declarations for later rows.
TagTemplate TableText::html5(const Values& v, const TableMarkup::Look& look) {
    TagTemplate t;
    QString* part = &t.leading;
    *part = TableMarkup::tableStart(look);
    if (!v.caption.isEmpty() && v.caption != kNoCaption) {
        *part += TableMarkup::caption(HtmlText::text(v.caption));
    }
    const bool header = v.rows >= 2;
    for (int i = 1; i <= v.rows; ++i) {
        if (i == 1 && header) {
            *part += TableMarkup::kHeadStart;
        }
        // The body opens at row 2 below a header and at row 1 otherwise, so a table of one row has
        // a body but no head.
        if (i == (header ? 2 : 1)) {
            *part += TableMarkup::kBodyStart;
        }
        *part += TableMarkup::kRowStart;
        const QString cell = TableMarkup::cell(i == 1 && header, {}, look);
        for (int j = 1; j <= v.columns; ++j) {
            if (i == 1 && j == 1) {
                part = splitCell(cell, t);
            } else {
                *part += cell;
            }
        }
        *part += TableMarkup::kRowEnd;
        if (i == 1 && header) {
            *part += TableMarkup::kHeadEnd;
        }
    }
    // Without rows the loop opened no body, so there is none to close.
    if (v.rows >= 1) {
        *part += TableMarkup::kBodyEnd;
    }
    *part += TableMarkup::kTableEnd;
    return t;
}

TagTemplate TableText::html5_row(int columns, const QStringList& cell) {
    const QString td = TableMarkup::cell(false, {}, TableMarkup::Look{{}, cell});
    TagTemplate t{TableMarkup::kRowStart, {}};
    QString* part = &t.leading;
    // With no columns the loop is skipped and the whole empty row stays in the leading part.
    for (int j = 1; j <= columns; ++j) {
        if (j == 1) {
            part = splitCell(td, t);
        } else {
            *part += td;
        }
    }
    // One line, like the classic row: it goes where the caret is, on the caret's line.
    *part += QStringLiteral("</tr>");
    return t;
}
