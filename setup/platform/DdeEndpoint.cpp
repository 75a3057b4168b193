/*
 * Works out the socket file's path for a service and makes sure its folder is private. SocketPath
 * checks the name before it touches the disk, then SocketFolder picks a base folder, creates the
 * dde folder in it and inspects the result.
 */
#include "DdeEndpoint.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Relative paths in either variable are ignored, as they would depend on the current directory.
QString RuntimeBase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
        return runtime;
    }
    // Never fall back to a shared temporary folder: another user could have made the folder
    // first. The cache folder lies in the user's home.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache)) {
        return cache;
    }
    return QDir::homePath() + QStringLiteral("/.cache");
}

} // namespace

bool DdeEndpoint::IsValidService(const QString& service) {
    // The first character can't be a dot, which rules out \".\" and \"..\" as file names.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}$"));
    return pattern.match(service).hasMatch();
}

std::optional<QString> DdeEndpoint::SocketFolder(QString& error) {
    const QString base = RuntimeBase();
    if (!QDir().mkpath(base)) {
        error = QStringLiteral("cannot create %1").arg(base);
        return std::nullopt;
    }
    const QString folder = base + QStringLiteral("/dde");
    const QByteArray native = QFile::encodeName(folder);
    // An existing entry is no error yet; the check below decides whether it will do.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot create %1: %2")
                    .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    struct stat info {};
    // lstat doesn't follow links, so a symbolic link fails the folder test. Any permission for
    // group or others fails too: 0700 passes, while 0750 leaves 050 under the mask.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        error = QStringLiteral("%1 is not a folder private to this user").arg(folder);
        return std::nullopt;
    }
    return folder;
}

std::optional<QString> DdeEndpoint::SocketPath(const QString& service, QString& error) {
    if (!IsValidService(service)) {
        error = QStringLiteral("invalid service name \"%1\"").arg(service);
        return std::nullopt;
    }
    const auto folder = SocketFolder(error);
    if (!folder) {
        return std::nullopt;
    }
    return *folder + QLatin1Char('/') + service;
}
