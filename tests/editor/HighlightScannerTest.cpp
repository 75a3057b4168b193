/*
 * Runs small samples of HTML, CSS and script through the line scanner and checks both the coloured
 * spans and the state carried from line to line. The table-driven cases all go through scan(),
 * whose strings are compared with the expected list. Two further tests turn states into 32 bits
 * and back. Document then plays the text control: it keeps packed states in LineStates, scans only
 * as far as it is asked, and is measured against a scan from the top. LineStates has to hear of
 * every edit before the next question, since it counts in line numbers.
 */
#include "highlight/HtmlScanner.h"
#include "highlight/LineStates.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The enum value is the index into the table, so the names have to stand in the order of the
// HighlightKind enumerators.
const char* kindName(HighlightKind k) {
    static const char* const kNames[] = {
        "Tag",          "AttributeName",  "AttributeValue", "Comment",      "Doctype",
        "Entity",       "Instruction",    "CData",          "CssComment",   "CssString",
        "CssAtRule",    "CssProperty",    "CssNumber",      "CssColour",    "ScriptComment",
        "ScriptString", "ScriptTemplate", "ScriptKeyword",  "ScriptNumber", "ScriptRegex"};
    // A kind added without a name stops the build here. Only the count is compared, so two names
    // in the wrong order show up as failing cases instead.
    static_assert(std::size(kNames) == kHighlightKinds);
    return kNames[static_cast<int>(k)];
}

// Scans the lines of `text` one after another, each from the state the one before left, and
// describes the spans as "Kind:text", with "/" between lines.
std::vector<std::string> scan(const QString& text, std::vector<ScanState>* states = nullptr) {
    std::vector<std::string> out;
    ScanState state;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        // The separator goes in before every line but the first, so an empty line shows as two "/"
        // in a row.
        if (l > 0) {
            out.emplace_back("/");
        }
        std::vector<HighlightSpan> spans;
        state = HtmlScanner::scanLine(lines[l], state, spans);
        // Entry i is the state after line i, which is the state line i + 1 starts from.
        if (states) {
            states->push_back(state);
        }
        // Where the previous span ended. A span may start right there, as "Entity:&amp;" does
        // after "AttributeValue:'?a=1", but not earlier. These checks are EXPECT and not ASSERT
        // because ASSERT returns without a value, which a function returning a vector can't do.
        int end = 0;
        for (const HighlightSpan& s : spans) {
            EXPECT_GE(s.start, end) << "spans overlap or are out of order";
            EXPECT_GT(s.length, 0);
            EXPECT_LE(s.start + s.length, lines[l].size());
            end = s.start + s.length;
            out.push_back(std::string(kindName(s.kind)) + ":" +
                          lines[l].mid(s.start, s.length).toStdString());
        }
    }
    return out;
}

// One row of a table. The name becomes part of the test's name, so it may hold only letters and
// digits and must be unique within its table; OldBrowserMarkers can stand in two tables because
// their prefixes differ.
struct ScanCase {
    const char* name;
    const char* text;
    std::vector<std::string> spans;
};

class Scanner : public testing::TestWithParam<ScanCase> {};

TEST_P(Scanner, ColoursEachPart) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(scan(QString::fromUtf8(c.text)), c.spans);
}

