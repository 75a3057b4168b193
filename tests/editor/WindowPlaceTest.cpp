#include "services/windows/WindowPlace.h"

#include "MainFixture.h"
#include "shell/MainPlace.h"
#include "tags/TabStrip.h"
#include "tags/TagsController.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A dialog's first place beside its window: where the screen has room, and never off it.
TEST(WindowPlace, BesideTheOwnerOnItsScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize dialog(400, 200);
    // In the first row 8 + 830 = 838, and 838 + 400 = 1238 fits 1280.
    const struct {
        const char* where;
        QRect owner;
        QPoint corner;
    } rows[] = {
        {"room on the right", QRect(8, 49, 830, 500), QPoint(838, 49)},
        {"room on the left only", QRect(500, 100, 700, 500), QPoint(100, 100)},
        {"no room either side", QRect(100, 100, 1000, 500), QPoint(700, 100)},
        {"owner low on the screen", QRect(8, 900, 830, 100), QPoint(838, 824)},
        {"owner partly off the screen", QRect(-300, -50, 830, 500), QPoint(530, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        const QPoint corner = WindowPlace::beside(row.owner, dialog, screen);
        EXPECT_EQ(corner, row.corner);
        EXPECT_TRUE(screen.contains(QRect(corner, dialog)));
    }
}

// The main window's first place: four fifths of the free area each way, in its middle, and as
// wide as its bars need where the screen has room.
TEST(MainPlace, TheFirstWindowTakesFourFifthsOfTheScreenInItsMiddle) {
    const struct {
        const char* where;
        QRect screen;
        int least;
        QRect frame;
    } rows[] = {
        {"a common screen", QRect(0, 0, 1600, 1000), 700, QRect(160, 100, 1280, 800)},
        {"below a panel", QRect(0, 32, 1920, 1048), 700, QRect(192, 137, 1536, 838)},
        {"the second screen", QRect(1920, 0, 1280, 1024), 700, QRect(2048, 102, 1024, 819)},
        {"a small screen", QRect(0, 0, 800, 600), 700, QRect(50, 60, 700, 480)},
        {"a screen too narrow for the bars", QRect(0, 0, 640, 480), 700, QRect(0, 48, 640, 384)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_EQ(MainPlace::first(row.screen, row.least), row.frame);
    }
}

class FirstWindow : public MainFixture {
protected:
    QMdiSubWindow* window(Child& d) { return qobject_cast<QMdiSubWindow*>(d.parentWidget()); }
    void restart() {
        main->close();
        main.reset();
        start();
    }
};

TEST_F(FirstWindow, FillsFourFifthsOfTheScreenWithTheFirstDocumentMaximised) {
    Main& m = start();
    const QRect screen = m.screen()->availableGeometry();
    const QRect frame = m.frameGeometry();
    ASSERT_NE(frame.size(), m.size()) << "the platform draws no frame";
    // As wide as the bars need, where that is more than four fifths of this screen.
    const int width =
        std::max(screen.width() * 4 / 5, m.sizeHint().width() + frame.width() - m.width());
    EXPECT_EQ(frame.width(), std::min(width, screen.width()));
    EXPECT_EQ(frame.height(), screen.height() * 4 / 5);
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
    // Every category of the strip at the bottom is in sight.
    const int last = m.tags().TabStrip1->count() - 1;
    EXPECT_TRUE(m.tags().TabStrip1->rect().contains(m.tags().TabStrip1->tabRect(last)));

    QMdiSubWindow* first = window(doc());
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(first->geometry(), first->mdiArea()->viewport()->rect());
}

TEST_F(FirstWindow, APlaceOffEveryScreenGivesWayToTheFirstPlace) {
    stored("mainleft", "-90000");
    stored("maintop", "-90000");
    stored("mainwidth", "6000");
    stored("mainheight", "4000");
    stored("mainmaximized", "True");
    Main& m = start();
    EXPECT_FALSE(m.isMaximized());
    const QRect screen = m.screen()->availableGeometry();
    EXPECT_EQ(m.frameGeometry().height(), screen.height() * 4 / 5);
    EXPECT_LE(std::abs(m.frameGeometry().center().y() - screen.center().y()), 1);
}

// Whether the documents fill the workspace is kept between runs as the user left it, and new
// documents follow it.
TEST_F(FirstWindow, TheDocumentsOpenMaximisedOrNotAsTheyWereLeft) {
    start();
    window(doc())->showNormal();
    trigger("New");
    EXPECT_FALSE(window(doc())->isMaximized());
    restart();
    EXPECT_EQ(storedValue("childmaximized").toString(), "False");
    EXPECT_FALSE(window(doc())->isMaximized());
    EXPECT_EQ(window(doc())->size(), doc().sizeHint());

    window(doc())->showMaximized();
    restart();
    EXPECT_EQ(storedValue("childmaximized").toString(), "True");
    EXPECT_TRUE(window(doc())->isMaximized());
    // A minimised document does not change it.
    window(doc())->showMinimized();
    restart();
    EXPECT_EQ(storedValue("childmaximized").toString(), "True");
    const QString opened = file("page.htm", "<p>");
    main->do_open(opened);
    EXPECT_TRUE(window(doc())->isMaximized());
}

} // namespace
