#include "AutoCopy.h"

#include "documents/PathNames.h"
#include "services/files/FileBytes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

QString AutoCopy::copied_name(const QString& src) {
    return PathNames::strip_path(src).toLower();
}

bool AutoCopy::same_stamp(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() && first.size() == second.size() &&
           first.lastModified() == second.lastModified();
}

QString AutoCopy::copy(const QString& src, const QString& target) {
    QFile in;
    if (QString error = FileBytes::open(in, src); !error.isEmpty()) {
        return error;
    }
    const QDateTime stamp = in.fileTime(QFileDevice::FileModificationTime);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return out.errorString();
    }
    // An unfinished QSaveFile is discarded on the way out, leaving the target as it was.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            return in.errorString();
        }
        if (got == 0) {
            break;
        }
        for (qint64 done = 0; done < got;) {
            const qint64 written = out.write(buffer.constData() + done, got - done);
            if (written <= 0) {
                return out.errorString();
            }
            done += written;
        }
    }
    // commit() syncs too but ignores a failure; a late refusal of the disk must be seen. The
    // time is set after the last write, which would change it again.
    if (::fsync(out.handle()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!out.setFileTime(stamp, QFileDevice::FileModificationTime)) {
        return out.errorString();
    }
    if (!out.commit()) {
        return out.errorString();
    }
    return {};
}
