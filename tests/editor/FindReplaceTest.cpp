/*
 * Drives the Find and Replace dialogs over the document of a running main window and checks the
 * text, the selection, the messages asked and the undo history. A typical test sets the text and
 * selection, opens a dialog, fills in its boxes and clicks its buttons. The order matters, because
 * opening a dialog reads the selection to choose the search text or the limits of the search.
 * Message boxes are answered by the scripted ui, which records them for messages() to collect. The
 * later tests use zero timers to act in the middle of a Replace All, when it lets the event loop
 * run.
 */
#include "MainFixture.h"
#include "documents/UndoController.h"
#include "engine/TextFind.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"
#include "search/Find_dialog.h"
#include "search/Replace_dialog.h"
#include "search/SearchController.h"
#include "shell/HelpViewer.h"
#include "tags/TagsController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

class FindReplace : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        start();
    }
    // The length counts from the start of the selection, so the start is set first.
    void select(int start, int length) {
        rtb().setSelStart(start);
        rtb().setSelLength(length);
    }
    // The dialogs can be reached as soon as start() has run, before they are first opened: one
    // test shows the Find dialog without opening it.
    Find_dialog& find() { return *main->search().find_dialog(); }
    Replace_dialog& replace() { return *main->search().replace_dialog(); }
    // Opens the Replace dialog over the document with these texts and options.
    Replace_dialog& replacing(const QString& what, const QString& with, qint16 wholeWord = 0,
                              qint16 matchCase = 0) {
        // Opening comes before the texts are set, since opening over a short selection puts that
        // selection into Combo1 and would overwrite the text given here. A selection meant to
        // limit the search has to be made before this call. The options are set as fields, without
        // clicking the check boxes.
        trigger("Replace");
        replace().Combo1->setEditText(what);
        replace().Combo2->setEditText(with);
        replace().opt_whole_word = wholeWord;
        replace().opt_match_case = matchCase;
        return replace();
    }
    // The messages asked since the last call.
    QStringList messages() {
        QStringList texts;
        for (const ScriptedUi::Question& q : ui.asked) {
            // Title and text are joined, as in "Find: Finished Searching Selection", so one
            // comparison also tells which dialog spoke.
            texts << q.title + ": " + q.text;
        }
        // Collecting empties the record, so a second call in a row returns an empty list. Tests
        // rely on this to tell the message of one click from that of the next.
        ui.asked.clear();
        return texts;
    }
    // Visibility is not looked at, so a progress window that is merely hidden still counts. False
    // means that no top-level PBForm exists.
    bool progressShown() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](QWidget* w) { return qobject_cast<PBForm*>(w) != nullptr; });
    }
};

TEST_F(FindReplace, MenuItemsAndButtonsOpenTheDialogsWithEveryControl) {
    rtb().setText("text");
    main->toolbar_button(5)->trigger();
    EXPECT_TRUE(find().isVisible());
    EXPECT_EQ(find().windowTitle(), "Find");
    find().Cancel->click();
    EXPECT_FALSE(find().isVisible());
    EXPECT_EQ(main->focusWidget(), &rtb());
    main->toolbar_button(6)->trigger();
    EXPECT_TRUE(replace().isVisible());
    EXPECT_EQ(replace().windowTitle(), "Replace");
    // One entry, although both dialogs have been opened by now: the text did not change in
    // between.
    EXPECT_EQ(main->undo_controller().history.undo_count(), 1);
    const std::pair<const char*, const char*> texts[] = {
        {"Label1(0)", "Search For:"},
        {"Label1(1)", "Replace With:"},
        {"WholeWord", "Match &Whole Word Only"},
        {"MatchCase", "Match &Case"},
        {"SearchAll", "Search Entire Document"},
        {"Label2", "Note: ^p or ^j = Paragraph, ^t = Tab"},
        {"FindNext", "&Find Next"},
        {"Replace", "&Replace"},
        {"ReplaceAll", "Replace &All"},
        {"Help", "Help"},
        {"Cancel", "Close"}};
    for (const auto& [name, text] : texts) {
        const QWidget* w = replace().findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        // Labels, check boxes and buttons all have a "text" property, so reading it by name serves
        // the whole table without casts.
        EXPECT_EQ(w->property("text").toString(), text) << name;
    }
    EXPECT_EQ(find().findChild<QPushButton*>("Command1")->text(), "&Replace");
    EXPECT_EQ(find().findChild<QLabel*>("Label1")->text(), "Search For:");
    main->help_file = TAGSMITH_HELP_FILE;
    replace().Help->click();
    ASSERT_NE(main->help_viewer(), nullptr);
    EXPECT_EQ(main->help_viewer()->shownAnchor(), "topic112");
}

