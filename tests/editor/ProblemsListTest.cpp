/*
 * Drives the page checker through the running program and reads its findings from the tree widget
 * in the dock. The usual path is to open a faulty page, put a QSignalSpy on the checked signal,
 * start a check by key, menu or typing, and wait for the signal before comparing rows. The spy has
 * to exist before the check starts, or the signal could pass unseen. The signal's bool tells a
 * listed result from one dropped because the text had changed meanwhile. Further tests cover
 * switching documents, findings in other files, and ignored kinds kept in the settings.
 */
#include "MainFixture.h"
#include "checks/ChecksController.h"
#include "checks/ProblemsDock.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

namespace {

// An image without alt on line 5, the page's one fault.
const QByteArray kFaultyPage =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>t</title></head>\n"
    "<body>\n  <p>x</p><img src=\"a.png\">\n</body>\n</html>\n";

class ProblemsListFixture : public MainFixture {
protected:
    ChecksController& checks() { return main->checks(); }
    ProblemsDock& dock() { return checks().dock(); }
    QTreeWidget& list() { return *dock().list(); }
    void openFaulty() { main->do_open(file("page.html", kFaultyPage)); }
    // Waits for the check on the worker to come back; whether its result was shown.
    bool waitChecked(QSignalSpy& spy) {
        // The count is looked at first because wait() reacts to a new emission alone and would sit
        // out its ten seconds if the signal had already come.
        EXPECT_TRUE(spy.count() > 0 || spy.wait(10000));
        // Taking the entry out lets the next call wait for a later check. After a timeout the spy
        // is empty, and takeFirst must not be called on an empty list.
        return !spy.isEmpty() && spy.takeFirst().at(0).toBool();
    }
    QStringList rows() {
        QStringList r;
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list().topLevelItem(i);
            r << item->text(1) + ":" + item->text(2) + " " + item->text(3) + " " + item->text(4);
        }
        return r;
    }
    // A double click as a mouse gives it: a click, then the second press.
    void doubleClick(QPoint at) {
        // Item views take mouse input on their viewport, and visualItemRect gives its rectangle in
        // the same coordinates.
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
    }
    // Waits until a check's result is shown (a result dropped on the way is passed over).
    void waitShown(QSignalSpy& spy) {
        // Each round may wait ten seconds. After three dropped results the failure is recorded,
        // but the calling test goes on, since ADD_FAILURE does not return from it.
        for (int i = 0; i < 3; ++i) {
            if (waitChecked(spy)) {
                return;
            }
        }
        ADD_FAILURE() << "no result shown";
    }
    // Qt counts blocks and positions from 0, the list counts lines and columns from 1.
    int caretLine() { return rtb().textCursor().blockNumber() + 1; }
    int caretColumn() { return rtb().textCursor().positionInBlock() + 1; }
};

using ProblemsList = ProblemsListFixture;

TEST_F(ProblemsList, CheckPageListsTheFaultAndADoubleClickGoesThere) {
    start();
    openFaulty();
    EXPECT_FALSE(dock().isVisible());
    QSignalSpy spy(&checks(), &ChecksController::checked);
    QTest::keyClick(main.get(), Qt::Key_F7);
    EXPECT_TRUE(dock().isVisible());
    ASSERT_TRUE(waitChecked(spy));
    ASSERT_EQ(rows(), QStringList{"5:11 Warning <img> lacks \"alt\" attribute"});
    EXPECT_TRUE(list().isColumnHidden(0));
    EXPECT_EQ(dock().windowTitle(), "Problems: 1");
    // The caret starts at the top, so finding it at 5:11 afterwards shows that the double click
    // moved it. Two blanks and the eight characters of <p>x</p> put the image tag at column 11.
    rtb().setSelStart(0);
    const QRect r = list().visualItemRect(list().topLevelItem(0));
    doubleClick(r.center());
    EXPECT_EQ(caretLine(), 5);
    EXPECT_EQ(caretColumn(), 11);
    // Enter does the same.
    rtb().setSelStart(0);
    list().setFocus();
    // Return acts on the current item, so the row is made current first.
    list().setCurrentItem(list().topLevelItem(0));
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 5);
    // Its close box hides it.
    dock().close();
    EXPECT_FALSE(dock().isVisible());
}

