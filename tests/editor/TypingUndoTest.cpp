#include "MainFixture.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"

#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <vector>

// Typing is taken back a run at a time; the clipboard's keys go the way of the Edit menu; and a
// document back at the text it was read or saved with is unchanged. Keys go to the real text
// control, and the typing's clock is the test's own, so that a pause takes no waiting.

namespace {

class TypingUndo : public MainFixture {
protected:
    Main& begin() {
        Main& m = start();
        m.undo_controller().history.typing.clock = [this] { return now; };
        rtb().setFocus();
        return m;
    }
    void pause(qint64 ms) { now += ms; }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&rtb(), k, mods);
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }

    qint64 now = 0;
};

// What comes between "abc" and "def", and the text each of two Undos leaves.
enum class Between { Pause, ShortPause, CaretMovedAway, LineBreak, Command, Nothing };

struct RunCase {
    const char* name;
    Between between;
    const char* typed;
    // The text after each Undo, as many as there are steps.
    std::vector<const char*> undone;
};

class TypingRuns : public TypingUndo, public testing::WithParamInterface<RunCase> {};

TEST_P(TypingRuns, AreUndoneAndRedoneStepByStep) {
    const RunCase& c = GetParam();
    Main& m = begin();
    type("abc");
    switch (c.between) {
    case Between::Pause:
        pause(TypingRun::kPause);
        break;
    case Between::ShortPause:
        pause(TypingRun::kPause - 1);
        break;
    case Between::CaretMovedAway:
        key(Qt::Key_Home);
        break;
    case Between::LineBreak:
        key(Qt::Key_Return);
        break;
    case Between::Command:
        trigger("Copy");
        break;
    case Between::Nothing:
        break;
    }
    type("def");
    ASSERT_EQ(rtb().text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(m.undo_controller().history.undo_count(), static_cast<int>(c.undone.size()));
    for (const char* text : c.undone) {
        undo();
        EXPECT_EQ(rtb().text(), QString::fromLatin1(text));
    }
    EXPECT_FALSE(enabled("Undo"));
    for (auto text = c.undone.rbegin() + 1; text != c.undone.rend(); ++text) {
        redo();
        EXPECT_EQ(rtb().text(), QString::fromLatin1(*text));
    }
    redo();
    EXPECT_EQ(rtb().text(), QString::fromLatin1(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypingRuns,
    testing::Values(RunCase{"Pause", Between::Pause, "abcdef", {"abc", ""}},
                    RunCase{"CaretMovedAway", Between::CaretMovedAway, "defabc", {"abc", ""}},
                    RunCase{"LineBreak", Between::LineBreak, "abc\ndef", {"abc\n", ""}},
                    RunCase{"Command", Between::Command, "abcdef", {"abc", ""}},
                    RunCase{"ShortPause", Between::ShortPause, "abcdef", {""}},
                    RunCase{"Nothing", Between::Nothing, "abcdef", {""}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TypingUndo, DeletingIsARunOfItsOwnAndAKeyThatChangesNothingMakesNoStep) {
    Main& m = begin();
    key(Qt::Key_Backspace);
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
    EXPECT_FALSE(enabled("Undo"));
    type("abcdef");
    pause(TypingRun::kPause);
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Backspace);
    }
    EXPECT_EQ(rtb().text(), "abc");
    undo();
    EXPECT_EQ(rtb().text(), "abcdef");
    undo();
    EXPECT_EQ(rtb().text(), "");
}

// A run that a command ends is taken back apart from the command: Undo after a tag keeps the
// typing before it.
TEST_F(TypingUndo, ACommandAfterTypingIsAStepOfItsOwn) {
    Main& m = begin();
    type("words");
    m.process_tag("<B>|</B>");
    type("more");
    EXPECT_EQ(rtb().text(), "words<B>more</B>");
    undo();
    EXPECT_EQ(rtb().text(), "words<B></B>");
    undo();
    EXPECT_EQ(rtb().text(), "words");
    undo();
    EXPECT_EQ(rtb().text(), "");
}

// Every key of Paste and Cut takes the undo snapshot the Edit menu's item takes, so Undo takes
// back the paste or cut alone; the keys of Copy change nothing.
struct ClipboardKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* after;
    const char* clipboard;
};

class ClipboardKeys : public TypingUndo, public testing::WithParamInterface<ClipboardKeyCase> {};

TEST_P(ClipboardKeys, GoTheWayOfTheEditMenu) {
    const ClipboardKeyCase& c = GetParam();
    Main& m = begin();
    type("abcdef");
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText("XYZ");
    const int steps = m.undo_controller().history.undo_count();
    key(c.key, c.modifiers);
    EXPECT_EQ(rtb().text(), QString::fromLatin1(c.after));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
    const bool changed = rtb().text() != "abcdef";
    EXPECT_EQ(m.undo_controller().history.undo_count(), steps + (changed ? 1 : 0));
    undo();
    EXPECT_EQ(rtb().text(), changed ? "abcdef" : "");
    if (changed) {
        EXPECT_EQ(rtb().selStart(), 4);
        EXPECT_EQ(rtb().selLength(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardKeys,
    testing::Values(
        ClipboardKeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, "abcdXYZ", "XYZ"},
        ClipboardKeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, "abcdXYZ", "XYZ"},
        ClipboardKeyCase{"CtrlX", Qt::Key_X, Qt::ControlModifier, "abcd", "ef"},
        ClipboardKeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, "abcd", "ef"},
        ClipboardKeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, "abcdef", "ef"},
        ClipboardKeyCase{"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, "abcdef", "ef"}),
    [](const auto& row) { return std::string(row.param.name); });

// Undo back to the text the file was read with clears the mark: the caption, the close question
// and Save All agree.
TEST_F(TypingUndo, UndoBackToTheTextReadLeavesTheDocumentUnchanged) {
    Main& m = begin();
    const QString path = file("page.htm", "<p>a\r\n");
    m.do_open(path);
    m.undo_controller().history.typing.clock = [this] { return now; };
    type("x");
    EXPECT_EQ(caption(), path + " (Changed)");
    undo();
    EXPECT_EQ(rtb().fileText(), "<p>a\r\n");
    EXPECT_FALSE(doc().datachanged);
    EXPECT_EQ(caption(), path);
    redo();
    EXPECT_EQ(caption(), path + " (Changed)");
    undo();
    file("page.htm", "changed on disk");
    m.documents_controller().save_all_changed();
    EXPECT_EQ(contents(path), "changed on disk");
    m.do_close();
    EXPECT_TRUE(ui.asked.isEmpty());
    EXPECT_EQ(m.files_open, 1);
}

// The text saved last counts, not the one first read: Undo past the save changes the document
// again.
TEST_F(TypingUndo, UndoBackToTheTextSavedLeavesTheDocumentUnchanged) {
    Main& m = begin();
    type("abc");
    const QString path = dir.path() + "/typed.htm";
    ui.chooseFile(path);
    trigger("SaveAs");
    ASSERT_EQ(contents(path), "abc");
    type("d");
    EXPECT_EQ(caption(), path + " (Changed)");
    undo();
    EXPECT_EQ(rtb().text(), "abc");
    EXPECT_EQ(caption(), path);
    undo();
    EXPECT_EQ(rtb().text(), "");
    EXPECT_EQ(caption(), path + " (Changed)");
    redo();
    EXPECT_EQ(caption(), path);
    const qsizetype asked = ui.asked.size();
    m.do_close();
    EXPECT_EQ(ui.asked.size(), asked);
    EXPECT_EQ(m.files_open, 0);
}

// Two windows on one file: once the other has written it, the text this one read is no longer
// on disk, so an Undo back to it leaves the document changed and closing it asks.
TEST_F(TypingUndo, AFileWrittenByAnotherWindowLeavesNoTextOfThisOneUnchanged) {
    Main& m = begin();
    const QString path = file("page.htm", "read");
    m.do_open(path);
    Child& reader = doc();
    m.do_new(1);
    type("written");
    ui.answer(Ui::Answer::Yes);
    ui.chooseFile(path);
    trigger("SaveAs");
    ASSERT_EQ(contents(path), "written");
    EXPECT_EQ(reader.windowTitle(), path + " (Changed)");
    m.mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(reader.parentWidget()));
    ASSERT_EQ(&doc(), &reader);
    type("x");
    undo();
    EXPECT_EQ(reader.RTB1->text(), "read");
    EXPECT_EQ(reader.windowTitle(), path + " (Changed)");
    EXPECT_TRUE(reader.datachanged);
}

// Typing steps keep only what differs from the newest one, which alone holds the whole text.
TEST_F(TypingUndo, AHundredTypingStepsInABigPageCostLittleMoreThanOneCopy) {
    Main& m = begin();
    const QString page = QString("<p>some words in a row of the page</p>\n").repeated(5000);
    rtb().setText(page);
    for (int i = 0; i < 100; ++i) {
        rtb().setSelStart(static_cast<int>(page.size() / 100 * i));
        type("ab");
        pause(TypingRun::kPause);
    }
    EXPECT_EQ(m.undo_controller().history.undo_count(), 100);
    EXPECT_LT(static_cast<double>(m.undo_controller().history.undo_stack.heldChars()),
              1.1 * page.size());
    for (int i = 0; i < 100; ++i) {
        m.undo_controller().do_undo();
    }
    EXPECT_EQ(rtb().text(), page);
}

} // namespace
