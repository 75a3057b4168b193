#include "SetupPaths.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

int MakeFolder(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

// Folder creation with the error codes sorted the way CreatePath needs them. When
// parentCreated is set the parent has just been made, and a missing path now is unexpected:
// retrying again could recurse for ever (a dangling symbolic link as parent does that).
CreatePathResult CreateFolder(const QString& path, bool parentCreated) {
    const int lastSeparator = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
    const int error = MakeFolder(path);
    if (lastSeparator < 0 || error == 0) {
        return {error == 0, 0};
    }
    if (error == ENOENT && !parentCreated) {
        if (!CreatePath(path.left(lastSeparator)).ok) {
            return {false, 0};
        }
        return CreateFolder(path, true);
    }
    if (error == EACCES || error == EEXIST) {
        return {true, 0};
    }
    return {false, error};
}

} // namespace

void NormalizePath(QString& path) {
    QString result;
    result.reserve(path.size());
    for (const QChar c : path) {
        if (!IsSeparator(c)) {
            result.append(c);
        } else if (result.isEmpty() || result.back() != QLatin1Char('/')) {
            result.append(QLatin1Char('/'));
        }
    }
    if (result.endsWith(QLatin1Char('/'))) {
        result.chop(1);
    }
    path = result;
}

CreatePathResult CreatePath(const QString& path) {
    return CreateFolder(path, false);
}

std::optional<QString> CurrentDirectory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return std::nullopt;
    }
    return QFile::decodeName(buffer);
}

bool SetCurrentDirectory(const QString& path) {
    return ::chdir(QFile::encodeName(path).constData()) == 0;
}
