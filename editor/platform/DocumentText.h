#pragma once

#include <QString>

class QTextDocument;

// A text document's text read straight from its stored runs, with each paragraph separator
// written as a given line break: one pass into one string. Taking the raw text and then writing
// the breaks makes and fills two strings the size of the page, and for a big page the fresh
// memory costs more than the copying. It reads Qt's private text document interface.
class DocumentText {
public:
    static QString withBreaks(const QTextDocument& doc, QLatin1String lineBreak);
};
