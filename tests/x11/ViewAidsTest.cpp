/*
 * Types into the framed main window through xdotool and checks how the line number gutter and the
 * completion list respond. Each test calls begin() first, which turns the aids on, starts the
 * program and waits for the text to take the focus. Keys arrive asynchronously, so a test waits
 * with reaches() for their effect before it reads state that depends on them.
 */
#include "X11Fixture.h"
#include "aids/CompletionList.h"
#include "aids/LineNumberGutter.h"
#include "aids/ViewAidsController.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>

// The line numbers and the completion list at a real window, with real keys.

namespace {

class ViewAids : public X11Fixture {
protected:
    Main& begin() {
        viewAids = true;
        stored("markup", "html5");
        Main& m = startFramed();
        // Keys go to whichever widget has the focus, so typing may start only after this.
        EXPECT_TRUE(reaches([&] { return QApplication::focusWidget() == &rtb(); }));
        return m;
    }
    LineNumberGutter* gutter() {
        // Null when the text has no gutter as a direct child.
        return rtb().findChild<LineNumberGutter*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static bool key(const char* name) { return RealX::xdotool({"key", name}); }
};

TEST_F(ViewAids, TheGutterNumbersTypedLinesAndFollowsTheCaret) {
    begin();
    ASSERT_NE(gutter(), nullptr);
    ASSERT_TRUE(RealX::type("one"));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(RealX::type("two"));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(RealX::type("three"));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "one\ntwo\nthree"; }))
        << rtb().text().toStdString();
    auto rows = gutter()->rows();
    ASSERT_EQ(rows.size(), 3U);
    // The caret stands after "three", in the third row, which has index 2.
    EXPECT_TRUE(rows[2].current);
    ASSERT_TRUE(key("ctrl+Home"));
    ASSERT_TRUE(reaches([&] { return gutter()->rows()[0].current; }));
    // The numbers are painted: the gutter's strip is not one colour.
    const QImage strip = gutter()->grab().toImage();
    // The corner pixel serves as the background; one pixel that differs is enough to end the
    // search.
    const QRgb ground = strip.pixel(0, 0);
    bool inked = false;
    for (int y = 0; y < strip.height() && !inked; ++y) {
        for (int x = 0; x < strip.width() && !inked; ++x) {
            inked = strip.pixel(x, y) != ground;
        }
    }
    EXPECT_TRUE(inked);
}

TEST_F(ViewAids, TheCompletionListTakesEnterAndLeavesTheKeysToTheText) {
    begin();
    CompletionList& list = main->view_aids().list();
    ASSERT_TRUE(RealX::type("<tab"));
    ASSERT_TRUE(reaches([&] { return list.isShown(); }));
    EXPECT_EQ(list.widget()->item(0)->text(), "table");
    // The window and the text keep the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), &rtb());
    EXPECT_EQ(QApplication::activeWindow(), main.get());
    // Return takes the entry "table" to complete "<tab", and the exact comparison shows that no
    // line break went in.
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "<table"; })) << rtb().text().toStdString();
    EXPECT_FALSE(list.isShown());
    ASSERT_TRUE(RealX::type("><t"));
    ASSERT_TRUE(reaches([&] { return list.isShown(); }));
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(reaches([&] { return !list.isShown(); }));
    // Escape must leave "<t" as typed: "<table", "><t" and "d>x" together make the expected text.
    ASSERT_TRUE(RealX::type("d>x"));
    EXPECT_TRUE(reaches([&] { return rtb().text() == "<table><td>x"; }))
        << rtb().text().toStdString();
}

} // namespace
