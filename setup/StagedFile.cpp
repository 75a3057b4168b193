#include "StagedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Names taken by other files are skipped; this many in a row means something else is wrong.
constexpr int NameAttempts = 100;
} // namespace

StagedFile::StagedFile(QString target) : m_target(std::move(target)) {}

StagedFile::~StagedFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_temporary).constData());
    }
}

bool StagedFile::Fail() {
    m_error = errno;
    return false;
}

bool StagedFile::Open() {
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return Fail();
    }
    if (replacing && ::access(target.constData(), W_OK) != 0) {
        return Fail();
    }
    // A leading dot keeps the file out of listings while it is incomplete.
    const QFileInfo info(m_target);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        m_temporary = QStringLiteral("%1/.%2.%3")
                          .arg(info.path(), info.fileName())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_fd = ::open(QFile::encodeName(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (m_fd < 0) {
        return Fail();
    }
    if (replacing && ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        Fail();
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_fd = -1;
        return false;
    }
    return true;
}

bool StagedFile::Commit() {
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const int fd = m_fd;
    m_fd = -1;
    // A file system that writes late reports its errors at the close.
    if (::close(fd) != 0 || ::rename(temporary.constData(), QFile::encodeName(m_target)) != 0) {
        Fail();
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

QString StagedFile::ErrorString() const {
    return QString::fromLocal8Bit(std::strerror(m_error));
}
