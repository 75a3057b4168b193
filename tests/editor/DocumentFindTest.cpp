#include "engine/DocumentFind.h"

#include "engine/TextFind.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A document whose text lies in its buffer out of order: words and a line typed into the
// middle after the rest, some of them right after letters.
void build(QTextDocument& doc) {
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("a fox and\nthe cat and dog\nfoxes, Fox fox"));
    for (const int at : {1, 14, 20, 14}) {
        c.setPosition(at);
        c.insertText(QStringLiteral("Fox"));
    }
    c.setPosition(9);
    c.insertText(QStringLiteral("red\nfox"));
}

// Every search gives what a search of a copy of the whole text gives, from every start to
// either end, however short the stretches it reads at a time.
TEST(DocumentFind, FindsWhatASearchOfTheWholeTextFinds) {
    QTextDocument doc;
    build(doc);
    const QString raw = doc.toRawText();
    const QString redFox = QStringLiteral("red") + QChar::ParagraphSeparator + "fox";
    const struct {
        QString what;
        int options;
    } searches[] = {{"fox", 0},
                    {"fox", TextFind::MatchCase},
                    {"Fox", TextFind::MatchCase | TextFind::WholeWord},
                    {"fox", TextFind::WholeWord},
                    {redFox, 0},
                    {"zebra", 0}};
    for (const auto& s : searches) {
        const TextFind find(s.what, s.options);
        for (const qsizetype stretch : {1, 2, 3, 5, 64 * 1024}) {
            for (qsizetype from = 0; from <= raw.size(); ++from) {
                for (const qsizetype to : {raw.size(), from + 7}) {
                    EXPECT_EQ(findInDocument(doc, find, from, to, stretch), find.in(raw, from, to))
                        << s.what.toStdString() << " from " << from << " to " << to
                        << " in stretches of " << stretch;
                }
            }
        }
    }
}

TEST(DocumentFind, EmptyRangesAndTextsFindNothing) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("fox"));
    const TextFind fox(QStringLiteral("fox"), 0);
    EXPECT_EQ(findInDocument(doc, fox, 0, 3), 0);
    EXPECT_EQ(findInDocument(doc, fox, 0, 2), -1);
    EXPECT_EQ(findInDocument(doc, fox, 1, 100), -1);
    EXPECT_EQ(findInDocument(doc, TextFind(QString(), 0), 0, 3), -1);
    EXPECT_EQ(findInDocument(QTextDocument(), fox, 0, 3), -1);
}

} // namespace
