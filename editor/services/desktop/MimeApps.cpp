/*
 * Works out from the XDG environment variables which mimeapps.list files apply, and merges what
 * they say about one MIME type into a list of desktop-file ids. The one-argument preferred()
 * parses the paths from files() in order and hands them to the other overload, which only merges.
 * That order is the sole record of importance, and nothing is kept here between calls.
 */
#include "MimeApps.h"

#include <QDir>

namespace {

// A colon-separated folder list from the environment, or its default when unset or empty.
QStringList folders(const char* variable, const QStringList& fallback) {
    QStringList found;
    for (const QString& dir : qEnvironmentVariable(variable).split(QLatin1Char(':'))) {
        // Relative entries are invalid in these variables and ignored.
        if (QDir::isAbsolutePath(dir)) {
            found << QDir::cleanPath(dir);
        }
    }
    // An unset variable splits into one empty entry, which is not absolute, so it gets the
    // fallback, as does a value of relative entries only.
    return found.isEmpty() ? fallback : found;
}

} // namespace

QStringList MimeApps::applicationFolders() {
    QStringList dirs;
    const QStringList data =
        folders("XDG_DATA_HOME", {QDir::homePath() + QStringLiteral("/.local/share")}).mid(0, 1) +
        folders("XDG_DATA_DIRS",
                {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (const QString& dir : data) {
        dirs << dir + QStringLiteral("/applications");
    }
    // The first occurrence stays, so a folder named twice keeps its more important place.
    dirs.removeDuplicates();
    return dirs;
}

QStringList MimeApps::files() {
    const QString home = QDir::homePath();
    // The user's own folders are one each.
    QStringList dirs = folders("XDG_CONFIG_HOME", {home + QStringLiteral("/.config")}).mid(0, 1) +
                       folders("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    dirs << applicationFolders();
    QStringList desktops;
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A name is part of a file name: one holding a separator names no list of its own.
        if (!desktop.contains(QLatin1Char('/'))) {
            desktops << desktop.toLower();
        }
    }
    QStringList lists;
    for (const QString& dir : dirs) {
        // With "ubuntu:GNOME", /etc/xdg gives ubuntu-mimeapps.list, gnome-mimeapps.list, then
        // mimeapps.list.
        for (const QString& desktop : desktops) {
            lists << dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        }
        lists << dir + QStringLiteral("/mimeapps.list");
    }
    lists.removeDuplicates();
    return lists;
}

QStringList MimeApps::preferred(const QString& mime) {
    QList<KeyFile> lists;
    for (const QString& path : files()) {
        lists << KeyFile::read(path);
    }
    return preferred(mime, lists);
}

QStringList MimeApps::preferred(const QString& mime, const QList<KeyFile>& lists) {
    QStringList ids;
    for (const KeyFile& list : lists) {
        ids << list.list(QStringLiteral("Default Applications"), mime);
    }
    // Grows from list to list: an id the second list removes is skipped among the additions of the
    // second and third, but stays if the first added it. Defaults are not filtered.
    QStringList removed;
    for (const KeyFile& list : lists) {
        removed << list.list(QStringLiteral("Removed Associations"), mime);
        for (const QString& id : list.list(QStringLiteral("Added Associations"), mime)) {
            if (!removed.contains(id)) {
                ids << id;
            }
        }
    }
    return ids;
}