// The handover opens Replace on top of an opening of Find, yet the undo history holds a single
// entry for the two.
TEST_F(FindReplace, FindsReplaceButtonHandsOverToReplace) {
    rtb().setText("text");
    trigger("Find");
    find().Command1->click();
    EXPECT_FALSE(find().isVisible());
    EXPECT_TRUE(replace().isVisible());
    EXPECT_EQ(main->undo_controller().history.undo_count(), 1);
}

// Calling show() directly skips the menu item and with it the preparation of a search. The dialog
// hides once it is activated, and since activation arrives through the event loop the test waits
// for it instead of checking at once.
TEST_F(FindReplace, ActivatedWithoutBeingOpenedTheDialogHides) {
    find().show();
    find().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find().isVisible(); }));
}

// The last two fields are the state expected after opening: what is still selected in the
// document, and the position where the search has to stop, 0 when it is not limited.
struct SelectionCase {
    const char* name;
    bool replace;
    int length;
    const char* searchText;
    int selLength;
    int rangeEnd;
};

class OpeningOverASelection : public FindReplace,
                              public testing::WithParamInterface<SelectionCase> {};

TEST_P(OpeningOverASelection, ShortBecomesTheSearchTextLongLimitsTheSearch) {
    const SelectionCase& c = GetParam();
    rtb().setText("0123456789abcdefghij");
    select(2, c.length);
    trigger(c.replace ? "Replace" : "Find");
    // The two dialogs have different types, so one branch is cast to their common base to give the
    // conditional a single type.
    SearchDialog& d = c.replace ? static_cast<SearchDialog&>(replace()) : find();
    EXPECT_EQ(d.Combo1->currentText(), c.searchText);
    EXPECT_EQ(rtb().selStart(), 2);
    EXPECT_EQ(rtb().selLength(), c.selLength);
    EXPECT_EQ(d.range_end, c.rangeEnd);
}

// The limit lies between 14 and 15 characters. Fourteen selected from position 2 become the search
// text, the selection collapses and the range end is 0. Fifteen leave the box empty, stay selected
// and limit the search to end at 2 + 15 = 17.
INSTANTIATE_TEST_SUITE_P(
    Table, OpeningOverASelection,
    testing::Values(SelectionCase{"FindFourteen", false, 14, "23456789abcdef", 0, 0},
                    SelectionCase{"FindFifteen", false, 15, "", 15, 17},
                    SelectionCase{"ReplaceFourteen", true, 14, "23456789abcdef", 0, 0},
                    SelectionCase{"ReplaceFifteen", true, 15, "", 15, 17}),
    [](const auto& row) { return std::string(row.param.name); });

// Each Find Next from the caret at the top (or over the selection given), as positions found;
// -1 is the "Finished Searching Selection" message.
struct FindCase {
    const char* name;
    const char* text;
    int selLength;
    const char* what;
    qint16 wholeWord, matchCase, searchAll;
    std::vector<int> found;
};

class FindNext : public FindReplace, public testing::WithParamInterface<FindCase> {};

