#include "EngineLayout.h"

#include "LongLineLayout.h"

#include <QTextBlock>
#include <QtGui/private/qtextengine_p.h>

namespace EngineLayout {

QPlainTextDocumentLayout* make(QTextDocument* doc, int longLine) {
    return new LongLineLayout(doc, longLine);
}

void want(QPlainTextDocumentLayout& layout, int top, int bottom, int position, int after) {
    static_cast<LongLineLayout&>(layout).want(top, bottom, position, after);
}

void setFormats(QTextDocument&, QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges) {
    // The layout's own setter tells the document, which reports it with the next edit; the
    // layout is built again from the formats when the block is next drawn anyway.
    block.layout()->engine()->setFormats(ranges);
}

} // namespace EngineLayout
