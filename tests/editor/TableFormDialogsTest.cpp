/*
 * Drives the table and form dialogs in the classic markup, from the tag command that opens them to
 * the text and caret they leave in the editor. A case sends the command, fetches the dialog from
 * the generators controller, types into its boxes by name and clicks a button. OK either writes
 * markup and lets the dialog go, or refuses the input and keeps it open. The last table's size
 * lives in the controller, where the next dialog and the new row command pick it up. Since a
 * closed dialog goes away only later, cases call settle() before they check whether it still
 * exists.
 */
#include "GeneratorFixture.h"
#include "documents/UndoController.h"
#include "generators/Form_dialog.h"
#include "generators/GeneratorsController.h"
#include "generators/Table_Dialog.h"
#include "shell/HelpViewer.h"
#include "tags/TagsController.h"

namespace {

using TableDialog = Generators;

TEST_F(TableDialog, WritesTheTableWithTheCaretInTheFirstCell) {
    Main& m = start();
    Palette& p = palette();
    m.tags().process_comm("!NewTable");
    Table_Dialog* d = m.generators().table_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d->windowTitle(), "Create Table");
    // The palette makes way while the dialog is open and is back once OK has closed it.
    EXPECT_FALSE(p.isVisible());
    const std::pair<const char*, const char*> initial[] = {{"border", "1"},
                                                           {"rows", "4"},
                                                           {"columns", "4"},
                                                           {"widthval", "80%"},
                                                           {"Captiontxt", "(Table Caption)"}};
    for (const auto& [name, text] : initial) {
        EXPECT_EQ(box(d, name), text) << name;
    }
    QComboBox& align = control<QComboBox>(d, "align");
    EXPECT_EQ(align.currentText(), "Center");
    EXPECT_EQ(items(align),
              (QStringList{"Bleedleft", "Left", "Center", "Right", "Bleedright", "Justify"}));
    typeInto(d, "rows", "2");
    typeInto(d, "columns", "2");
    click(d, "OK");
    // The head stops right after the first cell's opening tag, so its length is also the caret
    // position expected. Colspec has one L20 entry for each column. The caption box still holds
    // its initial text, and no Caption element is written for it.
    const QString head = "<Table border=1 width=80% align=Center Colspec=\"L20 L20 \">\n<Tr><Th>";
    EXPECT_EQ(rtb().text(), head + "</Th><Th></Th></Tr>\n<Tr><Td></Td><Td></Td></Tr>\n</Table>\n");
    EXPECT_EQ(rtb().selStart(), head.size());
    EXPECT_EQ(m.generators().TableRows, 2);
    EXPECT_EQ(m.generators().TableCols, 2);
    EXPECT_TRUE(p.isVisible());
    // The dialog's removal is deferred, so the pointer turns null only after pending work has run.
    settle();
    EXPECT_EQ(m.generators().table_dialog(), nullptr);
    // The next table starts from this one's size.
    m.tags().process_comm("!NewTable");
    EXPECT_EQ(box(m.generators().table_dialog(), "rows"), "2");
    EXPECT_EQ(box(m.generators().table_dialog(), "columns"), "2");
}

TEST_F(TableDialog, WritesTypedTextsAsTheyStand) {
    Main& m = start();
    type("Hi");
    rtb().setSelStart(0);
    rtb().setSelLength(2);
    m.tags().process_comm("!NewTable");
    Table_Dialog* d = m.generators().table_dialog();
    // Halves go to the even neighbour: 0.5 gives 0 rows and 1.5 gives 2 columns, which shows in
    // the two L20 entries and in the stored size below.
    typeInto(d, "rows", "0.5");
    typeInto(d, "columns", "1.5");
    typeInto(d, "Captiontxt", "Prices");
    // The align box accepts free text and not just its listed items.
    typeInto(control<QComboBox>(d, "align"), "middle");
    click(d, "OK");
    // Half a row rounds to none: the selection goes behind the table.
    EXPECT_EQ(rtb().text(), "<Table border=1 width=80% align=middle Colspec=\"L20 L20 \">\n"
                            "<Caption align=top>Prices</Caption>\n</Table>\nHi");
    // The replaced selection is written back and stays selected, so the text survives even without
    // a cell to hold it.
    EXPECT_EQ(rtb().selText(), "Hi");
    EXPECT_EQ(m.generators().TableRows, 0);
    EXPECT_EQ(m.generators().TableCols, 2);
}

