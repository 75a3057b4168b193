#include "livepreview/LiveServer.h"

#include "livepreview/LivePage.h"
#include "livepreview/LivePath.h"
#include "livepreview/LiveRequest.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

QByteArray statusLine(int status) {
    switch (status) {
    case 200:
        return "200 OK";
    case 400:
        return "400 Bad Request";
    case 405:
        return "405 Method Not Allowed";
    case 431:
        return "431 Request Header Fields Too Large";
    default:
        return "404 Not Found";
    }
}

// Heads every answer shares: nothing is taken for another type than it is said to be, and
// nothing is kept, so each reload shows the text as it is now. No CORS header: no other
// site's page may read what is served here.
QByteArray commonHeaders() {
    return "X-Content-Type-Options: nosniff\r\n"
           "Cache-Control: no-store\r\n";
}

// Connections the system holds for us until they are taken. Each is taken at once, and refused
// at once when 64 are open; with Qt's default queue of 50, a flood overflows it and the
// connections beyond wait on the system's retries for many seconds instead of being refused.
constexpr int kListenQueue = 1024;

constexpr qint64 kFilePiece = 64 * 1024;

// A peer has this many times the head's limit to take an answer; one that does not is cut off,
// so that a browser that stopped reading does not keep one of the 64 places.
constexpr int kAnswerTimes = 6;

} // namespace

LiveServer::LiveServer(QObject* parent) : QObject(parent) {}

LiveServer::~LiveServer() {
    stop();
}

QString LiveServer::start() {
    if (listening()) {
        return {};
    }
    // The port the system gives 127.0.0.1 may be taken on ::1: a few tries find one free on both.
    QString error;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto* v4 = new QTcpServer(this);
        v4->setListenBacklogSize(kListenQueue);
        if (!v4->listen(QHostAddress::LocalHost, 0)) {
            error = v4->errorString();
            delete v4;
            return error;
        }
        auto* v6 = new QTcpServer(this);
        v6->setListenBacklogSize(kListenQueue);
        if (!v6->listen(QHostAddress::LocalHostIPv6, v4->serverPort())) {
            const bool noIPv6 = v6->serverError() != QAbstractSocket::AddressInUseError;
            delete v6;
            v6 = nullptr;
            if (!noIPv6) {
                delete v4;
                continue;
            }
        }
        servers_[0] = v4;
        servers_[1] = v6;
        for (QTcpServer* s : servers_) {
            if (s) {
                connect(s, &QTcpServer::newConnection, this, [this, s] { accept(s); });
            }
        }
        return {};
    }
    return QStringLiteral("no port was free on both loopback addresses");
}

void LiveServer::stop() {
    for (QTcpServer*& s : servers_) {
        delete s;
        s = nullptr;
    }
    const QList<QTcpSocket*> sockets = connections_.keys();
    const bool hadStreams = streams() > 0;
    connections_.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (hadStreams) {
        emit streamsChanged();
    }
}

bool LiveServer::listening() const {
    return servers_[0] != nullptr;
}

quint16 LiveServer::port() const {
    return servers_[0] ? servers_[0]->serverPort() : 0;
}

QString LiveServer::addPage(Page page) {
    QString token = LivePath::newToken();
    pages_.insert(token, std::move(page));
    return token;
}

void LiveServer::removePage(const QString& token) {
    pages_.remove(token);
    const QList<QTcpSocket*> sockets = connections_.keys();
    for (QTcpSocket* socket : sockets) {
        if (connections_.value(socket).stream == token) {
            socket->abort();
        }
    }
}

void LiveServer::movePage(const QString& token, const QString& folder, const QString& fileName) {
    const auto page = pages_.find(token);
    if (page == pages_.end()) {
        return;
    }
    page->folder = folder;
    page->fileName = fileName;
    sendEvent(token, "event: move\ndata: " + QUrl(url(token)).path(QUrl::FullyEncoded).toLatin1() +
                         "\n\n");
}

QString LiveServer::url(const QString& token) const {
    const auto page = pages_.constFind(token);
    if (page == pages_.constEnd() || !listening()) {
        return {};
    }
    return QStringLiteral("http://127.0.0.1:%1/%2/%3")
        .arg(port())
        .arg(token, QString::fromLatin1(QUrl::toPercentEncoding(page->fileName)));
}

int LiveServer::streams(const QString& token) const {
    int n = 0;
    for (const Connection& c : connections_) {
        n += c.stream == token ? 1 : 0;
    }
    return n;
}

int LiveServer::streams() const {
    int n = 0;
    for (const Connection& c : connections_) {
        n += c.stream.isEmpty() ? 0 : 1;
    }
    return n;
}

void LiveServer::accept(QTcpServer* server) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        if (connections_.size() >= kMaxConnections) {
            // Refused at once: a flood of connections costs each of them a moment, and the
            // browsers already connected are served as before.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Connection c;
        c.timer = new QTimer(socket);
        c.timer->setSingleShot(true);
        connect(c.timer, &QTimer::timeout, socket, &QTcpSocket::abort);
        c.timer->start(timeLimit_);
        connections_.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readHead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropped(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
            if (socket->state() == QAbstractSocket::UnconnectedState) {
                dropped(socket);
            }
        });
        if (socket->bytesAvailable() > 0) {
            readHead(socket);
        }
    }
}

void LiveServer::dropped(QTcpSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) {
        return;
    }
    const bool wasStream = !it->stream.isEmpty();
    connections_.erase(it);
    socket->disconnect(this);
    socket->deleteLater();
    if (wasStream) {
        emit streamsChanged();
    }
}

