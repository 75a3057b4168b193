#include "MainFixture.h"
#include "documents/UndoController.h"
#include "search/Replace_dialog.h"
#include "search/SearchController.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <random>

namespace {

class Undo : public MainFixture {
protected:
    // Brings that document's window forward, as a click on it does.
    void activate(Child& d) {
        main->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d.parentWidget()));
    }
};

TEST_F(Undo, UndoBringsBackTextAndSelectionAndRedoReturns) {
    Main& m = start();
    type("a cat sat");
    rtb().setSelStart(2);
    rtb().setSelLength(3);
    m.toolbar_click("Bold");
    EXPECT_EQ(rtb().text(), "a <B>cat</B> sat");
    EXPECT_TRUE(enabled("Undo"));
    EXPECT_TRUE(m.toolbar_button(7)->isEnabled());
    trigger("Undo");
    EXPECT_EQ(rtb().text(), "a cat sat");
    EXPECT_EQ(rtb().selStart(), 2);
    EXPECT_EQ(rtb().selLength(), 3);
    EXPECT_TRUE(doc().datachanged);
    EXPECT_TRUE(m.toolbar_button(8)->isEnabled());
    // The typing before the command is a step of its own.
    EXPECT_TRUE(enabled("Undo"));
    trigger("Redo");
    EXPECT_EQ(rtb().text(), "a <B>cat</B> sat");
}

TEST_F(Undo, TypingAfterACommandIsAStepOfItsOwn) {
    Main& m = start();
    m.process_tag("<I>|</I>");
    type("words");
    EXPECT_EQ(rtb().text(), "<I>words</I>");
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "<I></I>");
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "");
}

// The history is as deep as the setting undo_depth says; a value below 1 leaves the default.
struct DepthCase {
    const char* name;
    const char* stored;
    int depth;
};

class HistoryDepth : public Undo, public testing::WithParamInterface<DepthCase> {};

TEST_P(HistoryDepth, KeepsTheNewestSnapshots) {
    const DepthCase& c = GetParam();
    if (*c.stored) {
        stored("undo_depth", c.stored);
    }
    Main& m = start();
    for (int i = 0; i <= c.depth; ++i) {
        m.process_tag(QString::number(i % 10));
    }
    EXPECT_EQ(m.undo_controller().history.undo_count(), c.depth);
    for (int i = 0; i < c.depth; ++i) {
        m.undo_controller().do_undo();
    }
    EXPECT_EQ(rtb().text(), "0");
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_FALSE(m.toolbar_button(7)->isEnabled());
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "0");
    EXPECT_EQ(m.undo_controller().history.redo_count(), c.depth);
    // The last Undo recorded one more state on the redo stack, pushing the newest text
    // (all the insertions) off its end.
    for (int i = 0; i < c.depth; ++i) {
        m.undo_controller().do_redo();
    }
    EXPECT_EQ(rtb().text().size(), c.depth);
    doc().datachanged = false;
    m.close();
    main.reset();
    EXPECT_EQ(storedValue("undo_depth").toInt(), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Table, HistoryDepth,
                         testing::Values(DepthCase{"Default", "", 100}, DepthCase{"Stored", "5", 5},
                                         DepthCase{"StoredBelowOne", "0", 100}),
                         [](const auto& row) { return std::string(row.param.name); });

