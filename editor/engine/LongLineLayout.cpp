#include "LongLineLayout.h"

#include "Granted.h"
#include "LineAttributes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace grant {
GRANT_TAGS_BEGIN
struct LayoutTextWidth {
    using type = qreal (QPlainTextDocumentLayout::*)() const;
    friend type granted(LayoutTextWidth);
};
GRANT_TAGS_END
template struct Grant<LayoutTextWidth, &QPlainTextDocumentLayout::textWidth>;
} // namespace grant

qreal LongLineLayout::wrapWidth() const {
    return (this->*granted(grant::LayoutTextWidth{}))();
}

const QCharAttributes* LongLineLayout::attributesOf(QTextEngine& engine, const void* memory) {
    QTextEngine::LayoutData* data = engine.layoutData;
    if (!data || data->memory != memory || data->haveCharAttributes) {
        return engine.attributes();
    }
    std::vector<QUnicodeTools::ScriptItem> scripts;
    scripts.reserve(static_cast<std::size_t>(data->items.size()));
    for (const QScriptItem& item : std::as_const(data->items)) {
        scripts.push_back({item.position, static_cast<QChar::Script>(item.analysis.script)});
    }
    auto* attributes = reinterpret_cast<QCharAttributes*>(data->memory);
    QUnicodeTools::initCharAttributes(data->string, scripts.data(),
                                      static_cast<qsizetype>(scripts.size()), attributes,
                                      LineAttributes::kOptions);
    data->haveCharAttributes = true;
    return attributes;
}

int LongLineLayout::endOf(const QScriptLine& line) {
    return line.from + line.length + line.trailingSpaces;
}

// Puts a wrapped line at the document's margin, `y` down, and moves `y` below it, as the plain
// layout stacks a block's lines.
void LongLineLayout::place(QTextLine& line, qreal margin, qreal& y) {
    line.setPosition(QPointF(margin, y));
    y += line.height();
    if (line.leading() < 0) {
        y += std::ceil(line.leading());
    }
}

LongLineLayout::LongLineLayout(QTextDocument* document, int longLine)
    : QPlainTextDocumentLayout(document), longLine_(longLine), blocks_(document->blockCount()) {
    slices_.setSingleShot(true);
    // Not at once: the program answers its input between slices.
    slices_.setInterval(kSliceDelay);
    connect(&slices_, &QTimer::timeout, this, &LongLineLayout::slice);
}

void LongLineLayout::documentChanged(int from, int removed, int added) {
    QTextDocument* doc = document();
    const int count = doc->blockCount();
    const bool sameBlocks = count == blocks_;
    blocks_ = count;
    const QTextBlock block = doc->findBlock(from);
    // The memory's attributes stay right only through the edits that wrap their line in part.
    const qsizetype kept = std::exchange(keptLength_, -1);
    bounds_.layout = nullptr;
    // Only an edit inside one line, which keeps its lines around it, can be wrapped in part.
    if (sameBlocks && block.isValid() && block.length() >= longLine_ &&
        doc->findBlock(std::max(0, from + added - 1)) == block &&
        (wrapPart(block, from, removed, added, kept) || wrapWhole(block, true))) {
        return;
    }
    items_.forget();
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
    if (sameBlocks && block.isValid()) {
        linesLaidOut_ += block.layout()->lineCount();
    }
}

QRectF LongLineLayout::blockBoundingRect(const QTextBlock& block) const {
    if (block.isValid() && block.layout()->lineCount() == 0) {
        auto* self = const_cast<LongLineLayout*>(this);
        if (block.length() >= longLine_) {
            self->wrapWhole(block, false);
        } else {
            self->wrapWithin(block);
        }
    }
    if (!block.isValid() || block.length() < longLine_) {
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    const QTextLayout* layout = block.layout();
    const QScriptLineArray& lines = layout->engine()->lines;
    Bounds now;
    now.layout = layout;
    now.lines = lines.size();
    if (!lines.isEmpty()) {
        now.lastY = lines.constLast().y.toReal();
        now.lastStart = lines.constLast().from;
        now.width = lines.constFirst().width.toReal();
    }
    if (bounds_.layout != now.layout || bounds_.lines != now.lines || bounds_.lastY != now.lastY ||
        bounds_.lastStart != now.lastStart || bounds_.width != now.width) {
        now.rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        bounds_ = now;
    }
    return bounds_.rect;
}

// When the line that set the document's width narrows, the plain layout looks for the widest
// line again through every block of the document, and asks each block for its layout on the way,
// which makes one for every line never laid out: after a Replace All in a big page that is tens
// of thousands of layouts (tens of megabytes, and a fifth of the time the window takes to catch
// up), made again each time. Here a line no wider than the widest so far is laid out without
// that: the width the document keeps may then stay wider than its widest line, which only lets
// the horizontal scroll bar go a little further than it must.
bool LongLineLayout::wrapWithin(const QTextBlock& block) {
    QTextDocument* doc = document();
    const QTextOption option = doc->defaultTextOption();
    const qreal width = wrapWidth();
    if (!block.isVisible() || width <= 0 ||
        (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)) {
        return false;
    }
    const qreal margin = doc->documentMargin();
    const qreal widest = documentSize().width();
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(width - 2 * margin);
        if (line.naturalTextWidth() + 2 * margin > widest) {
            layout->endLayout();
            layout->clearLayout();
            return false;
        }
        place(line, margin, y);
    }
    layout->endLayout();
    linesLaidOut_ += layout->lineCount();
    const int lines = doc->lineCount();
    const_cast<QTextBlock&>(block).setLineCount(layout->lineCount());
    if (doc->lineCount() != lines) {
        emit documentSizeChanged(documentSize());
    }
    return true;
}

