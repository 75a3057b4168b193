/*
 * Accepts local connections from this user and limits how many are held at once. listen() binds
 * the socket but leaves its notifier off, so early peers wait in the kernel's queue until start().
 * From then on accept_one() hands each new descriptor to take(), which checks the peer, gives it
 * an idle timer and announces it. heard_ holds the time since each socket was last heard, which
 * decides who goes when room is needed.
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
constexpr int kFirstBackOffMs = 50;
constexpr int kLastBackOffMs = 2000;
constexpr int kBacklog = 64;

QString system_error(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

// The kernel supplies these credentials, so the peer has no say in them. A failed query counts as
// another user.
bool LocalListener::peer_is_this_user(qintptr descriptor) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    return descriptor >= 0 &&
           ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) ==
               0 &&
           length == sizeof peer && peer.uid == ::getuid();
}

LocalListener::LocalListener(int idle_ms, qint64 read_buffer_size, QObject* parent)
    : QObject(parent), idle_ms_(idle_ms), read_buffer_size_(read_buffer_size),
      retry_(new QTimer(this)), back_off_ms_(kFirstBackOffMs) {
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, [this] {
        notifier_->setEnabled(true);
        accept_one();
    });
}

LocalListener::~LocalListener() {
    if (fd_ < 0) {
        return;
    }
    // The notifier goes before the descriptor is closed, as it must not watch a closed number that
    // the system may give out again.
    delete notifier_;
    ::close(fd_);
    const QByteArray native = QFile::encodeName(path_);
    struct stat info {};
    // Another process may have put its own socket at this path meanwhile; the file is removed only
    // if it is still the one listen() made.
    if (::stat(native.constData(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
        ::unlink(native.constData());
    }
}

bool LocalListener::listen(const QString& path, QString& error, bool& address_in_use) {
    address_in_use = false;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // The ">=" keeps a byte for the closing NUL: with Linux's 108-byte sun_path, a path may take
    // 107 bytes.
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        error = QStringLiteral("the socket path %1 is too long").arg(path);
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = system_error(errno);
        return false;
    }
    struct stat info {};
    // bind() creates the file, so stat() can only come after it. The chain stops at the first
    // failure, leaving that call's errno, which must be read before close() can change it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, kBacklog) != 0 || ::stat(native.constData(), &info) != 0) {
        address_in_use = errno == EADDRINUSE;
        error = QStringLiteral("cannot listen on %1: %2").arg(path, system_error(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::accept_one);
    return true;
}

void LocalListener::start() {
    // Does nothing before a successful listen(). During a pause the timer is left to resume
    // accepting, so calling this again does not cut the pause short.
    if (notifier_ != nullptr && !retry_->isActive()) {
        notifier_->setEnabled(true);
        accept_one();
    }
}

void LocalListener::accept_one() {
    // One connection a turn: the event loop reads what the last one sent before the next can
    // push it out.
    int fd = -1;
    do {
        // These errors concern an interrupted call or one connection that died while queued, so
        // the next is tried at once.
        fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && (errno == EINTR || errno == ECONNABORTED || errno == EPROTO));
    if (fd >= 0) {
        back_off_ms_ = kFirstBackOffMs;
        take(fd);
        return;
    }
    // Nobody is waiting, which is the normal answer when start() looks for early peers.
    if (errno == EAGAIN) {
        return;
    }
    // Out of descriptors: a connection makes room for the waiting one, which is taken at the
    // next turn.
    if ((errno == EMFILE || errno == ENFILE) && drop_quietest()) {
        return;
    }
    back_off();
}

void LocalListener::back_off() {
    // The waiting connection keeps the descriptor readable, so an enabled notifier would fire at
    // every turn of the event loop. The pauses grow 50, 100, 200, 400, 800, 1600 and then stay at
    // 2000 ms until an accept succeeds.
    notifier_->setEnabled(false);
    retry_->start(back_off_ms_);
    back_off_ms_ = std::min(2 * back_off_ms_, kLastBackOffMs);
}

void LocalListener::take(int fd) {
    if (!peer_is_this_user(fd)) {
        ::close(fd);
        return;
    }
    // At the limit the newcomer is taken and the longest silent connection gives way, so idle
    // peers cannot block later ones.
    if (heard_.size() >= kMaxConnections) {
        drop_quietest();
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    socket->setReadBufferSize(read_buffer_size_);
    heard_[socket].start();
    // A child of the socket, so it goes with it. Each arrival restarts it: it limits silence, not
    // the whole life of a connection.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, this, [this, socket] { drop(socket); });
    idle->start(idle_ms_);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        heard_[socket].start();
        idle->start(idle_ms_);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { forget(socket); });
    // Comes last because a receiver may read or abort the socket at once, and the handlers above
    // must be in place by then.
    emit connected(socket);
}

bool LocalListener::drop_quietest() {
    const auto quietest = std::max_element(
        heard_.cbegin(), heard_.cend(),
        [](const QElapsedTimer& a, const QElapsedTimer& b) { return a.elapsed() < b.elapsed(); });
    if (quietest == heard_.cend()) {
        return false;
    }
    drop(quietest.key());
    return true;
}

void LocalListener::drop(QLocalSocket* socket) {
    // Forgotten first, because abort() can emit disconnected, which calls forget() again; that
    // second call then finds nothing to remove.
    forget(socket);
    socket->abort();
}

void LocalListener::forget(QLocalSocket* socket) {
    // Only the call that removes the entry schedules the deletion. It is deferred because the
    // socket may be in the middle of emitting the signal that led here.
    if (heard_.remove(socket)) {
        socket->deleteLater();
    }
}
