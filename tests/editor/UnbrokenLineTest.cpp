#include <gtest/gtest.h>

// A line with no place to break is wrapped by the text engine's long-line layout, which breaks
// its long runs anywhere first. Qt's own layout, which the program built on Qt's public API
// alone uses, reads such a run to its end for each wrapped line it makes of it: a page of a
// megabyte on one line takes it minutes to open.
#ifdef TAGSMITH_PUBLIC_QT
TEST(UnbrokenLine, IsWrappedByTheLongLineLayout) {
    GTEST_SKIP() << "built on Qt's public API alone, without the long-line layout";
}
#else

#include "MainFixture.h"
#include "WholeAttributes.h"
#include "engine/LineAttributes.h"
#include "engine/LongLineLayout.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>
#include <vector>

namespace {

// A run too long to wrap at words may break before any character; shorter words and the
// places where a line could break already stay as they were.
TEST(LongRuns, BreakAnywhereInsideThemAndNowhereElse) {
    const QString longRun(LineAttributes::kLongRun + 100, u'a');
    // With the space after it, as long as a long run may be.
    const QString shortRun(LineAttributes::kLongRun - 1, u'b');
    const QString text = "one " + longRun + " two " + shortRun + " e\u0301" + longRun;
    std::vector<QCharAttributes> attributes = wholeAttributes(text);
    const std::vector<QCharAttributes> before = attributes;
    LineAttributes::breakLongRuns(attributes.data(), text.size(), 0, text.size());
    // The runs are "aaa... " after "one " and "e\u0301aaa..." at the end, breakable after their
    // first character where a character begins.
    const qsizetype second = text.size() - longRun.size() - 2;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool inRun = (i > 4 && i <= 4 + longRun.size()) || i > second;
        EXPECT_EQ(attributes[k].lineBreak,
                  before[k].lineBreak || (inRun && before[k].graphemeBoundary))
            << "at " << i;
        EXPECT_EQ(attributes[k].graphemeBoundary, before[k].graphemeBoundary);
    }
    EXPECT_FALSE(attributes[static_cast<std::size_t>(second + 1)].lineBreak);
}

// Where a long run holds no pair of letters ('<' typed into a run of them), its attributes are
// still carried over an edit instead of being worked out for the whole line.
TEST(LongRuns, AreCarriedOverAnEditWithoutAPairOfLetters) {
    const QString before(20000, u'<');
    std::vector<QCharAttributes> out = wholeAttributes(before);
    const QString after = QString(before).insert(10000, u"<x<");
    out.resize(static_cast<std::size_t>(after.size() + 1));
    QUnicodeTools::ScriptItemArray scripts;
    QUnicodeTools::initScripts(after, &scripts);
    ASSERT_TRUE(
        LineAttributes::carry(after, {scripts.begin(), scripts.end()}, 10000, 0, 3, out.data()));
    const std::vector<QCharAttributes> expected = wholeAttributes(after);
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].graphemeBoundary, expected[i].graphemeBoundary) << "at " << i;
    }
}

// A page of a megabyte on one line with no place to break it: opened and drawn, typed into at
// its end, walked through with the caret, searched and saved back byte for byte.
struct UnbrokenPage {
    const char* name;
    QByteArray (*make)();
};

constexpr qsizetype kPageSize = 1 << 20;

QByteArray picture() {
    QByteArray data(kPageSize * 3 / 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>((i * 7919) % 251);
    }
    return "<p><img src=\"data:image/png;base64," + data.toBase64() + "\"></p>";
}

class UnbrokenLine : public MainFixture, public testing::WithParamInterface<UnbrokenPage> {
protected:
    void draw() {
        QApplication::processEvents();
        rtb().viewport()->repaint();
    }
    QTextLayout* layout() { return rtb().document()->firstBlock().layout(); }
    // Each wrapped line of the page as "start+length".
    QStringList wrapped() {
        QStringList out;
        for (int i = 0; i < layout()->lineCount(); ++i) {
            out << QStringLiteral("%1+%2")
                       .arg(layout()->lineAt(i).textStart())
                       .arg(layout()->lineAt(i).textLength());
        }
        return out;
    }
};

