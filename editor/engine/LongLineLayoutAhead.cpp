// The long-line layout's whole wraps, and the estimated lines of a line too long to wrap at once.

#include "LineAttributes.h"
#include "LongLineLayout.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>
#include <climits>

bool LongLineLayout::wrapWhole(const QTextBlock& block, bool redraw) {
    QTextDocument* doc = document();
    const QTextOption option = doc->defaultTextOption();
    QTextLayout* layout = block.layout();
    QTextEngine* engine = layout->engine();
    // While the input method composes, the layout's text is not the block's.
    if (!block.isVisible() ||
        (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) ||
        engine->preeditAreaPosition() >= 0) {
        return false;
    }
    // Only one line is estimated at a time: any other is wrapped whole.
    const QTextBlock other = estimated();
    const bool alone = !other.isValid() || other == block;
    if (ahead_.layout == layout) {
        ahead_.layout = nullptr;
    }
    // Built in this layout's memory, the attributes stay there for the next edit to carry.
    engine->invalidate();
    lendMemory(block, -1);
    engine->validate();
    layout->setTextOption(direction_.of(option, *layout, 0, -1, 0));
    engine->itemize();
    charactersItemized_ += engine->layoutData->string.size();
    auto* attributes = const_cast<QCharAttributes*>(attributesOf(*engine, memory_.get()));
    if (!attributes || engine->layoutData->layoutState == QTextEngine::LayoutFailed) {
        return false;
    }
    const qsizetype length = engine->layoutData->string.size();
    LineAttributes::breakLongRuns(attributes, length, 0, length);
    const bool whole = !alone || block.length() < kEstimatedLine;
    int past = -1;
    wrapOn(*layout, 0, [&](qsizetype made, int end, qreal y) {
        return whole || y < kShownAtFirst || wanted(block, made, end, past);
    });
    wrapped(block, redraw);
    return true;
}

template <typename More>
void LongLineLayout::wrapOn(QTextLayout& layout, qsizetype real, More more) {
    QTextEngine* engine = layout.engine();
    QScriptLineArray& lines = engine->lines;
    const qreal margin = document()->documentMargin();
    const qreal width = wrapWidth();
    // Without a width yet the line is not wrapped, as the plain layout does; lines wrapped on
    // take the width of those before them (a new width drops every line's layout).
    const qreal available = real > 0 ? lines.constFirst().width.toReal()
                                     : (width > 0 ? width : qreal(INT_MAX)) - 2 * margin;
    const qsizetype total = real > 0 ? lines.size() : 0;
    lines.resize(real);
    qreal y = 0;
    if (real > 0) {
        QTextLine last = layout.lineAt(static_cast<int>(real - 1));
        y = last.y();
        place(last, margin, y);
    }
    engine->layoutData->layoutState = QTextEngine::InLayout;
    for (;;) {
        if (!lines.isEmpty() && !more(lines.size(), endOf(lines.constLast()), y)) {
            break;
        }
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        ++linesLaidOut_;
        place(line, margin, y);
    }
    const qsizetype made = lines.size();
    const bool rest = made > 0 && endOf(lines.constLast()) < engine->layoutData->string.size();
    if (rest) {
        estimate(layout, made, total);
    }
    layout.endLayout();
    for (qsizetype i = made; i < lines.size(); ++i) {
        QTextLine line = layout.lineAt(static_cast<int>(i));
        place(line, margin, y);
    }
    if (rest) {
        const QTextBlock& block = engine->block;
        ahead_ = {&layout, block.blockNumber(), block.length() - 1, lines.size(), made};
    } else if (ahead_.layout == &layout) {
        ahead_.layout = nullptr;
    }
}

void LongLineLayout::estimate(QTextLayout& layout, qsizetype real, qsizetype total) {
    QTextEngine* engine = layout.engine();
    QScriptLineArray& lines = engine->lines;
    const int length = static_cast<int>(engine->layoutData->string.size());
    // The advance of a character on average over the last lines wrapped.
    QFixed width;
    qsizetype characters = 0;
    for (qsizetype i = std::max<qsizetype>(0, real - 256); i < real; ++i) {
        width += lines.at(i).textWidth;
        characters += lines.at(i).length + lines.at(i).trailingSpaces;
    }
    QScriptLine line = lines.at(real - 1);
    int from = endOf(line);
    const qreal advance = characters > 0 ? width.toReal() / static_cast<qreal>(characters) : 0;
    int each = advance > 0 ? std::max(1, static_cast<int>(line.width.toReal() / advance)) : 64;
    // Estimated again, the line keeps its count of lines while it can: the scroll bar then
    // stays as it was, and the slices wrapping on tell the view nothing until the last. The
    // first `longer` lines take a character more.
    qsizetype longer = 0;
    if (total > real && length - from >= total - real) {
        const qsizetype left = total - real;
        each = static_cast<int>((length - from) / left);
        longer = (length - from) % left;
    }
    line.trailingSpaces = 0;
    line.hasTrailingSpaces = 0;
    line.justified = 0;
    line.gridfitted = 0;
    lines.reserve(real + (length - from) / each + 1);
    for (; from < length; from += line.length) {
        line.from = from;
        line.length = std::min(longer-- > 0 ? each + 1 : each, length - from);
        line.textWidth = std::min(line.width, QFixed::fromReal(advance * line.length));
        line.textAdvance = line.textWidth;
        lines.append(line);
    }
}

