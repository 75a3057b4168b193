/*
 * Listen binds and listens on a Unix socket but leaves its notifier off; Start turns it on, and
 * from then on each wake-up runs Accept, which hands one descriptor to Take. Take wraps it in a
 * QLocalSocket, enters it in m_heard and emits connected. A connection ends through Forget,
 * reached from Drop or from the socket's disconnected signal. When accepting fails and no
 * connection can be dropped, BackOff silences the notifier until m_retry fires.
 */
#include "LocalListener.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int FirstBackOffMs = 50;
constexpr int LastBackOffMs = 2000;
constexpr int Backlog = 64;

bool PeerIsThisUser(int fd) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof peer && peer.uid == ::getuid();
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

LocalListener::LocalListener(int idleMs, qint64 readBufferSize, QObject* parent)
    : QObject(parent), m_idleMs(idleMs), m_readBufferSize(readBufferSize),
      m_retry(new QTimer(this)), m_backOffMs(FirstBackOffMs) {
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, [this] {
        m_notifier->setEnabled(true);
        Accept();
    });
}

LocalListener::~LocalListener() {
    if (m_fd < 0) {
        return;
    }
    // The notifier watches the descriptor, so it goes before the descriptor is closed.
    delete m_notifier;
    ::close(m_fd);
    const QByteArray native = QFile::encodeName(m_path);
    struct stat info {};
    // Device and inode identify the file Listen made; another file now at the same path differs
    // and stays.
    if (::stat(native.constData(), &info) == 0 && info.st_dev == m_device &&
        info.st_ino == m_inode) {
        ::unlink(native.constData());
    }
}

bool LocalListener::Listen(const QString& path, QString& error, bool& addressInUse) {
    addressInUse = false;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // The >= keeps one byte for the terminating NUL, which the zeroed address supplies.
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        error = QStringLiteral("the socket path %1 is too long").arg(path);
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = SystemError(errno);
        return false;
    }
    struct stat info {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, Backlog) != 0 || ::stat(native.constData(), &info) != 0) {
        // errno is read before close, which could overwrite it.
        addressInUse = errno == EADDRINUSE;
        error = QStringLiteral("cannot listen on %1: %2").arg(path, SystemError(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    // A new notifier starts enabled; switched off, it leaves early connections waiting in the
    // backlog until Start.
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::Accept);
    return true;
}

void LocalListener::Start() {
    // During a back-off pause the timer will resume accepting, so Start leaves it alone.
    if (m_notifier != nullptr && !m_retry->isActive()) {
        m_notifier->setEnabled(true);
        Accept();
    }
}

void LocalListener::Accept() {
    // One connection a turn: the event loop reads what the last one sent before the next can
    // push it out.
    int fd = -1;
    // These errors concern an interrupted call or one broken connection, so the next is tried at
    // once.
    do {
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && (errno == EINTR || errno == ECONNABORTED || errno == EPROTO));
    if (fd >= 0) {
        m_backOffMs = FirstBackOffMs;
        Take(fd);
        return;
    }
    if (errno == EAGAIN) {
        return;
    }
    // Out of descriptors: a connection makes room for the waiting one, which is taken at the
    // next turn.
    if ((errno == EMFILE || errno == ENFILE) && DropQuietest()) {
        return;
    }
    BackOff();
}

void LocalListener::BackOff() {
    // A waiting connection keeps the descriptor readable, so an enabled notifier would fire
    // without pause.
    m_notifier->setEnabled(false);
    m_retry->start(m_backOffMs);
    // Successive failures wait 50, 100, 200, 400, 800, 1600 and then 2000 ms; an accepted
    // connection resets this to 50.
    m_backOffMs = std::min(2 * m_backOffMs, LastBackOffMs);
}

void LocalListener::Take(int fd) {
    if (!PeerIsThisUser(fd)) {
        ::close(fd);
        return;
    }
    // Room is made before the new entry goes in, so m_heard never exceeds the limit.
    if (m_heard.size() >= MaxConnections) {
        DropQuietest();
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    socket->setReadBufferSize(m_readBufferSize);
    m_heard[socket].start();
    // As the socket's child, the timer is deleted with it.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, this, [this, socket] { Drop(socket); });
    idle->start(m_idleMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        m_heard[socket].start();
        idle->start(m_idleMs);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Forget(socket); });
    emit connected(socket);
}

bool LocalListener::DropQuietest() {
    const auto quietest = std::max_element(
        m_heard.cbegin(), m_heard.cend(),
        [](const QElapsedTimer& a, const QElapsedTimer& b) { return a.elapsed() < b.elapsed(); });
    if (quietest == m_heard.cend()) {
        return false;
    }
    Drop(quietest.key());
    return true;
}

void LocalListener::Drop(QLocalSocket* socket) {
    // Forgetting comes first: if abort emits disconnected, the second Forget finds no entry and
    // does nothing.
    Forget(socket);
    socket->abort();
}

void LocalListener::Forget(QLocalSocket* socket) {
    if (m_heard.remove(socket)) {
        // Deletion is deferred because this can run inside one of the socket's own signals.
        socket->deleteLater();
    }
}
