/*
 * Checks the text the generators write for numbers, page skeletons, tables, table rows and input
 * fields by calling their static functions directly, with no window or dialog. Apart from two
 * single tests, each group is a table of named rows fed to one parameterised test, so a new case
 * is a new row. Generators that return a split template are compared through expectParts, while
 * rows, refusals and numbers are compared as they come back. The refusal functions give an empty
 * message when the counts are allowed.
 */
#include "generators/BoxNumber.h"
#include "generators/InputFieldText.h"
#include "generators/PageSkeleton.h"
#include "generators/TableText.h"
#include "tags/TagTemplate.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The two parts of a text written the way a tag template is: its first "|" parts them, each
// grave accent is a line break. The expectations below hold no typed "|" or grave accent.
void expectParts(const TagTemplate& written, const char* tmpl) {
    // The expectation goes through the same split as real templates, so the literals below can
    // mark the parting with a bar and line breaks with grave accents or plain newlines.
    const TagTemplate expected = TagTemplate::split(QString::fromUtf8(tmpl));
    EXPECT_EQ(written.leading, expected.leading);
    EXPECT_EQ(written.trailing, expected.trailing);
}

// The name becomes the last part of the test's name, so it has to be unique within its table and
// made of letters and digits, as in the other case types here.
struct NumberCase {
    const char* name;
    const char* text;
    double value;
};

class BoxNumbers : public testing::TestWithParam<NumberCase> {};

