// Measures the speed and memory of syntax colouring against the same work with colouring off,
// in the same run. Every clock stops only once the window has caught up: the events the work
// queued are handled and the document's visible part has been drawn again.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/colouring_bench

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "shell/Main.h"
#include "textcontrol/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A page of rows of markup, with a style sheet and a script every so often.
QByteArray page(qsizetype bytes) {
    QByteArray html = "<!DOCTYPE html>\r\n<html>\r\n<head><title>Bench &amp; more</title>\r\n"
                      "<style>\r\np.row { color: #336699; margin: 0 1.5em; } /* rows */\r\n"
                      "</style>\r\n</head>\r\n<body>\r\n";
    int row = 0;
    while (html.size() < bytes) {
        html += "<p class=\"row\" id=r" + QByteArray::number(row) + ">Row " +
                QByteArray::number(row) +
                ": the quick brown fox jumps over the lazy dog &amp; caf\xC3\xA9.</p>\r\n";
        if (++row % 500 == 0) {
            html +=
                "<!-- a comment between rows -->\r\n<script>var n = " + QByteArray::number(row) +
                "; if (/\\d+/.test(n)) { s = `row ${n}`; }</script>\r\n";
        }
    }
    return html + "</body>\r\n</html>\r\n";
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void openPage() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/six.htm";
    write(path, page(6 * 1024 * 1024));
    std::vector<double> on, off;
    for (int i = 0; i < 5; ++i) {
        for (const bool colouring : {false, true}) {
            BenchProgram p;
            Main& m = p.start(false, colouring);
            const double ms = timeMs([&] {
                m.do_open(path);
                catchUp(*m.current_child()->RTB1);
            });
            (colouring ? on : off).push_back(ms);
        }
    }
    const double ratio = median(on) / median(off);
    std::printf("open 6 MB, colouring on %8.1f ms  off %8.1f ms  ratio %5.2f  target <= 1.20  %s\n",
                median(on), median(off), ratio, verdict(ratio <= 1.2));
}

// Each key as the user types it, timed until the window has caught up.
std::vector<double> typeKeys(RichTextBox& rtb, const QString& keys) {
    std::vector<double> times;
    for (const QChar key : keys) {
        times.push_back(timeMs([&] {
            QTest::keyClicks(&rtb, QString(key));
            catchUp(rtb);
        }));
    }
    return times;
}

void keysInALargePage() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/ten.htm";
    write(path, page(10 * 1024 * 1024));
    for (const bool colouring : {true, false}) {
        BenchProgram p;
        Main& m = p.start(false, colouring);
        m.do_open(path);
        RichTextBox& rtb = *m.current_child()->RTB1;
        rtb.setFocus();
        rtb.setSelStart(rtb.document()->findBlockByNumber(9).position() + 3);
        catchUp(rtb);
        const double key = median(typeKeys(rtb, QString(40, QLatin1Char('a'))));
        std::printf(
            "key near the top of 10 MB, colouring %-3s  median %6.2f ms  target < 5 ms  %s\n",
            colouring ? "on" : "off", key, verdict(key < 5));
        if (!colouring) {
            continue;
        }
        // Opening a comment at the top turns the whole page into a comment; the window still
        // answers every key, the next one included, at once.
        rtb.setSelStart(0);
        catchUp(rtb);
        const std::vector<double> comment = typeKeys(rtb, QStringLiteral("<!--x"));
        const double slowest = *std::max_element(comment.cbegin(), comment.cend());
        std::printf("typing <!-- at the top of 10 MB, then a key  slowest %6.2f ms  "
                    "target < 50 ms  %s\n",
                    slowest, verdict(slowest < 50));
        // And scrolling to the end, where the whole page must be scanned once.
        const double end = timeMs([&] {
            QTest::keyClick(&rtb, Qt::Key_End, Qt::ControlModifier);
            catchUp(rtb);
        });
        std::printf("then to the end of the page (the page scanned once)  %6.2f ms\n", end);
    }
}

void keyAtTheEndOfALongLine() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/line.htm";
    QByteArray line = page(1024 * 1024);
    line.replace("\r\n", " ");
    write(path, line);
    for (const bool colouring : {true, false}) {
        BenchProgram p;
        p.start(false, colouring);
        RichTextBox& rtb = p.openAtTheEnd(path);
        const double key = median(typeKeys(rtb, QString(9, QLatin1Char('a'))));
        std::printf("key at the end of a 1 MB line, colouring %-3s  median %6.2f ms  "
                    "target < 16 ms  %s\n",
                    colouring ? "on" : "off", key, verdict(key < 16));
    }
}

// A probe process opens the page with colouring on or off, shows its top, middle and end, and
// prints its peak resident memory in kB.
[[noreturn]] void memoryProbe(bool colouring, const QString& path) {
    BenchProgram p;
    Main& m = p.start(false, colouring);
    m.do_open(path);
    RichTextBox& rtb = *m.current_child()->RTB1;
    catchUp(rtb);
    rtb.setSelStart(rtb.length() / 2);
    rtb.ensureCursorVisible();
    catchUp(rtb);
    rtb.setSelStart(rtb.length());
    rtb.ensureCursorVisible();
    catchUp(rtb);
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& l : status.readAll().split('\n')) {
        if (l.startsWith("VmHWM:")) {
            std::printf("%lld\n", l.mid(6).trimmed().split(' ').value(0).toLongLong());
        }
    }
    std::fflush(stdout);
    std::_Exit(0);
}

void memory(const QString& self) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/fifty.htm";
    write(path, page(50 * 1024 * 1024));
    const auto peak = [&](const char* colouring) {
        QProcess probe;
        probe.start(self, {QStringLiteral("--memory"), QString::fromLatin1(colouring), path});
        probe.waitForFinished(-1);
        return probe.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    };
    const double on = peak("on"), off = peak("off");
    std::printf("memory for 50 MB, colouring on %7.1f MB  off %7.1f MB  ratio %5.2f  "
                "target <= 1.20  %s\n",
                on, off, on / off, verdict(on / off <= 1.2));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--memory") {
        memoryProbe(QByteArray(argv[2]) == "on", QString::fromLocal8Bit(argv[3]));
    }
    openPage();
    keysInALargePage();
    keyAtTheEndOfALongLine();
    memory(QCoreApplication::applicationFilePath());
    return 0;
}
