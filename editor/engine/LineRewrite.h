#pragma once

#include "TextPiece.h"

#include <QtGlobal>
#include <vector>

class QTextDocumentPrivate;

// Many replacements inside lines made at once on a document's piece table, by writing its whole
// text anew into one buffer in the order of its runs. Made one by one, each replacement puts the
// run's new characters at the buffer's end and walks the trees of runs and blocks twice, and the
// document then gathers its scattered runs into a new buffer once more: for a change on every
// line of a big page that is several times the work of writing the text once.
//
// It takes pieces that rise and lie apart, given in the positions before any of them, each
// inside one stored run of a line's text, none empty, neither the range nor its text holding a
// break; the runs stay, with their formats, and so do the lines and their blocks. The caller
// has checked that the document keeps no undo history and that its text has one format.
class LineRewrite {
public:
    // Works out whether the pieces fit.
    LineRewrite(QTextDocumentPrivate& doc, const std::vector<TextPiece>& pieces);

    bool fits() const { return fits_; }
    // Makes the replacements, when they fit, and gives the position right after the last
    // piece's new text; -1, with nothing changed, where they do not.
    int apply();

private:
    QTextDocumentPrivate& doc_;
    const std::vector<TextPiece>& pieces_;
    bool fits_ = false;
    // The text's length once the pieces are made.
    qsizetype length_ = 0;
};
