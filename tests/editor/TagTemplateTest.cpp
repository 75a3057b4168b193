/*
 * Runs process_tag on the text "a cat" and checks the text, selection, undo count and focus it
 * leaves. A template is split at its first "|": what precedes goes before the selection, the rest
 * after it, and without a "|" all of it goes in front. The last tests cover undo and the state
 * with no document.
 */
#include "MainFixture.h"
#include "documents/UndoController.h"

namespace {

struct TagCase {
    const char* name;
    const char* tmpl;
    int selStart;
    int selLength;
    const char* result;
    // The old start plus the length of the part put in front: 2 and the 3 of "<B>" give 5. The
    // length of the selection stays as it was.
    int newStart;
    int newLength;
    int snapshots;
};

class ProcessTag : public MainFixture, public testing::WithParamInterface<TagCase> {};

TEST_P(ProcessTag, InsertsAroundTheSelection) {
    const TagCase& c = GetParam();
    Main& m = start();
    rtb().setText("a cat");
    rtb().setSelStart(c.selStart);
    rtb().setSelLength(c.selLength);
    m.process_tag(QString::fromUtf8(c.tmpl));
    EXPECT_EQ(rtb().text(), QString::fromUtf8(c.result));
    EXPECT_EQ(rtb().selStart(), c.newStart);
    EXPECT_EQ(rtb().selLength(), c.newLength);
    // The Empty row expects 0, so the setText above must not leave an undo step of its own.
    EXPECT_EQ(m.undo_controller().history.undo_count(), c.snapshots);
    EXPECT_EQ(QApplication::focusWidget(), &rtb());
}

// A backtick in a template becomes a line break. A CrLf counts as one character, so "<P>" and its
// break move the start from 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    Templates, ProcessTag,
    testing::Values(TagCase{"BoldAroundSelection", "<B>|</B>", 2, 3, "a <B>cat</B>", 5, 3, 1},
                    TagCase{"BoldAtCaret", "<B>|</B>", 2, 0, "a <B></B>cat", 5, 0, 1},
                    TagCase{"CaretInsideTheTag", "<Hr Width=80|% Align=Center>", 0, 0,
                            "<Hr Width=80% Align=Center>a cat", 12, 0, 1},
                    TagCase{"NoMarkerGoesInFront", "<Br>", 2, 3, "a <Br>cat", 6, 3, 1},
                    TagCase{"NoMarkerAtCaret", "<Br>", 2, 0, "a <Br>cat", 6, 0, 1},
                    TagCase{"LaterBarsAreText", "x|y|z", 2, 3, "a xcaty|z", 3, 3, 1},
                    TagCase{"MarkerFirst", "|</B>", 2, 3, "a cat</B>", 2, 3, 1},
                    TagCase{"OnlyTheMarker", "|", 2, 3, "a cat", 2, 3, 1},
                    TagCase{"Empty", "", 2, 3, "a cat", 2, 3, 0},
                    TagCase{"CrLfIsOneBreak", "<P>\r\n|\r\n</P>", 2, 3, "a <P>\ncat\n</P>", 6, 3,
                            1},
                    TagCase{"List", "<Ul>`<Li>|`<Li>`<Li>`<Li>`</Ul>`", 0, 0,
                            "<Ul>\n<Li>\n<Li>\n<Li>\n<Li>\n</Ul>\na cat", 9, 0, 1}),
    [](const testing::TestParamInfo<TagCase>& row) { return std::string(row.param.name); });

using ProcessTagUndo = MainFixture;

TEST_F(ProcessTagUndo, OneUndoRemovesBothParts) {
    Main& m = start();
    rtb().setText("a cat");
    rtb().setSelStart(2);
    rtb().setSelLength(3);
    m.toolbar_click("Center");
    EXPECT_EQ(rtb().text(), "a <Center>cat</Center>");
    m.undo_controller().do_undo();
    EXPECT_EQ(rtb().text(), "a cat");
    // Undo brings back the selection as well as the text.
    EXPECT_EQ(rtb().selStart(), 2);
    EXPECT_EQ(rtb().selLength(), 3);
}

TEST_F(ProcessTagUndo, WithNoDocumentNothingHappens) {
    // Stored before start(), so that the program comes up without a document.
    stored("NewDocAtStartup", "False");
    Main& m = start();
    m.process_tag("<B>|</B>");
    m.toolbar_click("Nonsense");
    EXPECT_EQ(m.files_open, 0);
    EXPECT_EQ(m.undo_controller().history.undo_count(), 0);
}

} // namespace
