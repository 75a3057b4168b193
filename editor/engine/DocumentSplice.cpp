#include "DocumentSplice.h"

#include "LineRewrite.h"
#include "PieceTable.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtGui/private/qtextcursor_p.h>
#include <algorithm>
#include <utility>

namespace {

using PieceTable::dropShapedText;
using PieceTable::isBreak;
using PieceTable::nextBreak;

// The run that holds `pos` and where it starts, found in one walk down the tree of runs.
std::pair<uint, int> runAt(const QFragmentMapData<QTextFragmentData>& runs, int pos) {
    uint x = runs.root();
    uint left = static_cast<uint>(pos);
    while (x != 0) {
        const uint before = runs.sizeLeft(x);
        if (left < before) {
            x = runs.F(x).left;
            continue;
        }
        const uint size = runs.size(x);
        if (left < before + size) {
            return {x, pos - static_cast<int>(left - before)};
        }
        left -= before + size;
        x = runs.F(x).right;
    }
    return {0, 0};
}

// The format of every character of the document (its breaks included), or -1 when they have
// more than one. The collection of formats cannot tell: it keeps formats that no text has any
// more, and those of the colours drawn over the text.
int sharedFormat(const QTextDocumentPrivate& priv) {
    int shared = -1;
    for (auto it = priv.begin(); it != priv.end(); ++it) {
        const int format = it.value()->format;
        if (shared < 0) {
            shared = format;
        } else if (format != shared) {
            return -1;
        }
    }
    return shared;
}

} // namespace

DocumentSplice::DocumentSplice(QTextDocument& doc, int plain)
    : doc_(doc), priv_(QTextDocumentPrivate::get(&doc)) {
    // New text takes the format of the character it is typed after, which is this one format
    // wherever that is: worked out once, it costs nothing per replacement.
    sole_ = plain >= 0 ? plain : sharedFormat(*priv_);
    if (plain < 0 && sole_ >= 0) {
        QTextFormatCollection& formats = *priv_->formatCollection();
        QTextCharFormat f = formats.charFormat(sole_);
        f.clearProperty(QTextFormat::ObjectIndex);
        f.clearProperty(QTextFormat::ObjectType);
        sole_ = formats.indexForFormat(f);
    }
}

DocumentSplice::~DocumentSplice() {
    if (begun_) {
        priv_->endEditBlock();
    }
}

void DocumentSplice::begin() {
    if (!begun_) {
        begun_ = true;
        priv_->beginEditBlock();
    }
}

int DocumentSplice::charFormatAt(int pos) {
    if (sole_ >= 0) {
        return sole_;
    }
    QTextCursor c(&doc_);
    c.setPosition(pos);
    QTextCharFormat f = c.charFormat();
    f.clearProperty(QTextFormat::ObjectType);
    return priv_->formatCollection()->indexForFormat(f);
}

bool DocumentSplice::rewriteRun(int from, int to, QStringView text, int format) {
    if (priv_->isUndoRedoEnabled() || nextBreak(text, 0) < text.size()) {
        return false;
    }
    QTextDocumentPrivate::FragmentMap& runs = priv_->fragmentMap();
    QString& buffer = PieceTable::buffer(*priv_);
    // The run that holds from..to whole; text put at a run's end goes into that run.
    auto [run, start] = runAt(PieceTable::runs(*priv_), from);
    if (run != 0 && start == from && from == to) {
        run = runs.previous(run);
        start -= run != 0 ? static_cast<int>(runs.size(run)) : 0;
    }
    if (run == 0) {
        return false;
    }
    QTextFragmentData& data = *runs.fragment(run);
    const int size = static_cast<int>(runs.size(run));
    const int grown = size + static_cast<int>(text.size()) - (to - from);
    // A break stands in a run of its own, which stays as it is.
    if (from < start || to > start + size || grown <= 0 ||
        isBreak(std::as_const(buffer)[data.stringPosition].unicode()) ||
        (format >= 0 && format != data.format)) {
        return false;
    }
    // The run's new characters go to the buffer's end, which grows by half again when full.
    const qsizetype at = buffer.size();
    if (buffer.capacity() < at + grown) {
        buffer.reserve(std::max<qsizetype>(at + grown, at + at / 2));
    }
    const QStringView old(buffer.constData() + data.stringPosition, size);
    buffer.append(old.first(from - start));
    buffer.append(text);
    buffer.append(old.sliced(to - start));
    data.stringPosition = static_cast<int>(at);
    runs.setSize(run, grown);
    QTextDocumentPrivate::BlockMap& blocks = priv_->blockMap();
    const uint block = blocks.findNode(from);
    PieceTable::blockSizes(*priv_).setSize(block,
                                           static_cast<int>(blocks.size(block)) + grown - size);
    dropShapedText(blocks, block);
    PieceTable::unreachable(*priv_) += static_cast<uint>(size);
    // The cursors and the range the edit reports move as a removal and an insertion move them.
    // The document's own bookkeeping passes over its set of cursors each time, which costs more
    // than all the rest for a run: it keeps the range here, and the few cursors move below.
    if (!cursorsTaken_) {
        cursorsTaken_ = true;
        cursors_ = PieceTable::cursors(*priv_);
    }
    PieceTable::noteChange(*priv_, from, to - from, static_cast<int>(text.size()));
    PieceTable::moveCursors(cursors_, from, to - from, static_cast<int>(text.size()));
    return true;
}

namespace {

// Writing the text anew costs about as much as rewriting a run for every 32nd of them.
bool manyEnough(const QTextDocumentPrivate& priv, std::size_t pieces) {
    constexpr std::size_t kRunsPerPiece = 32;
    return pieces * kRunsPerPiece >= static_cast<std::size_t>(priv.fragmentMap().numNodes());
}

} // namespace