// Blanks and "=" inside a tag get no span, so "<br/>" is one Tag span while "<IMG src='a.gif' />"
// has its "/>" apart. Touching pieces of one kind come out as one span: "<!--><!--->" is two
// comments but a single entry. A reference needs digits or a name and its semicolon, so "&nope ",
// "&#;" and "&#x;" give nothing, and "<" opens a tag only with a letter next to it, which leaves
// "<3" and "</ x>" plain.
INSTANTIATE_TEST_SUITE_P(
    Markup, Scanner,
    testing::Values(ScanCase{"StartTag",
                             "<p class=\"row\" id=x>Row",
                             {"Tag:<p", "AttributeName:class", "AttributeValue:\"row\"",
                              "AttributeName:id", "AttributeValue:x", "Tag:>"}},
                    ScanCase{"EndAndEmptyTags",
                             "</P> <br/> <IMG src='a.gif' />",
                             {"Tag:</P>", "Tag:<br/>", "Tag:<IMG", "AttributeName:src",
                              "AttributeValue:'a.gif'", "Tag:/>"}},
                    ScanCase{"AttributeWithoutValue",
                             "<input disabled checked = on>",
                             {"Tag:<input", "AttributeName:disabled", "AttributeName:checked",
                              "AttributeValue:on", "Tag:>"}},
                    ScanCase{"ReferencesInValues",
                             "<a href='?a=1&amp;b=2' title=x&lt;y>",
                             {"Tag:<a", "AttributeName:href", "AttributeValue:'?a=1",
                              "Entity:&amp;", "AttributeValue:b=2'", "AttributeName:title",
                              "AttributeValue:x", "Entity:&lt;", "AttributeValue:y", "Tag:>"}},
                    ScanCase{"References",
                             "caf&eacute; &#233; &#xE9; &nope &#; &#x; & a",
                             {"Entity:&eacute;", "Entity:&#233;", "Entity:&#xE9;"}},
                    ScanCase{"NotTags", "a < b <3 </ x> a<=b", {}},
                    ScanCase{"Comment", "a <!-- b <p> --> c", {"Comment:<!-- b <p> -->"}},
                    ScanCase{"EmptyAndBangClosedComments",
                             "<!--><!---> x <!-- a --!> y",
                             {"Comment:<!--><!--->", "Comment:<!-- a --!>"}},
                    ScanCase{"Doctype",
                             "<!DOCTYPE html><!doctype HTML PUBLIC \"-//W3C//DTD\">",
                             {"Doctype:<!DOCTYPE html><!doctype HTML PUBLIC \"-//W3C//DTD\">"}},
                    ScanCase{
                        "DeclarationReadAsComment", "<!ELEMENT x> y", {"Comment:<!ELEMENT x>"}},
                    ScanCase{"Instruction",
                             "<?xml version=\"1.0\"?><p>",
                             {"Instruction:<?xml version=\"1.0\"?>", "Tag:<p>"}},
                    ScanCase{"CData", "<![CDATA[ x < y ]]> z", {"CData:<![CDATA[ x < y ]]>"}}),
    [](const testing::TestParamInfo<ScanCase>& row) { return std::string(row.param.name); });

// What has to survive a line break. In TagOverLines the second line ends after "=", and the state
// must still know that a value is due, or the quote on the third line would not be read as one. An
// empty line inside a comment gives no span but passes the state on, so the "b" after it is still
// Comment. Text after the closing mark, such as the "z" behind ">", is plain again.
INSTANTIATE_TEST_SUITE_P(
    OverLines, Scanner,
    testing::Values(
        ScanCase{"CommentOverLines",
                 "a <!-- b\nc\nd --> <b>",
                 {"Comment:<!-- b", "/", "Comment:c", "/", "Comment:d -->", "Tag:<b>"}},
        ScanCase{"TagOverLines",
                 "<a\n  href=\n\"x\ny\" title\n>z",
                 {"Tag:<a", "/", "AttributeName:href", "/", "AttributeValue:\"x", "/",
                  "AttributeValue:y\"", "AttributeName:title", "/", "Tag:>"}},
        ScanCase{"UnclosedCommentRunsToTheEnd",
                 "<!-- a\n<p class=x>\n\nb",
                 {"Comment:<!-- a", "/", "Comment:<p class=x>", "/", "/", "Comment:b"}},
        ScanCase{"UnclosedValueRunsToTheEnd",
                 "<a title=\"x\n<p>\nb",
                 {"Tag:<a", "AttributeName:title", "AttributeValue:\"x", "/", "AttributeValue:<p>",
                  "/", "AttributeValue:b"}},
        ScanCase{"CDataOverLines", "<![CDATA[\na]]>b", {"CData:<![CDATA[", "/", "CData:a]]>"}},
        ScanCase{"DoctypeOverLines",
                 "<!DOCTYPE html\n PUBLIC>x",
                 {"Doctype:<!DOCTYPE html", "/", "Doctype: PUBLIC>"}}),
    [](const testing::TestParamInfo<ScanCase>& row) { return std::string(row.param.name); });

