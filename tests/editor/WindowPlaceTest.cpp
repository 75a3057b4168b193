/*
 * Checks where a dialog first goes beside its owner: on the right if it fits, else on the left,
 * else inside the owner's right edge, with its top moved to stay on the screen.
 */
#include "platform/WindowPlace.h"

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

} // namespace
