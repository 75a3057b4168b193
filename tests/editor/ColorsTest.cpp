/*
 * Checks how colours are written, found in the text and replaced by the colour commands. Most
 * tests are tables of cases: the fixture sets a text and a selection, runs one operation, and
 * compares the text or selection afterwards. The numeric colours hold red in the lowest byte and
 * blue in the third, the reverse of the order in the written "#RRGGBB". Picked colours are
 * scripted on ui before the command runs, with an empty optional for a cancelled dialog.
 */
#include "MainFixture.h"
#include "generators/ColorText.h"
#include "generators/GeneratorsController.h"
#include "tags/TagsController.h"

namespace {

struct RgbCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    const char* name;
    qint32 bgr;
    const char* text;
};

class BgrRgbString : public testing::TestWithParam<RgbCase> {};

TEST_P(BgrRgbString, WritesRedGreenBlue) {
    EXPECT_EQ(ColorText::bgr_rgbstring(GetParam().bgr), GetParam().text);
}

// Orange shows the byte order: in 0x80FF the low byte FF is red, 80 is green and the absent third
// byte is blue 00, giving "#FF8000". 0x123 is padded to 000123 first, hence "#230100". For
// 0x80000005 the first two digits, 80, become blue and the last two, 05, red. The casts are needed
// because braces refuse a constant too large for qint32.
INSTANTIATE_TEST_SUITE_P(
    Values, BgrRgbString,
    testing::Values(RgbCase{"Black", 0, "#000000"}, RgbCase{"Red", 255, "#FF0000"},
                    RgbCase{"Blue", 0xFF0000, "#0000FF"}, RgbCase{"Magenta", 0xFF00FF, "#FF00FF"},
                    RgbCase{"White", 0xFFFFFF, "#FFFFFF"}, RgbCase{"Orange", 0x80FF, "#FF8000"},
                    RgbCase{"FewDigits", 0x123, "#230100"},
                    // Eight digits are cut as six would be: first two, middle two, last two.
                    RgbCase{"MinusOne", -1, "#FFFFFF"},
                    RgbCase{"NegativeTopByte", static_cast<qint32>(0xFF000000), "#0000FF"},
                    RgbCase{"SystemColour", static_cast<qint32>(0x80000005), "#050080"}),
    [](const auto& row) { return std::string(row.param.name); });

struct SpanCase {
    const char* name;
    const char* text;
    int start;
    int length;
    const char* set;
    bool forward;
    bool negate;
    int newStart;
    int newLength;
};

class Span : public MainFixture, public testing::WithParamInterface<SpanCase> {};

// A forward span grows from the selection's end and a backward one from its start, while the other
// edge stays put. The set lists the characters to run over, or with negate those to stop at.
TEST_P(Span, ExtendsTheSelectionOverTheRun) {
    const SpanCase& c = GetParam();
    start();
    rtb().setText(c.text);
    // The start goes first, because setting it drops the selected length.
    rtb().setSelStart(c.start);
    rtb().setSelLength(c.length);
    rtb().span(c.set, c.forward, c.negate);
    EXPECT_EQ(rtb().selStart(), c.newStart);
    EXPECT_EQ(rtb().selLength(), c.newLength);
}

// In "1a22b" the selection covers "1a"; going forwards over "2" moves its end from 2 to 4. In
// "11a2" the selection starts at 2; going backwards over "1" moves the start to 0 and the length
// to 4. A line break counts as one character: it ends a run of "abcd" after two, but a negated run
// up to "d" passes it and takes four.
INSTANTIATE_TEST_SUITE_P(
    Runs, Span,
    testing::Values(SpanCase{"Forwards", "ab12cd", 2, 0, "0123456789", true, false, 2, 2},
                    SpanCase{"Backwards", "ab12cd", 4, 0, "0123456789", false, false, 2, 2},
                    SpanCase{"FromASelectionsEnd", "1a22b", 0, 2, "2", true, false, 0, 4},
                    SpanCase{"FromASelectionsStart", "11a2", 2, 2, "1", false, false, 0, 4},
                    SpanCase{"ToTheTextsEnd", "a111", 1, 0, "1", true, false, 1, 3},
                    SpanCase{"NotInTheSet", "abc 12", 0, 0, "0123456789", true, true, 0, 4},
                    SpanCase{"LineBreakIsALineFeed", "ab\ncd", 0, 0, "abcd", true, false, 0, 2},
                    SpanCase{"NegatedOverALineBreak", "ab\ncd", 0, 0, "d", true, true, 0, 4}),
    [](const auto& row) { return std::string(row.param.name); });

struct SelectCase {
    const char* name;
    const char* text;
    int caret;
    bool found;
    int selStart;
    int selLength;
};

class SelectColor : public MainFixture, public testing::WithParamInterface<SelectCase> {};

