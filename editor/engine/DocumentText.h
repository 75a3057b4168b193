#pragma once

#include <QString>

class QTextDocument;

// A text document's text read straight from its stored runs, with each paragraph separator
// written as a given line break: one pass into one string. Taking the raw text and then writing
// the breaks makes and fills two strings the size of the page, and for a big page the fresh
// memory costs more than the copying. It reads Qt's private text document interface.
class DocumentText {
public:
    // The document's raw text (its breaks as paragraph separators). When its buffer holds the
    // stored runs in their order from its start, as a page just opened or rewritten whole has
    // them, the text shares the buffer instead of copying it; the document copies its buffer
    // only if it changes it while the text is still held.
    static QString raw(const QTextDocument& doc);
    // The document's text with each break written as `lineBreak`. A document of one line laid
    // out gives the text its layout holds, shared rather than copied.
    static QString withBreaks(const QTextDocument& doc, QLatin1String lineBreak);
};