// Exact comparison of doubles is sound here because every expected value is a whole number, or
// infinity. A half goes to the even neighbour: 3.5 gives 4, but 2.5 gives 2.
TEST_P(BoxNumbers, ReadTheNumberAtTheStartRoundedHalfToEven) {
    EXPECT_EQ(BoxNumber::rounded(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// Reading stops at the first character that cannot belong to the number, so "5 rows" is 5, and a
// text with no number at its start is 0. D serves as an exponent mark like e: "2D2" is 2 times
// 100, so 200. "1e999" is larger than a double can hold and comes back as infinity, not as an
// error, which is why the table refusals below have an infinite row.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoxNumbers,
    testing::Values(NumberCase{"Whole", "12", 12}, NumberCase{"HalfUpToEven", "3.5", 4},
                    NumberCase{"HalfDownToEven", "2.5", 2}, NumberCase{"Fraction", "2.6", 3},
                    NumberCase{"LeadingBlanks", "  7", 7}, NumberCase{"TrailingText", "5 rows", 5},
                    NumberCase{"Letter", "x", 0}, NumberCase{"Empty", "", 0},
                    NumberCase{"Negative", "-3", -3}, NumberCase{"LeadingPoint", ".5", 0},
                    NumberCase{"Exponent", "1e3", 1000}, NumberCase{"ExponentD", "2D2", 200},
                    NumberCase{"PastTheDoubleRange", "1e999", HUGE_VAL}),
    [](const auto& row) { return std::string(row.param.name); });

// The last two colours are given in one order and written in the other: #FF0000 comes before
// #FF00FF in the input, yet VLink=#FF00FF is written before ALink=#FF0000. An empty background is
// still written, as an empty quoted attribute.
TEST(PageSkeletonText, HasEveryAttributeInItsOrder) {
    expectParts(
        PageSkeleton::text({"Home", "", "#FFFFFF", "#000000", "#0000FF", "#FF0000", "#FF00FF"}),
        "<HTML>\n\n<Head>\n<Title>Home</Title>\n</Head>\n\n"
        "<Body Background=\"\" BGColor=#FFFFFF Text=#000000 Link=#0000FF VLink=#FF00FF "
        "ALink=#FF0000>\n\n|\n\n</Body>\n\n</HTML>\n");
}

// The caption, rows and columns vary from case to case; border, width and alignment are fixed by
// the test.
struct TableTextCase {
    const char* name;
    const char* caption;
    int rows;
    int columns;
    const char* text;
};

class TableTexts : public testing::TestWithParam<TableTextCase> {};

TEST_P(TableTexts, AreWrittenLineByLine) {
    const TableTextCase& c = GetParam();
    expectParts(TableText::table({"1", "80%", "Center", c.caption, c.rows, c.columns}), c.text);
}

// Colspec gets one "L20 " for each column, with the blank after the last one kept. Cells of the
// first row are Th only when another row follows; a single row is all Td. The caption "(Table
// Caption)" writes no Caption line, just as an empty one does, while "Prices & <b>" is written as
// typed, with nothing escaped. With no rows or no columns there is no first cell, so no bar is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TableTexts,
    testing::Values(
        TableTextCase{"TwoByTwo", "(Table Caption)", 2, 2,
                      "<Table border=1 width=80% align=Center Colspec=\"L20 L20 \">\n"
                      "<Tr><Th>|</Th><Th></Th></Tr>\n<Tr><Td></Td><Td></Td></Tr>\n</Table>\n"},
        TableTextCase{"OneRowHasNoHeader", "", 1, 3,
                      "<Table border=1 width=80% align=Center Colspec=\"L20 L20 L20 \">\n"
                      "<Tr><Td>|</Td><Td></Td><Td></Td></Tr>\n</Table>\n"},
        TableTextCase{"NoRows", "Prices & <b>", 0, 1,
                      "<Table border=1 width=80% align=Center Colspec=\"L20 \">\n"
                      "<Caption align=top>Prices & <b></Caption>\n</Table>\n"},
        TableTextCase{"NoColumns", "", 2, 0,
                      "<Table border=1 width=80% align=Center Colspec=\"\">\n<Tr></Tr>\n<Tr></Tr>\n"
                      "</Table>\n"}),
    [](const auto& row) { return std::string(row.param.name); });

struct RowCase {
    const char* name;
    int columns;
    const char* text;
};

class NewRows : public testing::TestWithParam<RowCase> {};

// The row is compared unsplit, so the bar must be in the returned text itself, inside the first
// cell.
TEST_P(NewRows, AreAsWideAsTheLastTable) {
    EXPECT_EQ(TableText::new_row(GetParam().columns), GetParam().text);
}

// A count of zero or below writes an empty row with neither cell nor bar: -2 gives the same text
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Widths, NewRows,
    testing::Values(RowCase{"Three", 3, "<Tr><Td>|</Td><Td></Td><Td></Td></Tr>"},
                    RowCase{"One", 1, "<Tr><Td>|</Td></Tr>"}, RowCase{"Zero", 0, "<Tr></Tr>"},
                    RowCase{"Negative", -2, "<Tr></Tr>"}),
    [](const auto& row) { return std::string(row.param.name); });

// Rows and columns are doubles, as the number reader returns them, so a case can hold infinity or
// a count too large for a table.
struct RefusalCase {
    const char* name;
    double rows;
    double columns;
    const char* message;
};

class TableRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(TableRefusals, KeepCountsWithinBounds) {
    EXPECT_EQ(TableText::refusal(GetParam().rows, GetParam().columns), GetParam().message);
}

// Two limits are tried on both sides. Each count may be 0 to 32767, so 32768 is the first one
// refused. The cells may number 1000000: 1000 by 1000 is exactly that and passes, 32767 by 30 is
// 983010 and passes, and 30000 by 30000 is refused for its 900000000 cells although each count
// alone is in range.
INSTANTIATE_TEST_SUITE_P(
    Counts, TableRefusals,
    testing::Values(
        RefusalCase{"Usual", 4, 4, ""}, RefusalCase{"Empty", 0, 0, ""},
        RefusalCase{"AMillion", 1000, 1000, ""}, RefusalCase{"LongAndNarrow", 32767, 30, ""},
        RefusalCase{"PastSixteenBits", 32768, 1,
                    "Rows and Columns must each be a number from 0 to 32767."},
        RefusalCase{"Negative", 2, -1, "Rows and Columns must each be a number from 0 to 32767."},
        RefusalCase{"Infinite", HUGE_VAL, 1,
                    "Rows and Columns must each be a number from 0 to 32767."},
        RefusalCase{"TooManyCells", 30000, 30000,
                    "A table of 30000 rows by 30000 columns would have 900000000 cells; a table "
                    "can have at most 1000000."}),
    [](const auto& row) { return std::string(row.param.name); });

