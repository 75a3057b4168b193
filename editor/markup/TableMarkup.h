#pragma once

#include <QString>
#include <QStringList>

// A table in today's markup, as the Create Table dialog, New Row and the converters all write
// it: its look as CSS on the table and its cells, a caption only when there is one, the header
// row in <thead> with column headers, the other rows in <tbody>. Cell contents are HTML already.
//
//   <table style="width: 80%; margin-left: auto; margin-right: auto; border: 1px solid">
//   <caption>Prices</caption>
//   <thead>
//   <tr><th scope="col" style="border: 1px solid">Item</th>...</tr>
//   </thead>
//   <tbody>
//   <tr><td style="border: 1px solid">Tea</td>...</tr>
//   </tbody>
//   </table>
class TableMarkup {
public:
    // CSS declarations, one list for the table and one every cell takes.
    struct Look {
        QStringList table;
        QStringList cell;
    };

    // The look from the dialog's boxes, as typed: border width (0 = none), width on screen
    // ("80%", "600" or "600px"), alignment (the list's words, any case), the spacing between
    // cells and the padding inside them ("" = the browser's). A box whose text is no length
    // adds nothing rather than CSS a browser would throw away.
    static Look look(const QString& border, const QString& width, const QString& align,
                     const QString& spacing = {}, const QString& padding = {});

    static QString tableStart(const Look& look);
    // "" for no caption; otherwise the caption's line, its text HTML already.
    static QString caption(const QString& html);
    // One cell; extra are declarations of this cell alone (a converted cell's alignment).
    static QString cell(bool header, const QString& html, const Look& look,
                        const QStringList& extra = {});
    // A length in CSS from a box's text: "80%" and "2.5em" as typed, a bare number in pixels;
    // "" when the text is no length.
    static QString length(const QString& text);

    static inline const QString kHeadStart = QStringLiteral("<thead>\n");
    static inline const QString kHeadEnd = QStringLiteral("</thead>\n");
    static inline const QString kBodyStart = QStringLiteral("<tbody>\n");
    static inline const QString kBodyEnd = QStringLiteral("</tbody>\n");
    static inline const QString kRowStart = QStringLiteral("<tr>");
    static inline const QString kRowEnd = QStringLiteral("</tr>\n");
    static inline const QString kTableEnd = QStringLiteral("</table>\n");
};
