// Measures Check Page against a reference taken in the same run: the check of a 1 MB page on the
// worker (target under 100 ms; the reference reads the page's text once, as the check's own
// encoding of it does), and a keystroke in that page while checks run on the worker, against
// the same keystroke with none running (target: no slower than 1.5 times, and under 5 ms).
//
//   QT_QPA_PLATFORM=offscreen build/bench/checks/page_check_bench

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "checks/ChecksController.h"
#include "checks/PageCheck.h"

#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// A valid page of about `bytes`, of sections with headings, paragraphs, links, images, tables
// and forms, each with its own ids.
QString checksBenchPage(qsizetype bytes) {
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta "
                                  "charset=\"utf-8\">\n<title>Bench</title>\n</head>\n<body>\n");
    for (int n = 0; page.size() < bytes; ++n) {
        page += QStringLiteral(
                    "<section id=\"s%1\">\n<h2>Section %1</h2>\n<p>Some <em>text</em> with a <a "
                    "href=\"page%1.html\" download>link</a> and <code>code</code>.</p>\n<img "
                    "src=\"i%1.png\" alt=\"Picture %1\" loading=\"lazy\" decoding=\"async\">\n"
                    "<table><tr><th>Name</th><th>Value</th></tr><tr><td>n%1</td><td>%1</td></tr>"
                    "</table>\n<form action=\"/f\"><input name=\"q%1\" minlength=\"2\"><button "
                    "type=\"submit\">Go</button></form>\n</section>\n")
                    .arg(n);
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

void checkTime(const QString& page) {
    std::vector<double> ours;
    std::vector<double> reference;
    qsizetype found = 0;
    for (int i = 0; i < 7; ++i) {
        reference.push_back(timeMs([&] { found += page.toUtf8().count('<'); }));
        ours.push_back(timeMs([&] {
            found += QtConcurrent::run([&] { return PageCheck::check(page); }).result().size();
        }));
    }
    std::printf("Check Page of a %.1f MB page on the worker: median %.1f ms  reference (reading "
                "the text once) %.2f ms  target < 100 ms  %s  (%lld)\n",
                double(page.toUtf8().size()) / (1024 * 1024), median(ours), median(reference),
                median(ours) < 100 ? "met" : "MISSED", static_cast<long long>(found % 2));
}

void typingWhileChecking(const QString& page) {
    BenchProgram p;
    Main& m = p.start(true);
    RichTextBox& rtb = *m.current_child()->RTB1;
    rtb.setPlainText(page);
    m.checks().set_check_as_you_type(false);
    const auto measure = [&] {
        rtb.setFocus();
        rtb.setSelStart(200);
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < 300; ++i) {
            times.push_back(timeMs([&] {
                QTest::keyClick(&rtb, Qt::Key_A);
                catchUp(rtb);
            }));
        }
        return median(times);
    };
    const double idle = measure();
    // Checks of the page, one after another on the worker, for as long as the keys are measured.
    std::atomic<bool> stop{false};
    std::atomic<int> checks{0};
    QFuture<void> worker = QtConcurrent::run([&] {
        while (!stop) {
            (void)PageCheck::check(page);
            ++checks;
        }
    });
    const double busy = measure();
    stop = true;
    worker.waitForFinished();
    std::printf("keystroke in the 1 MB page while checks run: median %.3f ms  reference (no "
                "check) %.3f ms  ratio %.2f  target <= 1.50 and < 5 ms  %s  (%d checks ran)\n",
                busy, idle, busy / idle, busy / idle <= 1.5 && busy < 5 ? "met" : "MISSED",
                checks.load());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString page = checksBenchPage(1024 * 1024);
    checkTime(page);
    typingWhileChecking(page);
    return 0;
}