TEST_F(TableDialog, BarsAndGraveAccentsTypedIntoTheBoxesAreText) {
    Main& m = start();
    type("Hi");
    rtb().setSelStart(0);
    rtb().setSelLength(2);
    m.tags().process_comm("!NewTable");
    Table_Dialog* d = m.generators().table_dialog();
    // Bars and grave accents go into several boxes at once, so one that was taken as a marker
    // would shift the caret or cut the text.
    typeInto(d, "border", "1`");
    typeInto(d, "rows", "1");
    typeInto(d, "columns", "1");
    typeInto(d, "Captiontxt", "Fish | Chips");
    typeInto(d, "widthval", "8|0%");
    typeInto(control<QComboBox>(d, "align"), "mid`dle");
    click(d, "OK");
    // The single row is written with Td here, while the two-row table above opened with Th.
    const QString head = "<Table border=1` width=8|0% align=mid`dle Colspec=\"L20 \">\n"
                         "<Caption align=top>Fish | Chips</Caption>\n<Tr><Td>";
    EXPECT_EQ(rtb().text(), head + "Hi</Td></Tr>\n</Table>\n");
    // The selection lands in the first cell, where the table's own marker stands.
    EXPECT_EQ(rtb().selStart(), head.size());
    EXPECT_EQ(rtb().selText(), "Hi");
}

// Counts are kept as text because they are typed into the boxes, which is how values that are no
// valid count can be tried.
struct CountCase {
    const char* name;
    const char* rows;
    const char* columns;
    const char* message;
};

class TableCounts : public Generators, public testing::WithParamInterface<CountCase> {};

TEST_P(TableCounts, OutOfBoundsAreRefusedWithTheDialogKept) {
    const CountCase& c = GetParam();
    Main& m = start();
    type("text");
    m.tags().process_comm("!NewTable");
    Table_Dialog* d = m.generators().table_dialog();
    typeInto(d, "rows", c.rows);
    typeInto(d, "columns", c.columns);
    // The answer has to be in place before the click, since the message is asked while OK is being
    // handled.
    ui.answer(Ui::Answer::Ok);
    click(d, "OK");
    // Stops the case here when no message came, as the next lines read the first entry.
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, c.message);
    EXPECT_EQ(ui.asked[0].title, "Create Table");
    EXPECT_EQ(rtb().text(), "text");
    // The one step is the typing's.
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    // Refused counts must not reach the remembered size, which is still the initial 4 by 4.
    EXPECT_EQ(m.generators().TableRows, 4);
    EXPECT_EQ(m.generators().TableCols, 4);
    // Gives a deferred removal the chance to happen, so that finding the same dialog afterwards
    // proves it was kept.
    settle();
    ASSERT_EQ(m.generators().table_dialog(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(d, "rows"), c.rows);
    EXPECT_EQ(box(d, "columns"), c.columns);
}

// The first two cases break the range of a single count. In the third, 30000 is allowed for each,
// but the product of 900000000 cells is over the limit of 1000000, so the message names both
// counts and the product.
INSTANTIATE_TEST_SUITE_P(
    Counts, TableCounts,
    testing::Values(CountCase{"PastSixteenBits", "40000", "2",
                              "Rows and Columns must each be a number from 0 to 32767."},
                    CountCase{"Negative", "2", "-3",
                              "Rows and Columns must each be a number from 0 to 32767."},
                    CountCase{"TooManyCells", "30000", "30000",
                              "A table of 30000 rows by 30000 columns would have 900000000 "
                              "cells; a table can have at most 1000000."}),
    [](const auto& row) { return std::string(row.param.name); });

class CancelledTable : public Generators, public testing::WithParamInterface<CancelCase> {};

