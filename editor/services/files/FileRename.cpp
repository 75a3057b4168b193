/*
 * Renames a file only when the target name is free or already leads to the same file. lstat
 * compares the names themselves, so a symbolic link is not taken for the file it points to.
 */
#include "FileRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

int FileRename::without_replacing(const QByteArray& source, const QByteArray& target) {
    struct stat a {
    }, b{};
    const bool same = ::lstat(source.constData(), &a) == 0 &&
                      ::lstat(target.constData(), &b) == 0 && a.st_dev == b.st_dev &&
                      a.st_ino == b.st_ino;
    // RENAME_NOREPLACE would answer EEXIST here, since the target name already exists.
    if (same) {
        return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    }
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system that cannot refuse by itself: asked first, then renamed.
    if (::lstat(target.constData(), &b) == 0) {
        return EEXIST;
    }
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}
