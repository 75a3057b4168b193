// Measures a keystroke in a 200 KB page while Live Preview sends it to 10 browsers, against the
// same keystroke with the page not live (target: within 5%). The pause in typing is set to 0, so
// that every key sends its reload to every browser: the worst a fast typist can cause. The
// browsers are event streams read in this process, which only makes the measure harsher.
//
//   QT_QPA_PLATFORM=offscreen build/bench/livepreview/live_preview_bench

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CaughtUp.h"
#include "livepreview/LivePreviewController.h"
#include "preview/PreviewController.h"
#include "shell/MenuNames.h"

#include <QApplication>
#include <QTcpSocket>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString livePreviewBenchPage(qsizetype bytes) {
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><title>Bench</title></head><body>\n");
    for (int n = 0; page.size() < bytes; ++n) {
        page += QStringLiteral("<p id=\"p%1\">Some <em>text</em> of paragraph %1, with a <a "
                               "href=\"page%1.html\">link</a>.</p>\n")
                    .arg(n);
    }
    return page + QStringLiteral("</body></html>\n");
}

// The median of count keystrokes, each timed until the window has caught up; between them the
// program runs for gap ms untimed, as between a typist's keys.
double keys(RichTextBox& rtb, int count, int gap) {
    rtb.setFocus();
    rtb.setSelStart(200);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(timeMs([&] {
            QTest::keyClick(&rtb, Qt::Key_A);
            catchUp(rtb);
        }));
        if (gap > 0) {
            QTest::qWait(gap);
        }
    }
    return median(times);
}

// One row: keys with the page not live, then live with 10 browsers following it.
void liveRow(const char* what, int pause, int count, int gap, bool target) {
    BenchProgram p;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, p.dir.path());
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tagsmith", "Tagsmith")
        .setValue("defaults/LivePreviewPause", QString::number(pause));
    Main& m = p.start(true);
    // No browser is started: the streams below stand for the browsers.
    m.preview().browser.browsers[0] = QStringLiteral("/bin/true");
    RichTextBox& rtb = *m.current_child()->RTB1;
    rtb.setPlainText(livePreviewBenchPage(200 * 1024));
    const double idle = keys(rtb, count, gap);

    m.menu_item(MenuItem::LivePreview)->trigger();
    const QUrl url(m.live_preview().address(m.current_child()));
    const QByteArray events =
        "GET /" + url.path().section('/', 1, 1).toLatin1() +
        "/__live/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(url.port()) + "\r\n\r\n";
    std::vector<std::unique_ptr<QTcpSocket>> browsers;
    qint64 received = 0;
    for (int i = 0; i < 10; ++i) {
        browsers.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* s = browsers.back().get();
        QObject::connect(s, &QTcpSocket::readyRead,
                         [s, &received] { received += s->readAll().size(); });
        QObject::connect(s, &QTcpSocket::connected, [s, events] { s->write(events); });
        s->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(url.port()));
    }
    (void)QTest::qWaitFor([&] { return m.live_preview().server().streams() == 10; }, 10000);
    const int streams = m.live_preview().server().streams();
    const double live = keys(rtb, count, gap);
    QTest::qWait(pause + 50);
    const char* verdict = !target               ? "(no target)"
                          : live / idle <= 1.05 ? "target <= 1.05  met"
                                                : "target <= 1.05  MISSED";
    std::printf("%s: keystroke in a 200 KB page, %d browsers following: median %.3f ms  reference "
                "(not live) %.3f ms  ratio %.3f  %s  (%lld bytes of events)\n",
                what, streams, live, idle, live / idle, verdict, static_cast<long long>(received));
    for (Child* doc : m.documents()) {
        doc->datachanged = false;
    }
    m.close();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    liveRow("pause 150 ms, a key every 200 ms", 150, 100, 200, true);
    // Every key a reload to every browser: not a target, the cost of one round of events.
    liveRow("pause 0, keys back to back", 0, 300, 0, false);
    return 0;
}