TEST_P(FindNext, WalksForwardAndSaysWhenItIsDone) {
    const FindCase& c = GetParam();
    rtb().setText(c.text);
    select(0, c.selLength);
    trigger("Find");
    find().Combo1->setEditText(c.what);
    // The boxes are clicked here, unlike in replacing(), so the way from check box to option is
    // covered too. A click toggles, which relies on the boxes being clear when the dialog opens.
    const std::pair<QCheckBox*, qint16> options[] = {{find().WholeWord, c.wholeWord},
                                                     {find().MatchCase, c.matchCase},
                                                     {find().SearchAll, c.searchAll}};
    for (const auto& [box, on] : options) {
        if (on != 0) {
            box->click();
        }
    }
    std::vector<int> found;
    // The number of clicks is the length of the expected list, so a case may stop before the
    // search is exhausted, as "IgnoresCase" does after two matches.
    for (std::size_t i = 0; i < c.found.size(); ++i) {
        // Whether this click finds a match or ends in the message is not known beforehand, so an
        // answer is provided each time.
        ui.answer(Ui::Answer::Ok);
        find().FindNext->click();
        const QStringList said = messages();
        // The message is what marks the end. The selection alone would not do, because the last
        // match may still be selected.
        found.push_back(said.isEmpty() ? rtb().selStart() : -1);
        if (!said.isEmpty()) {
            EXPECT_EQ(said, QStringList{"Find: Finished Searching Selection"});
            EXPECT_EQ(ui.unexpected, 0);
        }
    }
    EXPECT_EQ(found, c.found);
}

// With the caret at 0 the search begins one character further on, so "cat cat cat" gives 4 and 8
// but not 0. Searching the entire document begins at 0 on each click and finds the same match
// again. The 15 characters selected in the last case end the range at 15: the match at 12 just
// fits, the one at 16 is outside.
INSTANTIATE_TEST_SUITE_P(
    Table, FindNext,
    testing::Values(
        FindCase{"StepsPastTheSelection", "cat cat cat", 0, "cat", 0, 0, 0, {4, 8, -1}},
        FindCase{"WholeWord", "concat cat", 0, "cat", 1, 0, 0, {7, -1}},
        FindCase{"MatchCase", "x Cat cat", 0, "cat", 0, 1, 0, {6, -1}},
        FindCase{"IgnoresCase", "x Cat cat", 0, "CAT", 0, 0, 0, {2, 6}},
        FindCase{"EntireDocumentStartsAtTheTop", "cat cat", 0, "cat", 0, 0, 1, {0, 0}},
        // A line break is one character: a blank line's break is found too.
        FindCase{"Paragraphs", "a\n\nb", 0, "^p", 0, 0, 0, {1, 2, -1}},
        FindCase{
            "WithinALongSelection", "cat cat cat cat cat", 15, "cat", 0, 0, 0, {4, 8, 12, -1}}),
    [](const auto& row) { return std::string(row.param.name); });

// A text is compared with the top entry only. The second "a" adds nothing, "b" goes on top, and
// the last "a" is added again although an "a" already stands further down, which gives a, b, a.
TEST_F(FindReplace, TheHistoryTakesEachNewTextOnTop) {
    rtb().setText("a b");
    trigger("Find");
    for (const char* text : {"a", "a", "b", "a"}) {
        find().Combo1->setEditText(text);
        ui.answer(Ui::Answer::Ok);
        find().FindNext->click();
    }
    QStringList history;
    for (int i = 0; i < find().Combo1->count(); ++i) {
        history << find().Combo1->itemText(i);
    }
    EXPECT_EQ(history, QStringList({"a", "b", "a"}));
}

