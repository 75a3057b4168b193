#include "MainFixture.h"
#include "aids/LineNumberGutter.h"
#include "aids/ViewAidsController.h"
#include "shell/MenuNames.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>

// The line numbers beside a document, read off the gutter as it paints them, after typing,
// scrolling, wrapping and on a page of ten megabytes.

namespace {

class LineNumbers : public MainFixture {
protected:
    Main& begin() {
        viewAids = true;
        Main& m = start();
        rtb().setFocus();
        return m;
    }
    LineNumberGutter* gutter() {
        return rtb().findChild<LineNumberGutter*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The gutter's rows must be the shown lines, in order, each at its line's top.
    void expectRowsMatchTheText() {
        ASSERT_NE(gutter(), nullptr);
        const auto rows = gutter()->rows();
        ASSERT_FALSE(rows.empty());
        QTextBlock block = rtb().firstShownBlock();
        for (const LineNumberGutter::Row& r : rows) {
            EXPECT_EQ(r.number, block.blockNumber() + 1);
            EXPECT_EQ(r.top, static_cast<int>(rtb().shownGeometry(block).top()));
            EXPECT_EQ(r.current, block.blockNumber() == rtb().textCursor().blockNumber());
            block = block.next();
        }
        EXPECT_LE(rows.back().top, rtb().viewport()->height());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&rtb(), k, mods);
    }
};

TEST_F(LineNumbers, NumberTheShownLinesAndMarkTheCaretsLine) {
    begin();
    ASSERT_NE(gutter(), nullptr);
    EXPECT_EQ(rtb().leftMargin(), gutter()->width());
    EXPECT_GT(gutter()->width(), 0);
    EXPECT_TRUE(main->menu_item(MenuItem::LineNumbers)->isChecked());
    type("one");
    key(Qt::Key_Return);
    type("two");
    key(Qt::Key_Return);
    type("three");
    auto rows = gutter()->rows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2], (LineNumberGutter::Row{3, rows[2].top, true}));
    expectRowsMatchTheText();
    // A line put in at the top moves every number after it.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Return);
    rows = gutter()->rows();
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_TRUE(rows[1].current);
    expectRowsMatchTheText();
    key(Qt::Key_Backspace);
    EXPECT_EQ(gutter()->rows().size(), 3U);
    expectRowsMatchTheText();
}

TEST_F(LineNumbers, AWrappedLineHasItsNumberOnItsFirstRowOnly) {
    begin();
    QString words;
    for (int i = 0; i < 80; ++i) {
        words += QStringLiteral("word%1 ").arg(i);
    }
    rtb().setText("first\n" + words + "\nlast");
    const auto rows = gutter()->rows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[2].number, 3);
    // The second line takes several rows of the view; the gutter gives it one number.
    EXPECT_GT(rows[2].top - rows[1].top, 2 * rtb().fontMetrics().height());
    expectRowsMatchTheText();
}

TEST_F(LineNumbers, FollowTheViewAsItScrolls) {
    begin();
    QStringList lines;
    for (int i = 1; i <= 2000; ++i) {
        lines << QStringLiteral("<p>line %1</p>").arg(i);
    }
    rtb().setText(lines.join('\n'));
    rtb().verticalScrollBar()->setValue(1000);
    QCoreApplication::processEvents();
    const auto rows = gutter()->rows();
    EXPECT_EQ(rows.front().number, rtb().firstShownBlock().blockNumber() + 1);
    EXPECT_GT(rows.front().number, 900);
    // Only what the view shows: a screenful, not the page.
    EXPECT_LT(rows.size(), 200U);
    expectRowsMatchTheText();
    // Four digits now: the gutter widened for them.
    const int digit = rtb().fontMetrics().horizontalAdvance(u'9');
    EXPECT_EQ(gutter()->width(), LineNumberGutter::widthFor(2000, digit));
    EXPECT_GT(LineNumberGutter::widthFor(2000, digit), LineNumberGutter::widthFor(999, digit));
    EXPECT_EQ(LineNumberGutter::widthFor(1, digit), LineNumberGutter::widthFor(999, digit));
}

// Many document windows tiled side by side: a window too narrow for the numbers gives its width
// to the text, and one widened again gets them back.
TEST_F(LineNumbers, ASliverOfAWindowKeepsItsWidthForTheText) {
    begin();
    const int w = gutter()->width();
    rtb().resize(2 * w, 200);
    EXPECT_FALSE(gutter()->isVisible());
    EXPECT_EQ(rtb().leftMargin(), 0);
    rtb().resize(10 * w, 200);
    EXPECT_TRUE(gutter()->isVisible());
    EXPECT_EQ(rtb().leftMargin(), w);
}

TEST_F(LineNumbers, SetupSwitchesThemOffAndOnAndKeepsTheChoice) {
    begin();
    trigger(MenuItem::LineNumbers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gutter(), nullptr);
    EXPECT_EQ(rtb().leftMargin(), 0);
    EXPECT_FALSE(main->menu_item(MenuItem::LineNumbers)->isChecked());
    // A document opened now has none either.
    trigger(MenuItem::New);
    EXPECT_EQ(gutter(), nullptr);
    trigger(MenuItem::LineNumbers);
    EXPECT_NE(gutter(), nullptr);
    trigger(MenuItem::LineNumbers);
    main->close();
    EXPECT_EQ(storedValue("LineNumbers").toString().toLower(), "false");
}

TEST_F(LineNumbers, APageOfTenMegabytesPaintsOnlyItsShownLines) {
    begin();
    QByteArray page;
    for (int row = 0; page.size() < 10 * 1024 * 1024; ++row) {
        page += "<p class=\"row\">Row " + QByteArray::number(row) + " of the page.</p>\r\n";
    }
    main->do_open(file("ten.htm", page));
    QCoreApplication::processEvents();
    ASSERT_NE(gutter(), nullptr);
    expectRowsMatchTheText();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) {
        gutter()->repaint();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6 / 20;
    RecordProperty("GutterPaintMs", QString::number(ms, 'f', 3).toStdString());
    EXPECT_LT(ms, 5.0);
    rtb().verticalScrollBar()->setValue(rtb().verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    expectRowsMatchTheText();
    EXPECT_GT(gutter()->rows().back().number, 150000);
}

} // namespace
