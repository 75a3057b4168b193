/*
 * Builds the HTML of an empty table or of one more row as plain text, without touching a document.
 * refusal is to be called first: table itself checks no limits and loops over whatever counts it
 * is given.
 */
#include "TableText.h"

const QString TableText::kNoCaption = QStringLiteral("(Table Caption)");

QString TableText::refusal(double rows, double columns) {
    // Written as two positive tests so that a NaN, which fails every comparison, is refused too.
    const auto inRange = [](double n) { return n >= 0 && n <= kMaxCount; };
    if (!inRange(rows) || !inRange(columns)) {
        return QStringLiteral("Rows and Columns must each be a number from 0 to %1.")
            .arg(kMaxCount);
    }
    // 1000 by 1000 gives exactly a million cells and passes; 1001 by 1000 is refused.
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
    // part moves to the trailing text right after the first cell's opening tag, so that cell's
    // closing tag begins the second part. With no rows or no columns it never moves.
    for (int i = 1; i <= v.rows; ++i) {
        const QLatin1String cell(i == 1 && header ? "Th" : "Td");
        *part += QStringLiteral("<Tr>");
        for (int j = 1; j <= v.columns; ++j) {
            *part += QLatin1Char('<') + cell + QLatin1Char('>');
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
    // The bar marks the place of the caret, so the first cell is written apart: 3 columns give one
    // marked cell and 2 plain ones.
    return QStringLiteral("<Tr><Td>|</Td>") + QStringLiteral("<Td></Td>").repeated(columns - 1) +
           QStringLiteral("</Tr>");
}