// Runs once for each way of cancelling. The 9 typed into the rows box must leave no trace in the
// text or in the remembered size, and unlike the form dialog below this one is gone after
// settle().
TEST_P(CancelledTable, WritesNothingAndKeepsTheSize) {
    Main& m = start();
    Palette& p = palette();
    type("text");
    m.tags().process_comm("!NewTable");
    typeInto(m.generators().table_dialog(), "rows", "9");
    GetParam().cancel(*m.generators().table_dialog());
    EXPECT_EQ(rtb().text(), "text");
    EXPECT_EQ(m.generators().TableRows, 4);
    EXPECT_TRUE(p.isVisible());
    settle();
    EXPECT_EQ(m.generators().table_dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelledTable, kCancelWays,
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TableDialog, OfferedColumnsWaitInTheHiddenDialog) {
    Main& m = start();
    // Offering a column count creates the dialog without showing it; the later command shows it
    // with the 7 still in its box, while rows keeps its usual 4.
    m.generators().offer_table_columns(7);
    ASSERT_NE(m.generators().table_dialog(), nullptr);
    EXPECT_FALSE(m.generators().table_dialog()->isVisible());
    EXPECT_EQ(box(m.generators().table_dialog(), "columns"), "7");
    m.tags().process_comm("!NewTable");
    EXPECT_TRUE(m.generators().table_dialog()->isVisible());
    EXPECT_EQ(box(m.generators().table_dialog(), "columns"), "7");
    EXPECT_EQ(box(m.generators().table_dialog(), "rows"), "4");
    // The help file is set before the click so that the viewer has a page to open at the table's
    // topic.
    m.help_file = TAGSMITH_HELP_FILE;
    click(m.generators().table_dialog(), "Help");
    ASSERT_NE(m.help_viewer(), nullptr);
    EXPECT_EQ(m.help_viewer()->shownAnchor(), "topic120");
}

using NewRow = Generators;

TEST_F(NewRow, PaletteAndRightClickMenuInsertARowAtTheCaret) {
    Main& m = start();
    // The row takes its cell count from the remembered table size, so it can be set here without
    // writing a table.
    m.generators().TableCols = 3;
    type("ab");
    rtb().setSelStart(1);
    m.tags().process_comm("!NewRow");
    const QString row = "<Tr><Td></Td><Td></Td><Td></Td></Tr>";
    EXPECT_EQ(rtb().text(), "a" + row + "b");
    // One character of text plus the eight of the row and cell opening tags puts the caret at 9,
    // inside the first cell.
    EXPECT_EQ(rtb().selStart(), 9);
    // With no columns the row is empty. It lands in the first cell of the row before, which also
    // shows that the right click left the caret where it was.
    m.generators().TableCols = 0;
    // Chosen ahead of the click, because the menu is opened and answered within it.
    ui.pickMenuItem("TableRow");
    QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(rtb().text(), "a<Tr><Td><Tr></Tr></Td><Td></Td><Td></Td></Tr>b");
}

using FormDialog = Generators;

TEST_F(FormDialog, WritesTheFieldFromTheInitialContents) {
    Main& m = start();
    type("ab");
    rtb().setSelStart(1);
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Input Field Setup");
    const std::pair<const char*, const char*> initial[] = {{"V_size", "40"},
                                                           {"V_maxlen", "80"},
                                                           {"V_name", "Variable Name"},
                                                           {"V_defval", "Selection"},
                                                           {"V_caption", "Visible Label"},
                                                           {"V_options", "4"}};
    for (const auto& [name, text] : initial) {
        EXPECT_EQ(box(d, name), text) << name;
    }
    QComboBox& type = control<QComboBox>(d, "InputType");
    EXPECT_EQ(type.currentText(), "Text");
    EXPECT_EQ(items(type), (QStringList{"Text", "Password", "CheckBox", "Radio", "Submit", "Reset",
                                        "Hidden", "Select"}));
    click(d, "OK");
    const QString field = "<Input Type=\"Text\" Name=\"Variable Name\" Size=\"40\" "
                          "Maxlength=\"80\" Value=\"Selection\">";
    // The caret goes between the start tag and the end tag. Visible Label and the option count are
    // filled in by default but play no part in this field.
    EXPECT_EQ(rtb().text(), "a" + field + "</Input>b");
    EXPECT_EQ(rtb().selStart(), 1 + field.size());
    settle();
    EXPECT_EQ(m.generators().form_dialog(), nullptr);
}

TEST_F(FormDialog, ASelectListPutsEachOptionOnALine) {
    Main& m = start();
    type("x");
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    typeInto(control<QComboBox>(d, "InputType"), "Select");
    typeInto(d, "V_name", "size");
    typeInto(d, "V_options", "3");
    click(d, "OK");
    // The option count serves twice, as the Size attribute and as the number of Option lines.
    EXPECT_EQ(rtb().text(),
              "x<Select name =\"size\" Size=\"3\">\n<Option>\n<Option>\n<Option>\n</select>\n");
    // The x and the 30 characters of the Select tag come before the caret, so it stands ahead of
    // the line break and the options.
    EXPECT_EQ(rtb().selStart(), 31);
}

// One field as typed into the boxes and as written. The expected text is split at the caret, so
// the length of the first part also gives the caret position.
struct TypedFieldCase {
    const char* name;
    const char* type;
    const char* fieldName;
    const char* value;
    const char* size;
    const char* options;
    // The field's text before and after the caret.
    const char* before;
    const char* after;
};

class TypedFields : public Generators, public testing::WithParamInterface<TypedFieldCase> {};

TEST_P(TypedFields, BarsAndGraveAccentsAreText) {
    const TypedFieldCase& c = GetParam();
    Main& m = start();
    type("x");
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    typeInto(control<QComboBox>(d, "InputType"), c.type);
    typeInto(d, "V_name", c.fieldName);
    typeInto(d, "V_defval", c.value);
    typeInto(d, "V_size", c.size);
    typeInto(d, "V_options", c.options);
    click(d, "OK");
    EXPECT_EQ(rtb().text(), QString("x") + c.before + c.after);
    // The 1 is for the x typed ahead of the field.
    EXPECT_EQ(rtb().selStart(), 1 + QString(c.before).size());
}

// In the Select case the count 2` is written into Size as typed, yet still read as the number 2
// for the Option lines. The Submit case writes its value alone, without size or length.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedFields,
    testing::Values(
        TypedFieldCase{"Text", "Text", "a|b", "x`y", "4|0", "4",
                       "<Input Type=\"Text\" Name=\"a|b\" Size=\"4|0\" Maxlength=\"80\" "
                       "Value=\"x`y\">",
                       "</Input>"},
        TypedFieldCase{"Submit", "Submit", "", "Send | Go", "40", "4",
                       "<Input Type=\"Submit\" Value=\"Send | Go\">", "</Input>"},
        TypedFieldCase{"Select", "Select", "s|t", "", "40", "2`",
                       "<Select name =\"s|t\" Size=\"2`\">", "\n<Option>\n<Option>\n</select>\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// Cancel here only hides the dialog, so the same object returns with the typed name. The settle()
// after reopening would expose a removal still pending from the Cancel.
TEST_F(FormDialog, CancelHidesItAsItWasLeft) {
    Main& m = start();
    type("x");
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    typeInto(d, "V_name", "email");
    click(d, "Cancel");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(rtb().text(), "x");
    m.tags().process_comm("!InputField");
    settle();
    ASSERT_EQ(m.generators().form_dialog(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(d, "V_name"), "email");
}

TEST_F(FormDialog, AnUnknownTypeWritesNothingAndCloses) {
    Main& m = start();
    type("x");
    m.tags().process_comm("!InputField");
    // Type names are matched by exact case in this markup, so text is not the listed Text. OK then
    // closes the dialog without a message and without an undo step.
    typeInto(control<QComboBox>(m.generators().form_dialog(), "InputType"), "text");
    click(m.generators().form_dialog(), "OK");
    EXPECT_EQ(rtb().text(), "x");
    // The one step is the typing's.
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    settle();
    EXPECT_EQ(m.generators().form_dialog(), nullptr);
}

TEST_F(FormDialog, TooManyOptionsAreRefusedWithTheDialogKept) {
    Main& m = start();
    type("x");
    m.tags().process_comm("!InputField");
    Form_dialog* d = m.generators().form_dialog();
    typeInto(control<QComboBox>(d, "InputType"), "Select");
    // Numbers in exponent form are read as such: 1e9 is a thousand million, far above the 32767
    // allowed.
    typeInto(d, "V_options", "1e9");
    ui.answer(Ui::Answer::Ok);
    click(d, "OK");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "A select list can have at most 32767 options.");
    EXPECT_EQ(rtb().text(), "x");
    settle();
    ASSERT_EQ(m.generators().form_dialog(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(box(d, "V_options"), "1e9");
}

} // namespace
