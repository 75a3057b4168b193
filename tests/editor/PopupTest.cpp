/*
 * Drives the editor through simulated mouse clicks and menu triggers, then checks the text, the
 * selection and the questions recorded by the scripted user interface. Replies are queued on ui
 * before the click that needs them, and ui.asked afterwards shows what was put to the user. Both
 * suites are aliases of one fixture, so they differ only in the name reported.
 */
#include "MainFixture.h"

#include <QRegularExpression>

namespace {

using RightClick = MainFixture;

TEST_F(RightClick, PopsUpTheMenuAndItsItemsInsertAtTheSelection) {
    start();
    type("a cat");
    rtb().setSelStart(2);
    rtb().setSelLength(3);
    ui.pickMenuItem("Bold");
    // The right click has to leave the selection in place, since Bold wraps it: offset 2, length 3
    // in "a cat" is "cat", giving "a <B>cat</B>".
    QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].kind, ScriptedUi::Question::Kind::Menu);
    EXPECT_EQ(ui.asked[0].items,
              (QStringList{"ParaBreak",   "LineBreak", "Bold",         "Italic",   "Underline",
                           "Center",      "HorizRule", "Comment",      "bk",       "OrderList",
                           "UnorderList", "ListItem",  "SelectOption", "TableRow", "InsDateTime",
                           "bk2",         "Save",      "SaveAs",       "Close",    "bk3",
                           "Help"}));
    EXPECT_EQ(rtb().text(), "a <B>cat</B>");
    EXPECT_EQ(rtb().selText(), "cat");
}

TEST_F(RightClick, WithoutASelectionTheMenuActsAtTheCaret) {
    start();
    type("x");
    ui.pickMenuItem("OrderList");
    QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(rtb().text(), "x<Ol>\n<Li>\n<Li>\n<Li>\n<Li>\n</Ol>\n");
}

TEST_F(RightClick, OtherButtonsAndReleasesOutsideTheTextShowNothing) {
    start();
    QTest::mouseClick(rtb().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(rtb().viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    QTest::mousePress(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // The press lands inside the viewport and only the release falls outside, so this pair shows
    // that a press alone does not open the menu.
    QTest::mouseRelease(rtb().viewport(), Qt::RightButton, {}, QPoint(-20, -20));
    EXPECT_TRUE(ui.asked.isEmpty());
}

TEST_F(RightClick, SaveAsFromTheMenuNeverOverwritesWithoutAsking) {
    start();
    const QString path = file("taken.htm", "old");
    type("new");
    ui.pickMenuItem("SaveAs");
    ui.chooseFile(path);
    ui.answer(Ui::Answer::No);
    QTest::mouseClick(rtb().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // The overwrite question comes after the menu and the file chooser, hence last().
    EXPECT_EQ(ui.asked.last().text, "File " + path + " exists. OK to overwrite?");
    EXPECT_EQ(contents(path), "old");
}

using DateTime = MainFixture;

TEST_F(DateTime, InsertsDateAndTimeBeforeTheSelection) {
    start();
    trigger("InsDateTime");
    const QString text = rtb().text();
    // The inserted text ends in a space, so section -1 is empty and section -2 is the time. Taking
    // it from the text itself keeps the moving clock out of the comparison; its form is checked
    // separately below.
    EXPECT_EQ(text, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + " " +
                        text.section(' ', -2, -2) + " ");
    EXPECT_TRUE(text.section(' ', -2, -2).contains(QRegularExpression("\\d+:\\d\\d:\\d\\d")));
    EXPECT_EQ(rtb().selStart(), text.size());
    rtb().setText("word");
    rtb().setSelStart(0);
    rtb().setSelLength(4);
    trigger("InsDate");
    EXPECT_TRUE(rtb().text().endsWith(" word"));
    EXPECT_EQ(rtb().selText(), "word");
    // "word" is still selected after InsDate, so this checks that a second insertion keeps it
    // selected too.
    trigger("InsTime");
    EXPECT_EQ(rtb().selText(), "word");
}

} // namespace
