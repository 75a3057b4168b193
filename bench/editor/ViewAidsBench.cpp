// Measures keys and opening with the line numbers and the completion list on, against the same
// work with them off, in the same run; and how soon the completion list is up after its key.
// Every clock stops only once the window has caught up.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/view_aids_bench [rounds]

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "aids/CompletionList.h"
#include "aids/ViewAidsController.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The median of `rounds` keys, each timed until the window has caught up.
double aidsKeys(RichTextBox& rtb, Qt::Key key, int rounds) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        times.push_back(timeMs([&] {
            QTest::keyClick(&rtb, key);
            catchUp(rtb);
        }));
    }
    return median(times);
}

struct AidsFigures {
    double nearTop = 0;
    double lineEnd = 0;
    double open = 0;
    double listShown = 0;
};

AidsFigures measure(const QString& tenMb, const QString& oneLine, const QString& sixMb, bool aids,
                    int rounds) {
    AidsFigures f;
    {
        BenchProgram p;
        Main& m = p.start(false, true, aids);
        m.do_open(tenMb);
        RichTextBox& rtb = *m.current_child()->RTB1;
        rtb.setFocus();
        rtb.setSelStart(30);
        catchUp(rtb);
        f.nearTop = aidsKeys(rtb, Qt::Key_A, rounds);
        // The list's key: "<" at the start of a line, until the list is up.
        std::vector<double> shown;
        for (int i = 0; i < rounds && aids; ++i) {
            QTest::keyClick(&rtb, Qt::Key_Home);
            catchUp(rtb);
            shown.push_back(timeMs([&] {
                QTest::keyClick(&rtb, Qt::Key_Less);
                catchUp(rtb);
            }));
            if (!m.view_aids().list().isShown()) {
                std::printf("the completion list was not shown\n");
            }
            QTest::keyClick(&rtb, Qt::Key_Escape);
            QTest::keyClick(&rtb, Qt::Key_Backspace);
        }
        f.listShown = aids ? median(shown) : 0;
    }
    {
        BenchProgram p;
        p.start(false, true, aids);
        RichTextBox& rtb = p.openAtTheEnd(oneLine);
        f.lineEnd = aidsKeys(rtb, Qt::Key_A, rounds);
    }
    std::vector<double> opens;
    for (int i = 0; i < 3; ++i) {
        BenchProgram p;
        Main& m = p.start(false, true, aids);
        opens.push_back(timeMs([&] {
            m.do_open(sixMb);
            catchUp(*m.current_child()->RTB1);
        }));
    }
    f.open = median(opens);
    return f;
}

const char* aidsVerdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    QTemporaryDir dir;
    const QString tenMb = dir.path() + "/ten.htm", oneLine = dir.path() + "/line.htm",
                  sixMb = dir.path() + "/six.htm";
    write(tenMb, rowsOfMarkup(10 * 1024 * 1024));
    write(sixMb, rowsOfMarkup(6 * 1024 * 1024));
    QByteArray line = "<!DOCTYPE html><html><body>";
    while (line.size() < 1024 * 1024) {
        line += "<p class=\"row\">the quick brown fox &amp; the lazy dog</p> ";
    }
    write(oneLine, line + "</body></html>");
    const AidsFigures off = measure(tenMb, oneLine, sixMb, false, rounds);
    const AidsFigures on = measure(tenMb, oneLine, sixMb, true, rounds);
    // Each within 1.1 times the same work with the aids off, and a key within its own time.
    const auto row = [](const char* what, double ms, double ref, double target) {
        std::printf("%-34s aids on %7.3f ms  off %7.3f ms  ratio %.2f (< 1.1)  %s\n", what, ms, ref,
                    ref > 0 ? ms / ref : 0,
                    aidsVerdict((target <= 0 || ms < target) && ms <= ref * 1.1));
    };
    row("key near top of 10 MB (< 5 ms)", on.nearTop, off.nearTop, 5);
    row("key at the end of 1 MB line (< 16)", on.lineEnd, off.lineEnd, 16);
    row("open 6 MB", on.open, off.open, 0);
    std::printf("%-34s median %7.3f ms  target < 16 ms  %s\n", "completion list shown after <",
                on.listShown, aidsVerdict(on.listShown < 16));
    return 0;
}
