#include "MainFixture.h"
#include "checks/ChecksController.h"
#include "checks/ProblemsDock.h"
#include "checks/SiteCheck.h"
#include "checks/SiteReport.h"

#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QTreeWidget>

// Tags & Tools > Check Site at the window: the site's findings in the Problems list, each row
// opening its page at its place, and the report offered as a document.

namespace {

const QString kCheckedSite = QStringLiteral(TAGSMITH_CHECKS_FIXTURES "/site");

class SiteCheckCommand : public MainFixture {
protected:
    ProblemsDock& dock() { return main->checks().dock(); }
    QTreeWidget& list() { return *dock().list(); }
    QTreeWidgetItem* rowOf(const QString& kind) {
        for (int i = 0; i < dock().shown().size(); ++i) {
            if (dock().shown()[i].kind == kind) {
                return list().topLevelItem(i);
            }
        }
        return nullptr;
    }
    // Chooses an item of a row's menu, as a right click and a click do.
    void chooseFromRowMenu(const char* item) {
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            menu->findChild<QAction*>(item)->trigger();
            menu->close();
        });
        emit list().customContextMenuRequested(
            list().visualItemRect(list().topLevelItem(0)).center());
    }
};

TEST_F(SiteCheckCommand, ListsTheSitesFindingsWhoseRowsOpenThePagesThere) {
    start();
    main->do_open(kCheckedSite + "/about.html");
    trigger("CheckSite");
    SiteCheck direct(kCheckedSite, kCheckedSite + "/about.html");
    while (!direct.run(QDeadlineTimer(50))) {
    }
    ASSERT_TRUE(dock().isVisible());
    EXPECT_EQ(dock().shown().size(), direct.problems().size());
    EXPECT_FALSE(list().isColumnHidden(0));

    // The row of the missing file opens its page at the reference; the list stays the site's.
    QTreeWidgetItem* missing = rowOf("missing-file");
    ASSERT_NE(missing, nullptr);
    emit list().itemActivated(missing, 0);
    EXPECT_EQ(QFileInfo(doc().filename).fileName(), "index.html");
    EXPECT_EQ(rtb().textCursor().blockNumber() + 1, 12);
    EXPECT_EQ(rtb().textCursor().positionInBlock() + 1, 46);
    EXPECT_EQ(dock().shown().size(), direct.problems().size());

    chooseFromRowMenu("OpenReport");
    EXPECT_TRUE(doc().filename.startsWith("Site Check: "));
    EXPECT_EQ(rtb().text(), SiteReport::text(direct).replace("\r\n", "\n"));
    EXPECT_EQ(dock().shown().size(), direct.problems().size());

    // Check Page makes the list the current document's again, with no report to offer.
    main->do_open(kCheckedSite + "/about.html");
    trigger("CheckPage");
    EXPECT_TRUE(dock().shown().isEmpty() || dock().shown().front().file.isEmpty());
}

TEST_F(SiteCheckCommand, AnUnsavedPageHasNoSiteToCheck) {
    start();
    trigger("New");
    trigger("CheckSite");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].title, "Check Site");
    EXPECT_FALSE(dock().isVisible());
}

// Each item of Tags & Tools is reached by a letter of its own.
TEST_F(SiteCheckCommand, TagsAndToolsItemsHaveMnemonicsOfTheirOwn) {
    start();
    QMap<QChar, QString> taken;
    for (QAction* item : main->findChild<QMenu*>("tags_tools(0)")->actions()) {
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QRegularExpression("&[^&]"));
        if (item->isSeparator() || amp < 0) {
            continue;
        }
        const QChar letter = text[amp + 1].toLower();
        EXPECT_FALSE(taken.contains(letter))
            << text.toStdString() << " and " << taken.value(letter).toStdString();
        taken.insert(letter, text);
    }
    EXPECT_GE(taken.size(), 15);
}

} // namespace
