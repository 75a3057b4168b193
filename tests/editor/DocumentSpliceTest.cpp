#include "platform/DocumentSplice.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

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

class Splices : public testing::TestWithParam<SpliceCase> {};

TEST_P(Splices, LeaveTheDocumentAsACursorEditWould) {
    const SpliceCase& c = GetParam();
    QTextDocument bySplice;
    QTextDocument byCursor;
    build(bySplice, c);
    build(byCursor, c);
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
}

INSTANTIATE_TEST_SUITE_P(
    Table, Splices,
    testing::Values(SpliceCase{"PlainText",
                               u"abbc\x2029"
                               "def",
                               1, 3, u"xyz", false},
                    SpliceCase{"InsertOnly", u"abbc", 2, 2, u"x", false},
                    SpliceCase{"RemoveOnly",
                               u"abbc\x2029"
                               "def",
                               2, 6, u"", false},
                    SpliceCase{"AcrossLines",
                               u"abbc\x2029"
                               "def",
                               3, 6,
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
                    SpliceCase{"InsideBold", u"abbc", 2, 2, u"x", true}),
    [](const auto& row) { return std::string(row.param.name); });

// Many splices in one go are one edit: the document tells of the change once.
TEST(Splice, ManyReplacementsAreOneChange) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("a-b-c-d"));
    int changes = 0;
    QObject::connect(&doc, &QTextDocument::contentsChanged, [&changes] { ++changes; });
    {
        DocumentSplice splice(doc);
        for (int at = 0; at < 7; at += 2) {
            splice.replace(at, at + 1, QStringLiteral("X"));
        }
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("X-X-X-X"));
}

} // namespace
