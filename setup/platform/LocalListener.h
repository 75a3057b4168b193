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
// MaxConnections are kept, each for as long as its peer goes on sending within the idle time,
// and each may fill its read buffer only so far. Peers that run as another user are shut out.
//
// The accepted sockets belong to the listener, which deletes them once they are closed: by the
// peer, by the server (disconnectFromServer, abort) or by the listener itself. Lives in the
// thread of its event loop.
class LocalListener : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxConnections = 64;

    LocalListener(int idleMs, qint64 readBufferSize, QObject* parent = nullptr);
    // Stops listening, and removes the socket file unless another server has made it since.
    ~LocalListener() override;

    // Makes the socket file at path and listens on it. addressInUse tells whether a file had
    // the name already (it is left alone).
    bool Listen(const QString& path, QString& error, bool& addressInUse);
    // From now on connections are taken and handed over by connected; until then they wait.
    void Start();
    QString Path() const { return m_path; }

signals:
    void connected(QLocalSocket* socket);

private:
    void Accept();
    void Take(int fd);
    // Drops the connection heard from longest ago; false when there is none.
    bool DropQuietest();
    void Drop(QLocalSocket* socket);
    void Forget(QLocalSocket* socket);
    void BackOff();

    int m_idleMs;
    qint64 m_readBufferSize;
    QString m_path;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_retry;
    int m_backOffMs;
    QHash<QLocalSocket*, QElapsedTimer> m_heard;
};
