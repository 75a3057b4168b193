#include "X11Fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

using FirstWindow = X11Fixture;

// On a first run the window manager frames the main window at four fifths of the screen's
// free area, in its middle, and the first document fills the workspace.
TEST_F(FirstWindow, TakesFourFifthsOfTheScreenWithTheFirstDocumentMaximised) {
    Main& m = startFramed();
    const QRect screen = m.screen()->availableGeometry();
    const QRect frame = RealX::frame(&m);
    EXPECT_NEAR(frame.width(), screen.width() * 4 / 5, 2);
    EXPECT_NEAR(frame.height(), screen.height() * 4 / 5, 2);
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
    auto* sub = qobject_cast<QMdiSubWindow*>(doc().parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), sub->mdiArea()->viewport()->rect());
}

} // namespace
