#pragma once

#include "LineDirection.h"
#include "LineItems.h"

#include <QPlainTextDocumentLayout>
#include <memory>

class QTextBlock;
class QTextLayout;
class QTextOption;

// The plain text control's layout, which after an edit inside a long line wraps again only the
// part of the line the edit can have moved. The plain layout wraps a changed line from its first
// character, shaping and breaking all of it: on a page written on one line every key costs the
// whole page. Here the wrap starts two wrapped lines before the edit and stops as soon as a
// wrapped line after the edit starts where one started before it (the rest of the line then
// wraps as it did, moved by the edit's length), so a key costs the lines around it.
//
// A long line is always wrapped here, never by the plain layout: here its long runs without a
// place to break are made breakable anywhere first (see LineAttributes), and its character
// attributes are kept for the next edit.
//
// It is the layout of the document it is made for, which owns it.
class LongLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    // Lines of at least `longLine` characters are wrapped in part; shorter ones whole.
    LongLineLayout(QTextDocument* document, int longLine);

    // How many wrapped lines the layout has made since it was created, each laid out anew by
    // either path: what an edit cost.
    qint64 linesLaidOut() const { return linesLaidOut_; }
    // How many characters of long lines the text layout has itemized (scripts and directions
    // worked out from each character) since: what the edits whose items were not carried cost.
    qint64 charactersItemized() const { return charactersItemized_; }

    // Lays out a line not laid out yet as the plain layout would, but without its search of the
    // whole document when the widest line narrows (below).
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    // Wraps the whole block, when it is no wider than the document's widest line so far; false,
    // with nothing laid out, when the plain layout must do it.
    bool wrapWithin(const QTextBlock& block);
    // Wraps the whole long block (then as wrapped() does); false, with nothing laid out, when the
    // plain layout must do it.
    bool wrapWhole(const QTextBlock& block, bool redraw);
    // Wraps again the part of `block` the edit moved; false when the whole line must be wrapped.
    bool wrapPart(const QTextBlock& block, int from, int removed, int added, qsizetype kept);
    // Gives the block's layout, whose shaped text the edit dropped, this layout's memory to build
    // it in, taking the memory back from the line that had it. The attributes the memory holds
    // for the block's text before the edit, `kept` characters long, stay there for the edit to
    // carry (held_).
    void lendMemory(const QTextBlock& block, qsizetype kept);
    // After a long block was wrapped: keeps its attributes' length, gives the block its line
    // count and tells the views, redrawing the block (`redraw`) or, when it has changed its line
    // count, everything.
    void wrapped(const QTextBlock& block, bool redraw);

    int longLine_;
    int blocks_;
    qint64 linesLaidOut_ = 0;
    qint64 charactersItemized_ = 0;
    std::unique_ptr<void*[]> memory_;
    qsizetype memorySize_ = 0;
    // The layout given the memory last; it may be gone with its line since.
    const QTextLayout* borrower_ = nullptr;
    // How long the borrower's text is whose character attributes the memory holds, or -1.
    qsizetype keptLength_ = -1;
    // The same, for the text before the edit being laid out.
    qsizetype held_ = -1;
    LineItems items_;
    // The bounds of the long block asked for last, with what they were worked out from: the
    // plain layout goes through every wrapped line of the block each time, many times a key.
    struct Bounds {
        const QTextLayout* layout = nullptr;
        qsizetype lines = 0;
        qreal lastY = 0;
        int lastStart = 0;
        qreal width = 0;
        QRectF rect;
    };
    mutable Bounds bounds_;
    LineDirection direction_;
};
