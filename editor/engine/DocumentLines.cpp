/*
 * Walks the document's stored runs in text order: the constructor finds the run at the block's
 * start, and each call gathers runs up to a break.
 */
#include "DocumentLines.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>

namespace {

// What ends a block: a paragraph separator or a frame's mark, each a run of its own.
bool endsBlock(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

DocumentLines::DocumentLines(const QTextDocument& doc, int firstBlock)
    : priv_(*QTextDocumentPrivate::get(&doc)), store_(priv_.buffer()),
      run_(priv_.fragmentMap().findNode(doc.findBlockByNumber(firstBlock).position())) {}

bool DocumentLines::next(QStringView& line) {
    const QTextDocumentPrivate::FragmentMap& map = priv_.fragmentMap();
    if (run_ == 0) {
        return false;
    }
    const QChar* single = nullptr;
    qsizetype length = 0;
    int runs = 0;
    for (; run_ != 0; run_ = map.next(run_)) {
        const QTextFragmentData* f = map.fragment(run_);
        const QChar* text = store_.constData() + f->stringPosition;
        const qsizetype size = f->size_array[0];
        if (size == 1 && endsBlock(*text)) {
            // Steps past the break so the next call starts on its own line; after the document's
            // last separator this gives 0, which ends the reading.
            run_ = map.next(run_);
            break;
        }
        if (runs == 0) {
            single = text;
            length = size;
        } else {
            // Runs "ab" and "cd": the first is only pointed at, the second makes joined_ "abcd".
            if (runs == 1) {
                joined_.resize(0);
                joined_.append(single, length);
            }
            joined_.append(text, size);
        }
        ++runs;
    }
    // A blank line gives an empty view and still true. A joined view lasts only until a later call
    // joins again.
    line = runs <= 1 ? QStringView(single, length) : QStringView(joined_);
    return true;
}
