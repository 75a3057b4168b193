#include "SiteFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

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
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            if (name.startsWith(QLatin1Char('~'))) {
                continue;
            }
            if (entry.isDir()) {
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
