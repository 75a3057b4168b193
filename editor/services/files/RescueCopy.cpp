/*
 * Keeps the new text of a file on disk while that file is being overwritten, and finds such copies
 * again after a crash. keep writes head and text under a passing name, syncs, renames, then syncs
 * the folder; drop removes the copy once it is no longer needed. leftOver gathers the copies whose
 * lock it can take, and target and read then give back what they hold. The open descriptor carries
 * the lock, so whoever owns fd_ owns the copy.
 */
#include "RescueCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char* const kCopyEnding = ".rescue";
const char* const kPassingEnding = ".part";

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder and the folders above it that are missing, open to their owner only: the copies
// hold the user's text.
int makeFolder(const QByteArray& folder) {
    // The search starts at 1 to pass the root's slash: for /a/b/c it makes /a and /a/b here, and
    // /a/b/c below. Failures are ignored, as the last mkdir fails too if a parent is missing.
    for (qsizetype slash = folder.indexOf('/', 1); slash != -1;
         slash = folder.indexOf('/', slash + 1)) {
        (void)::mkdir(folder.left(slash).constData(), 0700);
    }
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    // EEXIST may also mean a plain file of that name, so the kind is checked.
    struct stat seen {};
    if (::stat(folder.constData(), &seen) != 0) {
        return errno;
    }
    return S_ISDIR(seen.st_mode) ? 0 : ENOTDIR;
}

int writeAll(int fd, const char* data, qint64 size) {
    for (qint64 done = 0; done < size;) {
        const ssize_t written = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (written > 0) {
            done += written;
        } else if (written == 0 || errno != EINTR) {
            return written == 0 ? EIO : errno;
        }
    }
    return 0;
}

// A rename is on the disk once the folder that holds it is.
int syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Whether path still names the open file. Another process may have renamed or removed it since it
// was opened, and a lock on the descriptor says nothing about the name.
bool sameFile(int fd, const QByteArray& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

// The source is left with -1 so that its destructor does not close the descriptor, which would
// release the lock.
RescueCopy::RescueCopy(RescueCopy&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      record_(std::move(other.record_)) {}

RescueCopy::~RescueCopy() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QString RescueCopy::folder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or empty variable is not an absolute path either, so it also takes the default.
    if (!QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/Tagsmith/rescue");
}

QString RescueCopy::keep(const QByteArray& target, const QByteArray& bytes) {
    const QString shown = folder();
    const auto failed = [&shown](int error) {
        return QStringLiteral("No rescue copy of the new text could be written to ") + shown +
               QStringLiteral(": ") + systemReason(error);
    };
    const QByteArray dir = QFile::encodeName(shown);
    if (const int error = makeFolder(dir); error != 0) {
        return failed(error);
    }
    // One copy for each file, named after its path.
    const QByteArray name =
        dir + '/' + QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex();
    // mkostemps replaces the six X in place, so passing then holds the real name; it is told the
    // ending's length to find them.
    QByteArray passing = name + ".XXXXXX" + kPassingEnding;
    const int fd =
        ::mkostemps(passing.data(), static_cast<int>(std::strlen(kPassingEnding)), O_CLOEXEC);
    if (fd < 0) {
        return failed(errno);
    }
    const QByteArray head = RescueRecord::head(target, bytes.size());
    // Locked before anything is written. The lock belongs to the open file and not to its name, so
    // it lasts through the rename and the copy is never seen unlocked under its final name.
    int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (error == 0) {
        error = writeAll(fd, head.constData(), head.size());
    }
    if (error == 0) {
        error = writeAll(fd, bytes.constData(), bytes.size());
    }
    // Synced before the rename, or a crash could leave the final name on a file whose text never
    // reached the disk.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    const QByteArray path = name + kCopyEnding;
    if (error == 0 && ::rename(passing.constData(), path.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(passing.constData());
        ::close(fd);
        return failed(error);
    }
    // The passing name is gone by now, so a failure here has to remove the final one.
    if (error = syncFolder(dir); error != 0) {
        ::unlink(path.constData());
        ::close(fd);
        return failed(error);
    }
    // Set only after every step has worked, so a failed keep leaves the members as they were.
    fd_ = fd;
    path_ = path;
    record_ = {target, head.size(), bytes.size()};
    return {};
}

void RescueCopy::drop() {
    if (fd_ < 0) {
        return;
    }
    // A later keep for the same target renames its copy over this path, and unlinking by name
    // alone would delete that one.
    if (sameFile(fd_, path_)) {
        ::unlink(path_.constData());
    }
    ::close(fd_);
    // Makes a second drop, and the destructor, do nothing.
    fd_ = -1;
}

std::vector<RescueCopy> RescueCopy::leftOver() {
    const QString shown = folder();
    const QDir dir(shown);
    const QByteArray base = QFile::encodeName(shown) + '/';
    // A passing name that no running instance holds belongs to a copy cut short before the
    // write over its file began: that file is as it was.
    for (const QString& name :
         dir.entryList({QLatin1Char('*') + QLatin1String(kPassingEnding)}, QDir::Files)) {
        const QByteArray path = base + QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // The name is compared after locking, since its owner may have renamed the file between
        // the listing and the lock.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) {
            ::unlink(path.constData());
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    std::vector<RescueCopy> found;
    for (const QString& name :
         dir.entryList({QLatin1Char('*') + QLatin1String(kCopyEnding)}, QDir::Files, QDir::Name)) {
        // Each continue below destroys copy, which closes its descriptor and gives up its lock.
        RescueCopy copy;
        copy.path_ = base + QFile::encodeName(name);
        copy.fd_ = ::open(copy.path_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat seen {};
        if (copy.fd_ < 0 || ::flock(copy.fd_, LOCK_EX | LOCK_NB) != 0 ||
            !sameFile(copy.fd_, copy.path_) || ::fstat(copy.fd_, &seen) != 0 ||
            !S_ISREG(seen.st_mode)) {
            continue;
        }
        // Reads no more than the longest head, or the whole file when it is shorter; an empty file
        // gives no bytes and is refused by RescueRecord::read.
        QByteArray first(
            static_cast<qsizetype>(std::min<qint64>(seen.st_size, RescueRecord::kLongestHead)),
            Qt::Uninitialized);
        if (::pread(copy.fd_, first.data(), static_cast<size_t>(first.size()), 0) != first.size()) {
            continue;
        }
        // A copy that is not whole is never offered; it is left where it is.
        if (std::optional<RescueRecord> record = RescueRecord::read(first, seen.st_size)) {
            copy.record_ = std::move(*record);
            found.push_back(std::move(copy));
        }
    }
    return found;
}

QString RescueCopy::target() const {
    return QFile::decodeName(record_.target);
}

QString RescueCopy::read(QByteArray& bytes) const {
    bytes.resize(static_cast<qsizetype>(record_.textSize));
    for (qint64 done = 0; done < record_.textSize;) {
        // pread takes its own offset and leaves the file position alone, so the text can be read
        // again. Getting 0 means the file is shorter than its record says, reported as EIO with
        // bytes emptied.
        const ssize_t got =
            ::pread(fd_, bytes.data() + done, static_cast<size_t>(record_.textSize - done),
                    record_.textOffset + done);
        if (got > 0) {
            done += got;
        } else if (got == 0 || errno != EINTR) {
            bytes.clear();
            return systemReason(got == 0 ? EIO : errno);
        }
    }
    return {};
}
