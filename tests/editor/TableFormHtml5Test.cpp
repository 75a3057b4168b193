/*
 * Runs the same two dialogs in the HTML5 markup and compares the whole resulting page with a kept
 * one. Each row of a parameter table holds the texts for the boxes and the name of its kept page;
 * the case builds a page skeleton, runs the dialog at the caret and compares. The caret is checked
 * apart from that, since the page text does not show it. Further cases cover what outlasts a
 * single dialog: the look a table passes on to later rows, also across a restart, and a hidden
 * dialog that meets a change of markup.
 */
#include "Html5Generators.h"
#include "generators/Form_dialog.h"
#include "generators/Table_Dialog.h"

namespace {

// The boxes' texts as typed, so that empty and odd entries can be tried. The last member names the
// kept page to compare with.
struct TablePageRow {
    const char* name;
    const char* rows;
    const char* columns;
    const char* border;
    const char* width;
    const char* align;
    const char* caption;
    const char* spacing;
    const char* padding;
    const char* kept;
};

class TablePages : public Html5Generators, public testing::WithParamInterface<TablePageRow> {
protected:
    // A table from the dialog at the caret, from the row's boxes.
    void table(const TablePageRow& r) {
        main->tags().process_comm("!NewTable");
        Table_Dialog* d = main->generators().table_dialog();
        // The spacing box belongs to this markup's form of the dialog, so it must be showing
        // before anything is typed into it.
        EXPECT_TRUE(d->spacing->isVisible());
        typeInto(d, "rows", r.rows);
        typeInto(d, "columns", r.columns);
        typeInto(d, "border", r.border);
        typeInto(d, "widthval", r.width);
        typeInto(control<QComboBox>(d, "align"), r.align);
        typeInto(d, "Captiontxt", r.caption);
        typeInto(d, "spacing", r.spacing);
        typeInto(d, "padding", r.padding);
        click(d, "OK");
        // Lets the closed dialog go, so that a later command starts from a new one.
        settle();
    }
};

TEST_P(TablePages, AreValidWithTheCaretInTheFirstCell) {
    const TablePageRow& r = GetParam();
    startHtml5();
    skeleton(QString("Table: ") + r.name);
    table(r);
    // An empty result means the pages agree; otherwise the returned text appears in the failure.
    EXPECT_EQ(KeptPages::compare(r.kept, rtb().text()), "");
    // In the first cell, or behind a table without cells.
    const qsizetype cell = rtb().text().indexOf(QRegularExpression("</t[dh]>"));
    // Without rows there is no such tag, and the caret belongs after the table's end tag and its
    // line break, which are 8 and 1 characters.
    EXPECT_EQ(rtb().selStart(), cell >= 0 ? cell : rtb().text().indexOf("</table>\n") + 9);
}

// Between them the rows cover a single row, a caption, no border, both cell settings, entries that
// are no numbers or lengths, and a table without rows. The last one takes the second branch of the
// caret check.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TablePages,
    testing::Values(TablePageRow{"OneRow", "1", "3", "1", "80%", "Center", "(Table Caption)", "",
                                 "", "dialog-table-one-row"},
                    TablePageRow{"ThreeByThreeWithCaption", "3", "3", "1", "600", "Left", "Prices",
                                 "", "", "dialog-table-3x3-caption"},
                    TablePageRow{"NoBorder", "2", "2", "0", "100%", "Right", "", "", "",
                                 "dialog-table-no-border"},
                    TablePageRow{"SpacingAndPadding", "2", "3", "2", "80%", "Justify", "", "4",
                                 "0.5em", "dialog-table-spacing-padding"},
                    // Texts that are no length add nothing; the caption is text.
                    TablePageRow{"OddValues", "2.5", "1.5", "thick", "wide", "middle",
                                 "a < b & \"c\"", "x", "-3", "dialog-table-odd-values"},
                    TablePageRow{"NoRows", "0", "4", "1", "80%", "Center", "Empty", "", "",
                                 "dialog-table-no-rows"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TablePages, NewRowTakesTheLookOfTheLastTable) {
    Main& m = startHtml5();
    // Before any table, a row looks like the dialog's first table's.
    EXPECT_EQ(m.generators().TableCellStyle, QStringList{"border: 1px solid"});
    skeleton("Table and a new row");
    // The first and last members stay empty because table() reads only the boxes' texts. Padding 3
    // is what the new row has to repeat; spacing is left blank.
    table({"", "2", "3", "2", "80%", "Center", "Sizes", "", "3", ""});
    // Puts the caret just inside the end of the table body, so the new row becomes its last row.
    rtb().setSelStart(rtb().text().indexOf("</tbody>"));
    m.tags().process_comm("!NewRow");
    EXPECT_EQ(KeptPages::compare("dialog-table-new-row", rtb().text()), "");
    // The remembered style entries joined by a semicolon: the cell line stays 1px although the
    // table's border is 2, and the padding typed as 3 becomes 3px. The row has three such cells,
    // one for each column of the table.
    const QString cell = "<td style=\"border: 1px solid; padding: 3px\">";
    EXPECT_TRUE(rtb().text().contains("<tr>" + cell + "</td>" + cell + "</td>" + cell +
                                      "</td></tr></tbody>"));
    // The caret is in the new row's first cell, with the second cell following at once.
    EXPECT_TRUE(afterCaret().startsWith("</td>" + cell));
    // The look is remembered from one run to the next, like the width.
    TearDown();
    Main& again = startHtml5();
    EXPECT_EQ(again.generators().TableCellStyle,
              (QStringList{"border: 1px solid", "padding: 3px"}));
    EXPECT_EQ(again.generators().TableCols, 3);
    // With no columns the remembered cell style has nothing to apply to, and the row is written
    // empty.
    again.generators().TableCols = 0;
    again.tags().process_comm("!NewRow");
    EXPECT_EQ(rtb().text(), "<tr></tr>");
}

// The texts for one field, with the caret given by the text that follows it, which saves counting
// characters in a whole page. The last member again names the kept page.
struct FieldPageRow {
    const char* name;
    const char* type;
    const char* fieldName;
    const char* value;
    const char* caption;
    const char* options;
    const char* shown;
    // What follows the caret once the field is written.
    const char* caretBefore;
    const char* kept;
};

class FieldPages : public Html5Generators, public testing::WithParamInterface<FieldPageRow> {};

// What the skeleton leaves after the caret. A page that continues with this has its caret behind
// the complete field and not inside it.
constexpr const char* kFieldBodyEnd = "\n\n</body>";

TEST_P(FieldPages, AreValid) {
    const FieldPageRow& r = GetParam();
    Main& m = startHtml5();
    skeleton(QString("Field: ") + r.name);
    // The form dialog writes at the caret left by the skeleton, inside the page's body.
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    EXPECT_TRUE(d->V_shown->isVisible());
    typeInto(control<QComboBox>(d, "InputType"), r.type);
    typeInto(d, "V_name", r.fieldName);
    typeInto(d, "V_defval", r.value);
    typeInto(d, "V_caption", r.caption);
    typeInto(d, "V_options", r.options);
    typeInto(d, "V_shown", r.shown);
    click(d, "OK");
    EXPECT_EQ(KeptPages::compare(r.kept, rtb().text()), "");
    // Only the beginning is compared, as the kept page has already covered the rest. The actual
    // text is printed on failure.
    EXPECT_TRUE(afterCaret().startsWith(r.caretBefore)) << afterCaret().toStdString();
}

// Nearly all fields leave the caret behind them; the Textarea row expects it inside, before the
// closing tags, where its content ends. In SelectWithValuesAndCaptions four values meet three
// captions, so xl is the one without a caption. SelectWithSize has no values at all, so its
// options come from the count of 3, while 2 goes into the shown box.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldPages,
    testing::Values(FieldPageRow{"Text", "Text", "Variable Name", "Selection", "Visible Label", "4",
                                 "", kFieldBodyEnd, "dialog-input-text"},
                    FieldPageRow{"TextWithoutCaption", "Text", "q", "", "", "4", "", kFieldBodyEnd,
                                 "dialog-input-text-no-caption"},
                    FieldPageRow{"TypedMarkup", "Text", "a\"b", "<b> & \"c\"", "Name <required>",
                                 "4", "", kFieldBodyEnd, "dialog-input-text-escaped"},
                    FieldPageRow{"Password", "Password", "pw", "", "Password", "4", "",
                                 kFieldBodyEnd, "dialog-input-password"},
                    FieldPageRow{"CheckBox", "CheckBox", "news", "yes", "Send me news", "4", "",
                                 kFieldBodyEnd, "dialog-input-checkbox"},
                    FieldPageRow{"Radio", "Radio", "drink", "tea", "Tea", "4", "", kFieldBodyEnd,
                                 "dialog-input-radio"},
                    FieldPageRow{"Submit", "Submit", "go", "Send", "", "4", "", kFieldBodyEnd,
                                 "dialog-input-submit"},
                    FieldPageRow{"ResetWithoutValue", "Reset", "", "", "", "4", "", kFieldBodyEnd,
                                 "dialog-input-reset"},
                    FieldPageRow{"Hidden", "Hidden", "id", "42", "Never shown", "4", "",
                                 kFieldBodyEnd, "dialog-input-hidden"},
                    // Today's types match whatever their case.
                    FieldPageRow{"Email", "email", "mail", "", "E-mail", "4", "", kFieldBodyEnd,
                                 "dialog-input-email"},
                    FieldPageRow{"Url", "Url", "site", "https://example.org/", "Web site", "4", "",
                                 kFieldBodyEnd, "dialog-input-url"},
                    FieldPageRow{"Tel", "Tel", "phone", "", "Phone", "4", "", kFieldBodyEnd,
                                 "dialog-input-tel"},
                    FieldPageRow{"Number", "Number", "count", "3", "How many", "4", "",
                                 kFieldBodyEnd, "dialog-input-number"},
                    FieldPageRow{"Range", "Range", "volume", "5", "Volume", "4", "", kFieldBodyEnd,
                                 "dialog-input-range"},
                    FieldPageRow{"Date", "Date", "day", "2027-01-05", "Day", "4", "", kFieldBodyEnd,
                                 "dialog-input-date"},
                    FieldPageRow{"Time", "Time", "at", "12:30", "Time", "4", "", kFieldBodyEnd,
                                 "dialog-input-time"},
                    FieldPageRow{"Color", "Color", "colour", "#ff0000", "Colour", "4", "",
                                 kFieldBodyEnd, "dialog-input-color"},
                    FieldPageRow{"Search", "Search", "q", "", "Search", "4", "", kFieldBodyEnd,
                                 "dialog-input-search"},
                    FieldPageRow{"File", "File", "upload", "Selection", "Your file", "4", "",
                                 kFieldBodyEnd, "dialog-input-file"},
                    FieldPageRow{"Textarea", "Textarea", "comments", "Your comments", "Comments",
                                 "4", "", "</textarea></label>", "dialog-input-textarea"},
                    // Values and captions pair up; a missing caption shows the value and the count
                    // adds numbered options.
                    FieldPageRow{"SelectWithValuesAndCaptions", "Select", "size", "s, m, l, xl",
                                 "Small, Medium, Large", "2", "", kFieldBodyEnd,
                                 "dialog-input-select"},
                    FieldPageRow{"SelectWithSize", "Select", "colour", "", "", "3", "2",
                                 kFieldBodyEnd, "dialog-input-select-size"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FieldPages, TodaysTypesAreOffered) {
    Main& m = startHtml5();
    m.tags().process_comm("!InputField");
    // The classic eight types come first in their old order and eleven more follow.
    EXPECT_EQ(items(control<QComboBox>(m.generators().form_dialog(), "InputType")),
              (QStringList{"Text", "Password", "CheckBox", "Radio", "Submit", "Reset", "Hidden",
                           "Select", "Textarea", "Email", "Url", "Tel", "Number", "Range", "Date",
                           "Time", "Color", "Search", "File"}));
    EXPECT_EQ(box(m.generators().form_dialog(), "V_shown"), "");
    // A word that is no type still writes nothing.
    typeInto(control<QComboBox>(m.generators().form_dialog(), "InputType"), "week");
    click(m.generators().form_dialog(), "OK");
    EXPECT_EQ(rtb().text(), "");
}

// A dialog Cancel only hid comes back in the markup chosen since, with what was typed.
TEST_F(FieldPages, AHiddenDialogFollowsTheMarkupChosenSince) {
    // Starts in the classic markup, so that the dialog is first built with the classic list of
    // types.
    Main& m = start();
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    typeInto(control<QComboBox>(d, "InputType"), "select");
    typeInto(d, "V_options", "1e9");
    // Cancel keeps the object and its boxes, which the markup change then meets while the dialog
    // is hidden.
    click(d, "Cancel");
    m.set_markup(Markup::Html5);
    m.tags().process_comm("!InputField");
    ASSERT_EQ(m.generators().form_dialog(), d);
    // The list has been filled anew with all 19 types, and the lower-case select typed earlier is
    // still in the box.
    EXPECT_EQ(control<QComboBox>(d, "InputType").count(), 19);
    EXPECT_EQ(control<QComboBox>(d, "InputType").currentText(), "select");
    EXPECT_TRUE(d->V_shown->isVisible());
    // Today's markup matches the type whatever its case, and so refuses the count as the
    // classic Select does.
    ui.answer(Ui::Answer::Ok);
    // The 1e9 typed before the Cancel is still in the options box, so this OK is refused without
    // typing anything again, and the page stays empty.
    click(d, "OK");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "A select list can have at most 32767 options.");
    EXPECT_EQ(rtb().text(), "");
}

} // namespace