struct FieldCase {
    const char* name;
    const char* type;
    const char* value;
    const char* options;
    const char* text;
};

class InputFields : public testing::TestWithParam<FieldCase> {};

// Size 40, Maxlength 80 and the name are the same for all cases, so a row shows which of them its
// type writes and which it leaves out.
TEST_P(InputFields, WriteTheAttributesOfTheirType) {
    const FieldCase& c = GetParam();
    expectParts(InputFieldText::text({c.type, "40", "80", "Variable Name", c.value, c.options}),
                c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Types, InputFields,
    testing::Values(
        FieldCase{"Text", "Text", "Selection", "4",
                  "<Input Type=\"Text\" Name=\"Variable Name\" Size=\"40\" Maxlength=\"80\" "
                  "Value=\"Selection\">|</Input>"},
        FieldCase{"Password", "Password", "", "4",
                  "<Input Type=\"Password\" Name=\"Variable Name\" Size=\"40\" Maxlength=\"80\" "
                  "Value=\"\">|</Input>"},
        FieldCase{"CheckBox", "CheckBox", "on", "4",
                  "<Input Type=\"CheckBox\" Name=\"Variable Name\" Value=\"on\">|</Input>"},
        FieldCase{"Radio", "Radio", "a", "4",
                  "<Input Type=\"Radio\" Name=\"Variable Name\" Value=\"a\">|</Input>"},
        FieldCase{"Hidden", "Hidden", "id", "4",
                  "<Input Type=\"Hidden\" Name=\"Variable Name\" Value=\"id\">|</Input>"},
        FieldCase{"Submit", "Submit", "Send", "4",
                  "<Input Type=\"Submit\" Value=\"Send\">|</Input>"},
        FieldCase{"Reset", "Reset", "Clear", "4",
                  "<Input Type=\"Reset\" Value=\"Clear\">|</Input>"},
        FieldCase{"SelectThree", "Select", "", "3",
                  "<Select name =\"Variable Name\" Size=\"3\">|`<Option>`<Option>`<Option>`"
                  "</select>`"},
        FieldCase{"SelectRounded", "Select", "", "1.5 rows",
                  "<Select name =\"Variable Name\" Size=\"1.5 rows\">|`<Option>`<Option>`"
                  "</select>`"},
        FieldCase{"SelectNone", "Select", "", "x",
                  "<Select name =\"Variable Name\" Size=\"x\">|`</select>`"},
        FieldCase{"UnquotedValue", "Submit", "say \"hi\"", "4",
                  "<Input Type=\"Submit\" Value=\"say \"hi\"\">|</Input>"},
        FieldCase{"LowerCaseTypeWritesNothing", "text", "", "4", ""},
        FieldCase{"UnknownTypeWritesNothing", "Button", "", "4", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(InputFieldRefusal, BoundsTheOptionsOfASelectList) {
    // Only the type and the options matter to the refusal cases, so the four fields between them
    // stay empty.
    const auto refusal = [](const char* type, const char* options) {
        return InputFieldText::refusal({type, "", "", "", "", options});
    };
    // 32767 is the largest number of options allowed. "1e9" is read with its exponent as
    // 1000000000, not as 1, and so is refused.
    EXPECT_EQ(refusal("Select", "32767"), "");
    EXPECT_EQ(refusal("Select", "1e9"), "A select list can have at most 32767 options.");
    // Other types never read the options box.
    EXPECT_EQ(refusal("Text", "1e9"), "");
}

} // namespace
