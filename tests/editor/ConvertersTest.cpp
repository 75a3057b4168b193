/*
 * Runs the same converters with the program's markup setting left alone, which gives the older
 * tags such as <Font> and <Center>. A row loads formatted runs, selects a range, sends a command
 * word, and checks both the text and the state left behind: selection, undo count, change flag and
 * visibility. The later tests step into a running conversion through a zero timer, to cancel it,
 * close its progress window or edit the text. They depend on the command processing events while
 * it works and returning only when it has ended.
 */
#include "MainFixture.h"
#include "TrackerText.h"
#include "documents/UndoController.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"
#include "tags/TagsController.h"
#include "textcontrol/FormatReader.h"
#include "textcontrol/RichEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

FormattedRun run(const char* text, CharFormat chars = {}, ParaFormat para = {}) {
    return {QString::fromUtf8(text), chars, para};
}

CharFormat bold() {
    CharFormat c;
    c.bold = true;
    return c;
}

// A font name read from a file, which may hold anything.
CharFormat fontNamed(const char* name) {
    CharFormat c;
    c.font = QString::fromUtf8(name);
    return c;
}

// In the table rows size 14 is expected as "Size=+4", while text at the default size gets no Size
// at all.
CharFormat bigRed() {
    CharFormat c;
    c.size = 14;
    c.color = QColor(255, 0, 0);
    return c;
}

ParaFormat aligned(Qt::Alignment a) {
    ParaFormat p;
    p.alignment = a;
    return p;
}

// Twips are not a fixed measure of depth: 1440 is the second level after 720 in ParagraphIndents,
// yet the first level in AHalfLevelRoundsToNone, where it is the first indent of the text.
ParaFormat indented(int twips) {
    ParaFormat p;
    p.leftIndent = twips;
    return p;
}

// Ends inside the open Colspec attribute, so a row can add one "L20 " for each column before the
// next constant closes it.
const std::string kTableHead = "<Table Border=1 Width=80% Align=Center Colspec=\"";
const std::string kCaption = "\">\n<Caption Align=Top>(Table Caption)</Caption>\n\n";

struct ConversionCase {
    const char* name;
    const char* word;
    FormattedText input;
    // The selection; a negative start selects nothing and leaves the caret at 0.
    int start;
    // Counted in characters of the document, with a line break as one: "a\tb\nc\td\n" is 8. Rows
    // that select nothing give 0.
    int length;
    std::string expected;
};

class Converters : public MainFixture, public testing::WithParamInterface<ConversionCase> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        start();
    }
    // The start is set before the length, since the length counts from it. A negative start
    // becomes 0 here, but the test still sees the row's own value and takes it to mean the whole
    // document. The change flag is cleared last, after the edits that could set it.
    void load(const FormattedText& text, int from, int length) {
        rtb().setText(QString());
        RichEdit::insert(rtb(), text);
        rtb().setSelStart(std::max(from, 0));
        rtb().setSelLength(length);
        doc().datachanged = false;
    }
};

TEST_P(Converters, WriteTheConvertedTextInPlaceOfTheSelection) {
    const ConversionCase& c = GetParam();
    load(c.input, c.start, c.length);
    // Read back from the control and not taken from the row, so that the comparison uses the text
    // as the document holds it.
    const QString before = rtb().text();
    // Taken after loading, so that the steps of the loading itself do not count.
    const int undos = main->undo_controller().history.undo_count();
    main->tags().process_comm(QString::fromLatin1(c.word));
    EXPECT_EQ(rtb().text().toStdString(), c.expected);
    // The result is selected up to the text after the converted range, which stays as it was.
    const qsizetype end = c.start < 0 ? before.size() : c.start + c.length;
    // In OneSelectedCharacter "abc" is converted from 1 for 1 character, so end is 2 and "c" must
    // follow the new selection. With a negative start end is the full length, and nothing may
    // follow.
    EXPECT_EQ(rtb().text().mid(rtb().selStart() + rtb().selLength()), before.mid(end));
    // Holds for the rows that leave the text alone as well: a conversion takes one undo step even
    // when it finds nothing to convert.
    EXPECT_EQ(main->undo_controller().history.undo_count(), undos + 1);
    EXPECT_FALSE(doc().suppress_changes);
    EXPECT_TRUE(rtb().isVisible());
    // A conversion that changes nothing promises neither a new selection nor the change flag, so
    // those rows skip these checks.
    if (rtb().text() != before) {
        // The result is selected, marked as a change, and shown in the default font.
        EXPECT_EQ(rtb().selStart(), std::max(c.start, 0));
        EXPECT_TRUE(doc().datachanged);
        // Read over the whole text. The formatting has moved into the tags, so a bold or centred
        // input such as FormattedCenteredCell must come out plain and left-aligned.
        const SelFormat f = FormatReader::of(*rtb().document(), 0, rtb().length());
        EXPECT_EQ(f.name, main->def_font.family());
        EXPECT_EQ(f.bold, false);
        EXPECT_EQ(f.alignment, SelFormat::kLeft);
    }
}

