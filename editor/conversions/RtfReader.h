#pragma once

#include "textcontrol/FormattedRun.h"

#include <QByteArray>

// Reads RTF, as word processors write it, into formatted runs. A table cell ends in a tab and
// a table row in a line break, as the text control has always taken tables in.
class RtfReader {
public:
    // Whether the bytes are RTF at all ("{\rtf" after any white space); other files are taken
    // in as plain text.
    static bool isRtf(const QByteArray& bytes);
    // The formatted text of the document. Never fails: a damaged or truncated file gives what
    // could be read of it.
    static FormattedText read(const QByteArray& bytes);
};