// A name before a colon is a property only where declarations stand: "a:hover" and "(max-width:
// 600px)" give none, "#top" is a selector and no colour, and @media holds rules while @font-face
// holds declarations directly. An unescaped string stops at its line's end but the value goes on,
// so in "c: 1" after "z only the 1 is coloured. In a style attribute the characters CSS leaves
// plain stay AttributeValue, which is why ": " and " red" appear there.
INSTANTIATE_TEST_SUITE_P(
    StyleSheets, Scanner,
    testing::Values(
        ScanCase{"Declarations",
                 "<style>a:hover { color: #fff; margin: 0 -1.5em; } #top{}</style>",
                 {"Tag:<style>", "CssProperty:color", "CssColour:#fff", "CssProperty:margin",
                  "CssNumber:0", "CssNumber:-1.5em", "Tag:</style>"}},
        ScanCase{"AtRulesOverLines",
                 "<STYLE type=\"text/css\">\n@media screen and (max-width: 600px) {\n"
                 "  p { font-size: 12px }\n}\n@import url(\"x.css\");\n</STYLE>",
                 {"Tag:<STYLE", "AttributeName:type", "AttributeValue:\"text/css\"", "Tag:>", "/",
                  "CssAtRule:@media", "CssNumber:600px", "/", "CssProperty:font-size",
                  "CssNumber:12px", "/", "/", "CssAtRule:@import", "CssString:\"x.css\"", "/",
                  "Tag:</STYLE>"}},
        ScanCase{"DeclarationBlockAtRule",
                 "<style>@font-face { font-family: 'A B' }</style>",
                 {"Tag:<style>", "CssAtRule:@font-face", "CssProperty:font-family",
                  "CssString:'A B'", "Tag:</style>"}},
        ScanCase{"CommentsAndStrings",
                 "<style>/* a\nb */ p::before { content: \"x;}\" ; --gap : 8%}</style>",
                 {"Tag:<style>", "CssComment:/* a", "/", "CssComment:b */", "CssProperty:content",
                  "CssString:\"x;}\"", "CssProperty:--gap", "CssNumber:8%", "Tag:</style>"}},
        ScanCase{"StringEndsWithItsLineUnlessEscaped",
                 "<style>a { content: \"x\\\ny\" ; b: \"z\nc: 1 }",
                 {"Tag:<style>", "CssProperty:content", "CssString:\"x\\", "/", "CssString:y\"",
                  "CssProperty:b", "CssString:\"z", "/", "CssNumber:1"}},
        ScanCase{"ElementEndsInsideAComment",
                 "<style>/* x </style> <p>",
                 {"Tag:<style>", "CssComment:/* x ", "Tag:</style>", "Tag:<p>"}},
        ScanCase{"OldBrowserMarkers",
                 "<style><!--\np{}\n--></style>",
                 {"Tag:<style>", "CssComment:<!--", "/", "/", "CssComment:-->", "Tag:</style>"}},
        ScanCase{"StyleAttribute",
                 "<p style=\"color: #ff0000; width: 50%\" Style='x:1'>",
                 {"Tag:<p", "AttributeName:style", "AttributeValue:\"", "CssProperty:color",
                  "AttributeValue:: ", "CssColour:#ff0000", "AttributeValue:; ",
                  "CssProperty:width", "AttributeValue:: ", "CssNumber:50%", "AttributeValue:\"",
                  "AttributeName:Style", "AttributeValue:'", "CssProperty:x",
                  "AttributeValue::", "CssNumber:1", "AttributeValue:'", "Tag:>"}},
        ScanCase{"StyleAttributeOverLines",
                 "<p style=\"margin: 0;\n  color: red\">",
                 {"Tag:<p", "AttributeName:style", "AttributeValue:\"", "CssProperty:margin",
                  "AttributeValue:: ", "CssNumber:0", "AttributeValue:;", "/",
                  "AttributeValue:  ", "CssProperty:color", "AttributeValue:: red\"", "Tag:>"}}),
    [](const testing::TestParamInfo<ScanCase>& row) { return std::string(row.param.name); });

