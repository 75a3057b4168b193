#include "X11Fixture.h"
#include "documents/Child.h"
#include "generators/Form_dialog.h"
#include "generators/GeneratorsController.h"
#include "search/Find_dialog.h"
#include "search/SearchController.h"
#include "services/dialogs/QtUi.h"
#include "services/windows/WindowPlace.h"
#include "tags/Palette.h"
#include "tags/TagsController.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Three palettes floating over the main window, and the windows that must come up above them.
class WindowBands : public X11Fixture {
protected:
    // The program with Qt's real message boxes and dialogs.
    Main& startWithRealDialogs() {
        Main& m = startWith(real);
        framed(m);
        return m;
    }
    void threePalettes() {
        for (int n = 0; n < 3; ++n) {
            trigger(QStringLiteral("tags(%1)").arg(n));
            ASSERT_NE(main->tags().palette(n), nullptr);
            framed(*main->tags().palette(n));
        }
    }
    // Whether w stands above every open palette in the window manager's stacking order.
    bool abovePalettes(const QWidget* w) {
        const int index = RealX::stackingIndex(w);
        for (int n = 0; n < 3; ++n) {
            if (RealX::stackingIndex(main->tags().palette(n)) >= index) {
                return false;
            }
        }
        return index >= 0;
    }

    QtUi real;
};

// The save question of a changed document comes up over the palettes, and a click on its "No"
// reaches it: the document closes unsaved.
TEST_F(WindowBands, AQuestionComesUpAbovePalettesAndTakesTheClick) {
    Main& m = startWithRealDialogs();
    type("changed");
    threePalettes();
    bool wasAbove = false;
    bool clicked = false;
    auto* poll = new QTimer(&m);
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || clicked) {
            return;
        }
        clicked = true;
        framed(*box);
        wasAbove = reaches([&] { return abovePalettes(box); });
        QAbstractButton* no = box->button(QMessageBox::No);
        ASSERT_NE(no, nullptr);
        // A click that lands anywhere else leaves the box up and the test waiting: the box
        // then goes with Cancel so that the test ends.
        RealX::click(no, no->rect().center(), 1);
        if (!reaches([&] { return !box->isVisible(); })) {
            box->reject();
        }
    });
    poll->start(20);
    trigger("Close");
    poll->stop();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(wasAbove);
    EXPECT_TRUE(m.documents().isEmpty()) << "the click on No did not reach the question";
}

// Find opens beside the main window, above the palettes, and stays above them when a palette
// is chosen again; so does Input Field Setup.
TEST_F(WindowBands, DialogsKeptOnTopStayAboveThePalettes) {
    Main& m = startFramed();
    threePalettes();
    trigger("Find");
    QWidget* find = m.search().find_dialog();
    framed(*find);
    EXPECT_TRUE(reaches([&] { return abovePalettes(find); }));
    // Where the window manager framed it is where the rule puts a frame of its size.
    const QRect beside = RealX::frame(find);
    const QRect screen = m.screen()->availableGeometry();
    const QPoint corner = WindowPlace::beside(RealX::frame(&m), beside.size(), screen);
    EXPECT_LE(std::abs(beside.left() - corner.x()), 2)
        << "Find at " << beside.x() << "," << beside.y();
    EXPECT_LE(std::abs(beside.top() - corner.y()), 2);
    EXPECT_TRUE(screen.contains(beside));

    trigger("tags(1)");
    QTest::qWait(200);
    EXPECT_TRUE(reaches([&] { return abovePalettes(find); }))
        << "a palette chosen again covers Find";
    m.search().find_dialog()->close_dialog();

    m.tags().process_comm(QStringLiteral("!InputField"));
    QWidget* form = m.generators().form_dialog();
    ASSERT_NE(form, nullptr);
    framed(*form);
    EXPECT_TRUE(reaches([&] { return abovePalettes(form); }));
}

} // namespace
