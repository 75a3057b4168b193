#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The files of a site: those of its folder and of every folder below, as a server offers them
// (hidden files and folders, and the preview's scratch pages starting with "~", left out). A
// folder reached again by a symbolic link is walked once, so that a link to a folder above
// ends no walk in a loop. Files are known by their paths below the site's folder, in the
// letter case of the disk, and found by them in any letter case too.
class SiteFiles {
public:
    explicit SiteFiles(const QString& root);

    const QString& root() const { return root_; }
    // Paths below the root ("img/logo.png"), sorted.
    const QStringList& files() const { return files_; }

    // OutsideSite: a file above the site's folder that is there (not checked further).
    enum class Found { File, Folder, OtherCase, None, OutsideSite };
    struct Lookup {
        Found found = Found::None;
        // The file's number in files(), for File and OtherCase (or a folder's index page).
        qsizetype index = -1;
    };
    // An absolute path. A folder is found as its index page when it has one.
    Lookup find(const QString& path) const;
    // The number of the file at path below the root, -1 if it is none.
    qsizetype indexOf(const QString& relative) const { return exact_.value(relative, -1); }

private:
    QString root_;
    QStringList files_;
    QHash<QString, qsizetype> exact_;
    QHash<QString, qsizetype> folded_;
    QSet<QString> folders_;
};
