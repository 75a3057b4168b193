/*
 * Sends raw HTTP requests to a LiveServer over real sockets and checks the bytes that come back,
 * without a browser or the editor. Each test gets a site folder with files and links, one live
 * page whose text comes from a lambda, and the token that addresses need as their first part.
 * Requests are written with PORT and TOKEN in them, which request() replaces by what start() and
 * addPage() gave. The server shares the test's thread, so it answers only while a client waits by
 * running events.
 */
#include "livepreview/LiveServer.h"

#include "LiveClient.h"
#include "livepreview/LivePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QByteArray kSecret = "SECRET-FROM-OUTSIDE";
// The 24 zero bytes bring this to 32. They would be lost if a body were handled as a zero-ended
// string anywhere on its way.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, '\0');

// A site folder inside a folder that holds a secret, with links out of the site to it.
class LiveServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        site = root.path() + "/site";
        ASSERT_TRUE(QDir().mkpath(site + "/sub"));
        write(root.path() + "/secret.txt", kSecret);
        write(site + "/style.css", "p { color: red }");
        write(site + "/pic.png", kPng);
        write(site + "/sub/other.html", "<p>other</p>");
        write(site + "/page.html", "<p>the saved page</p>");
        // Made now, so that nothing in the repository is a link.
        ASSERT_TRUE(QFile::link(root.path() + "/secret.txt", site + "/link.txt"));
        // up and link.txt lead out of the site, inside.css to a file in it. The first two have to
        // be refused and the last one served, so what counts is where a link ends, not that it is
        // a link.
        ASSERT_TRUE(QFile::link(root.path(), site + "/up"));
        ASSERT_TRUE(QFile::link(site + "/style.css", site + "/inside.css"));
        ASSERT_EQ(server.start(), QString());
        // pageText differs from the page.html on disk, so an answer shows which of the two was
        // served. The lambda reads the member at each call, so a change to it needs no new
        // addPage().
        token = server.addPage({site, "page.html", [this] { return pageText; }});
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The request, with PORT and TOKEN put in.
    QByteArray request(QByteArray text) const {
        // Both words are replaced wherever they stand, so a request must not use them for anything
        // else.
        text.replace("PORT", QByteArray::number(server.port()));
        text.replace("TOKEN", token.toLatin1());
        return text;
    }
    // The whole request goes through request(), so path may hold TOKEN; a path already filled in
    // by the caller stays as it is.
    QByteArray get(const QByteArray& path, const QByteArray& method = "GET") const {
        return LiveClient::exchange(
            server.port(),
            request(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n"));
    }

    QTemporaryDir root;
    QString site;
    QString pageText = "<html><body><p>UNSAVED edit</p></body></html>";
    LiveServer server;
    QString token;
};

// A request that must be refused: a name for the failure trace, the text with PORT and TOKEN still
// in it, and the status expected.
struct HostileRow {
    const char* name;
    const char* request;
    const char* status;
};

const HostileRow kHostile[] = {
    {"dot-dot", "GET /TOKEN/../secret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"dot-dot below", "GET /TOKEN/sub/../../secret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"encoded dot-dot", "GET /TOKEN/%2e%2e/secret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"encoded slash",
     "GET /TOKEN/sub%2F..%2F..%2Fsecret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"encoded backslash", "GET /TOKEN/..%5Csecret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"backslash", "GET /TOKEN/..\\secret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"encoded NUL", "GET /TOKEN/page.html%00.png HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"absolute", "GET /TOKEN//etc/passwd HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"encoded absolute", "GET /TOKEN/%2Fetc%2Fpasswd HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"absolute form",
     "GET http://127.0.0.1:PORT/TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "400"},
    {"link out of the folder", "GET /TOKEN/link.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"folder link out", "GET /TOKEN/up/secret.txt HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"folder", "GET /TOKEN/sub/ HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"folder without slash", "GET /TOKEN/sub HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"token alone", "GET /TOKEN HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"no token", "GET /page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"wrong token",
     "GET /0123456789abcdef0123456789abcdef/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n",
     "404"},
    {"upper-case token", "GET /TOKENX/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "404"},
    {"rebound name", "GET /TOKEN/page.html HTTP/1.1\r\nHost: attacker.example:PORT\r\n\r\n", "400"},
    {"other port", "GET /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", "400"},
    {"no port", "GET /TOKEN/page.html HTTP/1.1\r\nHost: localhost\r\n\r\n", "400"},
    {"no Host", "GET /TOKEN/page.html HTTP/1.1\r\n\r\n", "400"},
    {"two Hosts",
     "GET /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nHost: attacker.example\r\n\r\n",
     "400"},
    {"POST", "POST /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "405"},
    {"OPTIONS", "OPTIONS /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n", "405"},
    {"not HTTP", "GET /TOKEN/page.html SPDY/9\r\nHost: 127.0.0.1:PORT\r\n\r\n", "400"},
};

TEST_F(LiveServerTest, RefusesEveryHostileRequestAndServesNothingFromOutside) {
    for (const HostileRow& row : kHostile) {
        SCOPED_TRACE(row.name);
        // TOKENX becomes the token followed by an X here; the replacement below turns that into
        // the token in capitals and leaves the other rows alone.
        QByteArray text = request(row.request);
        // A token that is ours but for its case.
        text.replace(token.toLatin1() + "X", token.toUpper().toLatin1());
        const QByteArray answer = LiveClient::exchange(server.port(), text);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + QByteArray(row.status))) << answer.data();
        // The body has to be empty as well, so a refusal does not tell why it was given or what
        // the folder holds.
        EXPECT_TRUE(answer.contains("Content-Length: 0\r\n")) << answer.data();
        EXPECT_FALSE(answer.contains(kSecret));
        // Without such a header a browser does not let a page of another origin read the answers.
        EXPECT_FALSE(answer.contains("Access-Control"));
    }
}

TEST_F(LiveServerTest, AnswersARequestWithoutTheTokenWithA404AndNothingElse) {
    // The answer is compared whole, so one more header would fail. page.html does exist, but
    // without the token the answer gives no hint of it.
    EXPECT_EQ(get("/page.html"),
              "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

TEST_F(LiveServerTest, RefusesAHeadLongerThan8KiB) {
    // The 9000 bytes of one header pass 8 * 1024 = 8192 by themselves, however long the rest of
    // the head is.
    const QByteArray huge =
        request("GET /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nX: ") +
        QByteArray(9000, 'a') + "\r\n\r\n";
    EXPECT_TRUE(LiveClient::exchange(server.port(), huge).startsWith("HTTP/1.1 431"));
    // A head that never ends is cut off once it passes the limit, without waiting for its end.
    LiveClient endless;
    ASSERT_TRUE(endless.connectTo(server.port()));
    endless.socket.write("GET /" + QByteArray(20000, 'a'));
    EXPECT_TRUE(endless.waitClosed(2000));
    EXPECT_TRUE(endless.received.startsWith("HTTP/1.1 431"));
}

TEST_F(LiveServerTest, CutsOffAStalledHeadWithoutHoldingUpAnotherBrowser) {
    server.setTimeLimit(std::chrono::milliseconds(300));
    LiveClient stalled;
    ASSERT_TRUE(stalled.connectTo(server.port()));
    // The blank line that ends a head is left out, so the request stays unfinished.
    stalled.socket.write(request("GET /TOKEN/page.html HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n"));
    // Meanwhile another browser is served at once.
    EXPECT_TRUE(get("/TOKEN/page.html").startsWith("HTTP/1.1 200"));
    // The stalled client must still be connected here. Had it been cut off before, the answer
    // above would not show that the two were served side by side.
    EXPECT_EQ(stalled.socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(stalled.waitClosed(3000));
    // A head that runs out of time is closed without a status line, unlike one that is too long,
    // which gets a 431.
    EXPECT_EQ(stalled.received, QByteArray());
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(LiveServerTest, ServesOnly64ConnectionsOf1000AndAnswersAfterwards) {
    // Each of the flood sends nothing: the ones served are cut off at the time limit.
    server.setTimeLimit(std::chrono::milliseconds(1000));
    std::vector<std::unique_ptr<LiveClient>> flood;
    for (int i = 0; i < 1000; ++i) {
        // The client's signal handler captures its this, and a QTcpSocket cannot be copied, so the
        // vector holds pointers and the clients stay where they are as it grows.
        flood.push_back(std::make_unique<LiveClient>());
        // This only begins the connection. The server gets to accept when the wait below runs
        // events, so the whole flood stands before it at once.
        flood.back()->socket.connectToHost(QHostAddress::LocalHost, server.port());
    }
    // connectToHost takes a socket out of UnconnectedState, so a client found in it again has been
    // closed or turned away.
    const auto ended = [&] {
        int n = 0;
        for (const auto& c : flood) {
            n += c->socket.state() == QAbstractSocket::UnconnectedState ? 1 : 0;
        }
        return n;
    };
    int most = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The condition is evaluated over and over during the wait, so it also serves to
            // sample the highest number of open connections.
            most = std::max(most, server.connections());
            return ended() == 1000;
        },
        30000))
        << ended();
    // Equality checks both directions: the limit was reached, and no sample went over it. The time
    // limit of a second keeps the silent connections open long enough to fill it.
    EXPECT_EQ(most, LiveServer::kMaxConnections);
    for (const auto& c : flood) {
        EXPECT_EQ(c->received, QByteArray());
    }
    EXPECT_EQ(server.connections(), 0);
    // This succeeds only if the connections cut off have given back their places.
    EXPECT_TRUE(get("/TOKEN/page.html").startsWith("HTTP/1.1 200"));
}

TEST_F(LiveServerTest, ServesThePageWithItsScriptAndTheFolderFromDisk) {
    const QByteArray page = get("/TOKEN/page.html");
    ASSERT_TRUE(page.startsWith("HTTP/1.1 200 OK\r\n")) << page.data();
    EXPECT_TRUE(page.contains("Content-Type: text/html; charset=utf-8\r\n"));
    EXPECT_TRUE(page.contains("X-Content-Type-Options: nosniff\r\n"));
    EXPECT_FALSE(page.contains("Access-Control"));
    EXPECT_TRUE(page.contains("<p>UNSAVED edit</p><script>"));
    EXPECT_TRUE(page.contains("new EventSource('/" + token.toLatin1() + "/__live/events')"));
    // The script goes in right before </body>, and what followed it in pageText is kept.
    EXPECT_TRUE(page.endsWith("</script></body></html>"));

    // The first path has a query, which must not become part of the file name. Each type ends in a
    // line end, so a charset behind it would not match: files from disk are sent without one,
    // while the page above is announced as UTF-8.
    const std::pair<const char*, QByteArray> files[] = {
        {"/TOKEN/style.css?tagsmith-live=1", "Content-Type: text/css\r\n"},
        {"/TOKEN/inside.css", "Content-Type: text/css\r\n"},
        {"/TOKEN/pic.png", "Content-Type: image/png\r\n"},
        {"/TOKEN/sub/other.html", "Content-Type: text/html\r\n"},
    };
    for (const auto& [path, type] : files) {
        SCOPED_TRACE(path);
        const QByteArray answer = get(request(path));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n"));
        EXPECT_TRUE(answer.contains(type));
        EXPECT_TRUE(answer.contains("X-Content-Type-Options: nosniff\r\n"));
        // sub/other.html is HTML too, but it is not the live page and so gets no script.
        EXPECT_FALSE(answer.contains("<script>"));
    }
    EXPECT_TRUE(get(request("/TOKEN/pic.png")).endsWith(kPng));
}

TEST_F(LiveServerTest, ServesALargeFileWhole) {
    // The extra 17 bytes keep the size off any round block size, so a short last block has to
    // arrive as well.
    QByteArray big(5 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) {
        // The bytes vary with i, the first three being 0, 221 and 187, so a body shifted by a byte
        // would show, which a filling of one value would hide.
        big[i] = static_cast<char>((i * 7919) >> 3);
    }
    write(site + "/film.mp4", big);
    const QByteArray answer = get(request("/TOKEN/film.mp4"));
    EXPECT_TRUE(answer.contains("Content-Type: video/mp4\r\n"));
    EXPECT_TRUE(answer.contains("Content-Length: " + QByteArray::number(big.size()) + "\r\n"));
    EXPECT_TRUE(answer.endsWith(big));
    // The 4 is the length of the blank line itself. What remains is the body, which must not have
    // a byte more than the file.
    EXPECT_EQ(answer.size() - answer.indexOf("\r\n\r\n") - 4, big.size());
}

TEST_F(LiveServerTest, AnswersHeadWithTheHeadAlone) {
    const QByteArray answer = get(request("/TOKEN/pic.png"), "HEAD");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n"));
    // The length is that of the picture, 32, though no body follows: a HEAD answer describes what
    // GET would send.
    EXPECT_TRUE(answer.contains("Content-Length: " + QByteArray::number(kPng.size()) + "\r\n"));
    EXPECT_TRUE(answer.endsWith("\r\n\r\n"));
}

TEST_F(LiveServerTest, TakesEveryLoopbackNameOfItself) {
    // All four go over an IPv4 connection, so [::1] shows that the Host text is judged by itself
    // and not against the address used. Letter case does not matter in a host name.
    for (const char* host : {"localhost:PORT", "LOCALHOST:PORT", "[::1]:PORT", "127.0.0.1:PORT"}) {
        SCOPED_TRACE(host);
        const QByteArray answer = LiveClient::exchange(
            server.port(),
            request("GET /TOKEN/page.html HTTP/1.1\r\nHost: " + QByteArray(host) + "\r\n\r\n"));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200"));
    }
    LiveClient v6;
    // The skip comes after the rows above, so these are checked even where there is no IPv6.
    if (!v6.connectTo(server.port(), QHostAddress::LocalHostIPv6)) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    EXPECT_TRUE(LiveClient::exchange(server.port(),
                                     request("GET /TOKEN/page.html HTTP/1.1\r\n"
                                             "Host: [::1]:PORT\r\n\r\n"),
                                     QHostAddress::LocalHostIPv6)
                    .startsWith("HTTP/1.1 200"));
}

TEST_F(LiveServerTest, ServesAnOpenChangedDocumentInsteadOfItsFile) {
    // The server asks with the resolved path. The temporary folder may itself lie behind a link,
    // and then the plain path would not equal it.
    const QString sheet = QFileInfo(site + "/style.css").canonicalFilePath();
    server.setOpenText([sheet](const QString& path) -> std::optional<QString> {
        if (path == sheet) {
            return QStringLiteral("p { color: blue }");
        }
        return std::nullopt;
    });
    const QByteArray answer = get(request("/TOKEN/style.css"));
    // Text from an open document is sent as UTF-8 and says so, unlike the same sheet read from
    // disk.
    EXPECT_TRUE(answer.contains("Content-Type: text/css; charset=utf-8\r\n"));
    EXPECT_TRUE(answer.endsWith("p { color: blue }"));
}

TEST_F(LiveServerTest, SendsReloadAndSheetEventsToEachConnectedBrowser) {
    LiveClient a, b;
    for (LiveClient* c : {&a, &b}) {
        ASSERT_TRUE(c->connectTo(server.port()));
        c->socket.write(
            request("GET /TOKEN/__live/events HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n\r\n"));
        ASSERT_TRUE(c->waitFor("retry: 500\n\n"));
    }
    EXPECT_TRUE(a.received.contains("Content-Type: text/event-stream\r\n"));
    EXPECT_EQ(server.streams(token), 2);
    server.sendReload(token);
    // No folder of this name exists: the event only carries an address. Its space has to be
    // encoded, so that the path matches what a browser would request.
    server.sendSheet(token, "sub dir/style.css");
    for (LiveClient* c : {&a, &b}) {
        // A browser drops an event that has no data line, so the reload carries an empty one.
        EXPECT_TRUE(c->waitFor("event: reload\ndata: \n\n"));
        EXPECT_TRUE(
            c->waitFor("event: sheet\ndata: /" + token.toLatin1() + "/sub%20dir/style.css\n\n"));
    }
    // The client goes away without a word, like a closed tab, and the server notices only when
    // events run. streams() without a token counts the streams of all pages.
    a.socket.abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.streams() == 1; }, 5000));
    // A page that is no longer live drops its browsers.
    server.removePage(token);
    EXPECT_TRUE(b.waitClosed());
    EXPECT_EQ(server.streams(), 0);
}

TEST_F(LiveServerTest, StopsListeningWhenStopped) {
    // Kept from before the stop, to try the same port afterwards.
    const quint16 port = server.port();
    server.stop();
    EXPECT_FALSE(server.listening());
    LiveClient c;
    c.socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return c.socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // A refusal shows that nothing listens on the port any more; a server that accepted and then
    // dropped the client would give another error.
    EXPECT_EQ(c.socket.error(), QAbstractSocket::ConnectionRefusedError);
}

} // namespace
