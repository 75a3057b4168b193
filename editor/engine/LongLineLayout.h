#pragma once

#include "LineDirection.h"
#include "LineItems.h"

#include <QPlainTextDocumentLayout>
#include <QTimer>
#include <memory>

class QTextBlock;
class QTextLayout;
class QTextLine;
class QTextOption;
class QTextEngine;
struct QCharAttributes;
struct QScriptLine;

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
// A line too long to be shaped and wrapped at once in the time a page takes to open (shaping is
// most of it: a line of ten million characters took most of a second) is wrapped only as far as
// a tall window shows at first; the rest of it is given estimated lines: the text after the last
// line wrapped, cut every so many characters (as many as fit the width at the average advance of
// the lines wrapped), each as high as the last one. The view then counts, scrolls and finds
// lines as for a line wrapped whole. The estimated lines are wrapped for real, from the last
// real line on, in short slices while the program is otherwise idle, and at once as far as the
// view or the caret needs (want): a line is wrapped only ever from its start, so that the
// line wrapped in parts is the line wrapped whole. One line at a time is estimated; another one
// that long is then wrapped whole.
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

    // What the view needs wrapped for real: the document's lines from `top` (the first shown) to
    // `bottom`, and the line holding the caret at `position` with `after` lines more. Wraps the
    // estimated lines as far as that at once, and any line wrapped again later (at a new width)
    // at least as far.
    void want(int top, int bottom, int position, int after);
    // Whether a line still has estimated lines.
    bool estimating();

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
    // Goes on wrapping the block's lines from the last real line of `real`, while `more` (given
    // the lines made and the end of the last) says so, then estimates the rest of the block.
    // The engine's data for the line, built by wrapWhole or wrapPart, must be there.
    template <typename More> void wrapOn(QTextLayout& layout, qsizetype real, More more);
    // Whether the line of `block` wrapped so far, `made` lines to character `end`, falls short
    // of what the view needs; `past` counts the lines made past the caret's.
    bool wanted(const QTextBlock& block, qsizetype made, int end, int& past) const;
    // Gives the block, whose lines end with `real` real ones, estimated lines for the rest of
    // its text, `total` lines in all where it had as many before (0 for none).
    void estimate(QTextLayout& layout, qsizetype real, qsizetype total);
    // The block with estimated lines, still as they were left; invalid (and forgotten) otherwise.
    QTextBlock estimated();
    // Gives the estimated line the engine's data it had, when another line has taken the memory.
    bool rebuild(const QTextBlock& block);
    // Wraps the next slice of the estimated line while the program is idle.
    void slice();
    // The width the plain layout wraps at (0 for none yet).
    qreal wrapWidth() const;
    // The engine's character attributes, worked out in this layout's memory for the whole text
    // without the text layout's own way, which first clears room for the glyphs of the whole line
    // (over twenty bytes a character) where only the lines shaped need them.
    static const QCharAttributes* attributesOf(QTextEngine& engine, const void* memory);
    static int endOf(const QScriptLine& line);
    static void place(QTextLine& line, qreal margin, qreal& y);

    // How long the program is left to answer its input between slices, and how long a slice
    // wraps, in milliseconds; how far down a line is wrapped at first, in pixels.
    static constexpr int kSliceDelay = 1;
    static constexpr qint64 kSlice = 8;
    static constexpr qreal kShownAtFirst = 4096;
    // Lines shorter than this are wrapped whole (a few milliseconds).
    static constexpr int kEstimatedLine = 1 << 18;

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
    // The line with estimated lines: its layout, where it was, how long its text and how many
    // lines it had when left, and how many of those are real.
    struct Ahead {
        const QTextLayout* layout = nullptr;
        int blockNumber = 0;
        int length = 0;
        qsizetype lines = 0;
        qsizetype real = 0;
    };
    Ahead ahead_;
    struct Wanted {
        int top = 0;
        int bottom = 0;
        int position = 0;
        int after = 0;
    };
    Wanted wanted_;
    QTimer slices_;
};
