#include "FileBytes.h"

#include "RescueCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only a regular file holds a document: a named pipe would hold the program up until some
// writer comes, a device such as /dev/zero would be read until memory runs out, and saving over
// either would put a file in its place. Empty for a regular file.
QString notAFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return QStringLiteral("It is a folder, not a file.");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("It is a named pipe, not a file.");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("It is a socket, not a file.");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("It is a device, not a file.");
    }
    return QStringLiteral("It is not a file.");
}

// Whether a new file can be made beside the target, asked with the rights the program acts
// with (access() alone would answer for the real user).
bool folderTakesNewFiles(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The usual way: a new file renamed over the old one, so that a failure leaves the old one
// whole. Unbuffered, each write reaches the system at once and a refusal comes back here with
// its reason; bytes left in a buffer would only fail inside commit(), which renames anyway.
QString replaceWithNewFile(const QString& target, const QByteArray& bytes) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    // A filling disk takes part of a write and says nothing; writing the rest brings the
    // reason. An unfinished QSaveFile is discarded on the way out.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return file.errorString();
        }
        done += written;
    }
    // commit() syncs too but ignores a failure; a late refusal of the disk must be seen.
    if (::fsync(file.handle()) != 0) {
        return systemReason(errno);
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

// A folder that takes no new file, while the file itself may be written: its bytes are
// replaced where they are. The new text is first kept as a rescue copy, since a crash during the
// write would leave the file half new, half old; the copy goes once the file is whole. The room
// is reserved before the first byte of the old text is overwritten, so that a full disk is found
// while the file is still as it was.
QString overwriteInPlace(const QByteArray& name, const QByteArray& bytes) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return systemReason(errno);
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int error = errno;
        ::close(fd);
        return systemReason(error);
    }
    RescueCopy rescue;
    if (QString error = rescue.keep(name, bytes); !error.isEmpty()) {
        ::close(fd);
        return error;
    }
    int error = 0;
    if (!bytes.isEmpty()) {
        error = ::posix_fallocate(fd, 0, bytes.size());
        if (error == EOPNOTSUPP) {
            error = 0; // a file system that cannot reserve: written unreserved
        } else if (error != 0) {
            // A reservation that failed half-way may have lengthened the file.
            (void)::ftruncate(fd, before.st_size);
            ::close(fd);
            rescue.drop();
            return systemReason(error);
        }
    }
    // Written in pieces, so that a test can stop the writer between two of them.
    constexpr qint64 kPiece = qint64(1) << 20;
    for (qint64 done = 0; error == 0 && done < bytes.size();) {
        const ssize_t written =
            ::pwrite(fd, bytes.constData() + done,
                     static_cast<size_t>(std::min(bytes.size() - done, kPiece)), done);
        if (written > 0) {
            done += written;
            if (FileBytes::inPlaceWritten) {
                error = FileBytes::inPlaceWritten(done);
            }
        } else if (written == 0 || errno != EINTR) {
            error = written == 0 ? EIO : errno;
        }
    }
    if (error == 0 && ::ftruncate(fd, bytes.size()) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        // The file may be half written: the copy stays, and the next start offers it back.
        return systemReason(error) +
               QStringLiteral("\nThe file may be left half written. The new text is kept in ") +
               RescueCopy::folder() + QStringLiteral(" and offered back at the next start.");
    }
    rescue.drop();
    return {};
}

} // namespace

QString FileBytes::open(QFile& file, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening, since opening some devices already acts on them, and again once
    // open, since the name may lead elsewhere by then. Opening does not wait for a pipe's writer.
    struct stat seen {};
    if (::stat(name.constData(), &seen) != 0) {
        return systemReason(errno);
    }
    if (QString error = notAFile(seen.st_mode); !error.isEmpty()) {
        return error;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return systemReason(errno);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    QString error = ::fstat(fd, &seen) != 0 ? systemReason(errno) : notAFile(seen.st_mode);
    if (!error.isEmpty()) {
        file.close();
    }
    return error;
}

QString FileBytes::read(const QString& path, QByteArray& bytes) {
    QFile file;
    if (QString error = open(file, path); !error.isEmpty()) {
        return error;
    }
    // The size it has now and a byte more, so that a file read whole takes one read: a regular
    // file reads short only at its end. One that grew meanwhile is read on to its end.
    const qint64 size = file.size();
    QByteArray read(static_cast<qsizetype>(size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (true) {
        const ssize_t n =
            ::read(file.handle(), read.data() + got, static_cast<std::size_t>(read.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return systemReason(errno);
        }
        got += n;
        if (got < read.size()) {
            break;
        }
        read.resize(read.size() * 2);
    }
    read.truncate(got);
    bytes = read;
    return {};
}

QString FileBytes::write(const QString& path, const QByteArray& bytes) {
    // A link is followed: the file it points to is replaced and the link stays.
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : path;
    const QByteArray name = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (exists) {
        if (QString error = notAFile(existing.st_mode); !error.isEmpty()) {
            return error;
        }
        // A read-only file stays unwritten, although its folder would allow replacing it. A
        // file without any write permission counts as read-only even for the superuser.
        const QFileDevice::Permissions writable =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        const int denied = ::access(name.constData(), W_OK) != 0               ? errno
                           : (QFileInfo(target).permissions() & writable) == 0 ? EACCES
                                                                               : 0;
        if (denied != 0) {
            return systemReason(denied);
        }
    }
    if (exists && !folderTakesNewFiles(target)) {
        return overwriteInPlace(name, bytes);
    }
    return replaceWithNewFile(target, bytes);
}
