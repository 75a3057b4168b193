/*
 * Creates a file that must not exist yet, writes and syncs it, and removes it again if any step
 * after the creation fails.
 */
#include "NewFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

NewFile::Result NewFile::create(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the test for the name and its creation one step, so past this point the file is
    // ours to unlink.
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return {Outcome::Taken, {}};
        }
        return {Outcome::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    }
    int error = 0;
    for (qint64 done = 0; error == 0 && done < bytes.size();) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written > 0) {
            done += written;
        } else if (written == 0 || errno != EINTR) {
            // A write of 0 bytes sets no errno, so EIO stands in for it.
            error = written == 0 ? EIO : errno;
        }
    }
    // A full disk may only refuse when the bytes are flushed.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // Closed even after an error, whose reason is kept over a later one from close.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(name.constData());
        return {Outcome::Failed, QString::fromLocal8Bit(std::strerror(error))};
    }
    return {Outcome::Written, {}};
}