// Clicks on Replace take turns: one finds and selects a match, the next replaces it and leaves the
// search for a further click. In "xaa" the five clicks find 1, replace it, find 2, replace it and
// report the end.
TEST_F(FindReplace, ReplaceAlternatesAndKeepsTheTextOfItsSearch) {
    rtb().setText("xaa");
    replacing("a", "b");
    replace().Replace->click();
    EXPECT_EQ(rtb().selStart(), 1);
    EXPECT_EQ(rtb().selLength(), 1);
    // What counts is the replacement as it was when the match was found.
    replace().Combo2->setEditText("c");
    replace().Replace->click();
    EXPECT_EQ(rtb().text(), "xba");
    // The next search starts right after the replacement, and takes the new text.
    replace().Replace->click();
    EXPECT_EQ(rtb().selStart(), 2);
    replace().Replace->click();
    EXPECT_EQ(rtb().text(), "xbc");
    ui.answer(Ui::Answer::Ok);
    replace().Replace->click();
    EXPECT_EQ(messages(), QStringList{"Replace: Finished Searching Selection"});
    EXPECT_EQ(rtb().text(), "xbc");
}

TEST_F(FindReplace, ReplaceSearchesAgainWhenTheMatchIsNoLongerSelected) {
    rtb().setText("a cat and a dog");
    replacing("cat", "cow");
    replace().FindNext->click();
    // Find Next also leaves a match waiting, so without the selection change below the next
    // Replace would insert "cow".
    ASSERT_TRUE(replace().pending);
    // Selects "dog". Replace must not overwrite it, and as it searches onward from there the "cat"
    // at 2 is not met again.
    select(12, 3);
    replace().Replace->click();
    EXPECT_EQ(rtb().text(), "a cat and a dog");
    ui.answer(Ui::Answer::Ok);
    EXPECT_EQ(messages(), QStringList{"Replace: Finished Searching Selection"});
}

// The selection is made before the dialog opens. Replace All starts at selStart, and message is
// the text without the "Replace: " title.
struct ReplaceAllCase {
    const char* name;
    const char* text;
    int selStart, selLength;
    const char* what;
    const char* with;
    qint16 wholeWord, matchCase;
    const char* result;
    const char* message;
};

class ReplaceAllRun : public FindReplace, public testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllRun, ReplacesFromTheSelectionAndCounts) {
    const ReplaceAllCase& c = GetParam();
    rtb().setText(c.text);
    select(c.selStart, c.selLength);
    replacing(c.what, c.with, c.wholeWord, c.matchCase);
    ui.answer(Ui::Answer::Ok);
    replace().ReplaceAll->click();
    EXPECT_EQ(rtb().text(), c.result);
    EXPECT_EQ(messages(), QStringList{QString("Replace: ") + c.message});
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(rtb().isVisible());
}

// The start of the selection counts, unlike in Find Next: "aaa" with the caret at 0 loses its
// first letter too, and a match selected at 2 is replaced as well. Inserted text is not searched
// again, or "a" to "aa" would not end; "a a" gives "aa aa" and a count of 2. In the tab case ^p
// matches the line break itself, so the replacement has to put it back.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllRun,
    testing::Values(ReplaceAllCase{"EveryAdjacentMatch", "aaa", 0, 0, "a", "b", 0, 0, "bbb",
                                   "Replaced 3 occurrence(s)."},
                    ReplaceAllCase{"FromTheCaret", "a a a", 1, 0, "a", "b", 0, 0, "a b b",
                                   "Replaced 2 occurrence(s)."},
                    ReplaceAllCase{"TheSelectedMatchToo", "a a a", 2, 1, "a", "b", 0, 0, "a b b",
                                   "Replaced 2 occurrence(s)."},
                    ReplaceAllCase{"ReplacementHoldingTheText", "a a", 0, 0, "a", "aa", 0, 0,
                                   "aa aa", "Replaced 2 occurrence(s)."},
                    ReplaceAllCase{"WholeWordsWithCase", "Cat cat concat", 0, 0, "cat", "dog", 1, 1,
                                   "Cat dog concat", "Replaced 1 occurrence(s)."},
                    ReplaceAllCase{"TabBeforeEveryParagraph", "a\nb\n", 0, 0, "^p", "^t^p", 0, 0,
                                   "a\t\nb\t\n", "Replaced 2 occurrence(s)."},
                    ReplaceAllCase{"NotFound", "abc", 0, 0, "x", "y", 0, 0, "abc",
                                   "Search String Not Found"}),
    [](const auto& row) { return std::string(row.param.name); });