bool LongLineLayout::wrapPart(const QTextBlock& block, int from, int removed, int added,
                              qsizetype kept) {
    QTextDocument* doc = document();
    const QTextOption option = doc->defaultTextOption();
    QTextLayout* layout = block.layout();
    QTextEngine* engine = layout->engine();
    // The wrapped lines of the text before the edit are still there (an edit drops only the
    // shaped text); they must cover exactly that text, in a layout this one made for the
    // control's width.
    const QScriptLineArray before = engine->lines;
    const int oldLength = block.length() - 1 - added + removed;
    const int at = from - block.position();
    if (!block.isVisible() || before.isEmpty() || endOf(before.constLast()) != oldLength ||
        (option.flags() &
         (QTextOption::AddSpaceForLineAndParagraphSeparators |
          QTextOption::ShowLineAndParagraphSeparators | QTextOption::ShowDocumentTerminator)) ||
        engine->preeditAreaPosition() >= 0) {
        return false;
    }
    lendMemory(block, kept == oldLength ? kept : -1);
    engine->validate();
    layout->setTextOption(direction_.of(option, *layout, at, removed, added));
    if (!items_.carry(*layout, at, removed, added)) {
        engine->itemize();
        charactersItemized_ += engine->layoutData->string.size();
    }
    QTextEngine::LayoutData* data = engine->layoutData;
    // Right-to-left text can reorder the line around the edit as a whole.
    if (data->hasBidi || data->layoutState == QTextEngine::LayoutFailed) {
        return false;
    }
    if (data->memory == memory_.get() && held_ == oldLength) {
        std::vector<QUnicodeTools::ScriptItem> scripts;
        scripts.reserve(static_cast<std::size_t>(data->items.size()));
        for (const QScriptItem& item : std::as_const(data->items)) {
            scripts.push_back({item.position, static_cast<QChar::Script>(item.analysis.script)});
        }
        data->haveCharAttributes =
            LineAttributes::carry(data->string, scripts, at, removed, added,
                                  reinterpret_cast<QCharAttributes*>(data->memory));
    }
    const bool carried = data->haveCharAttributes;
    auto* attributes = const_cast<QCharAttributes*>(attributesOf(*engine, memory_.get()));
    if (!attributes) {
        return false;
    }
    const int delta = added - removed;
    // The wrapped line the edit starts in, and two before it: a word shortened or split there
    // can move back onto the line before, and that line's break depends on the word after it.
    const auto holding =
        std::upper_bound(before.cbegin(), before.cend(), at,
                         [](int pos, const QScriptLine& l) { return pos < l.from; });
    // Of the lines before the edit, those from `real` on were estimated: a line is wrapped from
    // a real line's end only.
    const bool ahead = ahead_.layout == layout && ahead_.lines == before.size() &&
                       ahead_.length == oldLength && ahead_.real < before.size();
    const qsizetype real = ahead ? ahead_.real : before.size();
    const auto first = std::min(
        real, static_cast<qsizetype>(std::max<qsizetype>(0, holding - before.cbegin() - 3)));

    // Carried, the runs far from the edit are breakable already; those it can have made or
    // joined lie in the text read again, or in the lines wrapped again from `first` on.
    const qsizetype length = data->string.size();
    LineAttributes::breakLongRuns(
        attributes, length,
        carried ? std::min<qsizetype>(before.at(first).from, at - LineAttributes::kReach) : 0,
        carried ? at + added + LineAttributes::kReach : length);

    const qreal margin = doc->documentMargin();
    // The width the lines were wrapped to (a new width drops every line's layout).
    const qreal available = before.at(first).width.toReal();
    // A line wider than both the wrap and the widest line the document has accounted for
    // widens the document: the plain layout keeps that account.
    const qreal widest = std::max(documentSize().width(), available + 2 * margin);
    qreal y = before.at(first).y.toReal();
    engine->lines.resize(first);
    engine->layoutData->layoutState = QTextEngine::InLayout;
    qsizetype same = holding - before.cbegin();
    bool aligned = false;
    bool estimating = false;
    for (;;) {
        // Past the edit, a line that starts where one started before wraps as that one did.
        const int start = engine->lines.isEmpty() ? 0 : endOf(engine->lines.constLast());
        if (start > at + added) {
            while (same < before.size() && before.at(same).from + delta < start) {
                ++same;
            }
            // Past the real lines, the rest is estimated again.
            estimating = ahead && same >= real;
            aligned = !estimating && same < before.size() && before.at(same).from + delta == start;
            if (aligned || estimating) {
                break;
            }
        }
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        ++linesLaidOut_;
        if (line.naturalTextWidth() + 2 * margin > widest) {
            layout->endLayout();
            layout->clearLayout();
            return false;
        }
        place(line, margin, y);
    }
    const qsizetype made = engine->lines.size();
    for (qsizetype i = aligned ? same : before.size(); i < before.size(); ++i) {
        QScriptLine moved = before.at(i);
        moved.from += delta;
        moved.justified = 0;
        moved.gridfitted = 0;
        engine->lines.append(moved);
    }
    if (estimating) {
        estimate(*layout, made, before.size());
    }
    if (estimating || (aligned && ahead)) {
        ahead_ = {layout, block.blockNumber(), block.length() - 1, engine->lines.size(),
                  estimating ? made : made + real - same};
    }
    layout->endLayout();
    for (qsizetype i = made; i < engine->lines.size(); ++i) {
        QTextLine line = layout->lineAt(static_cast<int>(i));
        place(line, margin, y);
    }
    wrapped(block, true);
    return true;
}

