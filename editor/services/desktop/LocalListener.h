#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

// Takes the connections of a local stream socket for a server that has to keep serving
// whatever its peers do. A failed accept never closes the socket: when the process has run
// out of descriptors the connection heard from longest ago is dropped to make room, and
// otherwise taking connections pauses for a moment, longer each time it fails again. At most
// kMaxConnections are kept, each for as long as its peer goes on sending within the idle time,
// and each may fill its read buffer only so far. Peers that run as another user are shut out.
//
// The accepted sockets belong to the listener, which deletes them once they are closed: by the
// peer, by the server (disconnectFromServer, abort) or by the listener itself. Lives in the
// thread of its event loop.
class LocalListener : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 64;

    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peer_is_this_user(qintptr descriptor);

    LocalListener(int idle_ms, qint64 read_buffer_size, QObject* parent = nullptr);
    // Stops listening, and removes the socket file unless another server has made it since.
    ~LocalListener() override;

    // Makes the socket file at path and listens on it. address_in_use tells whether a file had
    // the name already (it is left alone).
    bool listen(const QString& path, QString& error, bool& address_in_use);
    // From now on connections are taken and handed over by connected; until then they wait.
    void start();
    QString path() const { return path_; }

signals:
    void connected(QLocalSocket* socket);

private:
    void accept_one();
    void take(int fd);
    // Drops the connection heard from longest ago; false when there is none.
    bool drop_quietest();
    void drop(QLocalSocket* socket);
    void forget(QLocalSocket* socket);
    void back_off();

    int idle_ms_;
    qint64 read_buffer_size_;
    QString path_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* retry_;
    int back_off_ms_;
    QHash<QLocalSocket*, QElapsedTimer> heard_;
};
