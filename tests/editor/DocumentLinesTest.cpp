#include "engine/DocumentLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QStringList linesFrom(const QTextDocument& doc, int first) {
    DocumentLines lines(doc, first);
    QStringList out;
    QStringView line;
    while (lines.next(line)) {
        out << line.toString();
    }
    return out;
}

QStringList blockTexts(const QTextDocument& doc, int first) {
    QStringList out;
    for (QTextBlock b = doc.findBlockByNumber(first); b.isValid(); b = b.next()) {
        out << b.text();
    }
    return out;
}

// Lines read from the stored runs are the blocks' texts, from any block on: lines made of many
// runs (typed into, partly bold), empty lines, the last line, a line after a table's frame.
TEST(DocumentLines, AreTheBlocksTextsFromAnyBlockOn) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("first line\n\nthird <b>line</b>\nfourth"));
    c.setPosition(3);
    c.insertText(QStringLiteral("XY"));
    c.setPosition(14);
    c.insertText(QStringLiteral("typed"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.setPosition(20);
    c.setPosition(25, QTextCursor::KeepAnchor);
    c.mergeCharFormat(bold);
    c.movePosition(QTextCursor::End);
    c.insertTable(1, 2);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("after the table"));
    for (int first = 0; first < doc.blockCount(); ++first) {
        EXPECT_EQ(linesFrom(doc, first), blockTexts(doc, first)) << "from block " << first;
    }
    EXPECT_EQ(linesFrom(QTextDocument(), 0), QStringList{QString()});
}

} // namespace
