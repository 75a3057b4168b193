/*
 * Tests the two steps behind a completion list without a window. CompletionContext::at reads the
 * page text before the caret and says which kind of list fits, what has been typed of the name,
 * and the element and attribute around it. CompletionItems takes that context and gives the
 * matching names, whether the list should open by itself, and the text a choice writes. The second
 * argument of at is the state the text begins in: 0 for markup, cssPage() for a style sheet.
 */
#include "aids/CompletionContext.h"

#include "aids/CompletionItems.h"

#include <gtest/gtest.h>

namespace {

using Kind = CompletionContext::Kind;

// Fields that do not apply are expected to be empty: a style attribute names its element but no
// attribute, and a rule in a style element names neither.
struct ContextRow {
    const char* text; // the page up to the caret, from its start
    Kind kind;
    const char* prefix;
    const char* element;
    const char* attribute;
};

class CompletionContextTest : public testing::TestWithParam<ContextRow> {};

TEST_P(CompletionContextTest, FindsTheListForTheCaret) {
    const ContextRow& row = GetParam();
    const CompletionContext c = CompletionContext::at(QString::fromUtf8(row.text), 0);
    // The rows carry no names, so the text in the message shows which one failed.
    EXPECT_EQ(c.kind, row.kind) << row.text;
    EXPECT_EQ(c.prefix, QString::fromUtf8(row.prefix)) << row.text;
    EXPECT_EQ(c.element, QString::fromUtf8(row.element)) << row.text;
    EXPECT_EQ(c.attribute, QString::fromUtf8(row.attribute)) << row.text;
}

// Several rows guard against reading characters out of their place. A ">" inside quotes does not
// end the tag, so "x>y" and 'a>b' are passed over. An "&" inside an attribute value stays a value
// and starts no reference. Right after a closing quote nothing is offered until a space follows.
// Scripts and comments give nothing, even where they contain "<di" or "&am". In CSS, a property is
// due after "{" or ";", but not after ":" or in a selector.
INSTANTIATE_TEST_SUITE_P(
    Strings, CompletionContextTest,
    testing::Values(ContextRow{"<", Kind::Elements, "", "", ""},
                    ContextRow{"<p>text <di", Kind::Elements, "di", "", ""},
                    ContextRow{"</di", Kind::None, "", "", ""},
                    ContextRow{"<div ", Kind::Attributes, "", "div", ""},
                    ContextRow{"<a hr", Kind::Attributes, "hr", "a", ""},
                    ContextRow{"<a\nhr", Kind::Attributes, "hr", "a", ""},
                    ContextRow{"<a\r\n  target=\"_blank\" hr", Kind::Attributes, "hr", "a", ""},
                    ContextRow{"<a href=\"x\"", Kind::None, "", "", ""},
                    ContextRow{"<input type=\"ch", Kind::Values, "ch", "input", "type"},
                    ContextRow{"<a title=\"x>y\" target=\"_", Kind::Values, "_", "a", "target"},
                    ContextRow{"<a title='a>b' hr", Kind::Attributes, "hr", "a", ""},
                    ContextRow{"<input type=te", Kind::Values, "te", "input", "type"},
                    ContextRow{"<script>if (a <b", Kind::None, "", "", ""},
                    ContextRow{"<script>\nx = \"<di", Kind::None, "", "", ""},
                    ContextRow{"<!-- <di", Kind::None, "", "", ""},
                    ContextRow{"<!--\n&am", Kind::None, "", "", ""},
                    ContextRow{"<p style=\"col", Kind::CssProperties, "col", "p", ""},
                    ContextRow{"<p style=\"color: red; back", Kind::CssProperties, "back", "p", ""},
                    ContextRow{"<p style=\"color: re", Kind::None, "", "", ""},
                    ContextRow{"<style>\np { mar", Kind::CssProperties, "mar", "", ""},
                    ContextRow{"<style>\np { margin: 0;\n  pad", Kind::CssProperties, "pad", "",
                               ""},
                    ContextRow{"<style>\np", Kind::None, "", "", ""},
                    ContextRow{"<style>/* { col", Kind::None, "", "", ""},
                    ContextRow{"Fish &am", Kind::References, "am", "", ""},
                    ContextRow{"<a href=\"?a=1&", Kind::Values, "", "a", "href"},
                    ContextRow{"&amp; <b", Kind::Elements, "b", "", ""}));

// The same text means different things by its starting state: "bo" here begins a selector, which
// has no list. The last line has a closed rule and a finished declaration before "fo", and neither
// may leak into the prefix.
TEST(CompletionContextCss, APageOfCssOffersPropertiesInItsBlocks) {
    const std::uint32_t page = CompletionContext::cssPage();
    EXPECT_EQ(CompletionContext::at(u"body {\n  col", page).kind, Kind::CssProperties);
    EXPECT_EQ(CompletionContext::at(u"bo", page).kind, Kind::None);
    EXPECT_EQ(CompletionContext::at(u"a { color: red }\nb { x: 1; fo", page).prefix, "fo");
}

TEST(CompletionItems, FiltersByThePrefixInTheMarkupsCase) {
    CompletionContext c = CompletionContext::at(u"<ta", 0);
    EXPECT_EQ(CompletionItems::of(c, Markup::Html5), QStringList{"table"});
    // Classic markup capitalises element and attribute names.
    EXPECT_EQ(CompletionItems::of(c, Markup::Classic).first(), "Table");
    c = CompletionContext::at(u"<a hr", 0);
    EXPECT_EQ(CompletionItems::of(c, Markup::Html5), (QStringList{"href", "hreflang"}));
    EXPECT_EQ(CompletionItems::of(c, Markup::Classic), (QStringList{"Href", "Hreflang"}));
    // An element's own attributes come with the global ones, and no other element's.
    c = CompletionContext::at(u"<div ", 0);
    const QStringList div = CompletionItems::of(c, Markup::Html5);
    EXPECT_TRUE(div.contains("class"));
    EXPECT_FALSE(div.contains("href"));
    c = CompletionContext::at(u"<input type=\"ch", 0);
    EXPECT_EQ(CompletionItems::of(c, Markup::Html5), QStringList{"checkbox"});
    c = CompletionContext::at(u"<p dir=\"", 0);
    // An empty prefix gives the whole list. Values stay in lower case even in Classic markup.
    EXPECT_EQ(CompletionItems::of(c, Markup::Classic), (QStringList{"auto", "ltr", "rtl"}));
    c = CompletionContext::at(u"<p style=\"background-co", 0);
    // The hyphen belongs to the prefix; cut at it, "co" would match other properties.
    EXPECT_EQ(CompletionItems::of(c, Markup::Html5), QStringList{"background-color"});
    c = CompletionContext::at(u"&nb", 0);
    EXPECT_EQ(CompletionItems::of(c, Markup::Html5), QStringList{"nbsp"});
    c = CompletionContext::at(u"<zzz", 0);
    EXPECT_TRUE(CompletionItems::of(c, Markup::Html5).isEmpty());
}

// Having a context is not enough to open the list. After "<a " the kind is already Attributes, but
// the list waits for a first letter, as it does after "{" in a style sheet. After "<", "&" and an
// attribute's opening quote it opens at once.
TEST(CompletionItems, OpenWhereANameIsDueOrBegun) {
    // Building each pair turns its literal into a pointer, so texts of different lengths share one
    // type and fit in one list.
    for (const auto& [text, opens] :
         {std::pair{u"<", true}, std::pair{u"&", true}, std::pair{u"<a target=\"", true},
          std::pair{u"<a ", false}, std::pair{u"<a t", true}, std::pair{u"<style>p {", false},
          std::pair{u"<style>p {c", true}, std::pair{u"<p>", false}}) {
        EXPECT_EQ(CompletionItems::opensOn(CompletionContext::at(text, 0)), opens)
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(CompletionItems, AChoiceWritesWhatItsPlaceNeeds) {
    using I = CompletionItems;
    EXPECT_EQ(I::insertion(Kind::Elements, "table").text, "table");
    EXPECT_EQ(I::insertion(Kind::Attributes, "href").text, "href=\"\"");
    // One step back from the end of href="" puts the caret between the quotes, ready for the
    // value.
    EXPECT_EQ(I::insertion(Kind::Attributes, "href").caretBack, 1);
    EXPECT_EQ(I::insertion(Kind::CssProperties, "color").text, "color: ");
    EXPECT_EQ(I::insertion(Kind::References, "amp").text, "amp;");
    // A value is written bare, since its quotes are already in the text or were left out by the
    // writer.
    EXPECT_EQ(I::insertion(Kind::Values, "_blank").text, "_blank");
}

} // namespace