TEST_F(ProblemsList, TypingChecksAgainAfterAPause) {
    start();
    openFaulty();
    QSignalSpy spy(&checks(), &ChecksController::checked);
    trigger("CheckPage");
    ASSERT_TRUE(waitChecked(spy));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(main->menu_item("CheckAsYouType")->isChecked());
    // The alt is typed in; no check runs until the typing pauses.
    QTextCursor c(rtb().document()->findBlockByNumber(4));
    c.setPosition(c.position() + 26);
    rtb().setTextCursor(c);
    type(" alt=\"A\"");
    EXPECT_FALSE(checks().checking());
    // A third of the pause is too short for the check to start, so the spy must still be empty
    // below.
    QTest::qWait(ChecksController::kTypingPauseMs / 3);
    EXPECT_FALSE(checks().checking());
    EXPECT_TRUE(spy.isEmpty());
    ASSERT_TRUE(waitChecked(spy));
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(dock().windowTitle(), "Problems: none");
}

TEST_F(ProblemsList, AResultOfAChangedTextIsDropped) {
    start();
    openFaulty();
    QSignalSpy spy(&checks(), &ChecksController::checked);
    trigger("CheckAsYouType"); // off: nothing checks the new text by itself
    EXPECT_FALSE(main->menu_item("CheckAsYouType")->isChecked());
    trigger("CheckPage");
    // The text changes before the worker's result is taken in.
    rtb().setSelStart(0);
    rtb().insertPlainText("<!-- x -->");
    // The signal still comes for a dropped result, but carries false.
    EXPECT_FALSE(waitChecked(spy));
    EXPECT_EQ(rows(), QStringList());
    // Twice the typing pause leaves time for a check that typing might have started; with the
    // option off there must be none.
    QTest::qWait(ChecksController::kTypingPauseMs * 2);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(ProblemsList, TheListFollowsTheCurrentDocument) {
    start();
    openFaulty();
    Child* faulty = &doc();
    QSignalSpy spy(&checks(), &ChecksController::checked);
    trigger("CheckPage");
    ASSERT_TRUE(waitChecked(spy));
    main->do_open(file("clean.html", "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>t</title>"
                                     "</head>\n<body><p>x</p></body>\n</html>\n"));
    ASSERT_NE(&doc(), faulty);
    // No CheckPage is triggered for the second page: opening it is enough to have it checked.
    waitShown(spy);
    EXPECT_EQ(rows(), QStringList());
    faulty->setFocus();
    main->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(faulty->parentWidget()));
    ASSERT_EQ(&doc(), faulty);
    // The row has to be back without waiting for another check.
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(ProblemsList, SiteFindingsGoToTheirFile) {
    start();
    const QString other = file("other.html", "line one\nline two\n");
    main->do_new(1);
    checks().show_problems({{other, 2, 6, Problem::Severity::Error, "broken-link", "gone"}});
    EXPECT_FALSE(list().isColumnHidden(0));
    const QRect r = list().visualItemRect(list().topLevelItem(0));
    doubleClick(r.center());
    EXPECT_TRUE(doc().windowTitle().contains("other.html"));
    EXPECT_EQ(caretLine(), 2);
    EXPECT_EQ(caretColumn(), 6);
}

TEST_F(ProblemsList, AnIgnoredKindStaysHiddenAcrossARestartUntilShownAgain) {
    start();
    openFaulty();
    QSignalSpy spy(&checks(), &ChecksController::checked);
    trigger("CheckPage");
    ASSERT_TRUE(waitChecked(spy));
    ASSERT_EQ(rows().size(), 1);
    // Queued before the menu is asked for, because the emit below returns only once the menu is
    // closed. The timer fires while the menu is up and picks the action by its object name.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAction*>("IgnoreKind")->trigger();
        menu->close();
    });
    const QRect r = list().visualItemRect(list().topLevelItem(0));
    emit list().customContextMenuRequested(r.center());
    EXPECT_EQ(rows(), QStringList());
    main->close();
    main.reset();
    // The kind is stored under its identifier, not under the message the row shows.
    EXPECT_EQ(storedValue("IgnoredProblemKinds").toString(), "MISSING_ATTRIBUTE");

    start();
    openFaulty();
    // The restart made a new controller, so the first spy would hear nothing from it.
    QSignalSpy again(&checks(), &ChecksController::checked);
    trigger("CheckPage");
    // The result counts as shown although its one row is hidden: ignoring a kind does not drop the
    // result.
    ASSERT_TRUE(waitChecked(again));
    EXPECT_EQ(rows(), QStringList());
    trigger("ShowIgnoredProblems");
    EXPECT_EQ(rows().size(), 1);
}

} // namespace