QTextBlock LongLineLayout::estimated() {
    if (!ahead_.layout) {
        return {};
    }
    QTextDocument* doc = document();
    const auto& blocks = QTextDocumentPrivate::get(doc)->blockMap();
    const auto layoutOf = [&](const QTextBlock& b) {
        return blocks.fragment(static_cast<uint>(b.fragmentIndex()))->layout;
    };
    QTextBlock block = doc->findBlockByNumber(ahead_.blockNumber);
    if (!block.isValid() || layoutOf(block) != ahead_.layout) {
        block = QTextBlock();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (layoutOf(b) == ahead_.layout) {
                block = b;
                break;
            }
        }
    }
    // Between an edit of the line and its layout's word of it, the text is new and the lines
    // are not yet: the edit then wraps the line again.
    if (block.isValid() && block.length() - 1 != ahead_.length) {
        return {};
    }
    if (!block.isValid() || ahead_.layout->lineCount() != ahead_.lines) {
        // Gone, or laid out again by the plain layout.
        ahead_.layout = nullptr;
        return {};
    }
    ahead_.blockNumber = block.blockNumber();
    return block;
}

bool LongLineLayout::rebuild(const QTextBlock& block) {
    QTextLayout* layout = block.layout();
    QTextEngine* engine = layout->engine();
    if (engine->preeditAreaPosition() >= 0) {
        return false;
    }
    // The line keeps its engine's data (its layout caches it) unless another long line took
    // the memory it was built in.
    if (!engine->layoutData) {
        lendMemory(block, keptLength_);
        engine->validate();
    }
    QTextEngine::LayoutData* data = engine->layoutData;
    if (data->items.isEmpty()) {
        engine->itemize();
        charactersItemized_ += data->string.size();
    }
    const bool held = data->memory == memory_.get() && held_ == data->string.size();
    if (held) {
        data->haveCharAttributes = true;
    }
    const bool had = data->haveCharAttributes;
    auto* attributes = const_cast<QCharAttributes*>(attributesOf(*engine, memory_.get()));
    if (!attributes || data->layoutState == QTextEngine::LayoutFailed) {
        return false;
    }
    if (!had) {
        LineAttributes::breakLongRuns(attributes, data->string.size(), 0, data->string.size());
    }
    return true;
}

void LongLineLayout::slice() {
    const QTextBlock block = estimated();
    if (!block.isValid()) {
        return;
    }
    if (!rebuild(block)) {
        // Composing: the line is wrapped on once the input method is done.
        slices_.start();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    wrapOn(*block.layout(), ahead_.real,
           [&](qsizetype, int, qreal) { return clock.elapsed() < kSlice; });
    wrapped(block, false);
}

bool LongLineLayout::wanted(const QTextBlock& block, qsizetype made, int end, int& past) const {
    const int first = block.firstLineNumber();
    const int at = wanted_.position - block.position();
    if (at >= 0 && at < block.length() && end > at) {
        ++past;
    }
    // Lines the view shows past the line's end stand for no part of it.
    const bool shown = wanted_.top < first + block.lineCount();
    return (shown && made <= wanted_.bottom - first) || (past >= 0 && past < wanted_.after) ||
           (at >= 0 && at < block.length() && past < 0);
}

void LongLineLayout::want(int top, int bottom, int position, int after) {
    wanted_ = {top, bottom, position, after};
    const QTextBlock block = estimated();
    if (!block.isValid() || !rebuild(block)) {
        return;
    }
    int past = -1;
    wrapOn(*block.layout(), ahead_.real,
           [&](qsizetype made, int end, qreal) { return wanted(block, made, end, past); });
    wrapped(block, true);
}

bool LongLineLayout::estimating() {
    return estimated().isValid();
}
