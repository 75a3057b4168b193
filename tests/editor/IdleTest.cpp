#include "MainFixture.h"

#include <ctime>

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

using Idle = MainFixture;

// What the caret's blink does twice a second while nothing else happens: it asks where the
// caret is and draws it there. Measured in processor time, so a busy machine does not count.
double blinkCost(RichTextBox& rtb, const QString& text) {
    rtb.setText(text);
    rtb.setSelStart(500);
    rtb.viewport()->repaint();
    const double start = threadCpuSeconds();
    for (int blink = 0; blink < 20; ++blink) {
        rtb.viewport()->repaint(rtb.cursorRect());
    }
    return threadCpuSeconds() - start;
}

TEST_F(Idle, ThePageOnOneLineCostsTheCaretNoMoreThanOnManyLines) {
    start();
    const QString line = QStringLiteral("<div class=\"item\"><a href=\"/p\">Item</a></div>");
    const QString oneLine = line.repeated(1'000'000 / line.size());
    QString manyLines = oneLine;
    for (qsizetype at = 1000; at < manyLines.size(); at += 1000) {
        manyLines[at] = u'\n';
    }
    const double many = blinkCost(rtb(), manyLines);
    const double one = blinkCost(rtb(), oneLine);
    EXPECT_LT(one, 5 * many + 0.1) << "one line " << one << " s, many lines " << many << " s";
}

} // namespace
