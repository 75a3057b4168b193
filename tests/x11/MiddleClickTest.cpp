#include "X11Fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

namespace {

class MiddleClick : public X11Fixture {
protected:
    // Where character position pos lies in the text's viewport.
    QPoint at(int pos) {
        QTextCursor c(rtb().document());
        c.setPosition(pos);
        return rtb().cursorRect(c).center();
    }
    bool middleClick(int pos) { return RealX::click(rtb().viewport(), at(pos), 2); }
};

// Qt 6.4's own middle-button paste ends the program with a segmentation fault in this very
// sequence; the program pastes the selection itself instead.
TEST_F(MiddleClick, PastesTheSelectionWhereClickedAndUndoTakesItBack) {
    startFramed();
    ASSERT_TRUE(RealX::type("hello world"));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "hello world"; }))
        << rtb().text().toStdString();

    RealX::clearPrimarySelection();
    ASSERT_FALSE(RealX::primarySelectionOwned());
    ASSERT_TRUE(middleClick(6));
    // Nothing to paste: the click only places the caret.
    EXPECT_TRUE(reaches([&] { return rtb().selStart() == 6; }));
    EXPECT_EQ(rtb().text(), "hello world");

    ASSERT_TRUE(RealX::click(rtb().viewport(), at(2), 1, 2));
    ASSERT_TRUE(reaches([&] { return rtb().selText() == "hello"; }));
    ASSERT_TRUE(RealX::primarySelectionOwned());
    ASSERT_TRUE(middleClick(11));
    EXPECT_TRUE(reaches([&] { return rtb().text() == "hello worldhello"; }))
        << rtb().text().toStdString();
    EXPECT_EQ(rtb().selStart(), 16);
    EXPECT_EQ(caption(), "document1 (Changed)");

    trigger("Undo");
    EXPECT_EQ(rtb().text(), "hello world");
    EXPECT_EQ(rtb().selText(), "hello");
}

TEST_F(MiddleClick, PastedLineBreaksTakeTheDocumentsForm) {
    start();
    main->do_open(file("crlf.htm", "one\r\ntwo\r\n"));
    framed(*main);
    QGuiApplication::clipboard()->setText("A\r\nB\nC", QClipboard::Selection);
    ASSERT_TRUE(middleClick(1));
    ASSERT_TRUE(reaches([&] { return rtb().text() == "oA\nB\nCne\ntwo\n"; }))
        << rtb().text().toStdString();
    EXPECT_EQ(rtb().fileText(), "oA\r\nB\r\nCne\r\ntwo\r\n");
    trigger("Undo");
    EXPECT_EQ(rtb().fileText(), "one\r\ntwo\r\n");
}

} // namespace
