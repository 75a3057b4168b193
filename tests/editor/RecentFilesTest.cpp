/*
 * Tests the list of recently opened files in its three forms: the stored recent0 to recent8
 * values, the recent_files array, and the filelist menu entries. Names put in with stored() have
 * to be there before start(), which reads them. New names enter at the front through
 * process_recent, and closing the program writes the list back.
 */
#include "MainFixture.h"
#include "documents/DocumentsController.h"

#include <QMenu>
#include <QRegularExpression>

namespace {

using RecentList = MainFixture;

TEST_F(RecentList, ANameAlreadyListedStaysWhereItIs) {
    stored("recent0", "/p/one.htm");
    stored("recent1", "/p/two.htm");
    const QString third = file("three.htm", "3");
    stored("recent2", third);
    Main& m = start();
    // Opening a listed file does not move it to the front: it keeps index 2.
    m.do_open(third);
    EXPECT_EQ(m.recent.recent_files[2], third);
    EXPECT_EQ(m.recent.recent_files[0], "/p/one.htm");
    EXPECT_EQ(m.menu_item("filelist(2)")->text(), third);
}

TEST_F(RecentList, NamesDifferingInCaseAreDifferentFilesHere) {
    stored("recent0", "/p/Index.htm");
    Main& m = start();
    m.process_recent("/p/index.htm");
    EXPECT_EQ(m.recent.recent_files[0], "/p/index.htm");
    EXPECT_EQ(m.recent.recent_files[1], "/p/Index.htm");
}

TEST_F(RecentList, NineNamesShowEightAndKeepTheNinthUntilTheNextArrives) {
    Main& m = start();
    EXPECT_FALSE(m.menu_item("filediv(0)")->isVisible());
    for (int i = 1; i <= 9; ++i) {
        m.process_recent(QString("/p/%1.htm").arg(i));
    }
    EXPECT_TRUE(m.menu_item("filediv(0)")->isVisible());
    // The newest comes first, so 9 is at index 0, 2 at index 7 and 1 at index 8, kept in the array
    // but not counted or shown.
    EXPECT_EQ(m.recent.recent_count, 8);
    EXPECT_EQ(m.menu_item("filelist(0)")->text(), "/p/9.htm");
    EXPECT_EQ(m.menu_item("filelist(7)")->text(), "/p/2.htm");
    EXPECT_FALSE(m.menu_item("filelist(8)")->isVisible());
    EXPECT_EQ(m.recent.recent_files[8], "/p/1.htm");
    m.process_recent("/p/10.htm");
    // The tenth name moves the others down by one: 1 falls off the end and 2 takes the ninth
    // place.
    EXPECT_EQ(m.recent.recent_files[8], "/p/2.htm");
    m.close();
    EXPECT_EQ(storedValue("recent8").toString(), "/p/2.htm");
}

TEST_F(RecentList, TheMenuStopsAtTheFirstEmptyStoredName) {
    stored("recent0", "/p/a.htm");
    stored("recent2", "/p/c.htm");
    Main& m = start();
    // recent1 is missing, so counting ends after one name and c.htm at index 2 gets no entry.
    EXPECT_EQ(m.recent.recent_count, 1);
    EXPECT_TRUE(m.menu_item("filelist(0)")->isVisible());
    EXPECT_FALSE(m.menu_item("filelist(2)")->isVisible());
}

TEST_F(RecentList, ATabOrAmpersandInANameShowsAsItIsAndTheEntryStillOpensTheFile) {
    const QString path = file("a\tb & c.htm", "A");
    Main& m = start();
    m.do_open(path);
    QAction* entry = m.menu_item("filelist(0)");
    // A tab would begin the shortcut column, a lone "&" would mark an access key.
    const QString shown = dir.path() + QString::fromUtf8("/a\u2409b && c.htm");
    EXPECT_EQ(entry->text(), shown);
    m.do_close();
    m.process_recent(path);
    // The list compares real paths, not the altered menu text, so adding the same path again makes
    // no second entry.
    EXPECT_EQ(m.recent.recent_count, 1);
    entry->trigger();
    EXPECT_EQ(doc().filename, path);
    EXPECT_TRUE(ui.asked.isEmpty());
    // The Window menu lists the document by the same name.
    auto* window = m.findChild<QMenu*>("Window");
    // The menu is never really opened here, so its signal is emitted by hand before the entries
    // are read.
    emit window->aboutToShow();
    QStringList listed;
    for (QAction* a : window->actions()) {
        if (a->property("windowList").toBool() && !a->isSeparator()) {
            listed << a->text();
        }
    }
    // The pattern expects an access digit before the name. The name is escaped because a path
    // holds characters such as dots that mean something in a regular expression.
    EXPECT_EQ(listed.filter(QRegularExpression("^&\\d " + QRegularExpression::escape(shown) + "$"))
                  .size(),
              1)
        << listed.join(" | ").toStdString();
}

TEST_F(RecentList, ChoosingAnEntryOpensItAndAGoneFileIsReported) {
    const QString path = file("a.htm", "A");
    stored("recent0", path);
    stored("recent1", "/p/gone.htm");
    Main& m = start();
    trigger("filelist(0)");
    EXPECT_EQ(doc().filename, path);
    EXPECT_EQ(m.documents_controller().initdir, "\\");
    trigger("filelist(1)");
    // Stops here if nothing was asked, since the next line reads the first entry.
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].text, "Unable to open /p/gone.htm:\nNo such file or directory");
}

} // namespace
