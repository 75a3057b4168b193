#pragma once

#include <QStringView>
#include <QtGui/private/qtextdocument_p.h>
#include <vector>

class QTextCursorPrivate;

// The parts of a text document's piece table that Qt's private interface keeps to itself, for
// the bulk edits that work on the table directly: its buffer of characters, its count of the
// characters no run reaches any more, the bookkeeping of every edit, its cursors, and the trees
// of its runs and of its blocks' sizes (whose own way to set a size calls a function the library
// does not export).
namespace PieceTable {

using Runs = QFragmentMapData<QTextFragmentData>;
using BlockSizes = QFragmentMapData<QTextBlockData>;

QString& buffer(QTextDocumentPrivate& doc);
uint& unreachable(QTextDocumentPrivate& doc);
Runs& runs(QTextDocumentPrivate& doc);
BlockSizes& blockSizes(QTextDocumentPrivate& doc);
// Moves the cursors and widens the range the edit reports, as a removal (negative) or an
// insertion of that many characters at `from` does.
void adjust(QTextDocumentPrivate& doc, int from, int addedOrRemoved,
            QTextUndoCommand::Operation op);
// Widens the range the edit reports by a removal and an insertion at `from`, moving no cursor:
// the caller moves the few there are, which costs less than the document passing over its set
// of them for each change.
void noteChange(QTextDocumentPrivate& doc, int from, int removed, int added);
// The document's cursors.
std::vector<QTextCursorPrivate*> cursors(QTextDocumentPrivate& doc);
// Moves the cursors as a removal and an insertion at `from` move them.
void moveCursors(const std::vector<QTextCursorPrivate*>& cursors, int from, int removed, int added);

// Whether a cursor's insertion turns the character into a block break.
inline bool isBreak(char16_t u) {
    return u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}
// The first position from `i` on that holds a break, or the text's size.
qsizetype nextBreak(QStringView text, qsizetype i);

// Makes the block's layout, if it has one, read its text again when next laid out.
void dropShapedText(QTextDocumentPrivate::BlockMap& blocks, uint block);

// Counts again, in one pass over the tree, what lies left of each node, after sizes were set
// straight into the nodes: for many changed sizes, cheaper than walking up from each one.
template <class Fragment> quint32 recountFrom(QFragmentMapData<Fragment>& tree, quint32 node) {
    if (node == 0) {
        return 0;
    }
    Fragment& f = tree.F(node);
    const quint32 left = recountFrom(tree, f.left);
    f.size_left_array[0] = left;
    return left + f.size_array[0] + recountFrom(tree, f.right);
}
template <class Fragment> void recount(QFragmentMapData<Fragment>& tree) {
    recountFrom(tree, tree.root());
}

} // namespace PieceTable