// Undo and Redo in a document take back only its own commands: the snapshots of another
// document wait in the one history for that document, and the buttons follow the document the
// user is in.
TEST_F(Undo, EachDocumentUndoesAndRedoesOnlyItsOwnText) {
    Main& m = start();
    Child& first = doc();
    // Texts put in without typing, which would make undo steps of their own.
    rtb().setText("Alpha page ");
    rtb().setSelStart(11);
    m.toolbar_click("Bold");
    trigger("New");
    Child& second = doc();
    rtb().setText("Beta text that matters");
    rtb().setSelStart(22);
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_FALSE(m.toolbar_button(7)->isEnabled());
    QTest::keyClick(&rtb(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(second.RTB1->text(), "Beta text that matters");
    EXPECT_EQ(first.RTB1->text(), "Alpha page <B></B>");

    m.process_tag("<I>|</I>");
    activate(first);
    EXPECT_TRUE(enabled("Undo"));
    EXPECT_TRUE(m.toolbar_button(7)->isEnabled());
    EXPECT_FALSE(enabled("Redo"));
    QTest::keyClick(&rtb(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first.RTB1->text(), "Alpha page ");
    EXPECT_EQ(second.RTB1->text(), "Beta text that matters<I></I>");
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_TRUE(enabled("Redo"));

    activate(second);
    EXPECT_TRUE(enabled("Undo"));
    EXPECT_FALSE(enabled("Redo"));
    EXPECT_FALSE(m.toolbar_button(8)->isEnabled());
    QTest::keyClick(&rtb(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(second.RTB1->text(), "Beta text that matters<I></I>");
    EXPECT_EQ(first.RTB1->text(), "Alpha page ");
    m.undo_controller().do_undo();
    EXPECT_EQ(second.RTB1->text(), "Beta text that matters");
    EXPECT_FALSE(enabled("Undo"));

    activate(first);
    QTest::keyClick(&rtb(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(first.RTB1->text(), "Alpha page <B></B>");
    EXPECT_EQ(second.RTB1->text(), "Beta text that matters");
}

TEST_F(Undo, AClosedDocumentsSnapshotsGoWithIt) {
    Main& m = start();
    m.process_tag("a");
    m.undo_controller().do_undo();
    m.process_tag("b");
    trigger("New");
    m.process_tag("c");
    EXPECT_EQ(m.undo_controller().history.undo_count(), 2);
    doc().datachanged = false;
    m.do_close();
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    EXPECT_EQ(m.undo_controller().history.redo_count(), 1);
    EXPECT_TRUE(enabled("Undo"));
    EXPECT_TRUE(enabled("Redo"));
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "");
    doc().datachanged = false;
    m.do_close();
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
    EXPECT_EQ(m.undo_controller().history.redo_count(), 0);
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_FALSE(enabled("Redo"));
    EXPECT_FALSE(m.toolbar_button(7)->isEnabled());
    trigger("New");
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_FALSE(enabled("Redo"));
}

// Snapshots taken in turn in two large documents cost one copy of each document and what changed.
TEST_F(Undo, SnapshotsOfDocumentsTakenInTurnCostOnlyWhatChanged) {
    Main& m = start();
    const QString texts[] = {QString("xxxxxxxxx\n").repeated(10000),
                             QString("yyyyyyyyy\n").repeated(10000)};
    Child& first = doc();
    rtb().setText(texts[0]);
    trigger("New");
    Child& second = doc();
    rtb().setText(texts[1]);
    for (int i = 0; i < 16; ++i) {
        for (Child* d : {&first, &second}) {
            activate(*d);
            rtb().setSelStart(50000);
            m.process_tag("<B>|</B>");
        }
    }
    EXPECT_EQ(m.undo_controller().history.undo_count(), 32);
    EXPECT_LT(m.undo_controller().history.undo_stack.heldChars(), 2 * texts[0].size() + 1000);
    for (int n = 0; n < 2; ++n) {
        activate(n == 0 ? first : second);
        for (int i = 0; i < 16; ++i) {
            m.undo_controller().do_undo();
        }
        EXPECT_EQ(rtb().text(), texts[n]);
        EXPECT_EQ(rtb().selStart(), 50000);
    }
}

TEST_F(Undo, NewCommandsKeepTheRedoHistory) {
    Main& m = start();
    m.process_tag("a");
    m.undo_controller().do_undo();
    m.process_tag("b");
    m.undo_controller().do_redo();
    EXPECT_EQ(rtb().text(), "a");
}

TEST_F(Undo, SwitchingTheFeatureOffAsksOnlyWhenThereIsSomethingToLose) {
    Main& m = start();
    m.process_tag("x");
    ui.answer(Ui::Answer::No);
    trigger("Set_Undo");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "If you proceed, you will lose your Undo data.");
    EXPECT_EQ(ui.asked[0].title, "Disable Undo?");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Critical);
    EXPECT_TRUE(m.undo_controller().undo_ok);
    EXPECT_TRUE(m.menu_item("Set_Undo")->isChecked());
    EXPECT_EQ(m.undo_controller().history.undo_count(), 1);
    ui.answer(Ui::Answer::Yes);
    trigger("Set_Undo");
    EXPECT_FALSE(m.undo_controller().undo_ok);
    EXPECT_FALSE(m.menu_item("Set_Undo")->isChecked());
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
    m.process_tag("y");
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
    EXPECT_FALSE(enabled("Undo"));
    trigger("Set_Undo");
    EXPECT_TRUE(m.undo_controller().undo_ok);
    trigger("Set_Undo");
    EXPECT_EQ(ui.asked.size(), 2);
    EXPECT_FALSE(m.undo_controller().undo_ok);
}

TEST_F(Undo, UndoKeepsTheFilesLineBreaks) {
    Main& m = start();
    const QString path = file("a.htm", "a\r\nb\r\n");
    m.do_open(path);
    m.process_tag("<P>`");
    m.undo_controller().do_undo();
    m.do_save();
    EXPECT_EQ(contents(path), "a\r\nb\r\n");
}

TEST(SnapshotStack, OlderSnapshotsCostOnlyWhatChanged) {
    SnapshotStack stack;
    QString text(100000, QChar('x'));
    for (int i = 0; i < 32; ++i) {
        stack.push({text, i, 0});
        text.insert(50000, "<B></B>");
    }
    EXPECT_EQ(stack.count(), 32);
    EXPECT_LT(stack.heldChars(), text.size() + 1000);
    for (int i = 31; i >= 0; --i) {
        const auto entry = stack.pop(nullptr);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->selstart, i);
        EXPECT_EQ(entry->text.size(), 100000 + 7 * i);
    }
    EXPECT_FALSE(stack.pop(nullptr));
}

// Restoring a snapshot changes only what differs, and leaves the control as setting the whole
// text would: the same file text, and every line with the break form that a break typed at its
// end takes.
struct RestoreCase {
    const char* name;
    const char16_t* before;
    const char16_t* after;
};

// The control's file text after a line break is typed at the end of every line.
QString breakAtEveryLineEnd(RichTextBox& rtb) {
    const QTextDocument* doc = rtb.document();
    for (int b = doc->blockCount() - 1; b >= 0; --b) {
        const QTextBlock block = doc->findBlockByNumber(b);
        rtb.setSelStart(block.position() + block.length() - 1);
        rtb.setSelText("\n");
    }
    return rtb.fileText();
}

class RestoringTheFileText : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestoringTheFileText, GivesItBackExactlyWithEveryLinesBreakForm) {
    const RestoreCase& c = GetParam();
    const QString before = QString::fromUtf16(c.before);
    const QString after = QString::fromUtf16(c.after);
    RichTextBox restored;
    restored.setFileText(before);
    restored.restoreFileText(after, restored.fileText());
    EXPECT_EQ(restored.fileText(), after);
    RichTextBox set;
    set.setText(QString());
    set.setFileText(after);
    EXPECT_EQ(restored.text(), set.text());
    EXPECT_EQ(breakAtEveryLineEnd(restored), breakAtEveryLineEnd(set));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoringTheFileText,
    testing::Values(
        RestoreCase{"AtTheStart", u"<p>a</p>\r\n<p>b</p>\r\n", u"<B></B><p>a</p>\r\n<p>b</p>\r\n"},
        RestoreCase{"InTheMiddle", u"<p>a</p>\r\n<p>bc</p>\r\n<p>d</p>",
                    u"<p>a</p>\r\n<p>b<I></I>c</p>\r\n<p>d</p>"},
        RestoreCase{"AtTheEnd", u"<p>a</p>\r\n<p>b</p>", u"<p>a</p>\r\n<p>b</p><HR>"},
        RestoreCase{"WholeTextReplaced", u"abc\r\ndef", u"xyz\r\nuvw\r\n"},
        RestoreCase{"MixedBreaks", u"a\r\nb\nc\rd\r\ne", u"a\r\nbX\nc\rYd\r\ne"},
        RestoreCase{"BreaksAdded", u"a\rb\nc", u"a\rb1\r\nb2\nb3\rb4\nc"},
        RestoreCase{"BreaksRemoved", u"a\r\nb\nc\rd\r\ne\nf", u"a\r\nd\r\nf"},
        RestoreCase{"LineFeedAfterACarriageReturn", u"x\r\nab\rcd", u"x\r\nab\r\ncd"},
        RestoreCase{"LineFeedAfterACarriageReturnGone", u"x\r\nab\r\ncd", u"x\r\nab\rcd"},
        RestoreCase{"TextBetweenCarriageReturnAndLineFeed", u"x\r\nab\r\ncd", u"x\r\nab\rz\ncd"},
        RestoreCase{"LastLineWithABreakOfItsOwn", u"a\r\nb\rc", u"a\r\nb\r\nc"},
        RestoreCase{"AnotherUsualForm", u"a\nb\nc", u"a\r\nb\r\nc"},
        RestoreCase{"NoBreaksLeft", u"a\r\nb", u"ab"},
        RestoreCase{"FromEmpty", u"", u"a\r\nb\rc\n"}, RestoreCase{"ToEmpty", u"a\r\nb\rc\n", u""},
        RestoreCase{"Unchanged", u"a\r\nb\rc\n", u"a\r\nb\rc\n"},
        // Most lines differ: each line is given its text at once where the lines stay as many.
        RestoreCase{"EveryLineChanged", u"ab\r\ncd\nef\rgh", u"aX\r\ncY\nZf\rgh"},
        RestoreCase{"EveryLineChangedAroundAnEmptyOne", u"ab\r\n\r\ncd\ref", u"aX\r\n\r\ncY\reZ"},
        RestoreCase{"AnEmptyLineFilled", u"ab\r\n\r\ncd", u"aX\r\nY\r\ncZ"},
        RestoreCase{"OnlyBreakFormsChanged", u"a\r\nb\nc\r\nd\re", u"a\r\nb\rc\nd\r\ne"}),
    [](const auto& row) { return std::string(row.param.name); });

// Lines typed into are stored in several runs each, which the text given at once cannot reuse:
// the differences are changed where they are instead.
TEST(RestoringLinesTypedInto, GivesTheTextBackExactly) {
    RichTextBox restored;
    restored.setFileText(QStringLiteral("abc\r\ndef\nghi\rjkl"));
    for (const int line : {0, 1, 2, 3}) {
        const QTextBlock block = restored.document()->findBlockByNumber(line);
        restored.setSelStart(block.position() + 1);
        restored.setSelText(QStringLiteral("+"));
    }
    const QString after = QStringLiteral("aXc\r\ndYf\ngZi\rjWl");
    restored.restoreFileText(after, restored.fileText());
    EXPECT_EQ(restored.fileText(), after);
    EXPECT_EQ(restored.document()->blockCount(), 4);
}

// A page of `rows` lines with CR LF breaks, "fox" twice on each.
QString foxes(int rows) {
    QString page;
    for (int i = 0; i < rows; ++i) {
        page += QStringLiteral("<p>Row %1: the quick brown fox jumps over the lazy fox.</p>\r\n")
                    .arg(i);
    }
    return page;
}

// Undoing a small change in a big page is a small edit; undoing changes made all through it is
// one edit of the lines that changed.
TEST_F(Undo, UndoInABigPageChangesOnlyWhatDiffers) {
    Main& m = start();
    const QString page = foxes(5000);
    const QString path = file("page.htm", page.toUtf8());
    enum class Change { Tag, ReplaceAll, End };
    for (const Change change : {Change::Tag, Change::ReplaceAll, Change::End}) {
        SCOPED_TRACE(static_cast<int>(change));
        m.do_open(path);
        qsizetype mostChanged = 200;
        if (change == Change::Tag) {
            rtb().setSelStart(rtb().length() / 2);
            m.process_tag("<B>|</B>");
        } else if (change == Change::ReplaceAll) {
            trigger("Replace");
            Replace_dialog& d = *m.search().replace_dialog();
            d.Combo1->setEditText("fox");
            d.Combo2->setEditText("wolf");
            ui.answer(Ui::Answer::Ok);
            d.ReplaceAll->click();
            d.Cancel->click();
            mostChanged = 2 * page.size();
        } else {
            rtb().setSelStart(rtb().length());
            m.process_tag("<HR>");
        }
        int edits = 0;
        qsizetype changed = 0;
        const QMetaObject::Connection counting = QObject::connect(
            rtb().document(), &QTextDocument::contentsChange, [&](int, int removed, int added) {
                ++edits;
                changed = removed + added;
            });
        trigger("Undo");
        QObject::disconnect(counting);
        EXPECT_EQ(edits, 1);
        EXPECT_LE(changed, mostChanged);
        m.do_save();
        EXPECT_EQ(contents(path), page.toUtf8());
        m.do_close();
    }
}

// Where two texts differ when they do not come back into step within reach: one range from the
// first difference to the common end.
TEST(TextDifference, TextsThatDoNotComeBackIntoStepDifferInOneRange) {
    const QString same = QStringLiteral("a stretch that both texts share here");
    const QString older = "head" + QString(600, 'x') + same + "1" + "tail";
    const QString newer = "head" + QString(600, 'y') + same + "2" + "tail";
    const auto ranges = TextDifference::between(older, newer);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].from, 4);
    EXPECT_EQ(ranges[0].to, older.size() - 4);
    EXPECT_EQ(ranges[0].newTo, newer.size() - 4);
    // Within reach, the shared stretch is kept.
    const QString near = "head" + QString(60, 'y') + same + "2" + "tail";
    EXPECT_EQ(TextDifference::between("head" + QString(60, 'x') + same + "1" + "tail", near).size(),
              2u);
}

