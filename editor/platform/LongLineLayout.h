#pragma once

#include "LineAttributes.h"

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
    // for the block's text before the edit, `kept` characters long, are kept aside.
    void lendMemory(const QTextBlock& block, qsizetype kept);
    // After a long block was wrapped: keeps its attributes' length, gives the block its line
    // count and tells the views, redrawing the block (`redraw`) or, when it has changed its line
    // count, everything.
    void wrapped(const QTextBlock& block, bool redraw);

    // The document's option for a long block: where the paragraph takes its direction from its
    // text, with the direction its first strong character gives, which the text layout would
    // otherwise look for again whenever it places the caret, through the whole line when that
    // is all '<'. Worked out anew only from the edit of `removed` characters at `at` replaced
    // by `added` (`removed` -1 for a line not known before).
    QTextOption directed(QTextOption option, const QTextLayout& layout, int at, int removed,
                         int added);

    int longLine_;
    int blocks_;
    qint64 linesLaidOut_ = 0;
    std::unique_ptr<void*[]> memory_;
    qsizetype memorySize_ = 0;
    // The layout given the memory last; it may be gone with its line since.
    const QTextLayout* borrower_ = nullptr;
    // How long the borrower's text is whose character attributes the memory holds, or -1.
    qsizetype keptLength_ = -1;
    LineAttributes attributes_;
    // The layout whose first strong character is known, how long its text was, and where the
    // character lay (the text's length for none, -1 for not known).
    const QTextLayout* directed_ = nullptr;
    qsizetype directedLength_ = -1;
    qsizetype strong_ = -1;
};