int DocumentSplice::replaceInLines(const std::vector<TextPiece>& pieces) {
    if (priv_->isUndoRedoEnabled() || sole_ < 0 || !manyEnough(*priv_, pieces.size())) {
        return -1;
    }
    LineRewrite rewrite(*priv_, pieces);
    if (!rewrite.fits()) {
        return -1;
    }
    begin();
    return rewrite.apply();
}

bool DocumentSplice::relay(QStringView raw) {
    if (priv_->isUndoRedoEnabled() || sole_ < 0) {
        return false;
    }
    QTextDocumentPrivate::FragmentMap& runs = priv_->fragmentMap();
    QTextDocumentPrivate::BlockMap& blocks = priv_->blockMap();
    QString& buffer = PieceTable::buffer(*priv_);
    // Each line's block, its run (0 when it is empty) and its break's, and where its text starts
    // in `raw` and how long it is there; the line's break follows it in both.
    struct Line {
        uint block;
        uint run;
        uint separator;
        int from;
        int length;
    };
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(blocks.numNodes()));
    // Read first, changed only once every line is known to fit.
    uint run = static_cast<uint>(runs.firstNode());
    qsizetype at = 0;
    for (uint block = static_cast<uint>(blocks.firstNode()); block != 0;
         block = blocks.next(block)) {
        if (at > raw.size()) {
            return false;
        }
        qsizetype end = raw.indexOf(QChar::ParagraphSeparator, at);
        end = end < 0 ? raw.size() : end;
        const int length = static_cast<int>(blocks.size(block)) - 1;
        Line line{block, 0, 0, static_cast<int>(at), static_cast<int>(end - at)};
        if ((length == 0) != (line.length == 0)) {
            return false;
        }
        if (length > 0) {
            if (run == 0 || static_cast<int>(runs.size(run)) != length) {
                return false;
            }
            line.run = run;
            run = runs.next(run);
        }
        if (run == 0 || runs.size(run) != 1 ||
            std::as_const(buffer)[runs.fragment(run)->stringPosition] !=
                QChar::ParagraphSeparator) {
            return false;
        }
        line.separator = run;
        run = runs.next(run);
        lines.push_back(line);
        at = end + 1;
    }
    if (run != 0 || at != raw.size() + 1) {
        return false;
    }

    begin();
    QString text(raw.size() + 1, Qt::Uninitialized);
    std::copy(raw.cbegin(), raw.cend(), text.begin());
    text[raw.size()] = QChar::ParagraphSeparator;
    QFragmentMapData<QTextFragmentData>& runTree = PieceTable::runs(*priv_);
    QFragmentMapData<QTextBlockData>& blockTree = PieceTable::blockSizes(*priv_);
    const int before = priv_->length() - 1;
    for (const Line& line : lines) {
        if (line.run != 0) {
            runs.fragment(line.run)->stringPosition = line.from;
            if (static_cast<int>(runTree.size(line.run)) != line.length) {
                runTree.setSize(line.run, line.length);
                blockTree.setSize(line.block, line.length + 1);
            }
        }
        runs.fragment(line.separator)->stringPosition = line.from + line.length;
        dropShapedText(blocks, line.block);
    }
    buffer = std::move(text);
    PieceTable::unreachable(*priv_) = 0;
    // As if the text were taken away and put in again, the cursors staying at its start.
    if (before > 0) {
        PieceTable::adjust(*priv_, 0, -before, QTextUndoCommand::MoveCursor);
    }
    if (!raw.isEmpty()) {
        PieceTable::adjust(*priv_, 0, static_cast<int>(raw.size()), QTextUndoCommand::KeepCursor);
    }
    return true;
}

int DocumentSplice::replace(int from, int to, QStringView text) {
    begin();
    // Like typing over a selection, the text takes the format that the selection's end has.
    const int format = text.isEmpty() ? -1 : charFormatAt(to);
    if (rewriteRun(from, to, text, format)) {
        return from + static_cast<int>(text.size());
    }
    if (to > from) {
        priv_->remove(from, to - from);
    }
    if (text.isEmpty()) {
        return from;
    }
    int pos = from;
    qsizetype start = 0;
    // The document copies the text into its buffer: each stretch is read where it lies.
    const auto insert = [&](qsizetype end) {
        if (end > start) {
            priv_->insert(pos, QString::fromRawData(text.data() + start, end - start), format);
            pos += static_cast<int>(end - start);
        }
    };
    // New blocks take the format of the block the text goes into, looked up only for text that
    // brings breaks.
    int blockFormat = -1;
    for (qsizetype i = nextBreak(text, 0); i < text.size(); i = nextBreak(text, i + 1)) {
        insert(i);
        if (blockFormat < 0) {
            blockFormat = priv_->blocksFind(from).blockFormatIndex();
        }
        priv_->insertBlock(pos++, blockFormat, format);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    insert(text.size());
    return pos;
}

int DocumentSplice::plainFormat(const QTextDocument& doc) {
    const QTextDocumentPrivate& priv = *QTextDocumentPrivate::get(&doc);
    const QTextFormatCollection& formats = *priv.formatCollection();
    const int format = sharedFormat(priv);
    if (format < 0 || !formats.format(format).properties().isEmpty()) {
        return -1;
    }
    // Block formats come only with formatted text, and stay.
    int blockFormats = 0;
    for (int i = 0; i < formats.numFormats(); ++i) {
        blockFormats += formats.format(i).isBlockFormat() ? 1 : 0;
    }
    return blockFormats <= 1 ? format : -1;
}
