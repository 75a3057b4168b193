#include <gtest/gtest.h>

// The attributes are the text engine's own, kept by its long-line layout, which the program
// built on Qt's public API alone does without.
#ifdef TAGSMITH_PUBLIC_QT
TEST(LineAttributes, AreTheLongLineLayoutsOwn) {
    GTEST_SKIP() << "built on Qt's public API alone, without the long-line layout";
}
#else

#include "WholeAttributes.h"
#include "engine/LineAttributes.h"

#include <QString>
#include <cstring>
#include <random>
#include <vector>

namespace {

std::vector<QUnicodeTools::ScriptItem> scriptsOf(QStringView text) {
    QUnicodeTools::ScriptItemArray scripts;
    QUnicodeTools::initScripts(text, &scripts);
    return {scripts.begin(), scripts.end()};
}

bool equal(const std::vector<QCharAttributes>& a, const std::vector<QCharAttributes>& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(QCharAttributes)) == 0;
}

// Pieces whose breaks depend on what comes before them from afar: runs of spaces after an
// opening bracket, combining marks, flags made of regional indicators, numbers with signs,
// ideographs, Hangul, an emoji joined with another.
const QStringList kPieces = {"word",
                             "ab",
                             " ",
                             "    ",
                             "(",
                             ")",
                             "\"",
                             "-",
                             "1,234",
                             "$",
                             "%",
                             "e\u0301",
                             "\u0301",
                             "\U0001F1E9\U0001F1EA",
                             "\u4E2D\u6587",
                             "\uD55C\uAE00",
                             "\U0001F468\u200D\U0001F469",
                             "<p>",
                             "&amp;",
                             "\t",
                             "a/b",
                             "x"};

QString some(std::mt19937& random, int pieces) {
    QString s;
    for (int i = 0; i < pieces; ++i) {
        s += kPieces[static_cast<qsizetype>(random() % kPieces.size())];
    }
    return s;
}

// Attributes carried over any edit are those of the new text worked out whole; where the text
// near the edit has no pair of letters to start again from, nothing is carried.
TEST(LineAttributes, CarriedOverAnEditAreThoseOfTheWholeText) {
    std::mt19937 random(11);
    int carried = 0;
    for (int round = 0; round < 3000; ++round) {
        const QString before = some(random, 200);
        const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(before.size() + 1));
        const qsizetype removed = std::min<qsizetype>(before.size() - at, random() % 6);
        const QString added = some(random, static_cast<int>(random() % 3));
        const QString after = QString(before).replace(at, removed, added);

        // Carried where they lie, in room for the longer of the two texts.
        std::vector<QCharAttributes> out = wholeAttributes(before);
        const std::vector<QCharAttributes> old = out;
        out.resize(static_cast<std::size_t>(std::max(before.size(), after.size()) + 1));
        if (!LineAttributes::carry(after, scriptsOf(after), at, removed, added.size(),
                                   out.data())) {
            out.resize(old.size());
            ASSERT_TRUE(equal(out, old)) << "changed, though not carried";
        } else {
            ++carried;
            out.resize(static_cast<std::size_t>(after.size() + 1));
            ASSERT_TRUE(equal(out, wholeAttributes(after)))
                << "at " << at << " removed " << removed << " added " << added.toStdString()
                << " in " << before.toStdString();
        }
    }
    EXPECT_GT(carried, 2000);
}

// An edit that does not fit the text is not carried, and leaves the attributes as they were.
TEST(LineAttributes, NothingIsCarriedForAnotherText) {
    const QString text = QStringLiteral("some words and more words");
    std::vector<QCharAttributes> out = wholeAttributes(text);
    const std::vector<QCharAttributes> old = out;
    out.resize(old.size() + 2);
    // Typed past the end of the text, or a negative removal.
    EXPECT_FALSE(LineAttributes::carry(text, scriptsOf(text), text.size() - 1, 0, 2, out.data()));
    EXPECT_FALSE(LineAttributes::carry(text, scriptsOf(text), 3, -1, 1, out.data()));
    out.resize(old.size());
    EXPECT_TRUE(equal(out, old));
}

} // namespace

#endif
