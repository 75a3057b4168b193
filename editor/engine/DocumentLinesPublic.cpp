#include "DocumentLines.h"

#include <QTextDocument>

// On Qt's public API each line is its block's text, a string a line.
DocumentLines::DocumentLines(const QTextDocument& doc, int firstBlock)
    : block_(doc.findBlockByNumber(firstBlock)) {}

bool DocumentLines::next(QStringView& line) {
    if (!block_.isValid()) {
        return false;
    }
    text_ = block_.text();
    block_ = block_.next();
    line = text_;
    return true;
}