// Whether "/" divides depends on what came before it, even on the line above: after "b" or ")" it
// divides, after "=", "||" or return it starts a regex, and only if one closes on that line; the
// "[" in "/[/ /" never does. Braces inside "${" are counted, so the "}" of "{y: 1}" does not end
// the substitution. In DeepTemplatesStillClose the innermost x is coloured as template text, yet
// the closing marks still pair up, as the number after them shows. "</script>" ends the element
// even inside a string or comment.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Scanner,
    testing::Values(
        ScanCase{"KeywordsNumbersStrings",
                 "<script>var x = 0x1F + 2.5e3 + 'a\\'b' + \"c\" + 10n;</script>",
                 {"Tag:<script>", "ScriptKeyword:var", "ScriptNumber:0x1F", "ScriptNumber:2.5e3",
                  "ScriptString:'a\\'b'", "ScriptString:\"c\"", "ScriptNumber:10n",
                  "Tag:</script>"}},
        ScanCase{"RegexOrDivision",
                 "<script>a = b / c / d; e = /x[/]y/g.test(s); f = (1) / 2;\nreturn /z\\//;",
                 {"Tag:<script>", "ScriptRegex:/x[/]y/g", "ScriptNumber:1", "ScriptNumber:2", "/",
                  "ScriptKeyword:return", "ScriptRegex:/z\\//"}},
        ScanCase{"RegexAfterAnOperatorOnTheLineBefore",
                 "<script>x = a ||\n/b/.test(c)",
                 {"Tag:<script>", "/", "ScriptRegex:/b/"}},
        ScanCase{"UnclosedSlashDivides", "<script>x = a\n/ b; y = /[/ /", {"Tag:<script>", "/"}},
        ScanCase{"Comments",
                 "<script>a(); // b </script> c\n<script>/* d\ne */ f",
                 {"Tag:<script>", "ScriptComment:// b ", "Tag:</script>", "/", "Tag:<script>",
                  "ScriptComment:/* d", "/", "ScriptComment:e */"}},
        ScanCase{"TemplateLiterals",
                 "<script>s = `a ${b + `c ${d}`} e`;\nt = `x ${ {y: 1}.y }\ny`;</script>",
                 {"Tag:<script>", "ScriptTemplate:`a ${", "ScriptTemplate:`c ${",
                  "ScriptTemplate:}`} e`", "/", "ScriptTemplate:`x ${", "ScriptNumber:1",
                  "ScriptTemplate:}", "/", "ScriptTemplate:y`", "Tag:</script>"}},
        ScanCase{"DeepTemplatesStillClose",
                 "<script>`${`${`${`${x}`}`}`}`; 1",
                 {"Tag:<script>", "ScriptTemplate:`${`${`${`${x}`}`}`}`", "ScriptNumber:1"}},
        ScanCase{"OldBrowserMarkers",
                 "<script><!--\nalert(1)\n  --> x\n// --></script>",
                 {"Tag:<script>", "ScriptComment:<!--", "/", "ScriptNumber:1", "/",
                  "ScriptComment:--> x", "/", "ScriptComment:// -->", "Tag:</script>"}},
        ScanCase{"UnclosedStringEndsWithItsLine",
                 "<script>a = \"x\nb = 1; c = 'y\\\nz'</script>",
                 {"Tag:<script>", "ScriptString:\"x", "/", "ScriptNumber:1", "ScriptString:'y\\",
                  "/", "ScriptString:z'", "Tag:</script>"}},
        ScanCase{"ElementEndsInsideAString",
                 "<script>a = \"</script>\";",
                 {"Tag:<script>", "ScriptString:\"", "Tag:</script>"}},
        ScanCase{"PropertiesAreNoKeywords",
                 "<script>x.class = this.return + y.  if",
                 {"Tag:<script>", "ScriptKeyword:this"}},
        ScanCase{"ScriptTagOverLines",
                 "<script\n type=\"text/javascript\">\nvar a;</SCRIPT >",
                 {"Tag:<script", "/", "AttributeName:type", "AttributeValue:\"text/javascript\"",
                  "Tag:>", "/", "ScriptKeyword:var", "Tag:</SCRIPT", "Tag:>"}},
        ScanCase{
            "EndTagsOfOtherElementsStayInTheScript",
            "<script>s = '</p>'; t = '</scripts>'</script>",
            {"Tag:<script>", "ScriptString:'</p>'", "ScriptString:'</scripts>'", "Tag:</script>"}}),
    [](const testing::TestParamInfo<ScanCase>& row) { return std::string(row.param.name); });

