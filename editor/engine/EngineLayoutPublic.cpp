#include "EngineLayout.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace EngineLayout {

QPlainTextDocumentLayout* make(QTextDocument* doc, int) {
    return new QPlainTextDocumentLayout(doc);
}

// Qt's own layout wraps a line whole.
void want(QPlainTextDocumentLayout&, int, int, int, int) {}

void setFormats(QTextDocument& doc, QTextBlock& block,
                const QList<QTextLayout::FormatRange>& ranges) {
    // The layout's setter tells the document of a change, which would otherwise be reported
    // with the next edit as part of it; marked dirty now, it goes to the layout alone.
    block.layout()->setFormats(ranges);
    doc.markContentsDirty(block.position(), block.length());
}

} // namespace EngineLayout
