#include "MainFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_TRUE(m.toolbar_button(8)->isEnabled());
    trigger("Redo");
    EXPECT_EQ(rtb().text(), "a <B>cat</B> sat");
}

TEST_F(Undo, TypingAfterACommandIsUndoneWithIt) {
    Main& m = start();
    m.process_tag("<I>|</I>");
    type("words");
    EXPECT_EQ(rtb().text(), "<I>words</I>");
    m.do_undo();
    EXPECT_EQ(rtb().text(), "");
}

TEST_F(Undo, ThirtyThreeSnapshotsKeepTheNewestThirtyTwo) {
    Main& m = start();
    for (int i = 0; i < 33; ++i) {
        m.process_tag(QString::number(i % 10));
    }
    EXPECT_EQ(m.history.undo_count(), 32);
    for (int i = 0; i < 32; ++i) {
        m.do_undo();
    }
    EXPECT_EQ(rtb().text(), "0");
    EXPECT_FALSE(enabled("Undo"));
    EXPECT_FALSE(m.toolbar_button(7)->isEnabled());
    m.do_undo();
    EXPECT_EQ(rtb().text(), "0");
    EXPECT_EQ(m.history.redo_count(), 32);
    // The last Undo recorded one more state on the redo stack, pushing the newest text
    // (all 33 insertions) off its end.
    for (int i = 0; i < 32; ++i) {
        m.do_redo();
    }
    EXPECT_EQ(rtb().text().size(), 32);
}

// Undo and Redo in a document take back only its own commands: the snapshots of another
// document wait in the one history for that document, and the buttons follow the document the
// user is in.
TEST_F(Undo, EachDocumentUndoesAndRedoesOnlyItsOwnText) {
    Main& m = start();
    Child& first = doc();
    type("Alpha page ");
    m.toolbar_click("Bold");
    trigger("New");
    Child& second = doc();
    type("Beta text that matters");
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
    m.do_undo();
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
    m.do_undo();
    m.process_tag("b");
    trigger("New");
    m.process_tag("c");
    EXPECT_EQ(m.history.undo_count(), 2);
    doc().datachanged = false;
    m.do_close();
    EXPECT_EQ(m.history.undo_count(), 1);
    EXPECT_EQ(m.history.redo_count(), 1);
    EXPECT_TRUE(enabled("Undo"));
    EXPECT_TRUE(enabled("Redo"));
    m.do_undo();
    EXPECT_EQ(rtb().text(), "");
    doc().datachanged = false;
    m.do_close();
    EXPECT_EQ(m.history.undo_count(), 0);
    EXPECT_EQ(m.history.redo_count(), 0);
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
    EXPECT_EQ(m.history.undo_count(), 32);
    EXPECT_LT(m.history.undo_stack.heldChars(), 2 * texts[0].size() + 1000);
    for (int n = 0; n < 2; ++n) {
        activate(n == 0 ? first : second);
        for (int i = 0; i < 16; ++i) {
            m.do_undo();
        }
        EXPECT_EQ(rtb().text(), texts[n]);
        EXPECT_EQ(rtb().selStart(), 50000);
    }
}

TEST_F(Undo, NewCommandsKeepTheRedoHistory) {
    Main& m = start();
    m.process_tag("a");
    m.do_undo();
    m.process_tag("b");
    m.do_redo();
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
    EXPECT_TRUE(m.undo_ok);
    EXPECT_TRUE(m.menu_item("Set_Undo")->isChecked());
    EXPECT_EQ(m.history.undo_count(), 1);
    ui.answer(Ui::Answer::Yes);
    trigger("Set_Undo");
    EXPECT_FALSE(m.undo_ok);
    EXPECT_FALSE(m.menu_item("Set_Undo")->isChecked());
    EXPECT_EQ(m.history.undo_count(), 0);
    m.process_tag("y");
    EXPECT_EQ(m.history.undo_count(), 0);
    EXPECT_FALSE(enabled("Undo"));
    trigger("Set_Undo");
    EXPECT_TRUE(m.undo_ok);
    trigger("Set_Undo");
    EXPECT_EQ(ui.asked.size(), 2);
    EXPECT_FALSE(m.undo_ok);
}

TEST_F(Undo, UndoKeepsTheFilesLineBreaks) {
    Main& m = start();
    const QString path = file("a.htm", "a\r\nb\r\n");
    m.do_open(path);
    m.process_tag("<P>`");
    m.do_undo();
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

} // namespace
