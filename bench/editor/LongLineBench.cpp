// Measures typing in a page written on one long line (minified HTML, 1 MB), with syntax colouring
// on and off, against the same keys in the same page with its line breaks kept, in the same run.
// Every clock stops only once the window has caught up: the events the key queued are handled
// and the document's visible part has been drawn again.
//
//   QT_QPA_PLATFORM=offscreen build/bench/editor/long_line_bench [rounds]

#include "BenchFiles.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "documents/Child.h"
#include "shell/Main.h"
#include "textcontrol/RichTextBox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Rows of markup with a style sheet and a script every so often, each row ending in `end`.
QByteArray page(qsizetype bytes, const QByteArray& end) {
    QByteArray html = "<!DOCTYPE html>" + end + "<html>" + end +
                      "<head><title>Bench &amp; more</title>" + end + "<style>" + end +
                      "p.row { color: #336699; margin: 0 1.5em; } /* rows */" + end + "</style>" +
                      end + "</head>" + end + "<body>" + end;
    int row = 0;
    while (html.size() < bytes) {
        html += "<p class=\"row\" id=r" + QByteArray::number(row) + ">Row " +
                QByteArray::number(row) +
                ": the quick brown fox jumps over the lazy dog &amp; caf\xC3\xA9.</p>" + end;
        if (++row % 500 == 0) {
            html += "<!-- a comment between rows -->" + end +
                    "<script>var n = " + QByteArray::number(row) +
                    "; if (/\\d+/.test(n)) { s = `row ${n}`; }</script>" + end;
        }
    }
    return html + "</body>" + end + "</html>" + end;
}

// The median of `count` keys, each timed until the window has caught up.
double keys(RichTextBox& rtb, int key, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(timeMs([&] {
            QTest::keyClick(&rtb, static_cast<Qt::Key>(key));
            catchUp(rtb);
        }));
    }
    return median(times);
}

struct Figures {
    double atEnd;
    double backspace;
    double inMiddle;
};

Figures typeInto(const QString& path, bool colouring, bool aids, int rounds) {
    BenchProgram p;
    p.tagAids = aids;
    p.start(false, colouring);
    RichTextBox& rtb = p.openAtTheEnd(path);
    Figures f{};
    f.atEnd = keys(rtb, Qt::Key_A, rounds);
    f.backspace = keys(rtb, Qt::Key_Backspace, rounds);
    rtb.setSelStart(rtb.length() / 2);
    rtb.ensureCursorVisible();
    catchUp(rtb);
    f.inMiddle = keys(rtb, Qt::Key_A, rounds);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    QTemporaryDir dir;
    const QString oneLine = dir.path() + "/line.htm", lines = dir.path() + "/lines.htm";
    write(oneLine, page(1024 * 1024, " "));
    write(lines, page(1024 * 1024, "\r\n"));
    for (const bool colouring : {true, false}) {
        for (const bool aids : {true, false}) {
            const Figures line = typeInto(oneLine, colouring, aids, rounds);
            const Figures ref = typeInto(lines, colouring, aids, rounds);
            const auto row = [&](const char* what, double ms, double reference) {
                std::printf("%-28s colouring %-3s tag aids %-3s  median %7.2f ms  (page with its "
                            "line breaks %6.2f ms)  target < 16 ms  %s\n",
                            what, colouring ? "on" : "off", aids ? "on" : "off", ms, reference,
                            ms < 16 ? "met" : "MISSED");
            };
            row("key at the end of 1 MB line", line.atEnd, ref.atEnd);
            row("backspace at the end", line.backspace, ref.backspace);
            row("key in the middle", line.inMiddle, ref.inMiddle);
        }
    }
    return 0;
}
