#include "engine/DocumentSplice.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// A splice must leave a document exactly as a cursor selecting the range and typing the text
// would: the same characters, blocks, block formats and character formats.
struct SpliceCase {
    const char* name;
    const char16_t* text;
    int from;
    int to;
    const char16_t* with;
    // Whether "bb" (the second and third characters) is bold: the document then has two
    // character formats, and new text takes the one before it.
    bool bold;
};

void build(QTextDocument& doc, const SpliceCase& c) {
    QTextCursor cursor(&doc);
    cursor.insertText(QString::fromUtf16(c.text));
    QTextBlockFormat indented;
    indented.setIndent(2);
    cursor.setPosition(0);
    cursor.setBlockFormat(indented);
    if (c.bold) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
}

// Every character with its format, every block with its format.
QString describe(const QTextDocument& doc) {
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out += QStringLiteral("[%1]").arg(b.blockFormat().indent());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out += f.charFormat().fontWeight() == QFont::Bold ? "*" + f.text() + "*" : f.text();
        }
    }
    return out;
}

// Two lines: "abbc" and "def".
constexpr const char16_t* kTwoLines = u"abbc\x2029"
                                      u"def";

class Splices : public testing::TestWithParam<SpliceCase> {};

// With the document's own undo history (kept by every run it changes) and without it (as in the
// editor, where a range inside one run gets that run's new characters).
TEST_P(Splices, LeaveTheDocumentAsACursorEditWould) {
    const SpliceCase& c = GetParam();
    for (const bool history : {true, false}) {
        SCOPED_TRACE(history ? "with the document's undo history" : "without it");
        QTextDocument bySplice;
        QTextDocument byCursor;
        for (QTextDocument* doc : {&bySplice, &byCursor}) {
            doc->setUndoRedoEnabled(history);
            build(*doc, c);
        }
        // Cursors before, inside and after the range move as the edit moves them.
        std::vector<QTextCursor> watched;
        for (QTextDocument* doc : {&bySplice, &byCursor}) {
            for (const int at : {c.from, (c.from + c.to) / 2, c.to, doc->characterCount() - 1}) {
                watched.emplace_back(doc);
                watched.back().setPosition(at);
            }
        }
        const QString with = QString::fromUtf16(c.with);
        int end = 0;
        {
            DocumentSplice splice(bySplice);
            end = splice.replace(c.from, c.to, with);
        }
        QTextCursor cursor(&byCursor);
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        cursor.insertText(with);
        EXPECT_EQ(describe(bySplice), describe(byCursor));
        EXPECT_EQ(bySplice.blockCount(), byCursor.blockCount());
        EXPECT_EQ(end, cursor.position());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(watched[i].position(), watched[i + 4].position()) << "cursor " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Splices,
    testing::Values(SpliceCase{"PlainText", kTwoLines, 1, 3, u"xyz", false},
                    SpliceCase{"InsertOnly", u"abbc", 2, 2, u"x", false},
                    SpliceCase{"RemoveOnly", kTwoLines, 2, 6, u"", false},
                    SpliceCase{"AcrossLines", kTwoLines, 3, 6,
                               u"1\x2029"
                               "2",
                               false},
                    SpliceCase{"EveryBreakForm", u"abbc", 1, 2,
                               u"1\n2\r\n3\r4\x2029"
                               "5",
                               false},
                    SpliceCase{"BreakAtEnds", u"abbc", 4, 4, u"\n\r\n", false},
                    SpliceCase{"LongText", u"abbc", 1, 3,
                               u"0123456789abcde\n0123456\r\n78901234567890\x2029"
                               u"\x6f22\x5b57\x6f22\x5b57\x6f22\x5b57\x6f22\x5b57\x6f22\rend",
                               false},
                    SpliceCase{"FrameMarks", u"abbc", 0, 0,
                               u"1\xFDD0"
                               "2\xFDD1"
                               "3",
                               false},
                    SpliceCase{"AfterBold",
                               u"abbc\x2029"
                               "d",
                               3, 4, u"x\ny", true},
                    SpliceCase{"AtLineStart",
                               u"abbc\x2029"
                               "d",
                               5, 5, u"x", true},
                    SpliceCase{"InsideBold", u"abbc", 2, 2, u"x", true},
                    SpliceCase{"SameLength", kTwoLines, 1, 3, u"zz", false},
                    SpliceCase{"AtLineEnd", kTwoLines, 4, 4, u"x", false},
                    SpliceCase{"SecondLine", kTwoLines, 6, 7, u"XY", false},
                    SpliceCase{"EmptiesTheLine", kTwoLines, 0, 4, u"", false},
                    SpliceCase{"AtTheStart", u"abbc", 0, 0, u"x", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Many splices in one go are one edit: the document tells of the change once, over the range
// from the first to the last, and lays out the lines anew.
TEST(Splice, ManyReplacementsAreOneChange) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    QTextCursor(&doc).insertText(QStringLiteral("top\na-b\nc-d\nend"));
    doc.setTextWidth(400);
    doc.documentLayout()->documentSize(); // every line laid out
    int changes = 0;
    int from = -1, removed = -1, added = -1;
    QObject::connect(&doc, &QTextDocument::contentsChanged, [&changes] { ++changes; });
    QObject::connect(&doc, &QTextDocument::contentsChange, [&](int f, int r, int a) {
        from = f;
        removed = r;
        added = a;
    });
    {
        DocumentSplice splice(doc);
        int shift = 0;
        for (const int at : {4, 6, 8, 10}) {
            shift = splice.replace(at + shift, at + shift + 1, QStringLiteral("XY")) - at - 1;
        }
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("top\nXY-XY\nXY-XY\nend"));
    EXPECT_EQ(from, 4);
    EXPECT_EQ(added - removed, 4);
    EXPECT_GE(from + added, 15);
    const QTextBlock line = doc.findBlockByNumber(2);
    EXPECT_EQ(line.text(), QStringLiteral("XY-XY"));
    doc.documentLayout()->documentSize();
    ASSERT_EQ(line.layout()->lineCount(), 1);
    EXPECT_EQ(line.layout()->lineAt(0).textLength(), 5);
}

// Many replacements inside lines made at once must leave the document as the same replacements
// made one by one with a cursor would: text, blocks and where each begins, the cursors, the one
// change told. Where the pieces do not fit, nothing changes.
struct InLinesCase {
    const char* name;
    const char* text;
    // Typed in after the text was set, so that its line holds two stored runs; at -1, none.
    int typedAt;
    std::vector<std::tuple<int, int, const char*>> pieces;
    bool applies;
};

class ReplacingInLines : public testing::TestWithParam<InLinesCase> {};

TEST_P(ReplacingInLines, LeavesTheDocumentAsCursorEditsWouldOrUnchanged) {
    const InLinesCase& c = GetParam();
#ifdef TAGSMITH_PUBLIC_QT
    if (c.applies) {
        GTEST_SKIP() << "built on Qt's public API alone, which has no edit of the stored runs in "
                        "bulk: the callers replace the pieces one by one";
    }
#endif
    QTextDocument bySplice;
    QTextDocument byCursor;
    int from = -1, removed = -1, added = -1;
    QObject::connect(&bySplice, &QTextDocument::contentsChange, [&](int f, int r, int a) {
        from = f;
        removed = r;
        added = a;
    });
    std::vector<QTextCursor> watched;
    for (QTextDocument* doc : {&bySplice, &byCursor}) {
        doc->setUndoRedoEnabled(false);
        doc->setTextWidth(4000);
        QTextCursor(doc).insertText(QString::fromUtf8(c.text));
        if (c.typedAt >= 0) {
            QTextCursor typing(doc);
            typing.setPosition(c.typedAt);
            typing.insertText(QStringLiteral("T"));
        }
        for (int at = 0; at < doc->characterCount(); at += 7) {
            watched.emplace_back(doc);
            watched.back().setPosition(at);
        }
    }
    const QString before = bySplice.toRawText();
    // Every line laid out, to be laid out anew where it changed.
    bySplice.documentLayout()->documentSize();
    std::vector<QString> texts;
    std::vector<TextPiece> pieces;
    for (const auto& [start, end, with] : c.pieces) {
        texts.push_back(QString::fromUtf8(with));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        pieces.push_back({std::get<0>(c.pieces[i]), std::get<1>(c.pieces[i]), texts[i]});
    }
    int end = 0;
    from = -1;
    int told = 0;
    QObject::connect(&bySplice, &QTextDocument::contentsChanged, [&told] { ++told; });
    {
        DocumentSplice splice(bySplice);
        end = splice.replaceInLines(pieces);
    }
    if (!c.applies) {
        EXPECT_EQ(end, -1);
        EXPECT_EQ(bySplice.toRawText(), before);
        EXPECT_EQ(told, 0) << "an edit that changed nothing was told of";
        return;
    }
    EXPECT_EQ(told, 1);
    QTextCursor cursor(&byCursor);
    qsizetype shift = 0;
    for (const TextPiece& p : pieces) {
        cursor.setPosition(static_cast<int>(p.start + shift));
        cursor.setPosition(static_cast<int>(p.end + shift), QTextCursor::KeepAnchor);
        cursor.insertText(p.text.toString());
        shift += p.text.size() - (p.end - p.start);
    }
    EXPECT_EQ(end, cursor.position());
    EXPECT_EQ(bySplice.toRawText(), byCursor.toRawText());
    ASSERT_EQ(bySplice.blockCount(), byCursor.blockCount());
    for (QTextBlock a = bySplice.begin(), b = byCursor.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        EXPECT_EQ(a.position(), b.position()) << "line " << a.blockNumber();
        EXPECT_EQ(a.text(), b.text()) << "line " << a.blockNumber();
    }
    bySplice.documentLayout()->documentSize();
    for (QTextBlock b = bySplice.begin(); b.isValid(); b = b.next()) {
        ASSERT_EQ(b.layout()->lineCount(), 1);
        EXPECT_EQ(b.layout()->lineAt(0).textLength(), b.length() - 1) << "line " << b.blockNumber();
    }
    for (int at = 0; at < byCursor.characterCount(); ++at) {
        EXPECT_EQ(bySplice.findBlock(at).blockNumber(), byCursor.findBlock(at).blockNumber())
            << "at " << at;
        EXPECT_EQ(bySplice.characterAt(at), byCursor.characterAt(at)) << "at " << at;
    }
    for (std::size_t i = 0; i < watched.size() / 2; ++i) {
        EXPECT_EQ(watched[i].position(), watched[i + watched.size() / 2].position())
            << "cursor " << i;
    }
    EXPECT_EQ(from, pieces.front().start);
    EXPECT_EQ(added - removed, shift);
}

// A page of 300 lines, so that the trees of runs and blocks are many levels deep, with a
// replacement in every other line, two in some.
const char* manyLines() {
    static const QByteArray text = [] {
        QByteArray t;
        for (int i = 0; i < 300; ++i) {
            t += "line " + QByteArray::number(1000 + i) + " a-b-c\n";
        }
        return t + "end";
    }();
    return text.constData();
}

std::vector<std::tuple<int, int, const char*>> everyOtherLine() {
    std::vector<std::tuple<int, int, const char*>> pieces;
    constexpr int kLine = 16; // "line 1000 a-b-c\n"
    for (int i = 0; i < 300; i += 2) {
        pieces.emplace_back(i * kLine + 11, i * kLine + 12, i % 4 == 0 ? "<wider>" : "");
        if (i % 3 == 0) {
            pieces.emplace_back(i * kLine + 13, i * kLine + 14, "=");
        }
    }
    return pieces;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplacingInLines,
    testing::Values(
        InLinesCase{
            "EveryLine", "ab-c\nd-ef\ng-h", -1, {{2, 3, "XY"}, {6, 7, ""}, {11, 12, "+"}}, true},
        InLinesCase{"ManyLinesDeepTrees", manyLines(), -1, everyOtherLine(), true},
        InLinesCase{"SeveralInALineAndTheLast",
                    "a-b-c\nd-e",
                    -1,
                    {{1, 2, "1"}, {3, 4, "22"}, {7, 8, "333"}},
                    true},
        InLinesCase{"OneRunOfALineTypedInto", "abcd\nefgh", 2, {{0, 2, "X"}, {7, 8, "Y"}}, true},
        InLinesCase{"AcrossTheRunsOfALineTypedInto", "abcd\nefgh", 2, {{1, 4, "X"}}, false},
        InLinesCase{"EmptyingARun", "ab\ncd", -1, {{0, 2, ""}}, false},
        InLinesCase{"AcrossABreak", "ab\ncd", -1, {{1, 4, "x"}}, false},
        InLinesCase{"TextWithABreak", "ab\ncd", -1, {{0, 1, "x\ny"}}, false},
        InLinesCase{"NothingReplaced", "ab\ncd", -1, {{1, 1, "x"}}, false},
        InLinesCase{"OutOfOrder", "ab\ncd", -1, {{3, 4, "x"}, {0, 1, "y"}}, false},
        InLinesCase{"PastTheEnd", "ab\ncd", -1, {{4, 9, "x"}}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A document that keeps its own undo history takes the replacements one by one.
TEST(ReplacingInLines, LeavesADocumentWithItsUndoHistoryToTheOneByOneWay) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("a-b\nc-d"));
    const QString dash = QStringLiteral("+");
    DocumentSplice splice(doc);
    EXPECT_EQ(splice.replaceInLines({{1, 2, dash}, {5, 6, dash}}), -1);
}

} // namespace