// A plain loop of find and setSelText on a separate control provides the expected text, caret and
// count, so the test needs no results worked out by hand. With no options each line has five
// matches, four "td" and one "TD", which makes 300 over the 60 lines. With MatchCase it is 240.
TEST_F(FindReplace, ReplaceAllGivesWhatReplacingOneAtATimeGives) {
    QString text;
    for (int i = 0; i < 60; ++i) {
        text += QString("<td>Row %1</td><TD>td</td>\n").arg(i);
    }
    for (const int options : {0, int(TextFind::WholeWord), int(TextFind::MatchCase)}) {
        RichTextBox loop;
        loop.setText(text);
        int count = 0;
        for (int at = loop.find("td", 0, -1, options); at >= 0;
             at = loop.find("td", loop.selStart(), -1, options)) {
            loop.setSelText("cell");
            ++count;
        }
        rtb().setText(text);
        // Replace All begins at the caret, so it is put at the top like the start of the loop
        // above.
        rtb().setSelStart(0);
        // The loop takes the options as bit flags, the dialog as separate 0 or 1 fields.
        replacing("td", "cell", (options & TextFind::WholeWord) != 0 ? 1 : 0,
                  (options & TextFind::MatchCase) != 0 ? 1 : 0);
        ui.answer(Ui::Answer::Ok);
        replace().ReplaceAll->click();
        EXPECT_EQ(rtb().text(), loop.text()) << options;
        EXPECT_EQ(rtb().selStart(), loop.selStart()) << options;
        EXPECT_EQ(rtb().selLength(), 0);
        EXPECT_EQ(messages(),
                  QStringList{QString("Replace: Replaced %1 occurrence(s).").arg(count)});
        // Closes the dialog so that the next round opens it afresh over the new text.
        replace().Cancel->click();
    }
}

// The 15 selected characters hold five times "ab" and a space, and being more than 14 they limit
// the search. The sixth "ab", at 15, stays outside.
TEST_F(FindReplace, TheRangeEndMovesWithTheReplacements) {
    rtb().setText("ab ab ab ab ab ab");
    select(0, 15);
    // A replacement longer than a 16-bit count: "ab" and 11,000 short lines.
    replacing("ab", "ab" + QString("ww^p").repeated(11000));
    ui.answer(Ui::Answer::Ok);
    replace().ReplaceAll->click();
    EXPECT_EQ(messages(), QStringList{"Replace: Replaced 5 occurrence(s)."});
    // Each replacement is 33002 characters long in place of 2, so the end moves by 33000 five
    // times, from 15 to 165015. Even a single step is beyond 32767, the largest signed 16-bit
    // number.
    EXPECT_EQ(replace().range_end, 15 + 5 * 33000);
    EXPECT_TRUE(rtb().text().endsWith("ww\n ab"));
}

struct RangeStepCase {
    const char* name;
    const char* with;
    const char* result;
};

class ReplacingOneAtATimeInARange : public FindReplace,
                                    public testing::WithParamInterface<RangeStepCase> {};

