#include "SyntaxColouring.h"

#include "engine/DocumentLines.h"
#include "engine/EngineLayout.h"
#include "highlight/HighlightPalette.h"
#include "highlight/HtmlScanner.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// What a block was coloured for: the state it began in, the colours, and how many ranges it
// was given (the input method replaces them while it composes).
class ColourMark : public QTextBlockUserData {
public:
    std::uint32_t before = 0;
    int generation = 0;
    qsizetype ranges = 0;
};

ColourMark* markOf(const QTextBlock& block) {
    return static_cast<ColourMark*>(block.userData());
}

} // namespace

SyntaxColouring::SyntaxColouring(QPlainTextEdit& edit)
    : QObject(&edit), edit_(edit), editObject_(&edit), viewport_(edit.viewport()) {
    blocks_ = edit.document()->blockCount();
    takeColours();
    connect(edit.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { contentsChanged(position, added); });
    edit.viewport()->installEventFilter(this);
    edit.installEventFilter(this);
}

SyntaxColouring::~SyntaxColouring() = default;

void SyntaxColouring::takeColours() {
    const QPalette& palette = edit_.palette();
    for (int k = 0; k < kHighlightKinds; ++k) {
        formats_[static_cast<std::size_t>(k)].setForeground(
            HighlightPalette::colour(static_cast<HighlightKind>(k), palette));
    }
    ++generation_;
}

void SyntaxColouring::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (!on) {
        uncolour(first_, last_);
        first_ = 0;
        last_ = -1;
    } else {
        ++generation_;
    }
    edit_.viewport()->update();
}

bool SyntaxColouring::eventFilter(QObject* watched, QEvent* e) {
    // Only the addresses are compared: events also come while the control is being destroyed.
    if (e->type() == QEvent::Paint && enabled_ && watched == viewport_) {
        colourShown();
    } else if (e->type() == QEvent::PaletteChange && watched == editObject_) {
        takeColours();
    }
    return false;
}

void SyntaxColouring::contentsChanged(int position, int added) {
    const QTextDocument* doc = edit_.document();
    const int count = doc->blockCount();
    const int delta = count - blocks_;
    blocks_ = count;
    const int first = doc->findBlock(position).blockNumber();
    const QTextBlock end = doc->findBlock(position + added);
    const int last = std::max(first, end.isValid() ? end.blockNumber() : count - 1);
    states_.edited(first, last, delta);
    if (!enabled_) {
        return;
    }

    // Of the blocks an edit touches only the one it begins in lives on (the others are new):
    // that one is coloured again when next drawn. The shown blocks before the edit keep their
    // numbers, those after it follow it.
    doc->findBlockByNumber(first).setUserData(nullptr);
    if (last_ < first_) {
        return;
    }
    const int oldLast = last - delta;
    const auto now = [&](int b) { return b <= first ? b : b > oldLast ? b + delta : first; };
    first_ = now(first_);
    last_ = now(last_);
}

std::uint32_t SyntaxColouring::stateBefore(int blockNumber) {
    if (states_.known() < blockNumber) {
        DocumentLines lines(*edit_.document(), states_.known());
        QStringView line;
        while (states_.known() < blockNumber && lines.next(line)) {
            spans_.clear();
            const int k = states_.known();
            states_.learn(
                HtmlScanner::scanLine(line, ScanState::unpack(states_.before(k)), spans_).pack());
        }
    }
    return states_.before(blockNumber);
}

void SyntaxColouring::colour(QTextBlock& block) {
    const int number = block.blockNumber();
    const std::uint32_t before = stateBefore(number);
    ColourMark* mark = markOf(block);
    QTextLayout* layout = block.layout();
    if (mark && mark->before == before && mark->generation == generation_ &&
        mark->ranges == layout->formats().size()) {
        return;
    }
    QList<QTextLayout::FormatRange> ranges;
    if (block.length() <= kLongLine) {
        spans_.clear();
        const ScanState after =
            HtmlScanner::scanLine(block.text(), ScanState::unpack(before), spans_);
        if (states_.known() == number) {
            states_.learn(after.pack());
        }
        // Text with a colour of its own (put in as rich text) keeps it.
        std::vector<std::pair<int, int>> own;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
                own.emplace_back(f.position() - block.position(),
                                 f.position() - block.position() + f.length());
            }
        }
        ranges.reserve(static_cast<qsizetype>(spans_.size()));
        auto mine = own.cbegin();
        for (const HighlightSpan& s : spans_) {
            const QTextCharFormat& format = formats_[static_cast<std::size_t>(s.kind)];
            int start = s.start;
            const int end = s.start + s.length;
            for (; mine != own.cend() && mine->first < end; ++mine) {
                if (mine->second <= start) {
                    continue;
                }
                if (mine->first > start) {
                    ranges.append({start, mine->first - start, format});
                }
                start = std::max(start, mine->second);
                if (mine->second > end) {
                    break;
                }
            }
            if (start < end) {
                ranges.append({start, end - start, format});
            }
        }
    }
    // A line without colours that had none keeps its layout.
    if (!ranges.isEmpty() || !layout->formats().isEmpty()) {
        EngineLayout::setFormats(*edit_.document(), block, ranges);
    }
    if (!mark) {
        mark = new ColourMark;
        block.setUserData(mark);
    }
    mark->before = before;
    mark->generation = generation_;
    mark->ranges = ranges.size();
}

void SyntaxColouring::uncolour(int first, int last) {
    if (last < first) {
        return;
    }
    QTextBlock block = edit_.document()->findBlockByNumber(first);
    for (int b = first; b <= last && block.isValid(); ++b, block = block.next()) {
        if (markOf(block)) {
            if (!block.layout()->formats().isEmpty()) {
                EngineLayout::setFormats(*edit_.document(), block, {});
            }
            block.setUserData(nullptr);
        }
    }
}

void SyntaxColouring::colourShown() {
    const QTextDocument* doc = edit_.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const int top = edit_.verticalScrollBar()->value();
    QTextBlock block = doc->findBlockByLineNumber(top);
    if (!block.isValid()) {
        return;
    }
    const int first = block.blockNumber();
    int last = first;
    // The first block may be scrolled partly out of view: the rest of the view lies that much
    // further down.
    qreal y = 0;
    const qreal height = edit_.viewport()->height();
    for (bool firstBlock = true; block.isValid() && y <= height;
         block = block.next(), firstBlock = false) {
        if (!block.isVisible()) {
            continue;
        }
        colour(block);
        last = block.blockNumber();
        y += layout->blockBoundingRect(block).height();
        const int hidden = top - block.firstLineNumber();
        if (firstBlock && hidden > 0 && hidden < block.layout()->lineCount()) {
            y -= block.layout()->lineAt(hidden).y();
        }
    }
    // Blocks no longer shown give their colours back: a page scrolled through from top to
    // bottom holds the colours of one screen.
    if (first_ <= last_) {
        uncolour(first_, std::min(last_, first - 1));
        uncolour(std::max(first_, last + 1), last_);
    }
    first_ = first;
    last_ = last;
}
