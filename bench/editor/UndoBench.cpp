// Measures Undo and Redo of one tag inserted in the middle of a 6 MB page. Each clock stops when
// the window has caught up (the event loop has nothing pending and the document's visible part
// is painted again); the time until the handler returned is shown beside it. Then a history of
// 100 typing steps in the page: what a keystroke costs that begins a step and one that goes on
// with it, and the memory the history holds, in copies of the page.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/undo_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "documents/UndoController.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

void report(const char* name, const std::vector<Waited>& times, double limit) {
    std::vector<double> caught, handler;
    for (const Waited& w : times) {
        caught.push_back(w.caughtUp);
        handler.push_back(w.handler);
    }
    std::printf("%-34s %8.1f ms (in handler %8.1f)  target < %.0f ms  %s\n", name, median(caught),
                median(handler), limit, median(caught) < limit ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.htm";
    const QByteArray html = rowsOfMarkup(6 * 1024 * 1024);
    write(path, html);

    BenchProgram p;
    Main& m = p.start(false);
    m.do_open(path);
    RichTextBox& rtb = *m.current_child()->RTB1;
    const auto view = [&]() -> QAbstractScrollArea& { return rtb; };
    const auto step = [&](const char* item) {
        return waited([&] { m.menu_item(QString::fromLatin1(item))->trigger(); }, view);
    };
    rtb.setFocus();
    std::vector<Waited> undos, redos;
    for (int i = 0; i < 15; ++i) {
        rtb.setSelStart(rtb.length() / 2 + i * 100);
        rtb.setSelLength(5);
        m.process_tag("<B>|</B>");
        catchUp(rtb);
        undos.push_back(step("Undo"));
        redos.push_back(step("Redo"));
        step("Undo");
    }
    m.current_child()->filename = dir.path() + "/undone.htm";
    m.do_save();
    std::printf("Undo of a tag in %.1f MB: the page %s\n", static_cast<double>(html.size()) / 1e6,
                contents(dir.path() + "/undone.htm") == html ? "is back as it was" : "DIFFERS");
    report("Undo of one tag in 6 MB", undos, 16);
    report("Redo of one tag in 6 MB", redos, 16);

    // Typing steps, each begun by a pause on the typing's own clock.
    m.undo_controller().clear_undo();
    qint64 now = 0;
    m.undo_controller().history.typing.clock = [&now] { return now; };
    const auto key = [&](char c) { return waited([&] { QTest::keyClick(&rtb, c); }, view); };
    std::vector<Waited> begins, goesOn;
    for (int i = 0; i < 100; ++i) {
        rtb.setSelStart(rtb.length() / 100 * i);
        begins.push_back(key('a'));
        goesOn.push_back(key('b'));
        now += TypingRun::kPause;
    }
    report("Keystroke beginning a typing step", begins, 50);
    report("Keystroke within a typing step", goesOn, 16);
    const double copies = static_cast<double>(m.undo_controller().history.undo_stack.heldChars()) /
                          static_cast<double>(rtb.fileText().size());
    std::printf("%-34s %8.3f copies of the page (%d steps)  target < 1.1  %s\n",
                "History of 100 typing steps", copies, m.undo_controller().history.undo_count(),
                copies < 1.1 && m.undo_controller().history.undo_count() == 100 ? "met" : "MISSED");
    m.current_child()->datachanged = false;
    return 0;
}