// Clicked match by match, Replace covers the limited range exactly as Replace All does: the
// range's end follows every replacement, shorter or longer than what it replaces.
TEST_P(ReplacingOneAtATimeInARange, StaysInsideTheRangeAndReachesItsEnd) {
    // The 21 selected characters end right after the fifth "one", which stands at 18. With "1"
    // each replacement takes 2 characters off and the end moves from 21 to 11; left at 21 it would
    // let in the last two words. With "three" it grows to 31; left at 21 it would cut off matches
    // that belong to the range.
    const RangeStepCase& c = GetParam();
    rtb().setText("- one one one one one one one");
    select(0, 21);
    replacing("one", c.with);
    ui.answer(Ui::Answer::Ok);
    // Five finds, five replacements and the closing message take 11 clicks. The bound of 12 keeps
    // a search that does not end from hanging the test. The condition also consumes the message,
    // so the check at the end sees only that of Replace All.
    for (int click = 0; click < 12 && messages().isEmpty(); ++click) {
        replace().Replace->click();
    }
    EXPECT_EQ(rtb().text(), c.result);
    ui.answer(Ui::Answer::Ok);
    // The two words left over lie behind the moved range end, so Replace All over the same range
    // finds nothing.
    replace().ReplaceAll->click();
    EXPECT_EQ(rtb().text(), c.result);
    EXPECT_EQ(messages(), QStringList{"Replace: Search String Not Found"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplacingOneAtATimeInARange,
    testing::Values(RangeStepCase{"Shorter", "1", "- 1 1 1 1 1 one one"},
                    RangeStepCase{"Longer", "three", "- three three three three three one one"},
                    RangeStepCase{"SameLength", "two", "- two two two two two one one"}),
    [](const auto& row) { return std::string(row.param.name); });

// In the control a line break is the single character ^p finds, while the file has CR LF. Saving
// writes the pair again, with the tab in front of it.
TEST_F(FindReplace, ReplaceAllInAFileMarksItChangedAndKeepsItsLineBreaks) {
    const QString path = file("crlf.htm", "<p>a\r\n<p>b\r\n");
    main->do_open(path);
    ASSERT_FALSE(doc().datachanged);
    replacing("^p", "^t^p");
    ui.answer(Ui::Answer::Ok);
    replace().ReplaceAll->click();
    EXPECT_TRUE(doc().datachanged);
    EXPECT_TRUE(caption().endsWith(" (Changed)"));
    main->do_save();
    EXPECT_EQ(contents(path), "<p>a\t\r\n<p>b\t\r\n");
}

TEST_F(FindReplace, OneUndoTakesBackEverythingSinceTheDialogOpened) {
    rtb().setText("one two one two");
    replacing("one", "1");
    ui.answer(Ui::Answer::Ok);
    replace().ReplaceAll->click();
    // The boxes are changed with the dialog still open. Opening it again would start a new undo
    // step and the single Undo below would not reach the first text.
    replace().Combo1->setEditText("two");
    replace().Combo2->setEditText("2");
    replace().opt_search_all = 1;
    // The first click finds the "two" at 2, the second replaces it, which leaves the last "two" as
    // it was.
    replace().Replace->click();
    replace().Replace->click();
    EXPECT_EQ(rtb().text(), "1 2 1 two");
    trigger("Undo");
    EXPECT_EQ(rtb().text(), "one two one two");
}

// Stops a Replace All at its first turn of the event loop the given way: a click, or Escape
// typed in one of its windows.
struct StopCase {
    const char* name;
    std::function<void(Main&)> stop;
    // Whether the stop closes the Replace dialog too.
    bool closes;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StoppingReplaceAll : public FindReplace, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppingReplaceAll, KeepsWhatWasReplacedAndSaysNothing) {
    rtb().setText("a a a a");
    replacing("a", "b");
    // The timer is set before the click because click() returns only when the run is over. It
    // fires at the first turn of the event loop inside the run, when one match has been dealt
    // with, hence "b a a a".
    QTimer::singleShot(0, main.get(), [this] { GetParam().stop(*main); });
    replace().ReplaceAll->click();
    EXPECT_EQ(rtb().text(), "b a a a");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(rtb().isVisible());
    // A run that is cut short has to leave the document editable and its change tracking switched
    // on, just like one that finishes.
    EXPECT_FALSE(rtb().isReadOnly());
    EXPECT_FALSE(doc().suppress_changes);
    EXPECT_EQ(replace().isVisible(), !GetParam().closes);
    // Nothing waits for Replace: it finds the next match instead of inserting at the caret.
    trigger("Replace");
    replace().Replace->click();
    EXPECT_EQ(rtb().text(), "b a a a");
    EXPECT_EQ(rtb().selStart(), 2);
    EXPECT_EQ(rtb().selLength(), 1);
}

// The two windows differ in what they close: Close or Escape in the Replace dialog ends the run
// and the dialog, Cancel or Escape in the progress window ends only the run.
INSTANTIATE_TEST_SUITE_P(
    Table, StoppingReplaceAll,
    testing::Values(
        StopCase{"ByClose", [](Main& m) { m.search().replace_dialog()->Cancel->click(); }, true},
        StopCase{"ByCancelInTheProgressWindow",
                 [](Main& m) { m.long_run().progress().pbform()->Cancel->click(); }, false},
        // The keys come through the window, as the window system's keys do.
        StopCase{"ByEscapeInTheDialog",
                 [](Main& m) {
                     QTest::keyClick(m.search().replace_dialog()->windowHandle(), Qt::Key_Escape);
                 },
                 true},
        StopCase{"ByEscapeInTheProgressWindow",
                 [](Main& m) {
                     QTest::keyClick(m.long_run().progress().pbform()->windowHandle(),
                                     Qt::Key_Escape);
                 },
                 false}),
    [](const auto& row) { return std::string(row.param.name); });

// One long run at a time: a conversion asked for while Replace All lets the event loop run does
// nothing, and Replace All goes on to its end.
TEST_F(FindReplace, AConversionAskedForDuringReplaceAllIsRefused) {
    rtb().setText("a a a a");
    replacing("a", "b");
    // Stays -1 unless the timer fires, so the check for at least 0 proves that the conversion
    // really was asked for during the run.
    int undos = -1;
    QTimer::singleShot(0, main.get(), [&] {
        undos = main->undo_controller().history.undo_count();
        main->tags().process_comm("!Text_HTML");
        EXPECT_EQ(main->undo_controller().history.undo_count(), undos);
        // The control still holds the unchanged text at this point; the replacements show only
        // after the run.
        EXPECT_EQ(rtb().text(), "a a a a");
    });
    ui.answer(Ui::Answer::Ok);
    replace().ReplaceAll->click();
    EXPECT_GE(undos, 0);
    EXPECT_EQ(rtb().text(), "b b b b");
    EXPECT_EQ(messages(), QStringList{"Replace: Replaced 4 occurrence(s)."});
    EXPECT_FALSE(progressShown());
}

TEST_F(FindReplace, AnEditDuringReplaceAllEndsItWithoutReplacingAndMarksTheChange) {
    rtb().setText("a a a a");
    // Cleared after setText so that the flag checked at the end can come only from what happens
    // during the run.
    doc().datachanged = false;
    replacing("a", "b");
    QTimer::singleShot(0, main.get(), [this] {
        // Position 7 is the end of "a a a a", so the edit appends. It changes the text under the
        // running search, which then gives up its replacements and keeps the user's edit.
        rtb().setSelStart(7);
        rtb().setSelText("!");
    });
    replace().ReplaceAll->click();
    EXPECT_EQ(rtb().text(), "a a a a!");
    EXPECT_TRUE(doc().datachanged);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(progressShown());
}

TEST_F(FindReplace, AltAndTheUnderlinedLetterStartsReplaceAllAtOnce) {
    rtb().setText("a a a");
    replacing("a", "b");
    replace().activateWindow();
    // Shortcuts work only in the active window, so the test waits for activation before sending
    // the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&replace()));
    // The closing message comes up while the key press is still being handled, so its answer must
    // be ready beforehand.
    ui.answer(Ui::Answer::Ok);
    // The whole run is over when the key press returns: no delayed click to wait for. The key
    // comes through the window, as the window system's keys do.
    QTest::keyClick(replace().windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(rtb().text(), "b b b");
    EXPECT_EQ(messages(), QStringList{"Replace: Replaced 3 occurrence(s)."});
}

} // namespace
