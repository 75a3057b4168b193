/*
 * Feeds StyleTracker short runs of character formats and compares the tags it writes with a fixed
 * text. Each case takes one tracker and one string through a reset, a step before each character
 * and a close. The tracker remembers the open tags from call to call, so the order of the calls
 * decides the output.
 */
#include "conversions/StyleTracker.h"

#include <gtest/gtest.h>

namespace {

QFont base(bool bold = false) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(10);
    f.setBold(bold);
    return f;
}

// One character of plain left-aligned black 10-point Courier New.
SelFormat plain() {
    SelFormat s;
    s.name = QStringLiteral("Courier New");
    s.size = 10;
    s.bold = s.italic = s.underline = s.strike = false;
    s.color = 0;
    s.alignment = SelFormat::kLeft;
    return s;
}

// Each step starts again from plain(), so a case states a step's whole format, not its difference
// from the step before. The lambdas must capture nothing, because they have to convert to a
// function pointer.
SelFormat with(void (*change)(SelFormat&)) {
    SelFormat s = plain();
    change(s);
    return s;
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits or
// underscores.
struct TrackerCase {
    const char* name;
    bool boldBase;
    std::vector<SelFormat> steps;
    const char* expected;
};

const QString kFont = QStringLiteral("<Font face=\"Courier New\" Color=#000000>");

class Tracker : public testing::TestWithParam<TrackerCase> {};

TEST_P(Tracker, WritesTheTagsOfEachChangeAndClosesWhatIsOpen) {
    const TrackerCase& c = GetParam();
    StyleTracker t(base(c.boldBase));
    // Text put in beforehand shows that a reset empties the string instead of adding to it.
    QString s = QStringLiteral("discarded");
    t.style_tags(s, {}, StyleTracker::kReset);
    EXPECT_EQ(s, "");
    for (const SelFormat& f : c.steps) {
        t.style_tags(s, f, StyleTracker::kStep);
        s += QLatin1Char('x');
    }
    // The format passed here is empty: what has to be closed comes from the tracker's own state.
    t.style_tags(s, {}, StyleTracker::kClose);
    // A mode the tracker does not know writes nothing.
    t.style_tags(s, plain(), 7);
    EXPECT_EQ(s.toStdString(), c.expected);
}

// Sizes are differences from the 10-point base: 10.5 is 0.5 larger, which rounds to 0 and writes
// nothing, while 11.5 is 1.5 larger and writes +2. An alignment change leaves the font open, so
// the tags may overlap instead of nesting. A bold base counts as bold already open, so only the
// closing tag appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tracker,
    testing::Values(
        TrackerCase{"ResetThenCloseWritesNothing", false, {}, ""},
        TrackerCase{"PlainTextGetsAlignmentAndFont",
                    false,
                    {plain(), plain()},
                    "<Left><Font face=\"Courier New\" Color=#000000>xx</Font></Left>"},
        TrackerCase{"HalfAPointLargerWritesNoSize",
                    false,
                    {with([](SelFormat& s) { s.size = 10.5F; })},
                    "<Left><Font face=\"Courier New\" Color=#000000>x</Font></Left>"},
        TrackerCase{"OneAndAHalfLargerWritesPlusTwo",
                    false,
                    {with([](SelFormat& s) { s.size = 11.5F; })},
                    "<Left><Font Size=+2 face=\"Courier New\" Color=#000000>x</Font></Left>"},
        TrackerCase{"SmallerWritesMinus",
                    false,
                    {with([](SelFormat& s) { s.size = 7; })},
                    "<Left><Font Size=-3 face=\"Courier New\" Color=#000000>x</Font></Left>"},
        TrackerCase{"ColourAloneReopensTheFontWithAllAttributes",
                    false,
                    {with([](SelFormat& s) { s.size = 14; }), with([](SelFormat& s) {
                         s.size = 14;
                         // Red is in the low byte of the number, so 0x0000FF is written as
                         // #FF0000.
                         s.color = 0x0000FF;
                     })},
                    "<Left><Font Size=+4 face=\"Courier New\" Color=#000000>x</Font>"
                    "<Font Size=+4 face=\"Courier New\" Color=#FF0000>x</Font></Left>"},
        TrackerCase{
            "MixedBoldLeavesTheBoldState",
            false,
            {with([](SelFormat& s) { s.bold = true; }), with([](SelFormat& s) { s.bold.reset(); })},
            "<B><Left><Font face=\"Courier New\" Color=#000000>xx</B></Font></Left>"},
        TrackerCase{"MixedPropertiesGiveNoAttribute",
                    false,
                    {with([](SelFormat& s) {
                        // Without a size, name and colour there is no font tag, and without an
                        // alignment no alignment tag, so the close has nothing to write either.
                        s.size.reset();
                        s.name.reset();
                        s.color.reset();
                        s.alignment.reset();
                    })},
                    "x"},
        TrackerCase{"StylesOpenAndCloseInTheirOrder",
                    false,
                    {with([](SelFormat& s) { s.bold = s.italic = s.underline = s.strike = true; }),
                     with([](SelFormat& s) { s.italic = true; })},
                    "<B><I><U><S><Left><Font face=\"Courier New\" Color=#000000>x</B></U></S>x"
                    "</I></Font></Left>"},
        TrackerCase{"AlignmentChangeClosesTheOldOne",
                    false,
                    {plain(), with([](SelFormat& s) { s.alignment = SelFormat::kCenter; }),
                     with([](SelFormat& s) { s.alignment = SelFormat::kRight; })},
                    "<Left><Font face=\"Courier New\" Color=#000000>x</Left><Center>x</Center>"
                    "<Right>x</Font></Right>"},
        TrackerCase{"FontNameChangeReopensTheFont",
                    false,
                    {plain(), with([](SelFormat& s) { s.name = QStringLiteral("Arial"); })},
                    "<Left><Font face=\"Courier New\" Color=#000000>x</Font>"
                    "<Font face=\"Arial\" Color=#000000>x</Font></Left>"},
        TrackerCase{"ABoldBaseClosesBoldWithoutOpeningIt",
                    true,
                    {with([](SelFormat& s) { s.bold = true; })},
                    "<Left><Font face=\"Courier New\" Color=#000000>x</B></Font></Left>"}),
    [](const testing::TestParamInfo<TrackerCase>& row) { return std::string(row.param.name); });

} // namespace