TEST(ScanStates, PackIntoFourBytesAndBack) {
    // The state a document starts in is the one that packs to zero.
    EXPECT_EQ(ScanState().pack(), 0u);
    // The lines end, in turn, inside a style attribute, after an attribute name, after "=", inside
    // a quoted value, in a substitution with an open brace, in a nested substitution, in a script
    // comment, in a continued script string, two blocks deep in a stylesheet, in a CSS comment, in
    // a continued CSS string, and back in plain markup.
    std::vector<ScanState> states;
    // Each line ends in a state of its own.
    scan(QStringLiteral("<p style=\"a: 1;\nb: 2\" title\n=\n'x\n'><script>x = `${ {\n"
                        "} + `${ 1\n}`}` /* c\n*/ 'd\\\n'</script><style>@media x { p {\n"
                        "/* e\n*/ a: \"f\\\n\"</style>"),
         &states);
    // The count guards the text above: a line break lost or added there would change which states
    // the loop compares.
    ASSERT_EQ(states.size(), 12u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(ScanState::unpack(states[i].pack()), states[i]) << "after line " << i;
        // Each pair is compared once, 66 in all. LineStates is given only the packed value, so two
        // states that packed alike would look the same to it.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(states[i].pack(), states[j].pack()) << "lines " << j << " and " << i;
        }
    }
}

TEST(ScanStates, AnyFourBytesAreAState) {
    for (std::uint32_t bits : {0xFFFFFFFFu, 0x12345678u, 0x0000000Fu, 0x03FFF807u}) {
        const ScanState s = ScanState::unpack(bits);
        // States are compared here, not bits: unpack may drop bits that mean nothing, but what it
        // returns has to survive another round.
        EXPECT_EQ(ScanState::unpack(s.pack()), s);
        std::vector<HighlightSpan> spans;
        // The spans are not checked. The point is that a scan from any such state comes to an end
        // on a line full of opening and closing marks.
        HtmlScanner::scanLine(QStringLiteral("a</script>`${/*\"'<!-- -->}`"), s, spans);
    }
}

// A document's lines with the states the text control keeps for them, asked for lazily.
struct Document {
    std::vector<QString> lines;
    LineStates states;
    // Counts the lines scanned by stateBefore() alone; freshStateBefore() leaves it untouched, so
    // comparing the two does not disturb the count.
    int scans = 0;