struct DifferenceCase {
    const char* name;
    const char16_t* older;
    const char16_t* newer;
    // The ranges as older[from, to) -> newer[newFrom, newTo), each "from,to,newFrom,newTo;".
    const char* ranges;
};

class Differences : public testing::TestWithParam<DifferenceCase> {};

TEST_P(Differences, AreFoundRangeByRange) {
    const DifferenceCase& c = GetParam();
    const QString older = QString::fromUtf16(c.older), newer = QString::fromUtf16(c.newer);
    QString found;
    QString rebuilt;
    qsizetype copied = 0;
    for (const TextDifference::Range& r : TextDifference::between(older, newer)) {
        found += QStringLiteral("%1,%2,%3,%4;").arg(r.from).arg(r.to).arg(r.newFrom).arg(r.newTo);
        rebuilt += QStringView(older).sliced(copied, r.from - copied);
        rebuilt += QStringView(newer).sliced(r.newFrom, r.newTo - r.newFrom);
        copied = r.to;
    }
    rebuilt += QStringView(older).sliced(copied);
    EXPECT_EQ(found, QString::fromLatin1(c.ranges));
    EXPECT_EQ(rebuilt, newer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Differences,
    testing::Values(
        DifferenceCase{"Same", u"abc", u"abc", ""},
        DifferenceCase{"Inserted", u"abcdef", u"abcXYdef", "3,3,3,5;"},
        DifferenceCase{"Removed", u"abcXYdef", u"abcdef", "3,5,3,3;"},
        DifferenceCase{"TwoApart", u"one fox and another fox in the long row here",
                       u"one wolf and another wolf in the long row here", "4,7,4,8;20,23,21,25;"},
        DifferenceCase{"Appended", u"abc", u"abcdef", "3,3,3,6;"},
        DifferenceCase{"CarriageReturnKeptWithItsLineFeed", u"ab\r\ncd", u"ab\rcd", "2,4,2,3;"},
        DifferenceCase{"LineFeedKeptWithItsCarriageReturn", u"ab\rcd", u"ab\r\ncd", "2,3,2,4;"},
        DifferenceCase{"BreakBetweenTwoChanges", u"a\r\nb", u"X\rY", "0,4,0,3;"}),
    [](const auto& row) { return std::string(row.param.name); });

// Undo and Redo through the program's commands give back the file's text to the byte, line
// breaks and all, and the selection each snapshot had.
struct PasteCase {
    const char* name;
    const char* file;
    int selStart;
    int selLength;
    const char* pasted;
};

class UndoingAPaste : public Undo, public testing::WithParamInterface<PasteCase> {};

TEST_P(UndoingAPaste, GivesBackTheFileAndRedoThePaste) {
    const PasteCase& c = GetParam();
    Main& m = start();
    const QString path = file("page.htm", c.file);
    m.do_open(path);
    rtb().setSelStart(c.selStart);
    rtb().setSelLength(c.selLength);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    trigger("Paste");
    const QString pasted = rtb().fileText();
    const int caret = rtb().selStart();
    trigger("Undo");
    EXPECT_EQ(rtb().selStart(), c.selStart);
    EXPECT_EQ(rtb().selLength(), c.selLength);
    // The file's own text again.
    EXPECT_FALSE(doc().datachanged);
    m.do_save();
    EXPECT_EQ(contents(path), QByteArray(c.file));
    trigger("Redo");
    EXPECT_EQ(rtb().fileText(), pasted);
    EXPECT_EQ(rtb().selStart(), caret);
    EXPECT_TRUE(doc().datachanged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoingAPaste,
    testing::Values(PasteCase{"AtTheStart", "<p>a\r\n<p>b\r\n", 0, 0, "<HR>"},
                    PasteCase{"InTheMiddle", "<p>a\r\n<p>b\r\n<p>c\r\n", 7, 1, "<B>B</B>"},
                    PasteCase{"AtTheEnd", "<p>a\r\n<p>b", 9, 0, "\n<p>c"},
                    PasteCase{"WholeText", "<p>a\r\n<p>b\r\n", 0, 10, "new\ntext"},
                    PasteCase{"MixedBreaks", "a\r\nb\nc\rd\r\ne", 2, 3, "1\n2\n3"},
                    PasteCase{"BreaksRemoved", "a\r\nb\nc\rd\r\ne", 1, 6, ""},
                    PasteCase{"BreaksAdded", "a\rb\nc", 2, 0, "x\ny\nz"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Undo, UndoOfReplaceAllGivesBackTheFileAndRedoTheReplacements) {
    Main& m = start();
    const QByteArray page = "<p>fox\r\n<p>fox fox\n<p>no\r<p>fox\r\n";
    const QString path = file("page.htm", page);
    m.do_open(path);
    trigger("Replace");
    Replace_dialog& d = *m.search().replace_dialog();
    d.Combo1->setEditText("fox");
    d.Combo2->setEditText("wolf^p");
    ui.answer(Ui::Answer::Ok);
    d.ReplaceAll->click();
    d.Cancel->click();
    const QString replaced = rtb().fileText();
    ASSERT_EQ(replaced, "<p>wolf\r\n\r\n<p>wolf\n wolf\n\n<p>no\r<p>wolf\r\n\r\n");
    trigger("Undo");
    m.do_save();
    EXPECT_EQ(contents(path), page);
    trigger("Redo");
    EXPECT_EQ(rtb().fileText(), replaced);
}

// The view after Undo is the one that setting the text anew and then the selection gives: from
// the top, scrolled just far enough to show the selection.
TEST_F(Undo, TheViewShowsTheSelectionAsAfterTheTextWasSetAnew) {
    Main& m = start();
    m.do_open(file("page.htm", foxes(3000).toUtf8()));
    for (const int at : {20, rtb().length() / 2, rtb().length() - 100}) {
        SCOPED_TRACE(at);
        rtb().setSelStart(at);
        rtb().setSelLength(3);
        m.process_tag("<B>|</B>");
        rtb().verticalScrollBar()->setValue(rtb().verticalScrollBar()->maximum() / 3);
        QApplication::processEvents();
        trigger("Undo");
        QApplication::processEvents();
        const int shown = rtb().cursorForPosition(QPoint(1, 1)).position();
        const QString text = rtb().fileText();
        rtb().setText(QString());
        rtb().setFileText(text);
        rtb().setSelStart(at);
        rtb().setSelLength(3);
        QApplication::processEvents();
        EXPECT_EQ(shown, rtb().cursorForPosition(QPoint(1, 1)).position());
    }
}

// Putting back the text the file was read with leaves the document unchanged.
TEST_F(Undo, UndoToTheTextReadLeavesTheDocumentUnchanged) {
    Main& m = start();
    m.do_open(file("page.htm", "<p>a\r\n"));
    trigger("Replace");
    m.search().replace_dialog()->Cancel->click();
    ASSERT_FALSE(doc().datachanged);
    trigger("Undo");
    EXPECT_FALSE(doc().datachanged);
    EXPECT_FALSE(caption().endsWith(" (Changed)"));
}

} // namespace

// Lines typed into a page keep break forms of their own, so that a page can hold a line ending
// in a carriage return followed by an empty line ending in a line feed, which reads as one
// carriage return + line feed: a snapshot taken between random edits of pages with mixed breaks
// must come back exactly all the same.
TEST(RestoringASnapshot, ComesBackExactlyInAPageWithMixedBreaks) {
    std::mt19937 random(7);
    const QStringList bits = {"a", "<", "\r", "\n", "\r\n", "é", "  "};
    const auto some = [&](unsigned most) {
        QString s;
        for (unsigned n = random() % most; n > 0; --n) {
            s += bits[static_cast<qsizetype>(random() % bits.size())];
        }
        return s;
    };
    RichTextBox rtb;
    for (int round = 0; round < 2000; ++round) {
        rtb.setText(QString());
        rtb.setFileText(some(30));
        QString snapshot;
        for (int edit = 0; edit < 6; ++edit) {
            const int length = rtb.length();
            rtb.setSelStart(static_cast<int>(random() % static_cast<unsigned>(length + 1)));
            rtb.setSelLength(static_cast<int>(random() % static_cast<unsigned>(length + 1)));
            rtb.setSelText(some(5));
            if (edit == 2) {
                snapshot = rtb.fileText();
            }
        }
        const QString current = rtb.fileText();
        rtb.restoreFileText(snapshot, current);
        ASSERT_EQ(rtb.fileText(), snapshot) << "from " << current.toStdString();
    }
}
