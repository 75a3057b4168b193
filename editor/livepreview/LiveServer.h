#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// The live preview's web server on this machine's loopback interface. Each live page has a
// token of its own, the first segment of every address of it, under which its folder is
// served: the page as its text stands in the editor, with a script that follows its event
// stream, and every other file from disk or from its open document. Any user of this machine
// and any page a browser opens can reach the port, so it serves nothing without a token and
// nothing outside the page's folder, and no peer, however slow, holds up the editor or
// another peer: every socket is read and written without waiting.
class LiveServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 64;
    // What one event stream may leave unread before it is dropped as stalled.
    static constexpr qint64 kMaxUnread = 1024 * 1024;

    struct Page {
        // The folder served; "" serves the page alone.
        QString folder;
        // The page's name in it.
        QString fileName;
        // Its text as the editor has it now.
        std::function<QString()> text;
    };
    // The text of the open, changed document whose file is at canonical path, or nothing.
    using OpenText = std::function<std::optional<QString>(const QString& path)>;

    explicit LiveServer(QObject* parent = nullptr);
    ~LiveServer() override;

    // Listens on 127.0.0.1 and ::1 (where this machine has it) on one port the system picks:
    // "" or why it could not.
    QString start();
    // Every connection ends; the pages stay, under new addresses at the next start.
    void stop();
    bool listening() const;
    quint16 port() const;

    void setOpenText(OpenText openText) { openText_ = std::move(openText); }
    // How long a peer has to send its request's head, and then to take the answer.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

    // A page to serve: its token.
    QString addPage(Page page);
    void removePage(const QString& token);
    // The page's document was saved under another name: the same token serves it from there,
    // and its browsers are sent to its new address.
    void movePage(const QString& token, const QString& folder, const QString& fileName);
    bool hasPages() const { return !pages_.isEmpty(); }
    // The page's address, for the browser.
    QString url(const QString& token) const;

    // Every browser showing the page reloads it.
    void sendReload(const QString& token);
    // Every browser showing the page re-applies the style sheet at relative below its folder.
    void sendSheet(const QString& token, const QString& relative);
    // The event streams open on the page (the browsers showing it), and on all pages.
    int streams(const QString& token) const;
    int streams() const;
    int connections() const { return static_cast<int>(connections_.size()); }

signals:
    // A browser connected to a page's event stream, or left it.
    void streamsChanged();

private:
    struct Connection {
        QByteArray buffer;
        QTimer* timer = nullptr;
        bool answered = false;
        // The page whose event stream this connection is, or "".
        QString stream;
    };

    void accept(QTcpServer* server);
    void readHead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, Connection& c);
    void finish(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
                bool headOnly);
    void sendFile(QTcpSocket* socket, const QString& path, bool headOnly);
    static QByteArray head(int status, const QByteArray& type, qint64 length);
    void openStream(QTcpSocket* socket, Connection& c, const QString& token, bool headOnly);
    void sendEvent(const QString& token, const QByteArray& event);
    void dropped(QTcpSocket* socket);

    QTcpServer* servers_[2] = {nullptr, nullptr};
    QHash<QTcpSocket*, Connection> connections_;
    QHash<QString, Page> pages_;
    OpenText openText_;
    std::chrono::milliseconds timeLimit_{5000};
};