// Colspec gets one "L20 " per column of the widest row. In EmptyFirstLineEmptyCellAndTrailingTab
// the empty line still counts, so the first row written is number 2 and has <Td> cells and no
// header; the doubled tab gives an empty cell, the trailing one none. In
// LastLineWithoutBreakAndShortRows the selection of 6 ends after "d", so the break behind it stays
// in the document and "</Table>" is followed by two breaks before "x".
INSTANTIATE_TEST_SUITE_P(
    Table, Converters,
    testing::Values(
        ConversionCase{"TwoLinesOfTwoCells",
                       "!Tab_Table",
                       {run("a\tb\nc\td\n")},
                       0,
                       8,
                       kTableHead + "L20 L20 " + kCaption +
                           "<!-- Row # 1 -->\n<Tr><Th align=left>" + T("a") +
                           "</Th><Th align=left>" + T("b") +
                           "</Th></Tr>\n\n<!-- Row # 2 -->\n<Tr><Td align=left>" + T("c") +
                           "</Td><Td align=left>" + T("d") + "</Td></Tr>\n\n</Table>\n"},
        ConversionCase{"EmptyFirstLineEmptyCellAndTrailingTab",
                       "!Tab_Table",
                       {run("\na\t\tb\t\n")},
                       0,
                       7,
                       kTableHead + "L20 L20 L20 " + kCaption +
                           "<!-- Row # 2 -->\n<Tr><Td align=left>" + T("a") +
                           "</Td><Td align=left></Td><Td align=left>" + T("b") +
                           "</Td></Tr>\n\n</Table>\n"},
        ConversionCase{"LastLineWithoutBreakAndShortRows",
                       "!Tab_Table",
                       {run("ab\tc\nd\nx")},
                       0,
                       6,
                       kTableHead + "L20 L20 " + kCaption +
                           "<!-- Row # 1 -->\n<Tr><Th align=left>" + T("ab") +
                           "</Th><Th align=left>" + T("c") +
                           "</Th></Tr>\n\n<!-- Row # 2 -->\n<Tr><Td align=left>" + T("d") +
                           "</Td></Tr>\n\n</Table>\n\nx"},
        ConversionCase{"FormattedCenteredCell",
                       "!Tab_Table",
                       {run("x", bold(), aligned(Qt::AlignHCenter)),
                        run("y\n", {}, aligned(Qt::AlignHCenter)),
                        run("z\n", bigRed(), aligned(Qt::AlignRight))},
                       0,
                       5,
                       kTableHead + "L20 " + kCaption +
                           "<!-- Row # 1 -->\n<Tr><Th align=Center><B><Center><Font "
                           "face=\"Courier New\" Color=#000000>x</B>y</Font></Center></Th></Tr>\n\n"
                           "<!-- Row # 2 -->\n<Tr><Td align=right><Right><Font Size=+4 "
                           "face=\"Courier New\" Color=#FF0000>z</Font></Right></Td></Tr>\n\n"
                           "</Table>\n"},
        ConversionCase{"NoCellsLeavesTheText", "!Tab_Table", {run("\n\nx")}, 0, 2, "\n\nx"}),
    [](const testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

// These results differ from those in today's markup and have to stay as they are. A cell gives its
// text up to the next tag, so "<B>x</B> y" leaves "x". An empty cell gives no tab of its own, and
// the next text moves up: "<TD></TD><td>b</td>" becomes one cell "b". In a row that begins with
// header cells the data cells are passed over. The letter case of the tags does not matter.
INSTANTIATE_TEST_SUITE_P(
    TableBack, Converters,
    testing::Values(
        ConversionCase{
            "HeaderCells", "!Table_Tab", {run("<Tr><Th>A</Th><Th>B</Th></Tr>")}, 0, 29, "A\tB\t\n"},
        ConversionCase{"TextAfterAnInnerTagIsDropped",
                       "!Table_Tab",
                       {run("<Td><B>x</B> y</Td>")},
                       0,
                       19,
                       "x\t\n"},
        ConversionCase{"DataCellsBetweenHeaderCellsAreSkipped",
                       "!Table_Tab",
                       {run("<tr><TH>A</th><td>x</td><th>B</th></tr>")},
                       0,
                       40,
                       "A\tB\t\n"},
        ConversionCase{"AnEmptyCellTakesTheNextOnesText",
                       "!Table_Tab",
                       {run("<TD></TD><td>b</td>\n<tr><td>3</td></tr>")},
                       0,
                       39,
                       "b\t\n3\t\n"},
        ConversionCase{"NoTableLeavesTheText", "!Table_Tab", {run("no table")}, 0, 8, "no table"}),
    [](const testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

// Two breaks in a row become "<P>" and a single one "<Br>", so the three in ThreeBreaksInARow give
// "<P>" and then "<Br>". A break that ends the document also becomes "<P>". The end of a selection
// is different: with "a\n" selected in "a\nb" the converter sees the "b" behind it and writes
// "<Br>". Bold opens before the paragraph tags and closes where the run ends, so "</B>" may stand
// inside the font element.
INSTANTIATE_TEST_SUITE_P(
    Text, Converters,
    testing::Values(
        ConversionCase{
            "WholeDocumentWithALineBreak", "!Text_HTML", {run("ab\nc")}, -1, 0, T("ab<Br>\nc")},
        ConversionCase{
            "ThreeBreaksInARow", "!Text_HTML", {run("a\n\n\nb")}, -1, 0, T("a<P>\n\n<Br>\nb")},
        ConversionCase{"ADocumentEndingInABreak", "!Text_HTML", {run("a\n")}, -1, 0, T("a<P>\n\n")},
        ConversionCase{"AnEmptyDocumentStaysEmpty", "!Text_HTML", {}, -1, 0, ""},
        ConversionCase{
            "OneSelectedCharacter", "!Text_HTML", {run("abc")}, 1, 1, "a" + T("b") + "c"},
        ConversionCase{"TheBreakAtTheSelectionsEndLooksBeyondIt",
                       "!Text_HTML",
                       {run("a\nb")},
                       0,
                       2,
                       T("a<Br>\n") + "b"},
        ConversionCase{"ABoldRunStaysOnePairOverTheBreak",
                       "!Text_HTML",
                       {run("a\nb", bold()), run("c")},
                       -1,
                       0,
                       "<B><Left><Font face=\"Courier New\" Color=#000000>a<Br>\nb</B>c</Font>"
                       "</Left>"},
        // The document takes the carriage return and line feed in the name as one break.
        ConversionCase{"AFontNameHoldingALineBreak",
                       "!Text_HTML",
                       {run("ab", fontNamed("X\r\nY")), run("c")},
                       0,
                       2,
                       "<Left><Font face=\"X\nY\" Color=#000000>ab</Font></Left>c"}),
    [](const testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

// Depth comes from leading tabs or, without them, from the paragraph indent. In
// TabsOutweighTheIndent two tabs give level two although the indent of 720 alone would give one.
// In AHalfLevelRoundsToNone 2160 is one and a half times the first indent of 1440, and the half
// adds no level, so both lines share a list. Unlike in today's markup, a skipped level opens a
// second "<Ul>" without an item around it, and an empty line inside a list gives an empty "<Li>".
INSTANTIATE_TEST_SUITE_P(
    Outline, Converters,
    testing::Values(
        ConversionCase{"TabbedLines",
                       "!Outline_HTML",
                       {run("one\n\ttwo\n\tthree\n")},
                       0,
                       16,
                       T("one") + "\n<Ul>\n<Li>" + T("two") + "\n<Li>" + T("three") + "\n</Ul>\n"},
        ConversionCase{"BackFromLevelTwo",
                       "!Outline_HTML",
                       {run("\t\ta\nb\n")},
                       0,
                       6,
                       "<Ul>\n<Ul>\n<Li>" + T("a") + "\n</Ul>\n</Ul>\n" + T("b") + "\n"},
        ConversionCase{"ParagraphIndents",
                       "!Outline_HTML",
                       {run("a\n", {}, indented(720)), run("b\n", {}, indented(1440)),
                        run("c\n", {}, indented(0))},
                       0,
                       6,
                       "<Ul>\n<Li>" + T("a") + "\n<Ul>\n<Li>" + T("b") + "\n</Ul>\n</Ul>\n" +
                           T("c") + "\n"},
        ConversionCase{"AHalfLevelRoundsToNone",
                       "!Outline_HTML",
                       {run("a\n", {}, indented(1440)), run("b\n", {}, indented(2160))},
                       0,
                       4,
                       "<Ul>\n<Li>" + T("a") + "\n<Li>" + T("b") + "\n</Ul>\n"},
        ConversionCase{"TabsOutweighTheIndent",
                       "!Outline_HTML",
                       {run("\t\ta\n", {}, indented(720))},
                       0,
                       4,
                       "<Ul>\n<Ul>\n<Li>" + T("a") + "\n</Ul>\n</Ul>\n"},
        ConversionCase{"AnEmptyLineInsideTheOutline",
                       "!Outline_HTML",
                       {run("a\n\nb\n", {}, indented(720))},
                       0,
                       5,
                       "<Ul>\n<Li>" + T("a") + "\n<Li>\n<Li>" + T("b") + "\n</Ul>\n"},
        ConversionCase{"ATabInsideALineIsDropped",
                       "!Outline_HTML",
                       {run("\ta\tb\n")},
                       0,
                       5,
                       "<Ul>\n<Li>" + T("ab") + "\n</Ul>\n"},
        // The character after the selection is neither converted nor doubled; the line in
        // progress is closed.
        ConversionCase{"ASelectionEndingInsideALine",
                       "!Outline_HTML",
                       {run("ab\ncd")},
                       0,
                       4,
                       T("ab") + "\n" + T("c") + "d"},
        // The end of the text closes every list still open, with or without a last line break;
        // a selection that ends before it leaves them open.
        ConversionCase{"TheEndOfTheTextClosesTheLists",
                       "!Outline_HTML",
                       {run("a\n\tb")},
                       0,
                       4,
                       T("a") + "\n<Ul>\n<Li>" + T("b") + "\n</Ul>\n"},
        ConversionCase{"ListsStayOpenWhenTheSelectionEndsBeforeTheText",
                       "!Outline_HTML",
                       {run("a\n\tb\nc")},
                       0,
                       5,
                       T("a") + "\n<Ul>\n<Li>" + T("b") + "\nc"},
        ConversionCase{
            "AnEmptySelectionChangesNothing", "!Outline_HTML", {run("\tab")}, 0, 0, "\tab"}),
    [](const testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

// Stopping a conversion half-way: by Cancel, or by the progress window's close box.
struct ConversionStopCase {
    const char* name;
    const char* word;
    // True sends a close event to the progress window, false clicks its Cancel button; both must
    // end in the same state.
    bool closeBox;
};

class Stopping : public MainFixture, public testing::WithParamInterface<ConversionStopCase> {};

// A stopped conversion must restore text, selection and flags, and must not leave its progress
// window behind. The same command is then run again to show that the stop does not carry over.
TEST_P(Stopping, LeavesTheDocumentAsItWasWithOneUndoStep) {
    const ConversionStopCase& c = GetParam();
    start();
    // Long enough to take more than one step.
    const QString text = QStringLiteral("<Tr><Td>a</Td>\t<Td>b</Td></Tr>\n").repeated(200);
    rtb().setText(text);
    // The selection leaves out 5 characters at either end, so restoring it cannot be confused with
    // a caret at 0 or with the whole text selected.
    rtb().setSelStart(5);
    rtb().setSelLength(static_cast<int>(text.size()) - 10);
    doc().datachanged = false;
    const int undos = main->undo_controller().history.undo_count();
    bool stopped = false;
    // Set before the command, because process_comm holds control until the conversion ends; the
    // timer fires from the events it processes meanwhile.
    QTimer::singleShot(0, main.get(), [&] {
        PBForm* f = main->long_run().progress().pbform();
        // A failed assertion leaves just this function, so stopped stays false and the check after
        // the command fails too.
        ASSERT_TRUE(f->isVisible());
        if (c.closeBox) {
            // Delivered straight to the window, as the close box would cause it, and handled
            // before sendEvent returns; the event can therefore live on the stack.
            QCloseEvent close;
            QApplication::sendEvent(f, &close);
        } else {
            f->Cancel->click();
        }
        stopped = true;
    });
    main->tags().process_comm(QString::fromLatin1(c.word));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(rtb().text(), text);
    EXPECT_EQ(rtb().selStart(), 5);
    EXPECT_EQ(rtb().selLength(), text.size() - 10);
    EXPECT_FALSE(doc().datachanged);
    EXPECT_FALSE(doc().suppress_changes);
    EXPECT_TRUE(rtb().isVisible());
    // The undo step taken for the conversion remains after the stop, so the count is one higher
    // although the text is unchanged.
    EXPECT_EQ(main->undo_controller().history.undo_count(), undos + 1);
    // The list of top-level widgets includes hidden ones, so this asks for the progress window to
    // be destroyed and not merely hidden.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.cbegin(), windows.cend(),
                             [](QWidget* w) { return qobject_cast<PBForm*>(w) != nullptr; }));
    // The next run starts afresh and finishes.
    main->tags().process_comm(QString::fromLatin1(c.word));
    // No timer is pending now, so this run goes to its end. It works on the selection that the
    // stopped run restored.
    EXPECT_NE(rtb().text(), text);
}

// A tag put in from a palette while a conversion runs is the user's own edit: it ends the run
// without writing, stays, and marks the document changed.
class ConversionRun : public MainFixture {};

// The edit arrives as a second command inside the first. The converter has to notice it and give
// up, since writing its result afterwards would overwrite the new tag.
TEST_F(ConversionRun, AnEditWhileItRunsEndsItAndMarksTheDocumentChanged) {
    start();
    const QString text = QStringLiteral("a line of text\n").repeated(400);
    rtb().setText(text);
    rtb().setSelStart(0);
    rtb().setSelLength(static_cast<int>(text.size()));
    doc().datachanged = false;
    // The bar in the tag text marks where the selected text goes, so "<B>" lands before the
    // selection and "</B>" after it.
    QTimer::singleShot(0, main.get(),
                       [this] { main->tags().process_comm(QStringLiteral("<B>|</B>")); });
    main->tags().process_comm(QStringLiteral("!Text_HTML"));
    // The tag went round the selection; nothing was converted.
    EXPECT_EQ(rtb().text(), QStringLiteral("<B>") + text + QStringLiteral("</B>"));
    // Unlike a cancelled run, which leaves the flag clear, this one must leave it set, and the
    // window title has to show it.
    EXPECT_TRUE(doc().datachanged);
    EXPECT_TRUE(doc().windowTitle().endsWith(QStringLiteral("(Changed)")));
}

// Cancel is tried with all four commands, the close box with two of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stopping,
    testing::Values(ConversionStopCase{"TableByCancel", "!Tab_Table", false},
                    ConversionStopCase{"TableBackByCancel", "!Table_Tab", false},
                    ConversionStopCase{"TextByCancel", "!Text_HTML", false},
                    ConversionStopCase{"OutlineByCancel", "!Outline_HTML", false},
                    ConversionStopCase{"TableByCloseBox", "!Tab_Table", true},
                    ConversionStopCase{"TextByCloseBox", "!Text_HTML", true}),
    [](const testing::TestParamInfo<ConversionStopCase>& row) {
        return std::string(row.param.name);
    });

} // namespace
