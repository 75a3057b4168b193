#include <gtest/gtest.h>

// The items are the text engine's own, carried by its long-line layout, which the program built
// on Qt's public API alone does without.
#ifdef TAGSMITH_PUBLIC_QT
TEST(LineItems, AreTheLongLineLayoutsOwn) {
    GTEST_SKIP() << "built on Qt's public API alone, without the long-line layout";
}
#else

#include "engine/LineItems.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace {

// Each character's script, kind and direction level, as the items of a layout give them.
std::vector<int> analysisOf(const QTextLayout& layout) {
    const QTextEngine::LayoutData* data = layout.engine()->layoutData;
    std::vector<int> out;
    const QScriptItemArray& items = data->items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int end =
            i + 1 < items.size() ? items[i + 1].position : static_cast<int>(data->string.size());
        const QScriptAnalysis a = items[i].analysis;
        for (int c = items[i].position; c < end; ++c) {
            out.push_back(a.script | a.flags << 8 | a.bidiLevel << 12);
        }
    }
    return out;
}

struct Edit {
    const char* name;
    QString text;
    int at;
    int removed;
    QString typed;
    // Whether the items can be carried; where not, the text layout itemizes.
    bool carried;
};

class ItemsOverAnEdit : public testing::TestWithParam<Edit> {};

// Items carried over an edit give every character the analysis the text layout gives it when it
// itemizes the new text itself; where the edit can change items away from it, none are carried.
TEST_P(ItemsOverAnEdit, AreThoseTheTextLayoutMakes) {
    const Edit& edit = GetParam();
    QTextDocument doc;
    doc.setDocumentLayout(new QPlainTextDocumentLayout(&doc));
    doc.setPlainText(edit.text);
    QTextLayout* layout = doc.firstBlock().layout();
    layout->engine()->invalidate();
    layout->engine()->itemize();
    LineItems items;
    items.keep(*layout);

    QTextCursor cursor(&doc);
    cursor.setPosition(edit.at);
    cursor.setPosition(edit.at + edit.removed, QTextCursor::KeepAnchor);
    cursor.insertText(edit.typed);
    QTextEngine* engine = layout->engine();
    engine->invalidate();
    engine->validate();
    ASSERT_EQ(items.carry(*layout, edit.at, edit.removed, static_cast<int>(edit.typed.size())),
              edit.carried);
    if (!edit.carried) {
        EXPECT_TRUE(engine->layoutData->items.isEmpty());
        return;
    }
    // Never an empty item, nor one much longer than the text layout makes them.
    const QScriptItemArray& made = engine->layoutData->items;
    for (qsizetype i = 0; i < made.size(); ++i) {
        const int end = i + 1 < made.size() ? made[i + 1].position
                                            : static_cast<int>(doc.firstBlock().length() - 1);
        EXPECT_GT(end, made[i].position);
        EXPECT_LE(end - made[i].position, 2 * 4096);
    }
    const std::vector<int> carried = analysisOf(*layout);
    QTextLayout fresh(doc.firstBlock().text());
    fresh.engine()->itemize();
    EXPECT_EQ(carried, analysisOf(fresh));
}

const QString kLetters(20000, u'a');
const QString kSigns(20000, u'<');
const QString kWords = QString("Some words, 42 of them; ").repeated(800);

INSTANTIATE_TEST_SUITE_P(
    Edits, ItemsOverAnEdit,
    testing::Values(Edit{"LetterAtTheEnd", kLetters, 20000, 0, "x", true},
                    Edit{"LettersInTheMiddle", kLetters, 9000, 0, "xyz", true},
                    Edit{"ManyLettersInOneItem", kLetters, 100, 0, QString(9000, u'b'), true},
                    Edit{"BackspaceAtTheEnd", kLetters, 19999, 1, "", true},
                    Edit{"AWholeItemRemoved", kLetters, 4096, 4096, "", true},
                    Edit{"SignsTyped", kWords, 30, 0, "<>&;", true},
                    Edit{"ALetterGivesALineOfSignsItsScript", kSigns, 20000, 0, "x", true},
                    Edit{"ALetterAmongSigns", kSigns, 7, 0, "x", true},
                    Edit{"SelectionReplacedAtTheStart", kWords, 0, 5, "Any", true},
                    Edit{"AcrossTwoItems", kLetters, 4000, 200, "", false},
                    Edit{"ATab", kWords, 10, 0, "\t", false},
                    Edit{"GreekInLatin", kWords, 10, 0, QString::fromUtf8("αβγ"), false},
                    Edit{"HebrewTurnsDirections", kWords, 10, 0, QString::fromUtf8("שלום"), false},
                    Edit{"TheOnlyLetterOfALineOfSignsRemoved", kSigns.left(9000) + "x" + kSigns,
                         9000, 1, "", false}),
    [](const testing::TestParamInfo<Edit>& row) { return std::string(row.param.name); });

} // namespace

#endif
