// Measures opening a page written on one line with no place in it where a line may break (a run
// of letters, of '<', a picture written into the page as base64), against a page of the same size
// in ordinary lines opened in the same run, and the first keys typed at the end of such a page
// in CPU time. Every clock stops only once the window has caught up: the events queued are
// handled and the document's visible part has been drawn.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/unbroken_line_bench [megabytes...]

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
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
            const Figures f = openAndType(path);
            const double ratio = f.open / ref.open;
            const bool met = ratio <= 1.5 && f.firstKey < 16 && f.keys < 16;
            std::printf("%.2f MB on one line (%s): open %8.1f ms  ratio %5.2f  target <= 1.50  "
                        "first key %6.2f ms CPU, then %6.2f  target < 16  %s\n",
                        mb, kind.name, f.open, ratio, f.firstKey, f.keys, met ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }
    return 0;
}