TEST_P(UnbrokenLine, OpensWrappedAtTheWidthAndTakesKeysCaretFindAndSave) {
    start();
    QByteArray page = GetParam().make();
    // A mark in the middle of the run, itself breaking nothing.
    page.replace(page.size() / 2, 2, "~~");
    const QString path = file(QStringLiteral("line.htm"), page);
    main->do_open(path);
    draw();
    ASSERT_EQ(rtb().length(), page.size());

    // No run longer than a long run is left unbreakable, and the line is wrapped at the width,
    // line after line.
    QTextLayout* l = layout();
    const QCharAttributes* attributes = l->engine()->attributes();
    ASSERT_NE(attributes, nullptr);
    qsizetype run = 0;
    for (qsizetype i = 1; i < page.size(); ++i) {
        run = attributes[i].lineBreak ? 0 : run + 1;
        ASSERT_LE(run, LineAttributes::kLongRun) << "at " << i;
    }
    const qreal width = l->lineAt(0).width();
    ASSERT_GT(l->lineCount(), 1000);
    int end = 0;
    for (int i = 0; i < l->lineCount(); ++i) {
        const QTextLine line = l->lineAt(i);
        ASSERT_EQ(line.textStart(), end);
        EXPECT_LE(line.naturalTextWidth(), width);
        end = line.textStart() + line.textLength();
    }
    EXPECT_EQ(end, rtb().length());

    // A key at the end, whose items are carried: no character of the line is itemized again;
    // the line wrapped in part is the line wrapped whole.
    rtb().setFocus();
    QTest::keyClick(&rtb(), Qt::Key_End, Qt::ControlModifier);
    const auto& longLines = static_cast<const LongLineLayout&>(rtb().lineLayout());
    const qint64 itemized = longLines.charactersItemized();
    QTest::keyClick(&rtb(), Qt::Key_X);
    draw();
    EXPECT_EQ(longLines.charactersItemized(), itemized);
    EXPECT_EQ(rtb().length(), page.size() + 1);
    const QStringList kept = wrapped();
    layout()->clearLayout();
    rtb().document()->documentLayout()->blockBoundingRect(rtb().document()->firstBlock());
    EXPECT_EQ(kept, wrapped());

    // The caret goes up a wrapped line and back, and selects backwards.
    const int last = rtb().length();
    QTest::keyClick(&rtb(), Qt::Key_Up);
    EXPECT_LT(rtb().selStart(), last);
    EXPECT_GT(rtb().selStart(), last - 1000);
    QTest::keyClick(&rtb(), Qt::Key_Down);
    EXPECT_EQ(rtb().selStart(), last);
    QTest::keyClick(&rtb(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&rtb(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(rtb().selText(), QString::fromLatin1(page.right(1)) + "x");

    EXPECT_EQ(rtb().find(QStringLiteral("~~"), 0, -1, 0), page.size() / 2);
    main->do_save();
    EXPECT_EQ(contents(path), page + "x");
}

// A line too long to wrap at once is wrapped at first as far as shown, its other lines
// estimated; the view and the caret have theirs wrapped for real before they get there, and the
// rest is wrapped while the program is idle. Lines once wrapped for real stay as they are, so
// the lines the view showed at any time are those of the line wrapped whole.
class EstimatedLines : public UnbrokenLine {
protected:
    LongLineLayout& longLines() {
        return const_cast<LongLineLayout&>(static_cast<const LongLineLayout&>(rtb().lineLayout()));
    }
    void open() {
        start();
        page_ = picture();
        page_.replace(page_.size() / 2, 4, "MIDL");
        page_.replace(page_.size() - 4, 4, "LAST");
        path_ = file(QStringLiteral("line.htm"), page_);
        main->do_open(path_);
        draw();
        ASSERT_EQ(rtb().length(), page_.size());
    }
    // The lines the view shows now, by index.
    std::vector<std::pair<int, QString>> shown() {
        std::vector<std::pair<int, QString>> out;
        const QStringList lines = wrapped();
        const int top = rtb().verticalScrollBar()->value();
        const int count = rtb().viewport()->height() / rtb().fontMetrics().lineSpacing() + 1;
        for (int i = top; i < std::min<int>(top + count, static_cast<int>(lines.size())); ++i) {
            out.emplace_back(i, lines[i]);
        }
        return out;
    }
    void wrapAll() {
        QElapsedTimer clock;
        clock.start();
        while (longLines().estimating() && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        ASSERT_FALSE(longLines().estimating());
    }
    void expectStill(const std::vector<std::pair<int, QString>>& seen) {
        const QStringList lines = wrapped();
        ASSERT_FALSE(seen.empty());
        for (const auto& [i, line] : seen) {
            ASSERT_LT(i, lines.size());
            EXPECT_EQ(lines[i], line) << "line " << i;
        }
    }
    QByteArray page_;
    QString path_;
};

TEST_F(EstimatedLines, AreWrappedForRealWhereTheViewGoesAndWhileIdle) {
    open();
    ASSERT_TRUE(longLines().estimating());
    const auto top = shown();
    // The scroll bar dragged to the middle, then to the end.
    QScrollBar* bar = rtb().verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    draw();
    const auto middle = shown();
    EXPECT_GT(middle.front().first, 1000);
    bar->setValue(bar->maximum());
    draw();
    const auto end = shown();
    // The end is shown: the view's last line is the line's last.
    const QStringList lines = wrapped();
    EXPECT_EQ(end.back().first, lines.size() - 1);
    const QTextLine last = layout()->lineAt(layout()->lineCount() - 1);
    EXPECT_EQ(last.textStart() + last.textLength(), rtb().length());
    QTextCursor atEnd = rtb().textCursor();
    atEnd.movePosition(QTextCursor::End);
    EXPECT_TRUE(rtb().viewport()->rect().contains(rtb().cursorRect(atEnd).center()));
    wrapAll();
    expectStill(top);
    expectStill(middle);
    expectStill(end);
    // Wrapped whole at once, the line is the same.
    const QStringList kept = wrapped();
    rtb().setSelStart(rtb().length());
    layout()->clearLayout();
    rtb().document()->documentLayout()->blockBoundingRect(rtb().document()->firstBlock());
    EXPECT_EQ(kept, wrapped());
}

TEST_F(EstimatedLines, TakeAKeyWhereNotWrappedYet) {
    open();
    ASSERT_TRUE(longLines().estimating());
    const int at = rtb().length() * 3 / 4;
    rtb().setFocus();
    rtb().setSelStart(at);
    rtb().ensureCursorVisible();
    draw();
    QTest::keyClick(&rtb(), 'Q');
    draw();
    EXPECT_EQ(rtb().selStart(), at + 1);
    page_.insert(at, 'Q');
    EXPECT_EQ(rtb().text().toLatin1(), page_);
    EXPECT_TRUE(rtb().viewport()->rect().contains(rtb().cursorRect().center()));
    const auto seen = shown();
    // Up a line and back, as on any wrapped line.
    QTest::keyClick(&rtb(), Qt::Key_Up);
    EXPECT_LT(rtb().selStart(), at + 1);
    QTest::keyClick(&rtb(), Qt::Key_Down);
    EXPECT_EQ(rtb().selStart(), at + 1);
    EXPECT_EQ(rtb().find(QStringLiteral("LAST"), 0, -1, 0), page_.size() - 4);
    wrapAll();
    expectStill(seen);
    const QStringList kept = wrapped();
    rtb().setSelStart(rtb().length());
    layout()->clearLayout();
    rtb().document()->documentLayout()->blockBoundingRect(rtb().document()->firstBlock());
    EXPECT_EQ(kept, wrapped());
    main->do_save();
    EXPECT_EQ(contents(path_), page_);
}

// A page of one line gives the text its line's layout holds, shared, not copied (the undo step
// a run of typing takes first is the page's text), and only while that is the page's text.
struct OneLine {
    const char* name;
    qsizetype size;
};

class OneLinePage : public MainFixture, public testing::WithParamInterface<OneLine> {
protected:
    void draw() {
        QApplication::processEvents();
        rtb().viewport()->repaint();
    }
};

TEST_P(OneLinePage, GivesTheTextItsLayoutHoldsWhileThatIsThePages) {
    start();
    const QByteArray page = QByteArray(GetParam().size, 'a') + "END";
    const QString path = file(QStringLiteral("line.htm"), page);
    main->do_open(path);
    draw();
    const QTextEngine* engine = rtb().document()->firstBlock().layout()->engine();
    ASSERT_NE(engine->layoutData, nullptr);
    const QString before = rtb().text();
    EXPECT_EQ(before.toLatin1(), page);
    EXPECT_EQ(before.constData(), engine->layoutData->string.constData());

    // While an input method composes, the line's layout holds more than the page.
    rtb().setFocus();
    QTest::keyClick(&rtb(), Qt::Key_End, Qt::ControlModifier);
    QInputMethodEvent composing(QStringLiteral("xyz"), {});
    QApplication::sendEvent(rtb().viewport(), &composing);
    draw();
    EXPECT_EQ(rtb().text().toLatin1(), page);
    QInputMethodEvent done;
    QApplication::sendEvent(rtb().viewport(), &done);

    // A key changes the page; the text taken before it stays as it was, and Undo brings it back.
    QTest::keyClick(&rtb(), 'Q');
    draw();
    EXPECT_EQ(rtb().text().toLatin1(), page + "Q");
    EXPECT_EQ(before.toLatin1(), page);
    QTest::keyClick(&rtb(), Qt::Key_Z, Qt::ControlModifier);
    draw();
    EXPECT_EQ(rtb().text().toLatin1(), page);
    main->do_save();
    EXPECT_EQ(contents(path), page);
}

INSTANTIATE_TEST_SUITE_P(Lines, OneLinePage,
                         testing::Values(OneLine{"Short", 200}, OneLine{"Long", kPageSize}),
                         [](const testing::TestParamInfo<OneLine>& row) {
                             return std::string(row.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(
    Pages, UnbrokenLine,
    testing::Values(UnbrokenPage{"Letters", [] { return QByteArray(kPageSize, 'a'); }},
                    UnbrokenPage{"LessThanSigns", [] { return QByteArray(kPageSize, '<'); }},
                    UnbrokenPage{"Base64Picture", picture}),
    [](const testing::TestParamInfo<UnbrokenPage>& row) { return std::string(row.param.name); });

} // namespace

#endif