// The run of hex digits and "#" around the caret must be exactly seven long. Otherwise the result
// is false and the caret is back in its place with nothing selected.
TEST_P(SelectColor, FindsSevenColourCharactersAroundTheCaret) {
    const SelectCase& c = GetParam();
    Main& m = start();
    rtb().setText(c.text);
    rtb().setSelStart(c.caret);
    EXPECT_EQ(m.generators().select_color(), c.found);
    EXPECT_EQ(rtb().selStart(), c.selStart);
    EXPECT_EQ(rtb().selLength(), c.selLength);
}

// A "#" is not required, so "decade1" is found as well. The last row has seven such characters in
// all, but the line break parts them into four and three.
INSTANTIATE_TEST_SUITE_P(
    Carets, SelectColor,
    testing::Values(SelectCase{"JustBefore", "a #00FF00 b", 2, true, 2, 7},
                    SelectCase{"Inside", "a #00FF00 b", 5, true, 2, 7},
                    SelectCase{"JustAfter", "a #00FF00 b", 9, true, 2, 7},
                    SelectCase{"InAnAttribute", "<Body Text=#ff8000>", 15, true, 11, 7},
                    SelectCase{"SevenHexLettersQualify", "x decade1 y", 4, true, 2, 7},
                    SelectCase{"SixAreNotAColour", "a #00FF0 b", 4, false, 4, 0},
                    SelectCase{"EightAreNotAColour", "a #00FF000 b", 4, false, 4, 0},
                    SelectCase{"PlainText", "hello", 2, false, 2, 0},
                    SelectCase{"NotAcrossALineBreak", "#00F\nF00", 2, false, 2, 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct ColorCase {
    const char* name;
    const char* command;
    const char* text;
    int selStart;
    int selLength;
    std::optional<QColor> chosen;
    const char* result;
    int newStart;
    int newLength;
};

class ColorCommand : public MainFixture, public testing::WithParamInterface<ColorCase> {};

TEST_P(ColorCommand, WritesThePickedColour) {
    const ColorCase& c = GetParam();
    Main& m = start();
    rtb().setText(c.text);
    rtb().setSelStart(c.selStart);
    rtb().setSelLength(c.selLength);
    ui.pickColor(c.chosen);
    m.tags().process_comm(c.command);
    // The dialog must have come up exactly once, in the cancelled cases too.
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::Color);
    EXPECT_EQ(rtb().text(), c.result);
    EXPECT_EQ(rtb().selStart(), c.newStart);
    EXPECT_EQ(rtb().selLength(), c.newLength);
}

// The opening tag "<Font Color=#FF0000>" is 20 characters long, so "Hello" is still selected at
// 20, and a caret that was at 1 ends at 21, between the tags. Replacing a value leaves the caret
// behind it, at 12 + 7 = 19. Where no value is found, "Color =#000000" adds 14 characters at 6,
// hence 20.
INSTANTIATE_TEST_SUITE_P(
    Commands, ColorCommand,
    testing::Values(
        ColorCase{"NewAroundSelection", "!NewColor", "Hello", 0, 5, QColor(Qt::red),
                  "<Font Color=#FF0000>Hello</Font>", 20, 5},
        ColorCase{"NewAtCaret", "!NewColor", "ab", 1, 0, QColor(0, 0x80, 0xFF),
                  "a<Font Color=#0080FF></Font>b", 21, 0},
        ColorCase{"NewCancelled", "!NewColor", "Hello", 0, 5, std::nullopt, "Hello", 0, 5},
        ColorCase{"SelReplacesTheValue", "!SelColor", "<Font Color=#00FF00>", 15, 0,
                  QColor(Qt::blue), "<Font Color=#0000FF>", 19, 0},
        ColorCase{"SelInPlainTextAddsAnAttribute", "!SelColor", "<Font >", 6, 0, QColor(Qt::black),
                  "<Font Color =#000000>", 20, 0},
        ColorCase{"SelCancelled", "!SelColor", "#00FF00", 3, 0, std::nullopt, "#00FF00", 3, 0}),
    [](const auto& row) { return std::string(row.param.name); });

using GetColor = MainFixture;

TEST_F(GetColor, GivesThePickedValueOrTheOldOne) {
    Main& m = start();
    ui.pickColor(QColor(0x11, 0x22, 0x33));
    // Red 0x11 lands in the lowest byte and blue 0x33 in the third.
    EXPECT_EQ(m.generators().get_color(7), 0x332211);
    ui.pickColor(std::nullopt);
    EXPECT_EQ(m.generators().get_color(7), 7);
    // A colour that cannot be read counts as black.
    ui.pickColor(QColor());
    // An invalid QColor is still a pick, unlike the empty optional, so the result is 0 and not the
    // 7 passed in.
    EXPECT_EQ(m.generators().get_color(7), 0);
}

} // namespace
