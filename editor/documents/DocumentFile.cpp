#include "DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

DocumentFile::ReadResult DocumentFile::read(const QString& path) {
    ReadResult result;
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    DecodedText decoded = FileCodec::decode(bytes);
    result.ok = true;
    result.text = std::move(decoded.text);
    result.encoding = decoded.encoding;
    return result;
}

DocumentFile::WriteResult DocumentFile::write(const QString& path, const QString& text,
                                              Encoding& encoding) {
    WriteResult result;
    std::optional<QByteArray> bytes = FileCodec::encode(text, encoding);
    Encoding written = encoding;
    if (!bytes) {
        written = Encoding::Utf8;
        bytes = FileCodec::encode(text, written);
        result.switchedToUtf8 = true;
    }
    if (!bytes) {
        result.error = QStringLiteral("The text holds characters that cannot be written.");
        return result;
    }
    // A link is followed: the file it points to is replaced and the link stays.
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : path;
    // A read-only file stays unwritten, although its folder would allow replacing it. A file
    // without any write permission counts as read-only even for the superuser.
    if (QFileInfo::exists(target)) {
        const QFileDevice::Permissions writable =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        const int denied = ::access(QFile::encodeName(target).constData(), W_OK) != 0 ? errno
                           : (QFileInfo(target).permissions() & writable) == 0        ? EACCES
                                                                                      : 0;
        if (denied != 0) {
            result.error = QString::fromLocal8Bit(std::strerror(denied));
            return result;
        }
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        // An unfinished QSaveFile is discarded; the old file is untouched.
        result.error = file.errorString();
        return result;
    }
    encoding = written;
    result.ok = true;
    return result;
}
