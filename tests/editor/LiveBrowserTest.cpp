/*
 * Runs a real headless Chromium against a LiveServer living in the test's own thread and checks
 * what the browser makes of the pages. The server asks lambdas for the page and the sheet, so a
 * test changes what is served by assigning to page or sheet, and the counters those lambdas keep
 * tell how often each was fetched. Event streams opening on the server are counted through a
 * signal, which is how a test learns that the page's script has run. The tests wait by running the
 * event loop, since a blocking wait would stop the server too.
 */
#include "livepreview/LiveServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Debian's chromium, headless, on the live page: what a user's browser does with it. Skipped
// where there is no chromium.
class LiveBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty()) {
            GTEST_SKIP() << "no chromium here";
        }
        ASSERT_TRUE(site.isValid() && profile.isValid());
        writeFile("pic.png",
                  QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQ"
                                         "VR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="));
        writeFile("style.css", "p { color: rgb(1, 2, 3) }");
        ASSERT_EQ(server.start(), QString());
        // The sheet is served from the member sheet and not from the file written above, so a test
        // can change it without touching the disk. For other names nullopt leaves the server to
        // its folder, which is where pic.png comes from.
        server.setOpenText([this](const QString& path) -> std::optional<QString> {
            if (QFileInfo(path).fileName() != QLatin1String("style.css")) {
                return std::nullopt;
            }
            ++sheetsServed;
            return sheet;
        });
        token = server.addPage({site.path(), "page.html", [this] {
                                    ++pagesServed;
                                    return page;
                                }});
        // Only a rise in the count is a new connection; a fall is just recorded. A reload
        // therefore adds one to connects whether the old stream goes first (1, 0, 1) or last (1,
        // 2, 1).
        connect = QObject::connect(&server, &LiveServer::streamsChanged, [this] {
            const int now = server.streams(token);
            if (now > streams) {
                ++connects;
            }
            streams = now;
        });
    }
    void TearDown() override {
        // The lambda writes to streams and connects, which are declared after server and so are
        // destroyed before it. Cutting the connection here keeps a late signal from the server
        // from reaching them.
        QObject::disconnect(connect);
        if (browser.state() != QProcess::NotRunning) {
            // A browser started without --dump-dom does not end by itself. It has to be gone
            // before profile deletes its folder, or it could still be writing there.
            browser.kill();
            browser.waitForFinished(10000);
        }
    }
    // A failed open marks the test as failed but returns from this helper only; the caller runs
    // on.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(site.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Starts the browser with a profile of its own, extra standing before the address. It returns
    // once the process runs, which does not mean that the page is loaded, so each caller waits for
    // its own sign of that.
    void run(const QStringList& extra) {
        QStringList args = {"--headless",
                            "--disable-gpu",
                            "--no-first-run",
                            "--disable-background-networking",
                            "--disable-component-update",
                            "--disable-sync",
                            "--user-data-dir=" + profile.path()};
        // Chromium's sandbox refuses to run as root; as anyone else it stays on.
        if (geteuid() == 0) {
            args << "--no-sandbox";
        }
        browser.start(chromium, args + extra + QStringList{server.url(token)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.state() == QProcess::Running; }, 10000));
    }

    QString chromium;
    QTemporaryDir site;
    QTemporaryDir profile;
    LiveServer server;
    QString token;
    QProcess browser;
    QString page;
    QString sheet = "p { color: rgb(1, 2, 3) }";
    int pagesServed = 0;
    int sheetsServed = 0;
    int streams = 0;
    int connects = 0;
    QMetaObject::Connection connect;
};

TEST_F(LiveBrowser, ShowsThePageWithItsSheetAndPicture) {
    // The title is built in two steps: the picture's onload sets it to 'picture', then the
    // window's load event, which comes after pictures and sheets, appends the computed colour. A
    // missing picture would leave 't rgb(1, 2, 3)', a missing sheet another colour.
    page = "<!doctype html><html><head><title>t</title><link rel=stylesheet href=style.css></head>"
           "<body><p>UNSAVED text</p><img src=pic.png onload=\"document.title='picture'\">"
           "<script>addEventListener('load',function(){document.title+=' '+"
           "getComputedStyle(document.querySelector('p')).color;});</script></body></html>";
    // With --dump-dom Chromium prints the document after loading it and exits, so the end of the
    // process is the moment to read its output.
    run({"--dump-dom"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 60000));
    const QByteArray dom = browser.readAllStandardOutput();
    EXPECT_TRUE(dom.contains("<p>UNSAVED text</p>")) << dom.data();
    EXPECT_TRUE(dom.contains("<title>picture rgb(1, 2, 3)</title>")) << dom.data();
    EXPECT_TRUE(dom.contains("EventSource"));
}

// The page and its sheet follow each edit. Each edit is a reload; the page's script connecting
// again is the page shown, typed text and all, since it stands at the end of the body.
TEST_F(LiveBrowser, FollowsEachEditAndEachSheetChange) {
    const struct {
        qsizetype bytes;
        int keys;
        double within; // ms, generous for a shared machine: the figures go to the notes
    } rows[] = {{200 * 1024, 20, 1000}, {6 * 1024 * 1024, 5, 5000}};
    const QString paragraph = "<p>Some paragraph of the page, as long as a real one is.</p>\n";
    page = "<!doctype html><html><body></body></html>";
    run({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return connects == 1; }, 60000));
    for (const auto& row : rows) {
        // The division rounds down, so one more repeat brings the body to at least row.bytes: at
        // 61 characters a paragraph, 200 KiB takes 3357 + 1 repeats, 204838 characters.
        const QString body = paragraph.repeated(row.bytes / paragraph.size() + 1);
        std::vector<double> times;
        for (int key = 1; key <= row.keys; ++key) {
            page = "<!doctype html><html><head><link rel=stylesheet href=style.css></head><body>" +
                   body + "<p id=typed>" + QString::number(key) + "</p></body></html>";
            // Counts and clock are read before the reload is sent, so the wait below measures this
            // one reload.
            const int served = pagesServed;
            const int before = connects;
            const auto from = std::chrono::steady_clock::now();
            server.sendReload(token);
            ASSERT_TRUE(QTest::qWaitFor([&] { return connects == before + 1; }, 20000)) << key;
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
                    .count());
            EXPECT_EQ(pagesServed, served + 1);
        }
        std::sort(times.begin(), times.end());
        // The 20 keys of the first row give the mean of the sorted entries 9 and 10, the 5 keys of
        // the second give entry 2.
        const double median = times.size() % 2 == 0
                                  ? (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2
                                  : times[times.size() / 2];
        std::cout << row.bytes / 1024 << " KiB page, reload to shown: median " << median
                  << " ms of " << row.keys << ", slowest " << times.back() << " ms\n";
        EXPECT_LT(median, row.within);
    }

    // A changed sheet is fetched again, and the page is not reloaded.
    const int sheets = sheetsServed;
    const int served = pagesServed;
    const int before = connects;
    sheet = "p { color: rgb(4, 5, 6) }";
    server.sendSheet(token, "style.css");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheetsServed == sheets + 1; }, 10000));
    // A reload sent by mistake could arrive after the sheet was fetched, so events run a little
    // longer before the counts are compared.
    QTest::qWait(300);
    EXPECT_EQ(pagesServed, served);
    EXPECT_EQ(connects, before);
}

} // namespace
