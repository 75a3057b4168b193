#pragma once

#include "FormattedRange.h"
#include "SelFormat.h"

class QTextDocument;

// Reads the formatting of the document's text by walking its stored fragments (each a run of
// characters in one format) rather than by moving a cursor over every character, which costs
// a hundred times more and lays the text out. A property that the text leaves unset is the
// document's own font's; a colour left unset is black.
class FormatReader {
public:
    // The formatting of start..end, each property null where it is mixed; of the one character
    // at start when the range is empty.
    static SelFormat of(const QTextDocument& doc, int start, int end);
    // The text and formatting of start..stop; stop may reach one past the document's end, which
    // reads as the end of the text.
    static FormattedRange read(const QTextDocument& doc, qsizetype start, qsizetype stop);
};
