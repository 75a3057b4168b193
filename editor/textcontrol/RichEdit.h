#pragma once

#include "textcontrol/FormattedRun.h"

#include <QTextFormat>

class QTextDocument;
class RichTextBox;

// Edits of the text control that carry formatting: rich text coming in from a file or a drop,
// and the return to the one plain font after a conversion. What a file gets when the document
// is saved stays the plain text, with the document's own line breaks.
class RichEdit {
public:
    // Paragraph indents are kept in twips as given, beside the pixels the view uses, so that
    // reading them back gives the same numbers.
    static constexpr int kLeftIndentTwips = QTextFormat::UserProperty + 1;
    static constexpr int kFirstIndentTwips = QTextFormat::UserProperty + 2;

    // Puts the formatted text in place of the selection as one edit, and returns the position
    // after it (where the caret then is). A carriage return, alone or before a line feed, is a
    // line break.
    static int insert(RichTextBox& rtb, const FormattedText& text);
    // Gives all the text the document's own font again (name, size, bold, italic, underline,
    // strike-through) and every paragraph left alignment; colours and indents stay.
    static void resetFonts(QTextDocument& doc);
    // Gives from..to the plain format of the document: its font, no colour.
    static void makePlain(QTextDocument& doc, int from, int to);
};
