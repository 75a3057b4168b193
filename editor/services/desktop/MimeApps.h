#pragma once

#include "services/desktop/KeyFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// Which applications the desktop prefers for a MIME type, from the mimeapps.list files in
// every place the freedesktop MIME applications rules name, most important first.
class MimeApps {
public:
    // The lists to read, most important first: for each of the user's configuration folder,
    // the system's configuration folders, the user's data folder and the system's data
    // folders (their "applications" subfolders), the current desktops' own lists
    // ("<desktop>-mimeapps.list", each name of XDG_CURRENT_DESKTOP in lower case) before the
    // shared one.
    static QStringList files();
    // The folders desktop entries are installed in, the user's first.
    static QStringList applicationFolders();

    // Desktop-file ids for mime, most preferred first: every list's [Default Applications],
    // then every list's [Added Associations] less what that list or a more important one
    // removes under [Removed Associations]. An id may appear more than once; the caller takes
    // the first that names a usable entry.
    static QStringList preferred(const QString& mime);
    static QStringList preferred(const QString& mime, const QList<KeyFile>& lists);
};
