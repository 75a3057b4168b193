#pragma once

#include <QList>
#include <QTextLayout>

class QPlainTextDocumentLayout;
class QTextBlock;
class QTextDocument;

// What the text control asks of the text engine's layouts, on either of its builds: on Qt's
// private text classes a long line is wrapped again only around an edit (LongLineLayout) and a
// block's colours are set without a word to the document; on Qt's public API alone the layout is
// Qt's own and the colours are set as a highlighter sets them.
namespace EngineLayout {

// The layout for the text control's document, which owns it; lines of at least `longLine`
// characters are wrapped in part where the engine can.
QPlainTextDocumentLayout* make(QTextDocument* doc, int longLine);

// Tells the layout what the view needs wrapped for real, where a very long line is wrapped at
// first only as far as it is shown: the document's lines `top` (the first shown) to `bottom`, and
// the line holding the caret at `position` with `after` lines more.
void want(QPlainTextDocumentLayout& layout, int top, int bottom, int position, int after);

// Sets the block's extra formats (the syntax colours), which change nothing in the document:
// the block is laid out again with them, and no edit reports them.
void setFormats(QTextDocument& doc, QTextBlock& block,
                const QList<QTextLayout::FormatRange>& ranges);

} // namespace EngineLayout
