/*
 * Types into the document of a running main window and compares the text, the caret and the state
 * of the list after the keys. CompletionFixture does the shared work: begin() starts the window
 * with view aids on and the wanted markup, keys() turns a string into key presses, and withCaret()
 * shows the text with the caret marked. Its list() reaches through the running window, so begin()
 * has to come first. Most choices are rows of one table; focus, undo, the menu switch, style
 * sheets and speed have tests of their own.
 */
#include "MainFixture.h"
#include "aids/CompletionList.h"
#include "aids/ViewAidsController.h"
#include "shell/MenuNames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>

// The completion list driven by keys into the real document: what each choice writes, the keys
// that work the list, the focus kept by the text, undo, the switch and the list's speed.

namespace {

class CompletionFixture : public MainFixture {
protected:
    Main& begin(Markup markup = Markup::Html5) {
        // This flag and the stored markup must be set before start(), which builds the window from
        // them.
        viewAids = true;
        stored("markup", markup == Markup::Html5 ? "html5" : "classic");
        Main& m = start();
        rtb().setFocus();
        return m;
    }
    CompletionList& list() { return main->view_aids().list(); }
    // Types `keys`, where "\n" is Enter, "\t" Tab, "\x1b" Escape, "\x02" Down and "\x01" Up.
    void keys(const QString& keys) {
        rtb().setFocus();
        for (const QChar c : keys) {
            // Key_unknown marks an ordinary character, which is typed as text below instead of
            // being sent as a special key.
            const Qt::Key k = c == u'\n'     ? Qt::Key_Return
                              : c == u'\t'   ? Qt::Key_Tab
                              : c == u'\x1b' ? Qt::Key_Escape
                              : c == u'\x02' ? Qt::Key_Down
                              : c == u'\x01' ? Qt::Key_Up
                                             : Qt::Key_unknown;
            if (k == Qt::Key_unknown) {
                QTest::keyClicks(&rtb(), QString(c));
            } else {
                QTest::keyClick(&rtb(), k);
            }
        }
    }
    // The text with "|" at the caret.
    QString withCaret() {
        // The mark goes into a copy, so the document is not changed. Cursor positions fit the
        // string because a line break counts as one character in both.
        QString t = rtb().text();
        return t.insert(rtb().textCursor().position(), u'|');
    }
};

struct CompletionRow {
    const char* name;
    Markup markup;
    // A hex escape takes in the hex digits that follow it, so a letter from a to f right after
    // "\x02" would need a separate literal.
    const char* keys;
    const char* result; // "|" stands at the caret
};

class CompletionKeys : public CompletionFixture,
                       public testing::WithParamInterface<CompletionRow> {};

TEST_P(CompletionKeys, WriteTheChoiceAndLoseNoKey) {
    const CompletionRow& row = GetParam();
    begin(row.markup);
    keys(QString::fromUtf8(row.keys));
    EXPECT_EQ(withCaret(), QString::fromUtf8(row.result));
}

// Enter and Tab choose while the list is up and are ordinary keys otherwise, so after Escape, or
// in a script or comment, "\n" breaks the line. "<table" typed in full does the same, since the
// list has gone by then. In "<input ty\nche\n" the first Enter writes type="" with the caret
// between the quotes, and "che" then opens the list of values for the second. The rows with "\x02"
// take the second entry, such as title for "<ti".
INSTANTIATE_TEST_SUITE_P(
    Rows, CompletionKeys,
    testing::Values(CompletionRow{"ElementByEnter", Markup::Html5, "<tab\n", "<table|"},
                    CompletionRow{"ElementByTab", Markup::Html5, "<blockq\t>", "<blockquote>|"},
                    CompletionRow{"ClassicCapitalised", Markup::Classic, "<tab\n", "<Table|"},
                    CompletionRow{"ClassicAttribute", Markup::Classic, "<a hr\n", "<a Href=\"|\""},
                    CompletionRow{"TypingOnPastTheList", Markup::Html5, "<tabl>x", "<tabl>x|"},
                    CompletionRow{"EscapeClosesTheList", Markup::Html5, "<ta\x1b\n", "<ta\n|"},
                    CompletionRow{"DownChoosesTheNext", Markup::Html5, "<ti\x02\n", "<title|"},
                    CompletionRow{"AttributeThenValue", Markup::Html5, "<input ty\nche\n",
                                  "<input type=\"checkbox|\""},
                    CompletionRow{"AttributeValueTypedOn", Markup::Html5, "<a hre\nx.htm\">",
                                  "<a href=\"x.htm\">|\""},
                    CompletionRow{"StyleAttribute", Markup::Html5, "<p style=\"backgr\x02\n",
                                  "<p style=\"background-attachment: |"},
                    CompletionRow{"StyleSheet", Markup::Html5, "<style>p { font-w\n",
                                  "<style>p { font-weight: |"},
                    CompletionRow{"Reference", Markup::Html5, "Fish &am\n", "Fish &amp;|"},
                    CompletionRow{"NoneInAScript", Markup::Html5, "<script>a <ta\n",
                                  "<script>a <ta\n|"},
                    CompletionRow{"NoneInAComment", Markup::Html5, "<!-- <ta\n", "<!-- <ta\n|"},
                    CompletionRow{"NameTypedInFull", Markup::Html5, "<table\n", "<table\n|"}),
    [](const testing::TestParamInfo<CompletionRow>& row) { return row.param.name; });

TEST_F(CompletionFixture, TheDocumentKeepsTheFocusWhileTheListIsUp) {
    begin();
    keys("<d");
    ASSERT_TRUE(list().isShown());
    EXPECT_EQ(QApplication::focusWidget(), &rtb());
    EXPECT_FALSE(list().widget()->hasFocus());
    // The list narrows as the name goes on, and goes when the name is typed in full.
    const int all = list().widget()->count();
    keys("i");
    EXPECT_LT(list().widget()->count(), all);
    EXPECT_EQ(list().widget()->item(0)->text(), "dialog");
    keys("v");
    EXPECT_FALSE(list().isShown());
    // The div's attributes, once one is begun; none for a name the table does not know.
    keys(" ");
    EXPECT_FALSE(list().isShown());
    keys("c");
    EXPECT_TRUE(list().isShown());
    // With "c" begun, the first entry must be class, one of the attributes that go with any
    // element.
    EXPECT_EQ(list().widget()->item(0)->text(), "class");
    keys("x");
    EXPECT_FALSE(list().isShown());
}

TEST_F(CompletionFixture, AChoiceIsUndoneWithTheTypingItCompletes) {
    begin();
    keys("<tab\n");
    EXPECT_EQ(rtb().text(), "<table");
    // A single Undo has to remove both the typed "<tab" and the "le" added by the choice; Redo
    // must bring back both together.
    trigger(MenuItem::Undo);
    EXPECT_EQ(rtb().text(), "");
    trigger(MenuItem::Redo);
    EXPECT_EQ(rtb().text(), "<table");
}

TEST_F(CompletionFixture, SetupSwitchesItOff) {
    begin();
    EXPECT_TRUE(main->menu_item(MenuItem::Completion)->isChecked());
    // The item is checked at the start, so triggering it turns completion off. Enter after "<ta"
    // then simply breaks the line.
    trigger(MenuItem::Completion);
    keys("<ta\n");
    EXPECT_FALSE(list().isShown());
    EXPECT_EQ(rtb().text(), "<ta\n");
    // The typing has marked the document as changed; the mark is cleared so that close() is not
    // held up by it.
    doc().datachanged = false;
    main->close();
    EXPECT_EQ(storedValue("Completion").toString().toLower(), "false");
}

TEST_F(CompletionFixture, APageOfStyleSheetOffersProperties) {
    begin();
    main->do_open(file("site.css", "body {\n  margin: 0;\n}\n"));
    rtb().setFocus();
    QTextCursor c = rtb().textCursor();
    // Opening leaves the existing rule in front of the caret only if the caret is moved to the
    // end, where the new rule is to be typed.
    c.movePosition(QTextCursor::End);
    rtb().setTextCursor(c);
    // The two Enters do different things: after "{" no list is open and the line breaks, while
    // after "colo" the list is up and Enter writes "color: ".
    keys("p {\n  colo\n");
    EXPECT_EQ(rtb().text(), "body {\n  margin: 0;\n}\np {\n  color: ");
}

TEST_F(CompletionFixture, TheListIsShownWithinAFrameOfTheKey) {
    begin();
    QByteArray page;
    // The loop runs until the page reaches 10 MB, however many rows that takes.
    for (int row = 0; page.size() < 10 * 1024 * 1024; ++row) {
        page += "<p class=\"row\">Row " + QByteArray::number(row) + " of the page.</p>\r\n";
    }
    main->do_open(file("ten.htm", page));
    rtb().setFocus();
    QTextCursor c = rtb().textCursor();
    // Twenty lines down is still near the top, so nearly the whole page lies after the caret.
    c.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 20);
    rtb().setTextCursor(c);
    // Work left over from opening the page is handled here, so that it does not count towards the
    // first measurement.
    QCoreApplication::processEvents();
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&rtb(), '<');
        EXPECT_TRUE(list().isShown());
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // Escape closes the list and Backspace takes the "<" out again, so each round starts from
        // the same text.
        QTest::keyClick(&rtb(), Qt::Key_Escape);
        QTest::keyClick(&rtb(), Qt::Key_Backspace);
    }
    // The best of five is used, because other load on the machine can slow a round but not speed
    // it up. The limit of 16 ms is about one frame at 60 Hz.
    const double best = *std::min_element(ms.begin(), ms.end());
    RecordProperty("ListShownMs", QString::number(best, 'f', 3).toStdString());
    EXPECT_LT(best, 16.0);
}

} // namespace