    // Gives the packed state that `line` starts in; `line` may equal the number of lines, which
    // asks for the state after the last one. known() is read again on each pass because learn()
    // can move it on by more than one line when the old states below still hold.
    std::uint32_t stateBefore(int line) {
        while (states.known() < line) {
            const int k = states.known();
            std::vector<HighlightSpan> spans;
            ++scans;
            // The value handed over is the state after line k, and k must be known() at that
            // moment, since learn() is not told which line it belongs to.
            states.learn(HtmlScanner::scanLine(lines[static_cast<std::size_t>(k)],
                                               ScanState::unpack(states.before(k)), spans)
                             .pack());
        }
        return states.before(line);
    }
    // What a scan from the top gives.
    std::uint32_t freshStateBefore(int line) const {
        // Starts from the default state and never looks at `states`, so a wrong stored state can't
        // leak into the expected value.
        ScanState s;
        for (int k = 0; k < line; ++k) {
            std::vector<HighlightSpan> spans;
            s = HtmlScanner::scanLine(lines[static_cast<std::size_t>(k)], s, spans);
        }
        return s.pack();
    }
    // Lines first .. first + count - 1 become `with` (at least one line: the line an edit starts
    // in stays).
    void replace(int first, int count, const std::vector<QString>& with) {
        // Erasing invalidates `at`, so the insert below works out its position afresh.
        const auto at = lines.begin() + first;
        lines.erase(at, at + count);
        lines.insert(lines.begin() + first, with.begin(), with.end());
        const int delta = static_cast<int>(with.size()) - count;
        states.edited(first, first + static_cast<int>(with.size()) - 1, delta);
    }
};

TEST(LineStates, AfterAnyEditsTheStatesAreThoseOfAFreshScan) {
    // The fixed seed gives the same edits in each run, so a round number in a failure can be
    // reached again.
    std::mt19937 random(19);
    const char* const pieces[] = {"<p>",      "<!--",       "-->",       "<a href=\"", "\">",
                                  "text",     "<script>",   "</script>", "`${",        "}`",
                                  "/*",       "*/",         "'",         "<style>",    "</style>",
                                  "{ a: 1 }", "@media x {", "}",         "\"",         "\\"};
    // Gives 0 to n - 1; n must be above zero. A plain remainder keeps the sequence the same with
    // any standard library, which uniform_int_distribution does not promise.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto line = [&] {
        QString l;
        // Up to three pieces, so empty lines occur too. The blank after each piece keeps
        // neighbours from joining into some other mark.
        for (int k = pick(4); k > 0; --k) {
            l += QString::fromLatin1(pieces[pick(std::size(pieces))]) + " ";
        }
        return l;
    };
    Document doc;
    for (int i = 0; i < 40; ++i) {
        doc.lines.push_back(line());
    }
    for (int round = 0; round < 3000; ++round) {
        const auto n = static_cast<int>(doc.lines.size());
        const int first = pick(n);
        // `first` is below n, so at least one line is left and pick() gets 1 or more. With 10
        // lines and first = 9, the count can only be 1.
        const int count = 1 + pick(std::min(3, n - first));
        std::vector<QString> with(static_cast<std::size_t>(1 + pick(3)));
        for (QString& l : with) {
            l = line();
        }
        doc.replace(first, count, with);
        // Runs from 0 to the number of lines inclusive. Asking for only part of the document
        // leaves states unknown, so later edits fall before, across and after the known part.
        const int asked = pick(static_cast<int>(doc.lines.size()) + 1);
        ASSERT_EQ(doc.stateBefore(asked), doc.freshStateBefore(asked)) << "round " << round;
    }
}

TEST(LineStates, ACommentOpenedAndClosedAtTheTopScansOnlyWhatIsAskedFor) {
    Document doc;
    for (int i = 0; i < 1000; ++i) {
        doc.lines.push_back(QStringLiteral("<p class=\"x\">line</p>"));
    }
    doc.stateBefore(1000);
    // The full scan has filled in all states; from here on only the work caused by the edits
    // counts.
    doc.scans = 0;
    doc.replace(0, 1, {QStringLiteral("<!-- <p class=\"x\">line</p>")});
    // Only the markup field is set, so the comparison also requires the scanner to leave the other
    // fields at their defaults inside a comment.
    ScanState comment;
    comment.markup = ScanState::Markup::Comment;
    EXPECT_EQ(doc.stateBefore(40), comment.pack());
    EXPECT_EQ(doc.scans, 40);
    doc.replace(30, 1, {QStringLiteral("-->")});
    EXPECT_EQ(doc.stateBefore(1000), doc.freshStateBefore(1000));
    EXPECT_EQ(doc.scans, 40 + 11) << "lines 30 to 40 again, then every old state stands";
}

} // namespace
