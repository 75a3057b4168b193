#include "InstanceChannel.h"

#include "InstanceRequest.h"
#include "LocalListener.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSocketName = QStringLiteral("instance");
const QString kLockName = QStringLiteral("instance.lock");
const QString kNewWindowOption = QStringLiteral("--new-window");
constexpr char kTaken = 'K';
constexpr int kConnectMs = 2000;
// The running window opens files before it can answer the next start; a slow disk is no reason
// to open a second window.
constexpr int kAnswerMs = 10000;
// A later start waits this long for another start to decide which of them serves.
constexpr int kLockWaitMs = 5000;

} // namespace

InstanceChannel::InstanceChannel(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)),
      listener_(new LocalListener(kAnswerMs,
                                  InstanceRequest::kHeader + InstanceRequest::kMaxPayload, this)) {
    connect(listener_, &LocalListener::connected, this, &InstanceChannel::take_connection);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::default_folder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/tagsmith");
}

bool InstanceChannel::take_new_window_option(QStringList& args) {
    const bool option = args.removeAll(kNewWindowOption) > 0;
    return option || !qEnvironmentVariableIsEmpty("TAGSMITH_NEW_WINDOW");
}

QString InstanceChannel::socket_path() const {
    return folder_ + QLatin1Char('/') + kSocketName;
}

bool InstanceChannel::make_folder(QString& error) const {
    if (folder_.isEmpty() || !QDir::isAbsolutePath(folder_)) {
        error = QStringLiteral("there is no runtime folder for the instance socket");
        return false;
    }
    QDir().mkpath(QFileInfo(folder_).path());
    const QByteArray native = QFile::encodeName(folder_);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot create %1: %2")
                    .arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // lstat: a link to somebody else's folder is not ours either.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        error = QStringLiteral("%1 is not a folder private to this user").arg(folder_);
        return false;
    }
    return true;
}

InstanceChannel::Role InstanceChannel::start(const QStringList& names, QString& error) {
    if (!make_folder(error)) {
        return Role::Alone;
    }
    // Two starts at once must not both find no server and both serve (or remove the socket the
    // other has just made): one decides at a time.
    QLockFile lock(folder_ + QLatin1Char('/') + kLockName);
    if (!lock.tryLock(kLockWaitMs)) {
        error = QStringLiteral("another start holds %1").arg(lock.fileName());
        return Role::Alone;
    }
    QStringList absolute;
    for (const QString& name : names) {
        absolute.append(name.isEmpty() ? name : QDir::current().absoluteFilePath(name));
    }
    switch (hand_over(absolute)) {
    case Answer::Taken:
        return Role::HandedOver;
    case Answer::NoAnswer:
        // Something is listening but did not take the names; its socket is left alone.
        error = QStringLiteral("the running Tagsmith did not answer");
        return Role::Alone;
    case Answer::NoServer:
        break;
    }
    return listen(error) ? Role::First : Role::Alone;
}

InstanceChannel::Answer InstanceChannel::hand_over(const QStringList& names) const {
    QLocalSocket socket;
    socket.connectToServer(socket_path());
    if (!socket.waitForConnected(kConnectMs)) {
        return Answer::NoServer;
    }
    if (!LocalListener::peer_is_this_user(socket.socketDescriptor())) {
        socket.abort();
        return Answer::NoServer;
    }
    socket.write(InstanceRequest::encode(names));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kConnectMs)) {
            return Answer::NoAnswer;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAnswerMs)) {
            return Answer::NoAnswer;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken ? Answer::Taken : Answer::NoAnswer;
}

bool InstanceChannel::listen(QString& error) {
    // Under the lock, a socket that took no connection is left over from a run that ended
    // without closing it.
    ::unlink(QFile::encodeName(socket_path()).constData());
    bool in_use = false;
    return listener_->listen(socket_path(), error, in_use);
}

void InstanceChannel::serve() {
    listener_->start();
}

void InstanceChannel::take_connection(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read_request(socket); });
    // A peer that never finishes its request does not keep the connection.
    QTimer::singleShot(kAnswerMs, socket, [socket] { socket->abort(); });
    read_request(socket);
}

void InstanceChannel::read_request(QLocalSocket* socket) {
    const InstanceRequest::Read request =
        InstanceRequest::read(socket->peek(socket->bytesAvailable()));
    if (request.state == InstanceRequest::Read::State::Refused) {
        socket->abort();
        return;
    }
    if (request.state == InstanceRequest::Read::State::Incomplete) {
        return;
    }
    socket->skip(request.length);
    const QStringList& names = request.names;
    // Answer first: the later start may end while the names are being opened.
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit names_received(names);
}