void LongLineLayout::wrapped(const QTextBlock& block, bool redraw) {
    const QTextLayout* layout = block.layout();
    const QTextEngine::LayoutData* data = layout->engine()->layoutData;
    if (data && data->memory == memory_.get() && data->haveCharAttributes) {
        keptLength_ = block.length() - 1;
    }
    items_.keep(*layout);
    bounds_.layout = nullptr;
    if (ahead_.layout == layout) {
        slices_.start();
    }
    QTextDocument* doc = document();
    const int lines = doc->lineCount();
    const_cast<QTextBlock&>(block).setLineCount(layout->lineCount());
    if (doc->lineCount() != lines) {
        emit documentSizeChanged(documentSize());
        if (redraw) {
            emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        }
    } else if (redraw) {
        emit updateBlock(block);
    }
}

void LongLineLayout::lendMemory(const QTextBlock& block, qsizetype kept) {
    QTextLayout* layout = block.layout();
    QTextEngine* engine = layout->engine();
    held_ = -1;
    if (engine->layoutData) {
        return;
    }
    held_ = kept >= 0 && borrower_ == layout ? kept : -1;
    if (borrower_ && borrower_ != layout) {
        // Another line may still build in the memory: it gives it back, keeping its wrapped lines.
        const auto& blocks = QTextDocumentPrivate::get(document())->blockMap();
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            QTextLayout* other = blocks.fragment(static_cast<uint>(b.fragmentIndex()))->layout;
            if (other == borrower_) {
                const QTextEngine::LayoutData* data = other->engine()->layoutData;
                if (data && data->memory_on_stack && data->memory == memory_.get()) {
                    other->engine()->invalidate();
                }
                break;
            }
        }
    }
    // The engine's memory for a line: an attribute and a cluster index per character, and the
    // glyphs, with room for half as many again as there are characters.
    const QString text = block.text();
    const qsizetype n = text.size();
    const qsizetype attributes = (sizeof(QCharAttributes) * n) / sizeof(void*) + 1;
    const qsizetype clusters = (sizeof(unsigned short) * n) / sizeof(void*) + 1;
    const qsizetype needed =
        attributes + clusters + (n + n / 2 + 64) * QGlyphLayout::SpaceNeeded / sizeof(void*) + 1;
    if (needed > INT_MAX / 2) {
        held_ = -1;
        return;
    }
    if (needed > memorySize_) {
        // Room to grow, so that typing on does not ask for fresh memory at every key.
        const qsizetype size = needed + needed / 4;
        auto fresh = std::make_unique_for_overwrite<void*[]>(static_cast<std::size_t>(size));
        if (held_ >= 0) {
            std::memcpy(fresh.get(), memory_.get(),
                        static_cast<std::size_t>(held_ + 1) * sizeof(QCharAttributes));
        }
        memory_ = std::move(fresh);
        memorySize_ = size;
    }
    // Made for the line's text, the engine's data would clear the attributes the memory holds and
    // the room for the glyphs of the whole line; made for no text, it clears only its first
    // word, and is then given the line's text and the places in the memory that text needs.
    // Its glyphs then grow as lines are shaped, as they do in memory of the engine's own.
    void** memory = memory_.get();
    void* const first = memory[0];
    auto* data = new QTextEngine::LayoutData(QString(), memory, static_cast<int>(memorySize_));
    memory[0] = first;
    data->string = text;
    data->logClustersPtr = reinterpret_cast<unsigned short*>(memory + attributes);
    data->available_glyphs = static_cast<int>((memorySize_ - attributes - clusters) *
                                              qsizetype(sizeof(void*)) / QGlyphLayout::SpaceNeeded);
    data->glyphLayout = QGlyphLayout(reinterpret_cast<char*>(memory + attributes + clusters), 0);
    engine->layoutData = data;
    borrower_ = layout;
}