void LiveServer::readHead(QTcpSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) {
        return;
    }
    if (it->answered) {
        // One request per connection: what follows is not read, and not kept.
        socket->readAll();
        return;
    }
    // Never more than one byte past the limit is kept: enough to know the head is too long.
    it->buffer += socket->read(LiveRequest::kMaxHead + 1 - it->buffer.size());
    const LiveRequest request = LiveRequest::read(it->buffer);
    if (request.verdict == LiveRequest::Verdict::Incomplete) {
        return;
    }
    it->answered = true;
    it->buffer.clear();
    socket->readAll();
    switch (request.verdict) {
    case LiveRequest::Verdict::TooLarge:
        finish(socket, 431, {}, {}, false);
        return;
    case LiveRequest::Verdict::Method:
        finish(socket, 405, {}, {}, false);
        return;
    case LiveRequest::Verdict::Malformed:
        finish(socket, 400, {}, {}, false);
        return;
    default:
        break;
    }
    const bool headOnly = request.method == "HEAD";
    if (!LiveRequest::hostAllowed(request.host, port())) {
        finish(socket, 400, {}, {}, headOnly);
        return;
    }
    const LivePath path = LivePath::parse(request.target);
    const auto page = pages_.constFind(path.token);
    if (path.kind == LivePath::Kind::NotFound || page == pages_.constEnd() ||
        path.kind == LivePath::Kind::Refused) {
        finish(socket, 404, {}, {}, headOnly);
        return;
    }
    if (path.kind == LivePath::Kind::Events) {
        openStream(socket, *it, path.token, headOnly);
        return;
    }
    if (path.relative == page->fileName) {
        const QString events = QLatin1Char('/') + path.token + QLatin1Char('/') + LivePath::kEvents;
        finish(socket, 200, LivePage::contentType(page->fileName, true),
               LivePage::withScript(page->text(), events), headOnly);
        return;
    }
    const QString file =
        page->folder.isEmpty() ? QString() : LivePath::locate(page->folder, path.relative);
    if (file.isEmpty()) {
        finish(socket, 404, {}, {}, headOnly);
        return;
    }
    if (openText_) {
        if (const std::optional<QString> text = openText_(file)) {
            finish(socket, 200, LivePage::contentType(file, true), text->toUtf8(), headOnly);
            return;
        }
    }
    sendFile(socket, file, headOnly);
}

void LiveServer::sendFile(QTcpSocket* socket, const QString& path, bool headOnly) {
    auto* file = new QFile(path, socket);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        finish(socket, 404, {}, {}, headOnly);
        return;
    }
    socket->write(head(200, LivePage::contentType(path, false), file->size()));
    const auto it = connections_.find(socket);
    if (it != connections_.end()) {
        it->timer->start(timeLimit_ * kAnswerTimes);
    }
    if (headOnly) {
        delete file;
        socket->disconnectFromHost();
        return;
    }
    // A file of any size (a film beside the page) is read a piece at a time, as the browser
    // takes it: the editor never holds it whole nor waits for the disk or the peer.
    const auto pump = [socket, file] {
        while (file->isOpen() && socket->bytesToWrite() < 4 * kFilePiece) {
            const QByteArray piece = file->read(kFilePiece);
            if (piece.isEmpty()) {
                // The end, or a file that shrank or could not be read: the browser sees an
                // answer shorter than announced, never other bytes in its place.
                file->close();
                socket->disconnectFromHost();
                return;
            }
            socket->write(piece);
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, file, pump);
    pump();
}

QByteArray LiveServer::head(int status, const QByteArray& type, qint64 length) {
    QByteArray head = "HTTP/1.1 " + statusLine(status) + "\r\n";
    if (status == 200) {
        head += "Content-Type: " + type + "\r\n" + commonHeaders();
    } else if (status == 405) {
        head += "Allow: GET, HEAD\r\n";
    }
    return head + "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

void LiveServer::finish(QTcpSocket* socket, int status, const QByteArray& type,
                        const QByteArray& body, bool headOnly) {
    socket->write(head(status, type, body.size()));
    if (!headOnly) {
        socket->write(body);
    }
    const auto it = connections_.find(socket);
    if (it != connections_.end()) {
        it->timer->start(timeLimit_ * kAnswerTimes);
    }
    socket->disconnectFromHost();
}

void LiveServer::openStream(QTcpSocket* socket, Connection& c, const QString& token,
                            bool headOnly) {
    const QByteArray stream =
        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n" + commonHeaders();
    if (headOnly) {
        socket->write(stream + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // A browser whose stream broke (the editor restarted the server) tries again soon.
    socket->write(stream + "\r\nretry: 500\n\n");
    c.timer->stop();
    c.stream = token;
    emit streamsChanged();
}

void LiveServer::sendEvent(const QString& token, const QByteArray& event) {
    const QList<QTcpSocket*> sockets = connections_.keys();
    for (QTcpSocket* socket : sockets) {
        if (connections_.value(socket).stream != token) {
            continue;
        }
        // A browser that reads nothing of its stream would keep every event in memory: it is
        // dropped, and reconnects when it wakes.
        if (socket->bytesToWrite() > kMaxUnread) {
            socket->abort();
            continue;
        }
        socket->write(event);
    }
}

void LiveServer::sendReload(const QString& token) {
    sendEvent(token, "event: reload\ndata: \n\n");
}

void LiveServer::sendSheet(const QString& token, const QString& relative) {
    QByteArray path = '/' + token.toLatin1();
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        path += '/' + QUrl::toPercentEncoding(segment);
    }
    sendEvent(token, "event: sheet\ndata: " + path + "\n\n");
}
