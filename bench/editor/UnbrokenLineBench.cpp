// Measures opening a page written on one line with no place in it where a line may break (a run
// of letters, of '<', a picture written into the page as base64), against a page of the same size
// in ordinary lines opened in the same run, and the first keys typed at the end of such a page
// in CPU time. Every clock stops only once the window has caught up: the events queued are
// handled and the document's visible part has been drawn. A line that long is wrapped at first
// only as far as it is shown and then on in slices while the program is idle, with time left
// for input between them: how long until the whole line is wrapped is measured too, and the
// keys are typed after that (going to the end at once wraps the whole line first; that wait is
// measured as well, in a second program).
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/unbroken_line_bench [megabytes...]

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "engine/LongLineLayout.h"
#include "shell/Main.h"
#include "textcontrol/RichTextBox.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Unbroken {
    const char* name;
    QByteArray (*make)(qsizetype bytes);
};

QByteArray picture(qsizetype bytes) {
    QByteArray data(bytes * 3 / 4, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : data) {
        c = static_cast<char>(random.bounded(256));
    }
    return "<html><body><p>A picture: <img alt=\"dot\" src=\"data:image/png;base64," +
           data.toBase64() + "\"></p></body></html>";
}

const Unbroken kPages[] = {
    {"letters", [](qsizetype bytes) { return QByteArray(bytes, 'a'); }},
    {"'<'", [](qsizetype bytes) { return QByteArray(bytes, '<'); }},
    {"base64 picture", picture},
};

struct Figures {
    double open = 0;
    double whole = 0;
    double endAtOnce = 0;
    double firstKey = 0;
    double keys = 0;
};

// Opens the page in a freshly started program, then goes to its end and types there.
Figures openAndType(const QString& path) {
    BenchProgram p;
    p.start(false);
    Figures f;
    RichTextBox* rtb = nullptr;
    f.open = timeMs([&] {
        p.main->do_open(path);
        rtb = p.main->current_child()->RTB1;
        catchUp(*rtb);
    });
    // Idle until the line is wrapped whole.
    auto& layout =
        const_cast<LongLineLayout&>(static_cast<const LongLineLayout&>(rtb->lineLayout()));
    QElapsedTimer clock;
    clock.start();
    while (layout.estimating()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    f.whole = f.open + static_cast<double>(clock.nsecsElapsed()) / 1e6;
    rtb->setFocus();
    QTest::keyClick(rtb, Qt::Key_End, Qt::ControlModifier);
    catchUp(*rtb);
    const auto key = [&] {
        const double start = cpuMs();
        QTest::keyClick(rtb, Qt::Key_X);
        catchUp(*rtb);
        return cpuMs() - start;
    };
    f.firstKey = key();
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        times.push_back(key());
    }
    f.keys = median(times);
    return f;
}

// Opens the page in a freshly started program and goes to its end at once.
double openAndGoToTheEnd(const QString& path) {
    BenchProgram p;
    p.start(false);
    p.main->do_open(path);
    RichTextBox* rtb = p.main->current_child()->RTB1;
    catchUp(*rtb);
    rtb->setFocus();
    return timeMs([&] {
        QTest::keyClick(rtb, Qt::Key_End, Qt::ControlModifier);
        catchUp(*rtb);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(QByteArray(argv[i]).toDouble());
    }
    if (sizes.empty()) {
        sizes = {1, 10};
    }
    QTemporaryDir dir;
    for (const double mb : sizes) {
        const auto bytes = static_cast<qsizetype>(mb * 1024 * 1024);
        const QString lines = dir.path() + "/lines.htm";
        write(lines, rowsOfMarkup(bytes));
        const Figures ref = openAndType(lines);
        std::printf(
            "%.2f MB in ordinary lines: open %8.1f ms  first key %6.2f ms CPU, then %6.2f\n", mb,
            ref.open, ref.firstKey, ref.keys);
        for (const Unbroken& kind : kPages) {
            const QString path = dir.path() + "/unbroken.htm";
            write(path, kind.make(bytes));
            Figures f = openAndType(path);
            f.endAtOnce = openAndGoToTheEnd(path);
            const double ratio = f.open / ref.open;
            const bool met = ratio <= 1.5 && f.firstKey < 16 && f.keys < 16;
            std::printf("%.2f MB on one line (%s): open %8.1f ms  ratio %5.2f  target <= 1.50  "
                        "first key %6.2f ms CPU, then %6.2f  target < 16  %s\n",
                        mb, kind.name, f.open, ratio, f.firstKey, f.keys, met ? "met" : "MISSED");
            std::printf("    wrapped whole after %8.1f ms (idle); Ctrl+End at once after opening "
                        "%8.1f ms\n",
                        f.whole, f.endAtOnce);
            std::fflush(stdout);
        }
    }
    return 0;
}
