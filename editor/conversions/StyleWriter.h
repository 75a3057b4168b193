#pragma once

#include "textcontrol/FormattedRange.h"
#include "textcontrol/SelFormat.h"

#include <QFont>
#include <QString>
#include <vector>

// Turns the formatting of text copied character by character into today's inline markup:
// <strong>, <em>, <u> and <s>, and a <span style> for a font family, size or colour that
// differs from the text around it. Elements are properly nested: where a run ends an element
// that others were opened inside, those are closed first and opened again after it. Nothing is
// written for formatting alone: elements open just before the first character they hold, so
// that line breaks and empty cells carry no empty elements.
//
// "The text around it" is the predominant font family, size and colour of the converted
// stretch. The text control's own font is never written either: it is how the editor shows
// source, not a property of the text, so plain text converts to plain text.
class StyleWriter {
public:
    // base: the text control's font; around: the predominant formatting (see predominant()).
    StyleWriter(const QFont& base, const SelFormat& around);

    // The font family, size and colour most characters of from..to have (line breaks not
    // counted), each on its own; a tie goes to the control's font, then to the first met.
    static SelFormat predominant(const FormattedRange& range, qsizetype from, qsizetype to,
                                 const QFont& base);

    // A paragraph's alignment as CSS for the element that holds it; none for left.
    static QStringList textAlign(int alignment);

    // The formatting of the characters that follow; a null property keeps the one before.
    void format(const SelFormat& sel);
    // Appends c as character data, opening and closing elements first as its formatting asks.
    void put(QString& out, QChar c);
    // Appends the end tags of every element still open, innermost first.
    void close(QString& out);

private:
    enum class Element { Span, Strong, Em, U, S };
    struct Open {
        Element element;
        // The span's style attribute; empty for the others.
        QString style;
    };

    bool wanted(const Open& open) const;
    void reconcile(QString& out);
    // Closes the open elements, innermost first, until keep of them are left.
    void closeDownTo(QString& out, std::size_t keep);
    QString spanStyle() const;

    QFont base_;
    SelFormat around_;
    // What the characters to come have, as far as it was told.
    SelFormat want_;
    bool changed_ = true;
    // The wanted span's style, worked out when the formatting changes.
    QString wantStyle_;
    std::vector<Open> open_;
};
