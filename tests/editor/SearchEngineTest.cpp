/*
 * Checks the search engine with tables of small texts, first alone and then together with the text
 * control. Translate_Specials turns caret codes into characters, TextFind finds one match in a
 * range, and ReplaceAll repeats the search and gathers the matches into a single edit. find_more
 * has to run before the count, the replaced text or the edit is read. The document tests hand the
 * edit's pieces to the control and compare the file text, where the form of each line break shows.
 */
#include "engine/ReplaceAll.h"
#include "engine/TextFind.h"
#include "search/Specials.h"
#include "textcontrol/RichTextBox.h"

#include <gtest/gtest.h>

namespace {

struct SpecialsCase {
    const char* name;
    const char* in;
    const char* out;
};

class Specials : public testing::TestWithParam<SpecialsCase> {};

TEST_P(Specials, Translates) {
    EXPECT_EQ(Translate_Specials(GetParam().in), QString(GetParam().out));
}

// A caret counts only with a known letter right behind it. In "^^p" the first caret is followed by
// another caret and stays, while the second makes the break, giving "^\n"; a doubled caret is no
// escape for one.
INSTANTIATE_TEST_SUITE_P(Table, Specials,
                         testing::Values(SpecialsCase{"Paragraph", "a^pb", "a\nb"},
                                         SpecialsCase{"UpperParagraph", "a^Pb", "a\nb"},
                                         SpecialsCase{"LineFeed", "^j^J", "\n\n"},
                                         SpecialsCase{"Tab", "^t^T", "\t\t"},
                                         SpecialsCase{"OtherLetterStays", "^x", "^x"},
                                         SpecialsCase{"CaretAtEnd", "a^", "a^"},
                                         SpecialsCase{"CaretBeforeEscape", "^^p", "^\n"},
                                         SpecialsCase{"TabThenParagraph", "^t^p", "\t\n"},
                                         SpecialsCase{"NoCarriageReturn", "^r", "^r"},
                                         SpecialsCase{"Empty", "", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

struct TextFindCase {
    const char* name;
    const char* text;
    const char* what;
    int options;
    int from;
    int to; // -1: to the end
    int found;
};

class Finding : public testing::TestWithParam<TextFindCase> {};

TEST_P(Finding, FindsWhereTheControlWould) {
    const TextFindCase& c = GetParam();
    const QString text(c.text);
    // The result is the position of the match in the whole text, not within the range, or -1.
    EXPECT_EQ(TextFind(c.what, c.options).in(text, c.from, c.to < 0 ? text.size() : c.to), c.found);
}

constexpr int kWord = TextFind::WholeWord;
constexpr int kCase = TextFind::MatchCase;

// A match must lie wholly inside the range: in "ab ab" from 1 to 4 the second "ab" begins at 3 but
// would end at 5, so nothing is found. Whole words are bounded by characters that are neither
// letters nor digits, so "td" counts inside "<td>" and "cat" in "cat1" does not. A start beyond
// the end gives -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Finding,
    testing::Values(TextFindCase{"IgnoresCase", "a Cat", "cAT", 0, 0, -1, 2},
                    TextFindCase{"MatchCaseSkips", "CAT cat", "cat", kCase, 0, -1, 4},
                    TextFindCase{"WholeWordSkipsPartOfWord", "concat cat", "cat", kWord, 0, -1, 7},
                    TextFindCase{"WholeWordAtStartAndEnd", "cat", "cat", kWord, 0, -1, 0},
                    TextFindCase{"WholeWordBetweenTags", "<td>x</td>", "td", kWord, 0, -1, 1},
                    TextFindCase{"DigitIsPartOfWord", "cat1 cat", "cat", kWord, 0, -1, 5},
                    TextFindCase{"FromSkipsEarlier", "ab ab", "ab", 0, 1, -1, 3},
                    TextFindCase{"MatchMustEndInRange", "ab ab", "ab", 0, 1, 4, -1},
                    TextFindCase{"AcrossALineBreak", "a\nb", "a\nb", 0, 0, -1, 0},
                    TextFindCase{"EmptyIsNeverFound", "abc", "", 0, 0, -1, -1},
                    TextFindCase{"FromBeyondTheEnd", "abc", "c", 0, 9, -1, -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Finding, AWordsLeftEdgeCanBeJudgedAgainstAnotherCharacter) {
    const TextFind find("-", kWord);
    EXPECT_EQ(find.in(QString("--"), 1, 2), 1);
    // The fourth argument stands in for the character left of the start. An x there makes the edge
    // fail, though the text itself has a dash. ReplaceAll needs this because the end of its last
    // replacement is not in the text it searches.
    EXPECT_EQ(find.in(QString("--"), 1, 2, QChar('x')), -1);
}

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* what;
    const char* with;
    int options;
    int from;
    int to; // -1: to the end
    const char* result;
    int count;
};

class Replacing : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacing, ReplacesAsASearchAfterEachReplacementWould) {
    const ReplaceCase& c = GetParam();
    const QString text(c.text);
    ReplaceAll all(text, TextFind(c.what, c.options), c.with, c.from,
                   c.to < 0 ? text.size() : c.to);
    // True means the range has been searched to its end; false, that time ran out first.
    EXPECT_TRUE(all.find_more(QDeadlineTimer::Forever));
    EXPECT_EQ(all.replaced(), QString(c.result));
    EXPECT_EQ(all.count(), c.count);
    // Without a match there is no last replacement for the caret to follow.
    if (c.count > 0) {
        // The caret stands right after the last replacement.
        EXPECT_TRUE(all.replaced().left(all.edit().caret).endsWith(QString(c.with)));
    }
}

// The search goes on behind each match in the source text, so "aa" with a replaced by "aa" ends
// after two matches. The range is measured in the source too: with the end at 3, "a a a" gives "bb
// bb a", since the third a is at 4 however much the text has grown.
INSTANTIATE_TEST_SUITE_P(
    Table, Replacing,
    testing::Values(
        ReplaceCase{"AdjacentMatchesAllReplaced", "aaa", "a", "b", 0, 0, -1, "bbb", 3},
        ReplaceCase{"ReplacementHoldingTheTextEnds", "aa", "a", "aa", 0, 0, -1, "aaaa", 2},
        ReplaceCase{"StartsAtFrom", "a a a", "a", "b", 0, 1, -1, "a b b", 2},
        ReplaceCase{"StopsAtTheRangeEnd", "a a a", "a", "bb", 0, 0, 3, "bb bb a", 2},
        ReplaceCase{"Shrinks", "<B>x</B><B>y</B>", "<B>", "", 0, 0, -1, "x</B>y</B>", 2},
        ReplaceCase{"LineBreaks", "a\nb\n", "\n", "\t\n", 0, 0, -1, "a\t\nb\t\n", 2},
        ReplaceCase{"NoMatch", "abc", "x", "y", 0, 0, -1, "abc", 0},
        ReplaceCase{"CaseIgnored", "Ab aB", "ab", "c", 0, 0, -1, "c c", 2},
        // A whole word right after a replacement is judged against the replacement's end, as a
        // search in the replaced text would judge it.
        ReplaceCase{"WholeWordAfterAReplacement", "--", "-", "x", kWord, 0, -1, "x-", 1},
        ReplaceCase{"WholeWordAfterAnEmptyReplacement", "--", "-", "", kWord, 0, -1, "", 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Replacing, ALongReplacementGrowsTheTextBeyondSixteenBits) {
    const QString with(40000, QChar('w'));
    ReplaceAll all(QStringLiteral("x.x"), TextFind("x", 0), with, 0, 3);
    all.find_more(QDeadlineTimer::Forever);
    // Growth is counted for one replacement: 40000 characters in place of 1.
    EXPECT_EQ(all.growth(), 39999);
    EXPECT_EQ(all.replaced(), with + "." + with);
    // 40000 for the first replacement, 1 for the dot and 40000 for the second.
    EXPECT_EQ(all.edit().caret, 80001);
}

// The one edit's pieces may take in the rest of their lines or stop short of far line ends; the
// document comes out the same either way, breaks and all.
TEST(Replacing, LongAndShortLinesComeOutTheSameInTheDocument) {
    // Long enough to put the first and last fox far from an end of their lines, while the middle
    // line is short.
    const QString far(3000, QChar('a'));
    const QString file = far + "fox" + far + "\r\nfox fox\r\n" + far + "\nfox";
    RichTextBox rtb;
    rtb.setFileText(file);
    const QString text = rtb.rawText();
    // The raw text separates its lines with the paragraph separator, so ReplaceAll is told to take
    // that character as the line break.
    ReplaceAll all(text, TextFind("fox", 0), "wolf", 0, text.size(), QChar::ParagraphSeparator);
    all.find_more(QDeadlineTimer::Forever);
    ReplaceAll::Edit e = all.edit();
    std::vector<RichTextBox::Replacement> pieces;
    for (const ReplaceAll::Piece& piece : e.pieces) {
        pieces.push_back({piece.start, piece.end, piece.text});
    }
    rtb.replaceRanges(pieces, e.breakSources);
    // QString::replace changes the string in place, so the expected text is made in a copy.
    QString saved = file;
    EXPECT_EQ(rtb.fileText(), saved.replace("fox", "wolf"));
    EXPECT_EQ(all.count(), 4);
}

TEST(Replacing, AnExpiredSliceStopsAfterOneMatchAndTheRunGoesOn) {
    ReplaceAll all(QStringLiteral("a a a"), TextFind("a", 0), "b", 0, 5);
    // The deadline has already passed, yet one match is still handled. A run cut into slices
    // therefore gets further with each call, however short the slice.
    EXPECT_FALSE(all.find_more(QDeadlineTimer(0)));
    EXPECT_EQ(all.count(), 1);
    EXPECT_EQ(all.replaced(), "b a a");
    EXPECT_TRUE(all.find_more(QDeadlineTimer::Forever));
    EXPECT_EQ(all.count(), 3);
    // The count runs on over both calls, and the last match is the third a, at position 4.
    EXPECT_EQ(all.last_match(), 4);
}

// Replace All's one edit keeps every line break's own form and gives a break it brings in the
// form of the line its match began in.
struct FormsCase {
    const char* name;
    const char* file;
    const char* what;
    const char* with;
    const char* saved;
};

class BreakForms : public testing::TestWithParam<FormsCase> {};

TEST_P(BreakForms, SurviveTheOneEdit) {
    const FormsCase& c = GetParam();
    RichTextBox rtb;
    rtb.setFileText(c.file);
    // Each break is a single newline here, whatever its form in the file, so that a translated
    // "^p" can match CR LF as well.
    const QString text = rtb.text();
    ReplaceAll all(text, TextFind(Translate_Specials(c.what), 0), Translate_Specials(c.with), 0,
                   text.size());
    all.find_more(QDeadlineTimer::Forever);
    ReplaceAll::Edit e = all.edit();
    std::vector<RichTextBox::Replacement> pieces;
    for (ReplaceAll::Piece& piece : e.pieces) {
        pieces.push_back({piece.start, piece.end, piece.text});
    }
    // The text of a piece does not tell CR LF from LF, so the break sources have to go along with
    // it.
    rtb.replaceRanges(pieces, e.breakSources);
    EXPECT_EQ(rtb.fileText(), QString(c.saved));
}

// In "a b\r\nc d\ne" the first space is in a CR LF line and the second in an LF line, so the new
// breaks differ in the same way. When "a^pb" becomes x, the CR LF goes with the match and the LF
// behind b stays. A match in a last line without a break gets CR LF in the final row.
INSTANTIATE_TEST_SUITE_P(
    Table, BreakForms,
    testing::Values(
        FormsCase{"CrLfFileTakesCrLf", "a\r\nb\r\n", "^p", "^t^p", "a\t\r\nb\t\r\n"},
        FormsCase{"NewBreakInCrLfFile", "a b\r\nc", " ", "^p", "a\r\nb\r\nc"},
        FormsCase{"MixedFormsStay", "x\r\ny\nx\rz", "x", "xx", "xx\r\ny\nxx\rz"},
        FormsCase{"NewBreaksTakeTheirLinesForm", "a b\r\nc d\ne", " ", "^p", "a\r\nb\r\nc\nd\ne"},
        FormsCase{"BreakAfterAJoinedLineKeepsItsForm", "a\r\nb\nc", "a^pb", "x", "x\nc"},
        FormsCase{"ReplacedBreakTakesTheFormOfItsLine", "a\r\nb\nc", "^p", "^p^p",
                  "a\r\n\r\nb\n\nc"},
        FormsCase{"LinesBetweenPiecesKeepTheirForms", "x\r\ny\rz\nx", "x", "^p",
                  "\r\n\r\ny\rz\n\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
