/*
 * Lists a folder's visible regular files in a fixed order, since readdir promises none.
 */
#include "FolderFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

std::vector<QByteArray> FolderFiles::ordinary(const QByteArray& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) {
        return names;
    }
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        // A leading dot hides a file (and names the folder itself and its parent).
        if (entry->d_name[0] == '.') {
            continue;
        }
        struct stat st {};
        // Flag 0 follows links: a link to a regular file is listed under its own name, while a
        // broken link fails the call and is left out.
        if (::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}
