#include "SiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The files and folders in a folder as a server offers them: hidden ones ("." first) and the
// preview's scratch pages ("~" first) left out, links followed to what they lead to (a link
// leading nowhere, a pipe, a socket or a device is none of them). Read by the names alone
// where the folder tells each one's kind, which is most of the time.
std::vector<std::pair<QString, bool>> entriesOf(const QString& folder) {
    std::vector<std::pair<QString, bool>> entries;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' || name[0] == '~') {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat seen {};
            if (::stat((path + '/' + name).constData(), &seen) != 0) {
                continue;
            }
            isFolder = S_ISDIR(seen.st_mode);
            isFile = S_ISREG(seen.st_mode);
        }
        if (isFolder || isFile) {
            entries.emplace_back(QFile::decodeName(name), isFolder);
        }
    }
    ::closedir(dir);
    return entries;
}

} // namespace

SiteFiles::SiteFiles(const QString& root) : root_(QDir::cleanPath(root)) {
    QSet<QString> walked;
    // Folders still to walk, by their paths below the root ("" the root itself).
    std::vector<QString> pending{QString()};
    while (!pending.empty()) {
        const QString relative = pending.back();
        pending.pop_back();
        const QString path = relative.isEmpty() ? root_ : root_ + QLatin1Char('/') + relative;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || walked.contains(canonical)) {
            continue;
        }
        walked.insert(canonical);
        folders_.insert(relative);
        const QString prefix = relative.isEmpty() ? QString() : relative + QLatin1Char('/');
        for (const auto& [name, isFolder] : entriesOf(path)) {
            if (isFolder) {
                pending.push_back(prefix + name);
            } else {
                files_ << prefix + name;
            }
        }
    }
    std::sort(files_.begin(), files_.end());
    exact_.reserve(files_.size());
    folded_.reserve(files_.size());
    for (qsizetype i = 0; i < files_.size(); ++i) {
        exact_.insert(files_[i], i);
        folded_.insert(files_[i].toLower(), i);
    }
}

SiteFiles::Lookup SiteFiles::find(const QString& path) const {
    if (path != root_ && !path.startsWith(root_ + QLatin1Char('/'))) {
        return {QFileInfo::exists(path) ? Found::OutsideSite : Found::None, -1};
    }
    const QString relative = path.mid(root_.size() + 1);
    if (const auto it = exact_.constFind(relative); it != exact_.cend()) {
        return {Found::File, *it};
    }
    if (folders_.contains(relative) || path == root_) {
        const QString prefix = relative.isEmpty() ? QString() : relative + QLatin1Char('/');
        for (const char* index : {"index.html", "index.htm"}) {
            if (const auto it = exact_.constFind(prefix + QLatin1String(index));
                it != exact_.cend()) {
                return {Found::Folder, *it};
            }
        }
        return {Found::Folder, -1};
    }
    if (const auto it = folded_.constFind(relative.toLower()); it != folded_.cend()) {
        return {Found::OtherCase, *it};
    }
    return {Found::None, -1};
}
